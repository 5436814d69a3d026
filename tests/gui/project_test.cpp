// Project files from the main window over the shipped catalogue and fluids: a calculated duty
// saved and opened again after New, Save's file-name rules, saving without results, unreadable
// and unwritable files, and a project opened from the command line.
#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/directory/directory.h"
#include "core/project/projectfile.h"
#include "core/workflow/heatbalance.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "gui/widgets/unitboxes.h"
#include "guitestsupport.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// Finds the position of the type whose code matches in exchangerTypes(). It returns the size names
// that ReadTypeNames gives at that same position, so the two lists are paired by position. An
// unknown code gives an empty list, which would then select no sizes.
std::vector<std::string> sizesOf(const ProgramFolder& folder, std::string_view code)
{
    const TypeLists names = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].code == code)
            return names[i];
    return {};
}

// The path goes through std::string, so it reaches Qt in the narrow encoding of
// fs::path::string().
QString qpath(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

// Each test runs on its own temporary program folder with the shipped files copied in. It also
// gets an in-memory settings store and a freshly shown main window. init builds these in
// dependency order, and cleanup takes them down in reverse.
class ProjectTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    // The window is built over *m_settings, so it has to go before the settings it refers to.
    // makeWindow and cleanup both reset it first.
    std::unique_ptr<MainWindow> m_window;
    // The window's dialogs: the messages take their first button unless a test queues another,
    // the open dialog is cancelled and the save dialog answers the standing file unless queued.
    std::unique_ptr<ModalAnswers> m_modal;

    // Gathers one member from every recorded question of the given kind, in the order the
    // questions were asked; the member is picked by a pointer to member. proposals() uses it for
    // the save dialog's proposed names, and the round trip uses it for the folders the open dialog
    // started in.
    QStringList asked(ModalAnswers::Question::Kind kind, QString ModalAnswers::Question::*what) const
    {
        QStringList out;
        for (const ModalAnswers::Question& q : m_modal->asked())
            if (q.kind == kind)
                out << q.*what;
        return out;
    }
    /// The reported errors.
    int errorCount() const
    {
        // Counts every error recorded since init made m_modal, not only those since the last
        // check. failuresChangeNothing therefore expects 1 after its first failure and 3 after its
        // third.
        int n = 0;
        for (const ModalAnswers::Question& q : m_modal->asked())
            n += q.kind == ModalAnswers::Question::Kind::Error ? 1 : 0;
        return n;
    }
    /// What the save dialog was asked to propose.
    QStringList proposals() const
    {
        return asked(ModalAnswers::Question::Kind::SaveFile, &ModalAnswers::Question::proposal);
    }

    MainWindow& window() { return *m_window; }
    ProjectCommands& commands() { return *m_window->projectCommands(); }
    // Save dialogs in these tests are answered with files in this folder of the temporary program
    // folder.
    fs::path projects() const { return m_folder->path() / "Projects"; }

    void makeWindow()
    {
        // The old window is destroyed before the new one is built, so two windows never exist over
        // the same settings at once. commandLineProject relies on this for its second window.
        m_window.reset();
        StartOptions options;
        options.showSplash = false;
        m_window = std::make_unique<MainWindow>(*m_settings, options);
        m_window->show();
    }

    // Calculates the window's duty over the sizes of type "M", with the cold water 40 -> 60 deg.C:
    // across the default 70 -> 90 deg.C one shell pass cannot reach the outlets.
    void calculate()
    {
        ParametersPanel* parameters = window().parametersPanel();
        for (const auto& [f, v] :
             {std::pair{DutyField::InletTempCSide, 40.0L}, std::pair{DutyField::OutletTempCSide, 60.0L}}) {
            // Each value goes both to the visible edit and to the heat balance, and FieldChanged
            // then reports the change to the balance. The L suffix keeps the values long double,
            // matching setISOValue and setValue.
            parameters->field(f)->setISOValue(v);
            parameters->balance().setValue(f, v);
            parameters->balance().FieldChanged(f);
        }
        // Selects every size of type "M" from the temporary folder's catalogue. It then runs the
        // same action as the menu's Calculate command.
        parameters->selection().setSelected(sizesOf(ProgramFolder(m_folder->path()), "M"));
        window().findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
    }

    QString fieldText(const char* name) const
    {
        // Returns the text as shown, in whatever unit the field displays. The line edit of that
        // name has to exist.
        return m_window->findChild<QLineEdit*>(QLatin1String(name))->text();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        // Without the built shipped files, the test is skipped rather than failed.
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        // The settings read the temporary folder, so the catalogue, fluids, customers and projects
        // used here all stay inside it.
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        m_modal = std::make_unique<ModalAnswers>();
        makeWindow();
    }
    void cleanup()
    {
        // The reverse of init's order: the window refers to the settings, and the settings refer
        // to the store and the folder.
        m_window.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    // Save As, New, Open: the duty, its units, the fluids, the Project page and the one result
    // come back exactly; the window is titled after the file and shows the Calculations page.
    void calculatedProjectRoundTrip()
    {
        MainWindow& w = window();
        ParametersPanel* parameters = w.parametersPanel();
        // The input's heat-load unit is moved off index 0 here. New sets it back to 0 later, so
        // reading index 2 after opening shows that the opened file set it.
        QComboBox* heatUnit = parameters->findChild<QComboBox*>(QStringLiteral("cbCapacity"));
        QVERIFY(heatUnit);
        heatUnit->setCurrentIndex(1);
        // A project name and the calculation number "7" make Save As propose "Plant_7", the two
        // joined by an underscore. The customer and city typed here are recorded together in the
        // customers file when the project is saved.
        w.findChild<QLineEdit*>(QStringLiteral("edProjectName"))->setText(QStringLiteral("Plant"));
        w.findChild<QLineEdit*>(QStringLiteral("edCalcNo"))->setText(QStringLiteral("7"));
        w.findChild<QLineEdit*>(QStringLiteral("edCity"))->setText(QStringLiteral("Brno"));
        w.findChild<QComboBox*>(QStringLiteral("cbCustomerName"))->setEditText(QStringLiteral("Acme"));
        calculate();
        CalculationsPanel* calc = w.calculationsPanel();
        QVERIFY(calc->results().size() > 1);
        calc->selectLine(1);
        // ListBox2Click acts on the selected line as a click would. The chosen result is copied so
        // it can still be compared after New has emptied the panel and the opening has refilled
        // it.
        calc->ListBox2Click();
        const TResultTypeB chosen = *calc->listState().resultForLine(1);
        const HeatBalance& balance = parameters->balance();
        // A snapshot of every duty field, indexed by the field's enum position in an array of
        // kDutyFieldCount values. It is taken before the result unit changes, to be compared after
        // reopening.
        std::array<long double, kDutyFieldCount> duty{};
        for (const DutyFieldInfo& info : dutyFields())
            duty[static_cast<std::size_t>(info.field)] = balance.value(info.field);
        // The file keeps the result's heat-load unit; it becomes the input's unit too.
        QComboBox* heatResultUnit = calc->findChild<QComboBox*>(QStringLiteral("cbCapacityCalc"));
        QVERIFY(heatResultUnit);
        heatResultUnit->setCurrentIndex(2);
        // The area as shown in result unit 2. After reopening it must read the same text, unit and
        // all.
        const QString areaText = fieldText("edHeatTranAreaCalc");

        // Save As proposes name and number, cuts the chosen name and titles the window after the
        // file written.
        m_modal->setStandingSaveFile(qpath(projects() / "Plant.v2.dca"));
        QVERIFY(commands().SaveAs1Click());
        QCOMPARE(proposals(), QStringList{QStringLiteral("Plant_7")});
        QVERIFY(fs::exists(projects() / "Plant.dca"));
        // A written project is exactly one record of kProjectRecordSize bytes.
        QCOMPARE(fs::file_size(projects() / "Plant.dca"), std::uintmax_t(kProjectRecordSize));
        QCOMPARE(w.windowTitle(), QStringLiteral("VELOR 3.4.0 - Plant"));
        // A save records the saved file's folder as the project path in the settings.
        QCOMPARE(fs::path(m_settings->group(SettingsGroupId::Project).string("Path")), projects());
        QCOMPARE(ReadCustomer(ProgramFolder(m_folder->path()), "Acme").City, std::string("Brno")); // recorded

        // The saved duty rates the saved size to the saved result again.
        const QString cli = QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli");
        if (QFileInfo::exists(cli)) {
            QProcess rate;
            rate.start(cli,
                       {QStringLiteral("project"), QStringLiteral("rate"), qpath(projects() / "Plant.dca"),
                        QStringLiteral("--root"), qpath(m_folder->path())});
            // The rating may take up to 60 seconds. A non-zero exit fails the test, with the
            // program's standard output as the message.
            QVERIFY(rate.waitForFinished(60000));
            QVERIFY2(rate.exitCode() == 0, rate.readAllStandardOutput().constData());
        }

        // New ("No" in the prompt) empties the duty and the results.
        answerNextMessage(1, nullptr);
        w.findChild<QAction*>(QStringLiteral("New1"))->trigger();
        QVERIFY(!calc->hasResults());
        QCOMPARE(balance.value(DutyField::Capacity), 0.0L);
        // Both units go back to index 0, so index 2 after opening can only come from the file.
        heatUnit->setCurrentIndex(0);
        heatResultUnit->setCurrentIndex(0);

        // The next message raised on the way to opening is answered with button 1 as well.
        // nextFile then answers the open dialog, which would otherwise be cancelled.
        answerNextMessage(1, nullptr);
        m_modal->nextFile(qpath(projects() / "Plant.dca"));
        w.findChild<QAction*>(QStringLiteral("tbOpenProject"))->trigger();
        QCOMPARE(errorCount(), 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("VELOR 3.4.0 - Plant"));
        // Index 2 of the page control is the Calculations page, where an opened project lands.
        QCOMPARE(w.pageControl()->currentIndex(), 2);
        QVERIFY(!calc->findChild<QToolButton*>(QStringLiteral("tbSortArrow"))->isEnabled());
        QCOMPARE(heatUnit->currentIndex(), 2);
        QCOMPARE(heatResultUnit->currentIndex(), 2);
        for (const DutyFieldInfo& info : dutyFields()) {
            const std::size_t i = static_cast<std::size_t>(info.field);
            // The condenser's fields lie in one contiguous range of DutyField order. Both ends are
            // included in the range, and the whole range is skipped here.
            if (info.field >= DutyField::InletTempHSideVC && info.field <= DutyField::OutletVolFlowHSideVC)
                continue; // a liquid hot side leaves the condenser's fields alone
            // Exact equality is used, with no tolerance: every stored duty value must come back
            // bit for bit.
            QVERIFY2(balance.value(info.field) == duty[i], info.control.data());
        }
        // Only the chosen result is kept in the file, so the list comes back with a single line.
        QCOMPARE(calc->results().size(), std::size_t(1));
        const TResultTypeB& back = calc->results().front();
        QCOMPARE(back.SizeName, chosen.SizeName);
        QCOMPARE(back.TypeFile, chosen.TypeFile);
        QCOMPARE(back.Area, chosen.Area);
        QCOMPARE(back.OHTCFouled, chosen.OHTCFouled);
        QCOMPARE(back.NTUCS, chosen.NTUCS);
        QCOMPARE(fieldText("edHeatTranAreaCalc"), areaText);
        QCOMPARE(fieldText("edCity"), QStringLiteral("Brno"));
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cbCustomerName"))->currentText(),
                 QStringLiteral("Acme"));
        // After opening, the chosen size is the only one ticked in the size tree.
        QCOMPARE(parameters->selection().selected(), std::vector<std::string>{chosen.SizeName});
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Preview1"))->isEnabled());
        const QStringList opened =
            asked(ModalAnswers::Question::Kind::OpenFile, &ModalAnswers::Question::folder);
        QVERIFY(!opened.isEmpty());
        // The last folder the open dialog started in is the project folder that the save recorded.
        QCOMPARE(opened.back(), qpath(projects())); // the open dialog starts in the project folder
    }

    // A condensing project keeps its note and reopens on the condenser page; the liquid hot
    // side's fields stay as they were.
    void condenserProjectReopensOnTheCondenserPage()
    {
        MainWindow& w = window();
        ParametersPanel* parameters = w.parametersPanel();
        auto* hotPages = parameters->findChild<QTabWidget*>(QStringLiteral("pcHotSide"));
        // Tab 1 of the hot-side pages is the condensing side. Its vapour inlet is set to 150 next.
        hotPages->setCurrentIndex(1);
        parameters->field(DutyField::InletTempHSideVC)->setValue(150);
        const ProgramFolder folder(m_folder->path());
        std::vector<std::string> sizes;
        // The sizes of these four types are joined in this order. Type "M" is not among them.
        for (const char* code : {"T", "TD", "RUV", "GT"}) {
            const auto more = sizesOf(folder, code);
            sizes.insert(sizes.end(), more.begin(), more.end());
        }
        parameters->selection().setSelected(sizes);
        w.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        CalculationsPanel* calc = w.calculationsPanel();
        QVERIFY2(calc->hasResults(), "the condensing duty fits no selected size");
        calc->selectLine(0);
        calc->ListBox2Click();
        const QString note = calc->vaporNote();
        QVERIFY(!note.isEmpty());
        // The condensate outlet is kept, to be compared after the file is read back.
        const long double condensate = parameters->balance().value(DutyField::OutletTempHSideVC);
        m_modal->setStandingSaveFile(qpath(projects() / "Cond.dca"));
        QVERIFY(commands().SaveAs1Click());
        const auto read = loadProjectFile(projects() / "Cond.dca");
        QVERIFY(read.ok());
        // The record keeps the hot side's kind, the note, and the vapour fluid's name as the
        // balance holds it.
        QCOMPARE(read->record.KindHS, kSideVaporCondenser);
        QCOMPARE(qs(read->record.CondenserNote), note);
        QCOMPARE(read->record.FluidHS, parameters->balance().vapor());

        // The window goes back to the liquid page, gets a new liquid inlet of 111 and loses its
        // note. Reading the file must then restore the page and the note.
        hotPages->setCurrentIndex(0);
        parameters->field(DutyField::InletTempHSide)->setValue(111);
        const long double liquidInlet = parameters->balance().value(DutyField::InletTempHSide);
        calc->showVaporNote(QString());
        QVERIFY(commands().ReadProjectFile(projects() / "Cond.dca"));
        QCOMPARE(hotPages->currentIndex(), 1);
        QVERIFY(parameters->balance().hotSide() == HotSideKind::Condensing);
        // The liquid inlet keeps the value set after saving; the file does not overwrite it.
        QCOMPARE(parameters->balance().value(DutyField::InletTempHSide), liquidInlet);
        QCOMPARE(parameters->balance().value(DutyField::OutletTempHSideVC), condensate);
        QCOMPARE(calc->vaporNote(), note);
        QCOMPARE(calc->results().size(), std::size_t(1));
    }

    // Save's rule for the name in the title, through the real command.
    void saveFollowsTheTitle_data()
    {
        // Each row gives: the title, an existing file, the dialog's answer, the expected proposal,
        // the file written, and the title afterwards.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("existing"); // a file present in the project folder, or empty
        QTest::addColumn<QString>("answer");   // the save dialog's answer (file name in the folder)
        QTest::addColumn<QString>("proposal"); // what the dialog proposed (empty: not shown)
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("newTitle");
        // A title with no name: the dialog proposes "Project1", and its answer gives both the file
        // and the new title.
        QTest::newRow("bare title asks for Project1") << "VELOR 3.4.0"
                                                      << ""
                                                      << "Project1.dca"
                                                      << "Project1"
                                                      << "Project1.dca"
                                                      << "VELOR 3.4.0 - Project1";
        // The title names a file that exists, so Save writes straight over that file and shows no
        // dialog.
        QTest::newRow("existing file is written directly") << "VELOR 3.4.0 - Boiler"
                                                           << "Boiler.dca"
                                                           << ""
                                                           << ""
                                                           << "Boiler.dca"
                                                           << "VELOR 3.4.0 - Boiler";
        // The file "Plant 1.2" exists and is written under that name. The new title is still cut
        // at the dot, to "Plant 1".
        QTest::newRow("a name with its own extension") << "VELOR 3.4.0 - Plant 1.2"
                                                       << "Plant 1.2"
                                                       << ""
                                                       << ""
                                                       << "Plant 1.2"
                                                       << "VELOR 3.4.0 - Plant 1";
        // The title's file is missing, so the dialog proposes the title's name. Its answer
        // "abc.v2.dca" is cut to "abc.dca", and the title follows the new name.
        QTest::newRow("missing file asks with the name") << "VELOR 3.4.0 - Boiler"
                                                         << ""
                                                         << "abc.v2.dca"
                                                         << "Boiler"
                                                         << "abc.dca"
                                                         << "VELOR 3.4.0 - abc";
    }
    void saveFollowsTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, existing);
        QFETCH(QString, answer);
        QFETCH(QString, proposal);
        QFETCH(QString, written);
        QFETCH(QString, newTitle);
        // Save looks for the title's file in the remembered project path, so the path is pointed
        // at the temporary projects folder.
        m_settings->group(SettingsGroupId::Project)
            .WriteString(kDefaultsSection, "Path", projects().string());
        if (!existing.isEmpty())
            std::ofstream(projects() / existing.toStdString()) << "old";
        window().setWindowTitle(title);
        // Rows without an answer expect no dialog, so no standing answer is set for them.
        if (!answer.isEmpty())
            m_modal->setStandingSaveFile(qpath(projects() / answer.toStdString()));
        QVERIFY(commands().Save1Click());
        // An empty proposal column means the save dialog was not shown at all.
        QCOMPARE(proposals(), proposal.isEmpty() ? QStringList() : QStringList{proposal});
        const fs::path file = projects() / written.toStdString();
        QVERIFY(fs::exists(file));
        QCOMPARE(fs::file_size(file), std::uintmax_t(kProjectRecordSize));
        QCOMPARE(window().windowTitle(), newTitle);
        QVERIFY(loadProjectFile(file).ok());
    }

    // Before any calculation only the project, units, kinds, numbers of units and oversizing are
    // kept; opening such a file leaves the result list and the result fields empty.
    void saveWithoutResults()
    {
        // Nothing is calculated here: only the project name is set before saving.
        window().findChild<QLineEdit*>(QStringLiteral("edProjectName"))->setText(QStringLiteral("Empty"));
        m_modal->setStandingSaveFile(qpath(projects() / "Empty.dca"));
        QVERIFY(commands().Save1Click());
        const auto read = loadProjectFile(projects() / "Empty.dca");
        QVERIFY(read.ok());
        const TProjectFileRec& rec = read->record;
        QCOMPARE(rec.ProjectName, std::string("Empty"));
        // With no duty, the heat load and the hot inlet are stored as 0, and the fluid and size
        // names are stored empty.
        QCOMPARE(rec.HeatLoad, 0.0L);
        QCOMPARE(rec.TempInHS, 0.0L);
        QCOMPARE(rec.FluidHS, std::string());
        QCOMPARE(rec.SizeName, std::string());
        // Tubular is stored as 1. The number of units in series is copied from the balance and
        // must be positive.
        QCOMPARE(rec.Tubular, std::uint8_t(1));
        QCOMPARE(rec.UnitsInSeries, window().parametersPanel()->balance().value(DutyField::NoUnitsSeries));
        QVERIFY(rec.UnitsInSeries > 0);

        // The title is made bare, so the title seen after opening must come from the opening.
        window().setWindowTitle(QStringLiteral("VELOR 3.4.0"));
        QVERIFY(commands().ReadProjectFile(projects() / "Empty.dca"));
        QCOMPARE(window().windowTitle(), QStringLiteral("VELOR 3.4.0 - Empty"));
        // Even without results, the opened project lands on page 2, the Calculations page.
        QCOMPARE(window().pageControl()->currentIndex(), 2);
        QVERIFY(!window().calculationsPanel()->hasResults());
        // The result fields stay empty, and the area's ISO value stays at 0.
        QVERIFY(fieldText("edLiquidHSideCalc").isEmpty());
        QCOMPARE(window().findChild<TExtendedEdit*>(QStringLiteral("edHeatTranAreaCalc"))->ISOValue(), 0.0L);
    }

    // A short file and an unwritable target are reported; the window, the title and the
    // remembered folder stay as they were.
    void failuresChangeNothing()
    {
        // A file of 100 bytes of 'x', which is not a whole project record.
        std::ofstream(projects() / "short.dca") << std::string(100, 'x');
        window().setWindowTitle(QStringLiteral("VELOR 3.4.0 - Keep"));
        // The heat load before the failed read, to show that nothing was taken from the file.
        const long double heat = window().parametersPanel()->balance().value(DutyField::Capacity);
        // A failed read returns false and raises exactly one error message.
        QVERIFY(!commands().ReadProjectFile(projects() / "short.dca"));
        QCOMPARE(errorCount(), 1);
        QCOMPARE(window().windowTitle(), QStringLiteral("VELOR 3.4.0 - Keep"));
        QCOMPARE(window().parametersPanel()->balance().value(DutyField::Capacity), heat);

        const std::string pathBefore = m_settings->group(SettingsGroupId::Project).string("Path");
        // The folder "missing" is never created, so writing into it fails.
        m_modal->setStandingSaveFile(qpath(m_folder->path() / "missing" / "x.dca"));
        QVERIFY(!commands().SaveAs1Click());
        window().setWindowTitle(QStringLiteral("VELOR 3.4.0"));
        // With a bare title, Save asks the save dialog, which gives the same unwritable answer.
        // The second and third errors come from these two saves.
        QVERIFY(!commands().Save1Click());
        QCOMPARE(errorCount(), 3);
        QCOMPARE(window().windowTitle(), QStringLiteral("VELOR 3.4.0"));
        // The remembered project folder changes only on a successful save, so it is as it was.
        QCOMPARE(m_settings->group(SettingsGroupId::Project).string("Path"), pathBefore);
    }

    // A customer file the user made read-only is reported on saving and kept; the project is
    // still saved.
    void readOnlyCustomerFileIsReported()
    {
        TCustomerRec acme;
        acme.CustomerName = "Acme";
        // Recording a customer first makes the customers file exist, so that it can be made
        // read-only.
        QVERIFY(RecordCustomer(ProgramFolder(m_folder->path()), acme).ok());
        const fs::path customers = customersFile(ProgramFolder(m_folder->path()));
        const auto before = readWholeFile(customers);
        // Only the owner's write bit is removed; the file stays readable.
        fs::permissions(customers, fs::perms::owner_write, fs::perm_options::remove);
        // A new customer name makes the save try to record that customer in the customers file.
        window().findChild<QComboBox*>(QStringLiteral("cbCustomerName"))->setEditText(QStringLiteral("Beta"));
        m_modal->setStandingSaveFile(qpath(projects() / "Beta.dca"));
        QVERIFY(commands().SaveAs1Click());
        // There is exactly one error, and its text contains "read-only".
        QCOMPARE(errorCount(), 1);
        for (const ModalAnswers::Question& q : m_modal->asked())
            if (q.kind == ModalAnswers::Question::Kind::Error)
                QVERIFY(q.message.texts.join(QLatin1Char(' ')).contains(QStringLiteral("read-only")));
        // The customers file is byte for byte what it was before the save.
        QVERIFY(readWholeFile(customers) == before);
        // The project itself is still written, with the new customer's name.
        QCOMPARE(loadProjectFile(projects() / "Beta.dca")->record.CustomerName, std::string("Beta"));
    }

    // The prompt's "Yes" saves under the title's name; a failed save keeps the window open.
    void promptYesSaves()
    {
        // Save under the title's name looks for the file in this folder.
        m_settings->group(SettingsGroupId::Project)
            .WriteString(kDefaultsSection, "Path", projects().string());
        window().setWindowTitle(QStringLiteral("VELOR 3.4.0 - Yes"));
        m_modal->setStandingSaveFile(qpath(projects() / "Yes.dca"));
        // Button 0 of the prompt is "Yes". The project is saved under the title's name, and the
        // prompt returns Yes.
        answerNextMessage(0, nullptr);
        QCOMPARE(window().saveChangesPrompt(), PromptAnswer::Yes);
        QVERIFY(fs::exists(projects() / "Yes.dca"));
        // With an empty standing answer and a title naming no existing file, the save does not
        // succeed. The prompt then returns Cancel, which keeps the window open.
        m_modal->setStandingSaveFile(QString());
        window().setWindowTitle(QStringLiteral("VELOR 3.4.0 - Other"));
        answerNextMessage(0, nullptr);
        QCOMPARE(window().saveChangesPrompt(), PromptAnswer::Cancel);
    }

    // A project given on the command line is opened on the Calculations page; the first visit to
    // the Parameters page ticks its size again, later visits leave the tree alone.
    void commandLineProject()
    {
        calculate();
        QVERIFY(window().calculationsPanel()->hasResults());
        window().calculationsPanel()->selectLine(0);
        // The size on the first result line, which the saved file keeps.
        const std::string size = window().calculationsPanel()->listState().resultForLine(0)->SizeName;
        m_modal->setStandingSaveFile(qpath(projects() / "Cmd.dca"));
        QVERIFY(commands().SaveAs1Click());

        // A new window over the same settings, as at a program start.
        makeWindow();
        window().openFromCommandLine(qpath(projects() / "Cmd.dca"));
        QCOMPARE(window().pageControl()->currentIndex(), 2);
        // The Calculations toolbar button is checked to match the page shown.
        QVERIFY(window().findChild<QAction*>(QStringLiteral("tbGotoCalc"))->isChecked());
        QVERIFY(window().openedFromCommandLine());
        // The selection is emptied before the first visit, so the size appearing again can only
        // come from the opened project.
        window().parametersPanel()->setSelectedSizes({});
        window().findChild<QAction*>(QStringLiteral("tbGotoParam"))->trigger();
        QCOMPARE(window().parametersPanel()->selection().selected(), std::vector<std::string>{size});
        // The first visit clears the command-line flag.
        QVERIFY(!window().openedFromCommandLine());
        window().parametersPanel()->setSelectedSizes({});
        // Leaving for page 0 and coming back to page 1 is a later visit, so the emptied selection
        // stays empty.
        window().pageControl()->setCurrentIndex(0);
        window().pageControl()->setCurrentIndex(1);
        QVERIFY(window().parametersPanel()->selection().selected().empty());
    }
};

// QTEST_MAIN supplies main for this test class. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(ProjectTest)
#include "project_test.moc"
