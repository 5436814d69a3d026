// What the engineer chose stays chosen, driven through the main window as a user does: a result
// unit picked by hand, the Design page's variant across a tab switch and in the preview's
// technical data, the design check before a calculation sheet, the go-to button with results
// that still answer the duty, and Save As onto an existing name.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/project/projectfile.h"
#include "core/settings/language.h"
#include "core/techdata/designoptions.h"
#include "core/workflow/calcdisplay.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/preview/custpreview.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/modalanswers.h"
#include "guitestsupport.h"
#include "platform/qtext.h"
#include "reports/techsheetreport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> sizesOf(const ProgramFolder& folder, DesignFamily family)
{
    std::vector<std::string> sizes;
    for (const ExchangerType& type : exchangerTypes())
        if (designFamilyForTypeFile(type.file) == family)
            for (const std::string& size : SizeNames(folder, type.file))
                sizes.push_back(size);
    return sizes;
}

QString qpath(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

QStringList drawnTexts(const ReportPages& pages)
{
    QStringList out;
    for (const auto& page : pageTexts(pages))
        for (const PageText& t : page)
            out << QString::fromStdString(t.text);
    return out;
}

} // namespace

class WorkTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ModalAnswers> m_modal;
    std::unique_ptr<MainWindow> m_window;

    MainWindow& window() { return *m_window; }
    template<typename T>
    T* child(const char* name)
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    fs::path projects() const { return m_folder->path() / "Projects"; }
    int runs() { return m_window->findChild<CalculateCommand*>()->runCount(); }

    void makeWindow()
    {
        m_window.reset();
        StartOptions options;
        options.showSplash = false;
        m_window = std::make_unique<MainWindow>(*m_settings, options);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The default duty over the single-pass plates, calculated from the menu.
    void calculate()
    {
        window().parametersPanel()->selection().setSelected(
            sizesOf(ProgramFolder(m_folder->path()), DesignFamily::P1));
        child<QAction>("Calculate1")->trigger();
    }

    // The user clicks a line of the result list.
    void clickLine(int line) { child<QListWidget>("ListBox2")->setCurrentRow(line); }

    // The first line from `from` on whose size has several variants, clicked.
    int lineWithVariants(int from = 0)
    {
        CalculationsPanel* calc = window().calculationsPanel();
        for (int i = from; i < static_cast<int>(calc->results().size()); ++i) {
            clickLine(i);
            if (window().designPanel()->TechDataCandidates().size() > 1)
                return i;
        }
        return -1;
    }

    // On the Design page every box of the open tab takes its last entry, as the user picks them.
    void chooseLastEntries()
    {
        DesignPanel* design = window().designPanel();
        for (DesignBox b : designBoxes(DesignFamily::P1)) {
            if (design->designComplete())
                break;
            auto* box = child<QComboBox>(designBoxName(b, DesignFamily::P1).c_str());
            box->showPopup();
            box->hidePopup();
            QVERIFY(box->count() > 0);
            box->setCurrentIndex(box->count() - 1);
            emit box->activated(box->count() - 1);
        }
        QVERIFY(design->designComplete());
    }

    void clickTab(int index)
    {
        QTabBar* bar = window().pageControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        m_modal = std::make_unique<ModalAnswers>();
        makeWindow();
    }
    void cleanup()
    {
        m_window.reset();
        m_modal.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    // LMTD in deg.F stays deg.F on another line, is stored so, and the next start shows it.
    void resultUnitChosenByHandIsKept()
    {
        calculate();
        QVERIFY(window().calculationsPanel()->results().size() > 1);
        clickLine(0);
        auto* lmtdUnit = child<QComboBox>("cbLMTDCalc");
        lmtdUnit->setCurrentIndex(1); // deg.F
        QCOMPARE(child<QComboBox>("cbUnitsStandard")->currentIndex(), int(kPresetOther));
        clickLine(1);
        QCOMPARE(lmtdUnit->currentIndex(), 1);
        const long double lmtd = window().calculationsPanel()->listState().resultForLine(1)->LMTD;
        QCOMPARE(child<TExtendedEdit>("edLMTDCalc")->text(),
                 QString::number(static_cast<double>(lmtd * 9 / 5), 'f', 2));

        makeWindow(); // exit and start again
        QCOMPARE(m_settings->group(SettingsGroupId::UnitsOutput).ReadInteger(kDefaultsSection, "CalcLMTD", 0),
                 1);
        calculate();
        clickLine(0);
        QCOMPARE(child<QComboBox>("cbLMTDCalc")->currentIndex(), 1);
    }

    // Clicking the Parameters tab (the type tree takes the focus) leaves the Design page's
    // variant, Preview and Print as they were.
    void tabSwitchKeepsTheDesignVariant()
    {
        calculate();
        QVERIFY(lineWithVariants() >= 0);
        chooseLastEntries();
        const std::string chosen = window().designPanel()->designation();
        QVERIFY(!chosen.empty());
        // The focus in a box of the Design page, as after picking its entry; then the tab.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        child<QComboBox>(designBoxName(designBoxes(DesignFamily::P1).back(), DesignFamily::P1).c_str())
            ->setFocus();
        clickTab(1);
        auto* tree = child<QTreeWidget>("TreeNT1");
        if (!tree->hasFocus())
            tree->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(tree->hasFocus());
        clickTab(3);
        QCOMPARE(window().designPanel()->designation(), chosen);
        QVERIFY(window().designPanel()->designComplete());
        QVERIFY(child<QAction>("Preview1")->isEnabled());
        QVERIFY(child<QAction>("tbPrint")->isEnabled());
    }

    // The preview's Technical Data button shows the variant chosen on the Design page, the one
    // the calculation sheet beside it names, not the size's first variant.
    void previewTechnicalDataIsTheChosenVariant()
    {
        calculate();
        QVERIFY(lineWithVariants() >= 0);
        chooseLastEntries();
        const THERec chosen = window().designPanel()->ConfiguredTechData().front();
        const THERec first = window().designPanel()->TechDataCandidates().front();
        QVERIFY2(chosen.CatalogNumber != first.CatalogNumber, "the last entries chose the first variant");
        child<QAction>("Preview1")->trigger();
        TCustPreview* preview = window().previewWindow();
        QVERIFY(preview);
        preview->findChild<QAction*>(QStringLiteral("sbDesignData"))->trigger();
        QCOMPARE(preview->shown(), TCustPreview::Shown::TechnicalData);
        QCOMPARE(preview->pages().title, QString::fromStdString(chosen.Name + "_" + chosen.CatalogNumber));
        QVERIFY(drawnTexts(preview->pages()).contains(QString::fromStdString(chosen.CatalogNumber)));
    }

    // Preview and Print from the Calculations page with empty Design boxes: the design check
    // tells the user and shows the Design page; no preview opens, nothing is printed.
    void previewWithEmptyDesignBoxesRunsTheDesignCheck()
    {
        calculate();
        clickLine(0);
        QVERIFY(!window().designPanel()->designComplete());
        for (const char* command : {"Preview1", "tbPreview"}) {
            m_modal->clearAsked();
            window().pageControl()->setCurrentIndex(2);
            child<QAction>(command)->trigger();
            QVERIFY2(!window().previewWindow(), command);
            QCOMPARE(m_modal->messages().size(), std::size_t(1));
            QCOMPARE(window().pageControl()->currentIndex(), 3);
        }
    }

    // "Go to calculations" with results that answer the duty only switches the page: the
    // selected line and the variant stay. After a change of the duty it calculates again.
    void goToCalculationsRunsOnlyForAChangedDuty()
    {
        calculate();
        const int line = lineWithVariants(1); // not the line a new run selects
        QVERIFY(line > 0);
        chooseLastEntries();
        const std::string chosen = window().designPanel()->designation();
        const int before = runs();
        child<QAction>("tbGotoProject")->trigger();
        child<QAction>("tbGotoCalc")->trigger();
        QTest::qWait(50);
        QCOMPARE(window().pageControl()->currentIndex(), 2);
        QCOMPARE(runs(), before);
        QCOMPARE(window().calculationsPanel()->listState().selected(), line);
        QCOMPARE(window().designPanel()->designation(), chosen);

        child<QAction>("tbGotoParam")->trigger();
        TExtendedSpinEdit* load = window().parametersPanel()->field(DutyField::Capacity);
        load->setFocus();
        load->selectAll();
        QTest::keyClicks(load, QString::number(static_cast<double>(load->Value()) + 10));
        child<QAction>("tbGotoCalc")->trigger();
        QTRY_COMPARE(runs(), before + 1);
    }

    // Save As onto an existing file asks first ("No" leaves the file); once written, the window
    // is titled after the file and Save writes that file again without asking for a name.
    void saveAsAsksBeforeReplacingAndRenamesTheProject()
    {
        child<QLineEdit>("edProjectName")->setText(QStringLiteral("Plant"));
        child<QLineEdit>("edCalcNo")->setText(QStringLiteral("7"));
        const fs::path existing = projects() / "Older.dca";
        {
            std::ofstream out(existing, std::ios::binary);
            out << "an older project";
        }
        m_modal->nextFile(qpath(existing));
        m_modal->nextButton(1); // "No"
        QVERIFY(!window().projectCommands()->SaveAs1Click());
        QCOMPARE(m_modal->messages().size(), std::size_t(1));
        QVERIFY(
            m_modal->messages().front().texts.join(QLatin1Char(' ')).contains(QStringLiteral("Older.dca")));
        QCOMPARE(fs::file_size(existing), std::uintmax_t(16));
        QCOMPARE(window().windowTitle(), QStringLiteral("VELOR 3.4.0 - Plant_7"));

        m_modal->clearAsked();
        m_modal->nextFile(qpath(existing));
        m_modal->nextButton(0); // "Yes"
        QVERIFY(window().projectCommands()->SaveAs1Click());
        QCOMPARE(fs::file_size(existing), std::uintmax_t(kProjectRecordSize));
        QCOMPARE(window().windowTitle(), QStringLiteral("VELOR 3.4.0 - Older"));

        // The next Save writes the same file, asking nothing.
        m_modal->clearAsked();
        child<QLineEdit>("edCity")->setText(QStringLiteral("Brno"));
        QVERIFY(window().session().changed());
        QVERIFY(window().projectCommands()->Save1Click());
        QVERIFY(m_modal->asked().empty());
        QVERIFY(!window().session().changed());
        QCOMPARE(loadProjectFile(existing)->record.City, std::string("Brno"));
        QVERIFY(!fs::exists(projects() / "Plant_7.dca"));
    }

    // The question before replacing a file is asked in the user's language.
    void replaceQuestionIsInTheUsersLanguage()
    {
        const fs::path existing = projects() / "Older.dca";
        {
            std::ofstream out(existing, std::ios::binary);
            out << "an older project";
        }
        for (const char* language : {"English", "Polish", "Russian"}) {
            m_settings->group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
            const TListNames messages =
                loadLanguageFile(ProgramFolder(m_folder->path()), language, "MsgData.dat");
            const QString expected =
                qs(messages.textOr(kMsgReplaceFile, "")).arg(QStringLiteral("Older.dca"));
            QVERIFY2(expected.startsWith(QStringLiteral("Older.dca ")), language);
            m_modal->clearAsked();
            m_modal->nextFile(qpath(existing));
            m_modal->nextButton(1); // "No"
            QVERIFY(!window().projectCommands()->SaveAs1Click());
            QCOMPARE(m_modal->messages().size(), std::size_t(1));
            QCOMPARE(m_modal->messages().front().texts, QStringList{expected});
        }
        QCOMPARE(fs::file_size(existing), std::uintmax_t(16));
    }
};

QTEST_MAIN(WorkTest)
#include "work_test.moc"
