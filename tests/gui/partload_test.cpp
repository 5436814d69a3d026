// The Part Load window over the shipped catalogue and fluids: opened from the result list after a
// calculation, its load points edited and refused, its table equal to the part-load table of the
// session's duty, the tab-separated copy and the PDF sheet.
#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "core/workflow/heatbalance.h"
#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/calculations/partloaddialog.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/unitboxes.h"
#include "guitestsupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// Collects the size names of every type whose code is listed, in the order of the codes. An
// unknown code adds nothing. names[i] is read at the index of the matching type, so the lists from
// ReadTypeNames must run parallel to exchangerTypes().
std::vector<std::string> sizesOf(const ProgramFolder& folder, std::initializer_list<std::string_view> codes)
{
    const TypeLists names = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    std::vector<std::string> out;
    for (std::string_view code : codes)
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].code == code)
                out.insert(out.end(), names[i].begin(), names[i].end());
    return out;
}

// Members are built in declaration order, which the constructor relies on: folder and store exist
// before settings, settings before session, and units before the panel that takes its address.
// They are destroyed in reverse, so the command goes before the panel it works on.
struct Rig
{
    explicit Rig(const fs::path& root)
        : folder(root), settings(store, folder), session(settings, folder),
          units(PresetScreen::Results, SettingsGroupId::UnitsOutput), panel(settings, session, &units)
    {
        // The session starts up before the units are restored and before the command takes
        // references to its balance and selection.
        session.startUp();
        units.restore(settings);
        units.applyDecimals(settings);
        // Built in the body rather than the initialiser list, because it needs a started session;
        // the panel is both its view and its Qt parent.
        command = std::make_unique<CalculateCommand>(settings, folder, session.balance(), session.selection(),
                                                     panel, &panel);
        panel.resize(1000, 640);
    }

    // Declared first, so it exists before any widget that may ask a question and is destroyed
    // last. The tests read what was asked through asked() and queue answers with nextFile.
    ModalAnswers modal;
    ProgramFolder folder;
    MemorySettingsStore store;
    Settings settings;
    Session session;
    UnitBoxSet units;
    CalculationsPanel panel;
    std::unique_ptr<CalculateCommand> command;
};

// The error boxes shown so far.
std::vector<MessageSpec> errors(const ModalAnswers& modal)
{
    // Keeps only the error boxes, in the order they were asked, so a count shows how many refusals
    // have been told so far.
    std::vector<MessageSpec> out;
    for (const ModalAnswers::Question& q : modal.asked())
        if (q.kind == ModalAnswers::Question::Kind::Error)
            out.push_back(q.message);
    return out;
}

// The cell must have an item; the test reads the text exactly as the table shows it.
QString cell(QTableWidget* table, int row, int column)
{
    return table->item(row, column)->text();
}

} // namespace

class PartLoadTest : public QObject
{
    Q_OBJECT

private:
    // Both are rebuilt by init for each test; cleanup drops the rig before the folder its paths
    // point into.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<Rig> m_rig;

    // A calculation of the default duty over some sizes, the second line selected, the window
    // opened from the list's pop-up menu.
    PartLoadDialog* openFromTheList()
    {
        // Three type codes give several result lines, so a second line normally exists to select.
        Rig& r = *m_rig;
        r.session.selection().setSelected(sizesOf(r.folder, {"M", "PG40", "PH90"}));
        // Runs the same check-and-calculate path as the user's command; without results there is
        // nothing to open the window on.
        r.command->CheckAndRun();
        if (!r.panel.hasResults())
            return nullptr;
        auto* list = r.panel.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        // Selects the second line, or the first when the list has only one. hasResults has already
        // ruled out an empty list.
        list->setCurrentRow(std::min(1, list->count() - 1));
        r.panel.findChild<QAction*>(QStringLiteral("PartLoad1"))->trigger();
        // The window is looked up as the first PartLoadDialog child of the panel, so it must be
        // parented there.
        return r.panel.findChild<PartLoadDialog*>();
    }

private slots:
    void init()
    {
        // A fresh folder per test keeps settings files and exports written by one test away from
        // the next.
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_rig = std::make_unique<Rig>(m_folder->path());
    }
    void cleanup()
    {
        // The rig goes first because its folder and settings refer into the temporary folder.
        m_rig.reset();
        m_folder.reset();
    }

    void loadPointsAreReadOrRefused_data()
    {
        // The input as typed into the load field.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loads"); // as read, or the bad item after '!'
        // Each row pairs a typed text with the values read, space-joined. Zero, negative, empty
        // items, semicolons, overflow and nan are refused; values above 100 are accepted.
        QTest::newRow("defaults") << "100, 75, 50, 25, 10"
                                  << "100 75 50 25 10";
        QTest::newRow("decimals, blanks") << " 12.5 ,3 "
                                          << "12.5 3";
        QTest::newRow("above the design") << "120"
                                          << "120";
        QTest::newRow("zero") << "100,0"
                              << "!0";
        QTest::newRow("negative") << "-10"
                                  << "!-10";
        QTest::newRow("empty item") << "50,,25"
                                    << "!";
        QTest::newRow("nothing") << ""
                                 << "!";
        QTest::newRow("semicolons") << "100;75"
                                    << "!100;75";
        // The comma is always the separator, so "12,5" is read as the two points 12 and 5, not as
        // 12.5.
        QTest::newRow("decimal comma splits") << "12,5"
                                              << "12 5";
        QTest::newRow("too large") << "1e400"
                                   << "!1e400";
        QTest::newRow("not a number") << "nan"
                                      << "!nan";
    }
    void loadPointsAreReadOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, loads);
        // Preset to a marker, so the comparison also proves that parseLoads wrote the bad item on
        // refusal. For the empty-text rows the expected bad item is the empty string.
        QString bad = QStringLiteral("unset");
        const auto read = PartLoadDialog::parseLoads(text, &bad);
        if (loads.startsWith(QLatin1Char('!'))) {
            QVERIFY(!read);
            QCOMPARE(bad, loads.mid(1));
            return;
        }
        QVERIFY(read);
        QStringList got;
        // Each value is formatted with formatGeneral at 6 so it compares as text, for example 12.5
        // as "12.5".
        for (long double v : *read)
            got << qs(formatGeneral(v, 6));
        QCOMPARE(got.join(QLatin1Char(' ')), loads);
    }

    void windowFromTheListEqualsThePartLoadTable()
    {
        Rig& r = *m_rig;
        PartLoadDialog* dialog = openFromTheList();
        QVERIFY2(dialog, "no result to open the window for");
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblPartLoad"));
        // Five default load points plus two further rows in the widget.
        QCOMPARE(table->rowCount(), 5 + 2);

        // New load points, typed and confirmed with Enter; the cold flow alone varies.
        dialog->findChild<QRadioButton*>(QStringLiteral("rbCold"))->setChecked(true);
        auto* loads = dialog->findChild<QLineEdit*>(QStringLiteral("edLoads"));
        // Selecting first makes the typed text replace the default points instead of being
        // appended to them.
        loads->selectAll();
        QTest::keyClicks(loads, QStringLiteral("100, 60, 30"));
        QTest::keyClick(loads, Qt::Key_Return);
        // Three typed points give 3 + 2 widget rows, and Return applied them without any error
        // box.
        QCOMPARE(table->rowCount(), 3 + 2);
        QVERIFY(errors(r.modal).empty());

        // The same table from the core for the session's duty and the selected size.
        const TResultTypeB* selected =
            r.session.resultList().resultForLine(r.session.resultList().selected());
        QVERIFY(selected);
        const Duty duty = r.session.balance().runDuty();
        // The simulator is built from the same folder, the session's files and the run duty, so
        // its numbers should match the window's exactly.
        SizeSimulator simulator(r.folder, r.session.files(), duty, selected->SizeName);
        QVERIFY(simulator.error().empty());
        const long double points[] = {100, 60, 30};
        // The expected table comes from PartLoad directly, with the same three points and the same
        // varied flow.
        const PartLoadTable expected = PartLoad(simulator, duty, VariedFlow::Cold, points);
        // The dialog's own table holds only the load points, while the widget has two rows more.
        QCOMPARE(dialog->table().rows.size(), expected.rows.size());
        const ShownUnits& u = r.session.resultUnits();
        for (std::size_t i = 0; i < expected.rows.size(); ++i) {
            const SimulationResult& e = expected.rows[i].result;
            const int row = static_cast<int>(i);
            QVERIFY(e.ok);
            // Compared without tolerance, so the window must use the same computation, not a
            // recomputation in shown units.
            QCOMPARE(dialog->table().rows[i].result.q, e.q);
            // The heat load, outlet temperatures and cold-side pressure drop are checked in the
            // units the session shows and with the decimals the settings name for each quantity.
            QCOMPARE(cell(table, row, 3),
                     qs(formatReadable(convertFromBase(Quantity::HeatLoad, u.heatLoad, e.q),
                                       decimals(r.settings, "CapacityCalc"))));
            QCOMPARE(cell(table, row, 4),
                     qs(formatReadable(convertFromBase(Quantity::Temperature, u.hot[4], e.tHotOut),
                                       decimals(r.settings, "TempCalc"))));
            QCOMPARE(cell(table, row, 5),
                     qs(formatReadable(convertFromBase(Quantity::Temperature, u.cold[4], e.tColdOut),
                                       decimals(r.settings, "TempCalc"))));
            QCOMPARE(cell(table, row, 7),
                     qs(formatReadable(
                         convertFromBase(Quantity::PressureDrop, u.pressDropCold, e.rating.PressDropCS),
                         decimals(r.settings, "DropPressCalc"))));
        }
        // The hot flow stays at the design flow, the cold flow follows the load.
        QCOMPARE(dialog->table().rows[1].point.mHot, dialog->table().rows[0].point.mHot);
        QVERIFY(dialog->table().rows[2].point.mCold < dialog->table().rows[1].point.mCold);

        // A bad load point is told and the table stays as it was.
        loads->selectAll();
        // "x5" is not a number, so parsing refuses it and the message quotes the bad item.
        QTest::keyClicks(loads, QStringLiteral("100, x5"));
        QTest::keyClick(loads, Qt::Key_Return);
        // This is the first error box of the test; the table keeps its three-point rows.
        QCOMPARE(errors(r.modal).size(), std::size_t{1});
        QVERIFY(errors(r.modal).front().texts.join(QLatin1Char(' ')).contains(QStringLiteral("'x5'")));
        QCOMPARE(table->rowCount(), 3 + 2);

        // The copy: the header and every row, the cells as shown, separated by tabs.
        dialog->findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
        const QStringList lines =
            QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line plus one line per widget row, including the two further rows.
        QCOMPARE(lines.size(), 1 + table->rowCount());
        QVERIFY(lines[0].startsWith(QStringLiteral("Point\tMass flow hot, ")));
        for (int row = 0; row < table->rowCount(); ++row) {
            const QStringList cells = lines[row + 1].split(QLatin1Char('\t'));
            // Each line has one tab-separated cell per column, equal to the shown text, so no cell
            // may contain a tab.
            QCOMPARE(cells.size(), table->columnCount());
            for (int c = 0; c < table->columnCount(); ++c)
                QCOMPARE(cells[c], cell(table, row, c));
        }

        // The PDF sheet: written where the save dialog answers, refused cleanly where it cannot be.
        const QString pdf = QString::fromStdString((m_folder->path() / "part load.pdf").string());
        // The queued file name answers the save dialog that the PDF button opens; the path
        // contains a space.
        r.modal.nextFile(pdf);
        dialog->findChild<QPushButton*>(QStringLiteral("btnPdf"))->click();
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-", and the size check rules out an empty or stub document.
        QCOMPARE(written.read(5), QByteArray("%PDF-"));
        QVERIFY(written.size() > 5000);
        // The folder "missing" does not exist, so the direct export returns false without writing.
        QVERIFY(
            !dialog->exportPdf(QString::fromStdString((m_folder->path() / "missing" / "x.pdf").string())));
        // Through the button the same failure is told as a second error box, after the one for
        // 'x5'.
        r.modal.nextFile(QString::fromStdString((m_folder->path() / "missing" / "x.pdf").string()));
        dialog->findChild<QPushButton*>(QStringLiteral("btnPdf"))->click();
        QCOMPARE(errors(r.modal).size(), std::size_t{2});
        shoot(*dialog, "partload-english");
        // When the screenshot folder is set, the sheet is also written there to look at.
        if (qEnvironmentVariableIsSet("VELOR_PARTLOAD_SCREENSHOTS"))
            dialog->exportPdf(qEnvironmentVariable("VELOR_PARTLOAD_SCREENSHOTS") +
                              QStringLiteral("/partload.pdf"));
    }

    // Checks that the window is not offered once the results are out of date.
    void windowOnlyWhileTheResultsAnswerTheDuty()
    {
        Rig& r = *m_rig;
        PartLoadDialog* dialog = openFromTheList();
        QVERIFY2(dialog, "no result to open the window for");
        // Closed first, so the later checks do not depend on an open window.
        dialog->close();
        // Another size ticked: the shown results no longer answer the selection, so no window
        // would simulate a duty the selected size was not rated for.
        r.session.selection().setSelected(sizesOf(r.folder, {"M", "PG40"}));
        // Tells the session that the duty changed, which is what makes the shown results stale.
        r.session.dutyEdited();
        QVERIFY(!r.panel.partLoadAvailable());
        // The click handler also refuses and returns false, not just the availability query.
        QVERIFY(!r.panel.PartLoad1Click());
    }

    void windowTranslatesToPolish()
    {
        Rig& r = *m_rig;
        // Written before the window is opened, so it is built with the Polish texts.
        r.settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", "Polish");
        const TListNames polish = LoadLanguageFile(r.settings, "PartLoad.dat");
        QVERIFY(!polish.empty());
        PartLoadDialog* dialog = openFromTheList();
        QVERIFY(dialog);
        // Only the part before " - " is compared; the rest of the title is left unchecked.
        QCOMPARE(dialog->windowTitle().section(QStringLiteral(" - "), 0, 0), qs(*polish.text(0)));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblPartLoad"));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), qs(*polish.text(10)));
        // The last widget row's first cell carries a translated caption, not a load value.
        QCOMPARE(cell(table, table->rowCount() - 1, 0), qs(*polish.text(24)));
        shoot(*dialog, "partload-polish");

        // Flows far below the design: the rows with warnings show them in red.
        auto* loads = dialog->findChild<QLineEdit*>(QStringLiteral("edLoads"));
        loads->selectAll();
        // A 2 % load point drives the flows far below the design, where the simulation reports
        // warnings.
        QTest::keyClicks(loads, QStringLiteral("100, 2"));
        QTest::keyClick(loads, Qt::Key_Return);
        int warned = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, table->columnCount() - 1);
            // Rows without a warning leave the last column empty and are not checked for colour.
            if (item->text().isEmpty())
                continue;
            ++warned;
            QCOMPARE(item->foreground().color(), QColor(Qt::red));
        }
        // At least one row must have warned, or the red check above would prove nothing.
        QVERIFY(warned > 0);
        // Scrolls the warning column into view for the screenshot.
        table->scrollToItem(table->item(1, table->columnCount() - 1));
        shoot(*dialog, "partload-polish-warnings");
    }

private:
    // With VELOR_PARTLOAD_SCREENSHOTS set, the window is saved there as a PNG to look at.
    static void shoot(QWidget& widget, const char* name)
    {
        // Does nothing unless the environment variable names a folder.
        const QString folder = qEnvironmentVariable("VELOR_PARTLOAD_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // Showing the widget and processing events lays it out before it is grabbed, so the PNG is
        // not blank.
        widget.show();
        QApplication::processEvents();
        widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + ".png");
    }
};

QTEST_MAIN(PartLoadTest)
#include "partload_test.moc"
