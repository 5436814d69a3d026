// The Calculations page over the shipped catalogue and fluids: the Calculate command with its
// check, red marks and no-result message, the result list and its sorts, the Rating page of a
// liquid and a condensing duty, the velocity warnings, More Results, the Fluid Reference, and
// the agreement of the page's results with "velor-cli rate --json".
#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/fluids/properties.h"
#include "core/workflow/calcdisplay.h"
#include "core/workflow/heatbalance.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/calculations/calculationswiring.h"
#include "gui/calculations/fluidreference.h"
#include "gui/calculations/moreresults.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "gui/widgets/unitboxes.h"
#include "guitestsupport.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// The size names of some types, in file order.
std::vector<std::string> sizesOf(const ProgramFolder& folder, std::initializer_list<std::string_view> codes)
{
    // ReadTypeNames and exchangerTypes are indexed alike: entry i of names holds the size names of
    // type i. The loop below relies on that pairing.
    const TypeLists names = ReadTypeNames(folder);
    const auto types = exchangerTypes();
    std::vector<std::string> out;
    // Output follows the order of the codes given, then file order within a type. An unknown code
    // adds nothing, and a repeated code adds its names twice.
    for (std::string_view code : codes)
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].code == code)
                out.insert(out.end(), names[i].begin(), names[i].end());
    return out;
}

// A value as the command line prints it (17 significant digits) and a JSON reader reads it back.
double asPrinted(long double value)
{
    // Sixty-four bytes hold any 17-digit %Lg text, including its sign and exponent.
    char buffer[64];
    // Rounding happens twice: first the long double to 17 significant digits, then strtod from
    // that text to a double. This can differ from a plain cast, so page values are compared with
    // the JSON numbers after the same two steps.
    std::snprintf(buffer, sizeof buffer, "%.17Lg", value);
    return std::strtod(buffer, nullptr);
}

// Row texts from top to bottom. An empty list gives an empty QStringList.
QStringList listLines(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The page, the command and the duty behind them, over one program folder.
struct Rig
{
    // Initializers run in the declaration order of the fields below, not in the order written
    // here. settings needs store and folder, session needs settings, and files, selection and
    // balance are references into session, so the field order must stay as it is.
    explicit Rig(const fs::path& root)
        : folder(root), settings(store, folder), session(settings, folder), files(session.files()),
          selection(session.selection()), balance(session.balance()),
          units(PresetScreen::Results, SettingsGroupId::UnitsOutput), panel(settings, session, &units)
    {
        // The session starts before the unit boxes and the command read the settings and the duty.
        session.startUp();
        // The enabled state of Preview and Print is kept in reportCommands, so tests can check it
        // without a main window.
        QObject::connect(&panel, &CalculationsPanel::reportCommandsEnabled, &panel,
                         [this](bool on) { reportCommands = on; });
        // Stored output units are restored first, then their decimals are applied on top of them.
        units.restore(settings);
        units.applyDecimals(settings);
        // The command is built only once the panel exists, since it takes the panel and uses it as
        // parent. Declared after the panel, the unique_ptr destroys the command before the panel's
        // own destructor would delete it as a child.
        command = std::make_unique<CalculateCommand>(settings, folder, balance, selection, panel, &panel);
        // Each markRed is appended. A passing check leaves exactly {None}, and a refused one
        // leaves only the mark it raised.
        QObject::connect(command.get(), &CalculateCommand::markRed, &panel,
                         [this](CheckMark m) { marks.push_back(m); });
        // pages records, in order, each page the command asks for. Tests compare the whole list.
        QObject::connect(command.get(), &CalculateCommand::showParametersPage, &panel,
                         [this] { pages << QStringLiteral("Parameters"); });
        QObject::connect(command.get(), &CalculateCommand::showCalculationsPage, &panel,
                         [this] { pages << QStringLiteral("Calculations"); });
        // A fixed size gives the panel a layout. The visibility checks use isVisibleTo, which does
        // not need the panel shown.
        panel.resize(1000, 640);
    }

    // FieldChanged after setValue lets the duty update the fields that follow the changed one,
    // such as the saturation pressure in the condensing test. Plain balance.setValue leaves them
    // as they were.
    void setValue(DutyField f, long double v)
    {
        balance.setValue(f, v);
        balance.FieldChanged(f);
    }

    // Looks a panel child up by object name, so every name passed here must match a child the
    // panel builds.
    template<typename T>
    T* child(const char* name)
    {
        return panel.findChild<T*>(QLatin1String(name));
    }
    QString text(const char* field) { return child<QLineEdit>(field)->text(); }

    // The messages the page and the command ask, answered here (the first button unless queued).
    ModalAnswers modal;
    // A copy of every message asked so far, in order. clearAsked empties the record between the
    // phases of a test.
    std::vector<MessageSpec> messages() const { return modal.messages(); }

    // modal is declared before all other fields, so it is built before, and destroyed after, the
    // panel and command whose messages it answers.
    ProgramFolder folder;
    MemorySettingsStore store;
    Settings settings;
    Session session;
    // These three refer into session and are valid only while the rig lives.
    FluidFiles& files;
    SizeSelection& selection;
    HeatBalance& balance;
    UnitBoxSet units;
    CalculationsPanel panel;
    std::unique_ptr<CalculateCommand> command;

    // One entry per markRed signal since the rig was built or the test last cleared it.
    std::vector<CheckMark> marks;
    QStringList pages;
    // The last state sent by reportCommandsEnabled. It stays false until the panel reports.
    bool reportCommands = false;
};

} // namespace

class CalcTest : public QObject
{
    Q_OBJECT

private:
    // A fresh copy of the shipped data for each test, so no test sees another's settings or
    // working copies.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<Rig> m_rig;

    // Valid only between init and cleanup. QSKIP in init ends the test before any test body calls
    // this.
    Rig& rig() { return *m_rig; }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        // Without the built catalogue, fluids and languages, every test is skipped rather than
        // failed.
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        // The rig is built over the copy, so settings and working copies are written there.
        m_rig = std::make_unique<Rig>(m_folder->path());
    }
    void cleanup()
    {
        // The rig goes before the folder, so the panel, session and command are gone before the
        // files under them are removed.
        m_rig.reset();
        m_folder.reset();
    }

    // Rates the default duty over four types and checks the list, the shown fields and the stored
    // duty.
    void defaultDutyCalculatesAndListsSizes()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"M", "PG40", "PH90", "RUV"}));
        // CheckAndRun raises runCount only when the check passes and the rating runs.
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 1);
        // A passing check still emits markRed once, with None, to clear any red marks.
        QVERIFY(r.marks == std::vector<CheckMark>{CheckMark::None});
        QVERIFY2(r.panel.hasResults(), "the default duty fits no selected size");
        // Only the Calculations page is asked for. The Parameters page is never requested on
        // success.
        QCOMPARE(r.pages, QStringList{QStringLiteral("Calculations")});
        // Results enable the report commands through reportCommandsEnabled.
        QVERIFY(r.reportCommands);

        // One line per result in rating order, line 0 selected and shown.
        auto* list = r.child<QListWidget>("ListBox2");
        // panel.results() holds the results in rating order, and the list box is expected to match
        // it line for line.
        QStringList names;
        for (const TResultTypeB& res : r.panel.results())
            names << qs(res.SizeName);
        QCOMPARE(listLines(list), names);
        QCOMPARE(list->currentRow(), 0);
        const TResultTypeB& first = r.panel.results().front();
        // The area is shown with one decimal, from the first result because row 0 is the one
        // displayed.
        QCOMPARE(r.text("edHeatTranAreaCalc"), qs(formatFixed(first.Area, 1)));
        // The default capacity comes back with two decimals.
        QCOMPARE(r.text("edCapacityCalc"), QStringLiteral("200.00"));
        QCOMPARE(r.text("edLiquidHSideCalc"), QStringLiteral("Water"));
        // A liquid hot side shows its pressure drop; the condensing test checks the opposite.
        QVERIFY(r.child<QLineEdit>("edPressDropHSideCalc")->isVisibleTo(&r.panel));
        QVERIFY(r.panel.vaporNote().isEmpty());
        QCOMPARE(r.panel.currentSizeName(), first.SizeName);
        // The panel reports its own context name for size selection.
        QCOMPARE(r.panel.selectionContext(), std::string("Calculations"));
        // The duty was stored after the run.
        QVERIFY(r.settings.group(SettingsGroupId::Data).contains("Capacity"));

        // The group captions say where each side flows for a shell-and-tube size.
        const auto tubular = std::find_if(r.panel.results().begin(), r.panel.results().end(),
                                          [](const TResultTypeB& x) { return x.Tubular == 1; });
        // The caption check runs only when some result is shell-and-tube. A list of plate sizes
        // skips it.
        if (tubular != r.panel.results().end()) {
            // Choosing the row refreshes the captions for that result's type.
            list->setCurrentRow(static_cast<int>(tubular - r.panel.results().begin()));
            QCOMPARE(r.child<QGroupBox>("gbHotSideCalc")->title(),
                     QStringLiteral("Hot Side - in Tubes/Coil"));
            QCOMPARE(r.child<QGroupBox>("gbColdSideCalc")->title(), QStringLiteral("Cold Side - in Shell"));
        }
    }

    // The four value sorts, the direction arrow and "Sort by Type", over a real result list.
    void sortsAndArrowKeepTiesAndSelection()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"M", "PG40", "PH90", "RUV"}));
        r.command->CheckAndRun();
        const auto& results = r.panel.results();
        // At least three results are needed so neighbouring pairs and a selection on row 1 exist.
        QVERIFY(results.size() >= 3);
        auto* list = r.child<QListWidget>("ListBox2");
        auto* arrow = r.child<QToolButton>("tbSortArrow");
        // The arrow is disabled while the list is in rating order.
        QVERIFY(!arrow->isEnabled());
        // Index of a size in rating order, or results.size() if no result has that name.
        auto position = [&](const QString& name) {
            for (std::size_t i = 0; i < results.size(); ++i)
                if (qs(results[i].SizeName) == name)
                    return i;
            return results.size();
        };
        // Each value sort: descending, then the arrow gives ascending; equal keys keep rating order.
        const struct
        {
            const char* action;
            // A pointer to a member reads the sort key from any result, so one check serves all
            // four sorts.
            long double TResultTypeB::*key;
        } sorts[] = {{"Sortbyoversize1", &TResultTypeB::Oversize},
                     {"SortbyHTA1", &TResultTypeB::Area},
                     {"SortbyOHTCclean1", &TResultTypeB::OHTCClean},
                     {"SortbyOHTCfouling1", &TResultTypeB::OHTCFouled}};
        // Walks neighbouring pairs of the shown list and looks up each line's key through its
        // rating index.
        auto checkOrder = [&](long double TResultTypeB::*key, bool ascending, const char* what) {
            const QStringList lines = listLines(list);
            QCOMPARE(lines.size(), static_cast<qsizetype>(results.size()));
            for (int i = 1; i < lines.size(); ++i) {
                const std::size_t pa = position(lines[i - 1]);
                const std::size_t pb = position(lines[i]);
                const long double a = results[pa].*key;
                const long double b = results[pb].*key;
                // For equal keys the earlier line must be earlier in rating order too, so the sort
                // is stable in both directions.
                if (a == b)
                    QVERIFY2(pa < pb, what); // ties keep rating order in both directions
                else
                    QVERIFY2(ascending ? a < b : a > b, what);
            }
        };
        // Each sort action is triggered, then checked, then reversed by the arrow and checked
        // again.
        for (const auto& sort : sorts) {
            r.child<QAction>(sort.action)->trigger();
            QVERIFY(arrow->isEnabled());
            QVERIFY(r.child<QAction>(sort.action)->isChecked());
            // The direction is read from the arrow rather than assumed, so the check holds
            // whichever way the arrow points after each step.
            checkOrder(sort.key, arrow->arrowType() == Qt::UpArrow, sort.action);
            arrow->click();
            checkOrder(sort.key, arrow->arrowType() == Qt::UpArrow, sort.action);
        }
        // "Sort by Type" restores rating order and keeps the selected size selected.
        list->setCurrentRow(1);
        const QString chosen = list->currentItem()->text();
        r.child<QAction>("Sortbytype1")->trigger();
        QStringList rating;
        for (const TResultTypeB& res : results)
            rating << qs(res.SizeName);
        QCOMPARE(listLines(list), rating);
        QCOMPARE(list->currentItem()->text(), chosen);
        QVERIFY(!arrow->isEnabled());
        QCOMPARE(r.child<QLabel>("lblTypeSortedList")->text(), QStringLiteral("Sorted by type"));
        // A fresh list shows "Sort by Type" checked when the menu opens.
        r.child<QAction>("SortbyHTA1")->trigger();
        // ResetSort puts the list back in rating order. The popup handler then brings the menu's
        // check marks into line with it.
        r.panel.ResetSort();
        r.panel.PopupMenu1Popup();
        QVERIFY(r.child<QAction>("Sortbytype1")->isChecked());
        QVERIFY(!r.child<QAction>("SortbyHTA1")->isChecked());
    }

    // The default duty is hot 120 to 75 and cold 70 to 90. Each row breaks one relation: a cold
    // outlet of 130 passes the hot inlet of 120, a cold inlet of 80 passes the hot outlet of 75,
    // and a hot outlet of 125 passes the hot inlet of 120.
    void inconsistentDutyMarksOneGroupAndShowsParameters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("mark");
        QTest::newRow("cold outlet above hot inlet")
            << int(DutyField::OutletTempCSide) << 130.0 << int(CheckMark::ColdOutlet);
        QTest::newRow("cold inlet above hot outlet")
            << int(DutyField::InletTempCSide) << 80.0 << int(CheckMark::ColdInlet);
        QTest::newRow("hot outlet above hot inlet")
            << int(DutyField::OutletTempHSide) << 125.0 << int(CheckMark::HotOutlet);
        // Field -1 means leave the duty as it is and select no size, so only the selection fails.
        QTest::newRow("no size selected") << -1 << 0.0 << int(CheckMark::Selection);
    }
    void inconsistentDutyMarksOneGroupAndShowsParameters()
    {
        QFETCH(int, field);
        QFETCH(double, value);
        QFETCH(int, mark);
        Rig& r = rig();
        // With a field row, PG40 is selected so that the temperature is the only failing input.
        if (field >= 0) {
            r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
            // Sets the value without FieldChanged, so no dependent field moves.
            r.balance.setValue(static_cast<DutyField>(field), value);
        }
        r.command->CheckAndRun();
        // Nothing is rated: only the mark, the Parameters page and one warning follow.
        QCOMPARE(r.command->runCount(), 0);
        QVERIFY(r.marks == std::vector<CheckMark>{static_cast<CheckMark>(mark)});
        QCOMPARE(r.pages, QStringList{QStringLiteral("Parameters")});
        QCOMPARE(r.messages().size(), std::size_t(1));
        QCOMPARE(r.messages()[0].title, QStringLiteral("Warning"));
        // Only the start of the text is checked, so the rest of the message may change.
        QVERIFY(r.messages()[0].texts.at(0).startsWith(QStringLiteral("The input data are incomplete")));
    }

    // Sends every check mark to a real ParametersPanel and checks which fields turn red.
    void checkMarksReachTheParametersPage()
    {
        Rig& r = rig();
        // Its own input unit set, separate from the rig's output units.
        UnitBoxSet inputs(PresetScreen::Inputs, SettingsGroupId::UnitsInput);
        ParametersPanel page(r.settings, r.session, &inputs);
        inputs.restore(r.settings);
        page.startUp();
        // A field counts as red only when its text colour is exactly 255,0,0.
        auto red = [&](DutyField f) {
            const auto* edit = page.field(f);
            return edit->palette().color(QPalette::Text) == QColor(255, 0, 0);
        };
        const struct
        {
            CheckMark mark;
            HotSideKind side;
            DutyField field;
        } rows[] = {
            {CheckMark::ColdOutlet, HotSideKind::Liquid, DutyField::OutletTempCSide},
            {CheckMark::ColdInlet, HotSideKind::Liquid, DutyField::InletTempCSide},
            {CheckMark::HotOutlet, HotSideKind::Liquid, DutyField::OutletTempHSide},
            {CheckMark::HotInlet, HotSideKind::Liquid, DutyField::InletTempHSide},
            {CheckMark::HotOutlet, HotSideKind::Condensing, DutyField::OutletTempHSideVC},
            {CheckMark::HotInlet, HotSideKind::Condensing, DutyField::InletTempHSideVC},
        };
        // Each row switches the hot side, sets one mark and requires exactly one red field over
        // all duty fields. Then None must clear that field.
        for (const auto& row : rows) {
            // A condensing hot side uses the VC temperature fields, so the same marks land on
            // different fields.
            page.balance().SwitchHotSide(row.side);
            markDutyCheck(page, row.mark);
            QVERIFY(red(row.field));
            int marked = 0;
            for (const DutyFieldInfo& info : dutyFields())
                marked += red(info.field) ? 1 : 0;
            QCOMPARE(marked, 1); // exactly one group
            markDutyCheck(page, CheckMark::None);
            QVERIFY(!red(row.field));
        }
        // A boiling side: its two temperatures and its pressure.
        const struct
        {
            CheckMark mark;
            std::array<DutyField, 3> fields;
        } boiling[] = {
            {CheckMark::HotBoiling,
             {DutyField::InletTempHSide, DutyField::OutletTempHSide, DutyField::InletPressHSide}},
            {CheckMark::ColdBoiling,
             {DutyField::InletTempCSide, DutyField::OutletTempCSide, DutyField::InletPressCSide}},
        };
        // Back to liquid, because both boiling rows name liquid-side fields.
        page.balance().SwitchHotSide(HotSideKind::Liquid);
        for (const auto& row : boiling) {
            markDutyCheck(page, row.mark);
            int marked = 0;
            for (const DutyFieldInfo& info : dutyFields())
                marked += red(info.field) ? 1 : 0;
            // A boiling mark reddens the side's two temperatures and its inlet pressure, three
            // fields in all.
            QCOMPARE(marked, 3);
            for (DutyField f : row.fields)
                QVERIFY(red(f));
            markDutyCheck(page, CheckMark::None);
            for (DutyField f : row.fields)
                QVERIFY(!red(f));
        }
        // Selection reddens the size selection's caption, not a duty field.
        markDutyCheck(page, CheckMark::Selection);
        QVERIFY(page.selection().captionRed());
        markDutyCheck(page, CheckMark::None);
        QVERIFY(!page.selection().captionRed());
    }

    void pageTranslatesAndReturnsToEnglish()
    {
        Rig& r = rig();
        // The language is written before loading, so LoadLanguageFile reads the Polish Data.dat.
        r.settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", "Polish");
        const TListNames polish = LoadLanguageFile(r.settings, "Data.dat");
        // An empty list would mean the language file was not found, and the comparisons below
        // would be meaningless.
        QVERIFY(!polish.empty());
        r.panel.translate(polish);
        QCOMPARE(r.child<QPushButton>("btnFluids")->text(), qs(*polish.text(34)));
        QCOMPARE(r.child<QAction>("SortbyHTA1")->text(), qs(*polish.text(80)));
        QCOMPARE(r.child<QLabel>("lblOutletTempCSideCalc")->text(), qs(*polish.text(19)));
        // An empty name list puts the built-in English texts back.
        r.panel.translate(TListNames());
        QCOMPARE(r.child<QPushButton>("btnFluids")->text(), QStringLiteral("F&luid Reference"));
        QCOMPARE(r.child<QAction>("SortbyHTA1")->text(), QStringLiteral("Sort by Heat Transfer Area"));
    }

    // Wires a Parameters and Calculations frame like the main window's and drives it through the
    // actions.
    void calculateFromTheMenuAndTheSelectedList()
    {
        // A frame like the main window's: Parameters and Calculations pages, the commands.
        Rig& r = rig();
        // Tab indices: 0 Project, 1 Parameters, 2 Calculations, as the checks below use them.
        QTabWidget pages;
        // Widgets given to addTab become children of the tab widget and are deleted with it.
        auto* project = new QWidget;
        auto* params = new ParametersPage;
        auto* calc = new CalculationsPage;
        pages.addTab(project, QStringLiteral("Project"));
        pages.addTab(params, QStringLiteral("Parameters"));
        pages.addTab(calc, QStringLiteral("Calculations"));
        // The Calculations tab starts hidden; a successful run shows it.
        pages.setTabVisible(2, false);
        auto* page = new ParametersPanel(r.settings, r.session, params->units(), params);
        params->contentLayout()->addWidget(page);
        params->units()->restore(r.settings);
        page->startUp();
        // automatic is checked, so the command runs without first asking "Start the calculation?".
        QAction calculate, button, automatic, preview, print;
        automatic.setCheckable(true);
        automatic.setChecked(true);
        // The wiring is filled in field by field, then handed to wireCalculations, which builds
        // the command and the panel.
        CalculationsWiring wiring;
        wiring.settings = &r.settings;
        wiring.session = &r.session;
        wiring.pages = &pages;
        wiring.calculationsPage = calc;
        wiring.parametersPanel = page;
        wiring.calculate = &calculate;
        wiring.calculateButton = &button;
        wiring.automaticCalculate = &automatic;
        wiring.reportCommands = {&preview, &print};
        const CalculationsParts parts = wireCalculations(wiring);
        // The frame answers showParametersPage by switching to tab 1, as the main window would.
        connect(parts.command, &CalculateCommand::showParametersPage, &pages,
                [&pages] { pages.setCurrentIndex(1); });
        QVERIFY(calculate.isEnabled());

        // Nothing selected: the check sends the user to the Parameters page.
        calculate.trigger();
        QCOMPARE(pages.currentIndex(), 1);
        QVERIFY(page->selection().captionRed());

        page->selection().setSelected(sizesOf(r.folder, {"PG40"}));
        // The button action runs the same check and rating as the menu action.
        button.trigger();
        QVERIFY(parts.panel->hasResults());
        QVERIFY(calc->hasResults());
        // A successful run shows the hidden tab and makes it current.
        QVERIFY(pages.isTabVisible(2));
        QCOMPARE(pages.currentIndex(), 2);
        QVERIFY(preview.isEnabled() && print.isEnabled());
        // A passing check clears the caption's red mark.
        QVERIFY(!page->selection().captionRed());

        // A double-click on a selected size shows it alone, unrated.
        auto* selected = page->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        pages.setCurrentIndex(1);
        // The list is refilled by hand so its one line names a known size.
        selected->clear(); // the page lists the ticked sizes; one line is enough here
        selected->addItem(QStringLiteral("PG40-40"));
        // The signal is emitted directly, without a mouse event.
        emit selected->itemDoubleClicked(selected->item(0));
        QCOMPARE(pages.currentIndex(), 2);
        // A double-click shows the named size alone, so the panel holds one result.
        QCOMPARE(parts.panel->results().size(), std::size_t(1));
        QCOMPARE(parts.panel->results()[0].SizeName, std::string("PG40-40"));
    }

    // The same flow through a full MainWindow, its Calculate1 and tbGotoCalc actions.
    void calculateInTheMainWindow()
    {
        // Its own settings store over the same folder, so the window does not share the rig's
        // settings.
        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(m_folder->path()));
        StartOptions options;
        options.showSplash = false;
        MainWindow window(settings, options);
        // Kept alive for the whole test, so any message raised during the calculation is answered.
        const ModalAnswers velocityWarnings;
        window.show();
        window.parametersPanel()->selection().setSelected(
            sizesOf(ProgramFolder(m_folder->path()), {"PG40", "M"}));
        window.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        QVERIFY(window.calculationsPanel()->hasResults());
        // Index 2 is the Calculations page in the window's page control.
        QCOMPARE(window.pageControl()->currentIndex(), 2);
        QVERIFY(window.findChild<QAction*>(QStringLiteral("tbGotoCalc"))->isChecked());
        QVERIFY(window.findChild<QAction*>(QStringLiteral("Preview1"))->isEnabled());
        shoot(window, "main-window-calculations");
        // New empties the result list; Go to calculations then calculates again.
        window.calculationsPanel()->clearResults();
        QVERIFY(!window.calculationsPage()->hasResults());
        window.findChild<QAction*>(QStringLiteral("tbGotoCalc"))->trigger();
        QVERIFY(window.calculationsPanel()->hasResults());
    }

    // With automatic calculation off, the command asks first and runs only on button 0.
    void askBeforeCalculateRunsOnlyOnTheFirstButton()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
        r.command->setAutomaticCalculate(false);
        // The next message is answered with button 1, Cancel, so nothing runs.
        r.modal.nextButton(1); // Cancel
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 0);
        QCOMPARE(r.messages().at(0).texts, QStringList{QStringLiteral("Start the calculation?")});
        // Button 0 starts the run, raising runCount to 1.
        r.modal.nextButton(0);
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 1);
    }

    // A selection that fits nothing removes earlier results and shows "No Result".
    void noFittingSizeShowsTheNoResultMessage()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
        // A first run produces results, so their removal can be seen below.
        r.command->CheckAndRun();
        QVERIFY(r.panel.hasResults());
        // The message and page records are cleared, so only the second run's are checked.
        r.modal.clearAsked();
        r.pages.clear();
        // GT is never rated for a liquid hot side: the old results go too.
        r.selection.setSelected(sizesOf(r.folder, {"GT"}));
        // The note is set before the failing run to show that it survives.
        r.panel.showVaporNote(QStringLiteral("kept"));
        r.command->CheckAndRun();
        QVERIFY(!r.panel.hasResults());
        QCOMPARE(r.pages, QStringList{QStringLiteral("Parameters")});
        QCOMPARE(r.messages().size(), std::size_t(1));
        QCOMPARE(r.messages()[0].title, QStringLiteral("No Result"));
        QCOMPARE(r.messages()[0].texts.size(), 3); // with the line of the default contact, Poland
        QVERIFY(r.messages()[0].texts[2].contains(QStringLiteral("Poland")));
        QCOMPARE(r.panel.vaporNote(), QStringLiteral("kept"));
        // Preview and Print stay as the first run left them.
        QVERIFY(r.reportCommands); // Preview and Print keep their state
    }

    // A negative absolute inlet pressure is refused like a wrong temperature: the field is
    // marked, the input message shown, nothing rated.
    void negativeAbsolutePressureIsRefused()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
        // An absolute inlet pressure of -20 is set through FieldChanged, as a user's entry would
        // be.
        r.setValue(DutyField::InletPressCSide, -20);
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 0);
        // ColdPressure alone is marked; no temperature mark joins it.
        QVERIFY(r.marks == std::vector<CheckMark>{CheckMark::ColdPressure});
        QCOMPARE(r.messages().size(), std::size_t(1));
        QVERIFY(r.messages()[0].texts.value(0).contains(QStringLiteral("marked in red")));
    }

    // A working copy that cannot be read is told as such (in the user's language), never as "No
    // Result"; the old results go and the Parameters page comes back.
    void unreadableWorkingCopyIsToldNotNoResult()
    {
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
        r.command->CheckAndRun();
        QVERIFY(r.panel.hasResults());
        r.modal.clearAsked();
        r.pages.clear();
        // A folder in place of the file: unreadable for every user, root included.
        const fs::path copy = r.folder.workingCopies() / "PropLiquids.tmp";
        // remove simply returns false if the file is already missing.
        fs::remove(copy);
        fs::create_directory(copy);
        r.command->CheckAndRun();
        QVERIFY(!r.panel.hasResults());
        QCOMPARE(r.pages, QStringList{QStringLiteral("Parameters")});
        QCOMPARE(r.messages().size(), std::size_t(1));
        const MessageSpec seen = r.messages()[0];
        // An unreadable file is an Error, unlike the Warning of the input checks.
        QCOMPARE(seen.kind, MessageKind::Error);
        QCOMPARE(seen.texts.value(0), QStringLiteral("A data file cannot be read:"));
        // The second line names the failing file.
        QVERIFY(seen.texts.value(1).contains(QStringLiteral("PropLiquids.tmp")));

        // The dialog is built from the recorded spec only to take a screenshot.
        MessageDialog english(seen, nullptr);
        shoot(english, "data-error-english");
        // The Polish message file is loaded straight from the folder, not through the language
        // setting.
        const TListNames polish = loadLanguageFile(r.folder, "Polish", "MsgData.dat");
        // Builds the same message from the Polish entries, keeping the recorded path line. The
        // result is tested before use, since it may be empty.
        const auto spec =
            messageFromFile(polish, kMsgErrorTitle, MessageKind::Error,
                            {entryText(polish, kMsgDataFileError, QString()), seen.texts[1]}, {kMsgOk});
        QVERIFY(spec);
        QCOMPARE(spec->texts[0], QStringLiteral("Nie można odczytać pliku danych:"));
        MessageDialog polishDialog(*spec, nullptr);
        shoot(polishDialog, "data-error-polish");
    }

    // Rates a condensing duty and checks the vapor note, the hidden hot pressure drop and the
    // labels.
    void condensingDutyShowsNoteAndHidesHotPressureDrop()
    {
        Rig& r = rig();
        // The side is switched before the VC inlet temperature is set, so that field is the one in
        // use.
        r.balance.SwitchHotSide(HotSideKind::Condensing);
        r.setValue(DutyField::InletTempHSideVC, 150); // the saturation pressure follows
        // GT is included: it is refused for a liquid hot side but may rate a condensing one.
        r.selection.setSelected(sizesOf(r.folder, {"T", "TD", "RUV", "GT"}));
        r.command->CheckAndRun();
        QVERIFY2(r.panel.hasResults(), "the condensing duty fits no selected size");
        // A condensing run sets a recommended vapor connection, and the note quotes it.
        QVERIFY(!r.panel.vaporConnection().empty());
        QCOMPARE(r.panel.vaporNote(), QStringLiteral("Recommended vapor inlet connection: ") +
                                          qs(r.panel.vaporConnection()) + QLatin1Char('.'));
        // Both the hot pressure-drop edit and its unit box are hidden for a condenser.
        QVERIFY(!r.child<QLineEdit>("edPressDropHSideCalc")->isVisibleTo(&r.panel));
        QVERIFY(!r.child<QComboBox>("cbPressDropHSideCalc")->isVisibleTo(&r.panel));
        QCOMPARE(r.child<QLabel>("lblOutletTempHSideCalc")->text(), QStringLiteral("Condensate Temp."));
        QCOMPARE(r.text("edLiquidHSideCalc"), qs(r.balance.vapor()));
        // The panel refuses a page change in this state.
        QVERIFY(!r.panel.pageChangeAllowed());
        // The unrated display of a size is for a liquid hot side only.
        const auto before = r.panel.results().size();
        // showUnrated is ignored here, so the result count stays as it was.
        r.panel.showUnrated("PG40-40");
        QCOMPARE(r.panel.results().size(), before);
        shoot(r.panel, "calculations-condensing");
    }

    // Each row gives a type file, a hot internal velocity, a hot inlet connection velocity, a unit
    // preset and the warning texts expected.
    void velocityWarningsFollowTheirLimitsAndUnits_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("internalHot");
        QTest::addColumn<double>("inletHot");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("expected");
        const QString internal = QStringLiteral("The internal velocity exceeds the recommended limit. ");
        const QString hotInlet = QStringLiteral("Velocity in the hot-side inlet connection exceeds ");
        QTest::newRow("2.1 m/s inside a plate")
            << "PF10.dat" << 2.1 << 0.0 << kPresetKorvanex << QStringList{internal};
        // The same 2.1 m/s in a GV coil raises no warning, so the internal limit depends on the
        // type.
        QTest::newRow("2.1 m/s in a GV coil") << "GV.dat" << 2.1 << 0.0 << kPresetKorvanex << QStringList{};
        // Exactly 5.5 does not exceed the inlet limit, so no message is shown.
        QTest::newRow("inlet exactly 5.5") << "M.dat" << 0.0 << 5.5 << kPresetKorvanex << QStringList{};
        QTest::newRow("inlet 5.51") << "M.dat" << 0.0 << 5.51 << kPresetKorvanex
                                    << QStringList{hotInlet + QStringLiteral("5.5 m/s")};
        // Under US units the limit is converted: 5.5 × 3600 / 0.3048 = 64960.6 ft/h at one
        // decimal.
        QTest::newRow("inlet 5.51 under US")
            << "M.dat" << 0.0 << 5.51 << kPresetUs
            << QStringList{hotInlet + qs(formatFixed(5.5L * 3600 / 0.3048L, 1)) + QStringLiteral(" ft/h")};
    }
    void velocityWarningsFollowTheirLimitsAndUnits()
    {
        QFETCH(QString, type);
        QFETCH(double, internalHot);
        QFETCH(double, inletHot);
        QFETCH(int, preset);
        QFETCH(QStringList, expected);
        Rig& r = rig();
        // A made-up result carrying only the fields the warnings read, so no rating is needed.
        TResultTypeB result;
        result.SizeName = "X 1";
        result.TypeFile = us(type);
        result.VelTubeSpHS = internalHot;
        result.InVelConHS = inletHot;
        // The preset is set before display, so the warning text is written in its units.
        r.session.setUnitPreset(preset);
        r.panel.setResults({result});
        r.panel.selectLine(0);
        // The click handler shows the selected line and raises its velocity warnings.
        r.panel.ListBox2Click();
        QStringList seen;
        // Every message must be a Warning. Their texts are joined in order, so an empty expected
        // list means no message at all.
        for (const MessageSpec& m : r.messages()) {
            QCOMPARE(m.title, QStringLiteral("Warning"));
            QCOMPARE(m.kind, MessageKind::Warning);
            seen << m.texts;
        }
        QCOMPARE(seen, expected);
    }

    // An output unit box converts its field, stores the user's choice, and yields to a preset.
    void unitBoxesConvertAndPresetsReapply()
    {
        Rig& r = rig();
        TResultTypeB result;
        result.SizeName = "X 1";
        result.TypeFile = "PF10.dat";
        result.LMTD = 10;
        r.panel.setResults({result});
        r.panel.selectLine(0);
        r.panel.ListBox2Click();
        // 10 K of LMTD is shown with two decimals.
        QCOMPARE(r.text("edLMTDCalc"), QStringLiteral("10.00"));
        int stored = -1;
        // Stores the box as the main window's handler would, and records which box changed.
        connect(&r.units, &UnitBoxSet::unitChangedByUser, this, [&](int box) {
            r.units.storeBox(r.settings, box);
            stored = box;
        });
        // A temperature difference converts by 1.8 without the 32 offset, so 10 K shows as 18.00
        // deg.F.
        r.child<QComboBox>("cbLMTDCalc")->setCurrentIndex(1); // deg.F
        QCOMPARE(r.text("edLMTDCalc"), QStringLiteral("18.00"));
        QVERIFY(stored >= 0);
        // The choice is stored under CalcLMTD as index 1.
        QCOMPARE(r.settings.group(SettingsGroupId::UnitsOutput).ReadInteger(kDefaultsSection, "CalcLMTD", -1),
                 1);
        // With "Other" the chosen unit stays; with a preset the preset's units come back.
        r.session.setUnitPreset(kPresetOther);
        r.panel.ListBox2Click();
        QCOMPARE(r.text("edLMTDCalc"), QStringLiteral("18.00"));
        r.session.setUnitPreset(kPresetKorvanex);
        r.panel.ListBox2Click();
        QCOMPARE(r.text("edLMTDCalc"), QStringLiteral("10.00"));
    }

    void moreResultsUnderUsAndCondensingRows()
    {
        Rig& r = rig();
        TResultTypeB result;
        // 1 m/s, 1000 W/m2K, a Reynolds number of 12345.4 and an NTU of 3 give easy conversions
        // below.
        result.InVelConHS = 1;
        result.AlphaCS = 1000;
        result.ReynoldsHS = 12345.4L;
        result.NTUHS = 3;
        SettingsGroup& out = r.settings.group(SettingsGroupId::UnitsOutput);
        {
            // Each scoped dialog is destroyed before the next one reads the settings.
            TOtherResults first(r.settings, nullptr); // first use: KORVANEX, m/s, W/m2K
            first.Fill(true, result);
            QCOMPARE(first.findChild<QLineEdit*>(QStringLiteral("edInVelConHS"))->text(),
                     QStringLiteral("1.00"));
            QCOMPARE(first.findChild<QComboBox*>(QStringLiteral("cbAlphaTubeSpCS"))->currentText(),
                     QStringLiteral("W/m2K"));
        }
        {
            // A stored unit index the box does not have: its first unit, not an empty box.
            out.WriteInteger(kDefaultsSection, "UnitsStandardOR", kPresetOther);
            out.WriteInteger(kDefaultsSection, "AlphaTubeSpCS", 7);
            TOtherResults stale(r.settings, nullptr);
            stale.Fill(true, result);
            // The out-of-range index falls back to the first unit.
            QCOMPARE(stale.findChild<QComboBox*>(QStringLiteral("cbAlphaTubeSpCS"))->currentIndex(), 0);
        }
        out.WriteInteger(kDefaultsSection, "UnitsStandardOR", kPresetUs);
        TOtherResults dialog(r.settings, nullptr);
        dialog.Fill(true, result);
        auto field = [&](const char* name) {
            return dialog.findChild<QLineEdit*>(QLatin1String(name))->text();
        };
        // 1 m/s = 3600 / 0.3048 = 11811.02 ft/h.
        QCOMPARE(field("edInVelConHS"), qs(formatFixed(3600 / 0.3048L, 2)));
        // 1000 W/m2K / 5.67826 = 176.11 in the US unit.
        QCOMPARE(field("edAlphaTubeSpCS"), qs(formatFixed(1000 / 5.67826L, 2)));
        // The Reynolds number has no decimals: 12345.4 shows as 12345.
        QCOMPARE(field("edReynTubeSpHS"), QStringLiteral("12345"));
        // Fill(true), a liquid hot side, shows the NTU rows and hides the vapor pressure drop.
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("edNTUHS"))->isVisibleTo(&dialog));
        QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("edPressDropVaporHS"))->isVisibleTo(&dialog));
        shoot(dialog, "more-results");
        // OK stores each box's index under its own key, along with the preset's index.
        dialog.btnOKClick();
        for (const char* key :
             {"InVelConHS", "OutVelConHS", "VelTubeSpHS", "InVelConCS", "OutVelConCS", "VelTubeSpCS"})
            QCOMPARE(out.ReadInteger(kDefaultsSection, key, -1), 1);
        QCOMPARE(out.ReadInteger(kDefaultsSection, "AlphaTubeSpHS", -1), 2);
        QCOMPARE(out.ReadInteger(kDefaultsSection, "AlphaTubeSpCS", -1), 2);
        QCOMPARE(out.ReadInteger(kDefaultsSection, "UnitsStandardOR", -1), 3);

        // One unit changed after a preset: "Other", the other fields keep their units.
        dialog.findChild<QComboBox*>(QStringLiteral("cbVelTubeSpCS"))->setCurrentIndex(0);
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("cbUnitsStandard"))->currentIndex(),
                 kPresetOther);
        QCOMPARE(field("edInVelConHS"), qs(formatFixed(3600 / 0.3048L, 2)));
        QCOMPARE(out.ReadInteger(kDefaultsSection, "VelTubeSpCS", -1), 0);

        TOtherResults condensing(r.settings, nullptr);
        // Fill(false), a condensing hot side, hides both NTU rows.
        condensing.Fill(false, result);
        QVERIFY(!condensing.findChild<QLineEdit*>(QStringLiteral("edNTUHS"))->isVisibleTo(&condensing));
        QVERIFY(!condensing.findChild<QLineEdit*>(QStringLiteral("edNTUCS"))->isVisibleTo(&condensing));

        // A condenser shows its vapor side's pressure drop and saturation fall, in the warning
        // colour when the fall exceeds a tenth of the LMTD (US units: psi and deg.F).
        result.PressDropHS = 120;
        result.SaturationDropHS = 4;
        result.LMTD = 30;
        TOtherResults steam(r.settings, nullptr);
        steam.Fill(false, result);
        auto* drop = steam.findChild<QLineEdit*>(QStringLiteral("edPressDropVaporHS"));
        auto* fall = steam.findChild<QLineEdit*>(QStringLiteral("edSatTempDropHS"));
        QVERIFY(drop->isVisibleTo(&steam) && fall->isVisibleTo(&steam));
        QCOMPARE(steam.findChild<QComboBox*>(QStringLiteral("cbPressDropVaporHS"))->currentText(),
                 QStringLiteral("psi"));
        // The 4 K fall shown as a deg.F difference: 4 × 1.8 = 7.20.
        QCOMPARE(fall->text(), qs(formatFixed(4 * 1.8L, 2)));
        QVERIFY(drop->styleSheet().contains(QStringLiteral("color")));
        result.SaturationDropHS = 2;
        // Filling the same dialog again clears the style, so Fill resets it rather than only
        // setting it.
        steam.Fill(false, result);
        QVERIFY(drop->styleSheet().isEmpty());
        shoot(steam, "more-results-condenser");
    }

    // The Fluid Reference dialog: properties at the mean temperatures, table limits, missing
    // fluids and the US preset.
    void fluidReferenceShowsMeanTemperatureProperties()
    {
        Rig& r = rig();
        // The dialog gets its own FluidFiles over the folder's fluids.
        TInfoFluidsCalc dialog(r.settings, FluidFiles(r.folder.fluids()), nullptr);
        dialog.ShowFluids("Water", "Water", "Liquid", 100, 100, 80, 60, 20, 40, 2.6L, 5.1L);
        auto field = [&](const char* name) {
            return dialog.findChild<QLineEdit*>(QLatin1String(name))->text();
        };
        const FluidFiles files(r.folder.fluids());
        // The reference row is read straight from the liquid table at 70, to compare with what the
        // dialog shows.
        const auto row =
            LiquidTable(files, files.LiquidKey("Water", kLiquidsTmp), kPropLiquidsTmp, 70, 70, 1, 100);
        QVERIFY(!row.empty());
        // 70.00 is the mean of the hot 80 and 60 passed in, and 30.00 the mean of the cold 20 and
        // 40.
        QCOMPARE(field("edRefTempHSideF"), QStringLiteral("70.00"));
        QCOMPARE(field("edRefTempCSideF"), QStringLiteral("30.00"));
        // The dialog shows density, heat capacity and viscosity with four decimals.
        QCOMPARE(field("edDenHSideF"), qs(formatFixed(row[0].density, 4)));
        QCOMPARE(field("edHeatCapHSideF"), qs(formatFixed(row[0].heatCapacity, 4)));
        QCOMPARE(field("edDynViscHSideF"), qs(formatFixed(row[0].viscosity, 4)));
        // Prandtl 2.6 with the default no decimals: "3" would be 15 % off, so it gets one.
        QCOMPARE(field("edPrandNoHS"), QStringLiteral("2.6"));
        // hasData(true) asks about the hot side.
        QVERIFY(dialog.hasData(true));
        // Inside the table the hot side's limits label stays hidden.
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("lblTableLimitsHS"))->isVisibleTo(&dialog));
        shoot(dialog, "fluid-reference");

        // Hot water at 5000 kPa lies above the table's highest isobar (4000 kPa): the hot side says
        // where its properties were taken; the cold side, inside its table, says nothing.
        TInfoFluidsCalc beyond(r.settings, FluidFiles(r.folder.fluids()), nullptr);
        // The first argument, 5000, is the hot pressure; everything else is as above.
        beyond.ShowFluids("Water", "Water", "Liquid", 5000, 100, 80, 60, 20, 40, 2.6L, 5.1L);
        auto* hotLimits = beyond.findChild<QLabel*>(QStringLiteral("lblTableLimitsHS"));
        QVERIFY(hotLimits->isVisibleTo(&beyond));
        QCOMPARE(hotLimits->text(), QStringLiteral("Properties at 4000.00 kPa, the table's highest isobar"));
        QVERIFY(!beyond.findChild<QLabel*>(QStringLiteral("lblTableLimitsCS"))->isVisibleTo(&beyond));
        shoot(beyond, "fluid-reference-table-limit");

        // A fluid missing from the working copy: that side says so; the other side is shown.
        TInfoFluidsCalc missing(r.settings, FluidFiles(r.folder.fluids()), nullptr);
        // An unknown hot fluid, with 0 in place of the hot 2.6 from above.
        missing.ShowFluids("No such liquid", "Water", "Liquid", 100, 100, 80, 60, 20, 40, 0, 5.1L);
        QVERIFY(!missing.hasData(true));
        QVERIFY(missing.hasData(false));
        QVERIFY(missing.findChild<QLineEdit*>(QStringLiteral("edDenHSideF"))->text().isEmpty());
        QCOMPARE(missing.findChild<QLineEdit*>(QStringLiteral("edRefTempHSideF"))->text(),
                 QStringLiteral("70.00"));
        QVERIFY(!missing.findChild<QLineEdit*>(QStringLiteral("edDenCSideF"))->text().isEmpty());
        QVERIFY(missing.findChild<QLabel*>(QStringLiteral("lblNoDataHS"))->isVisibleTo(&missing));
        shoot(missing, "fluid-reference-no-data");

        // The stored preset "US" decides every unit, whatever single units were stored.
        r.settings.group(SettingsGroupId::UnitsOutput)
            .WriteInteger(kDefaultsSection, "UnitsStandardFC", kPresetUs);
        r.settings.group(SettingsGroupId::UnitsOutput).WriteInteger(kDefaultsSection, "FluidDensityHS", 0);
        TInfoFluidsCalc usDialog(r.settings, FluidFiles(r.folder.fluids()), nullptr);
        usDialog.ShowFluids("Water", "Water", "Liquid", 100, 100, 80, 60, 20, 40, 0, 0);
        QStringList units;
        for (const char* box : {"cbPressHSideF", "cbRefTempHSideF", "cbDenHSideF", "cbHeatCapHSideF",
                                "cbCondHSideF", "cbDynViscHSideF"})
            units << usDialog.findChild<QComboBox*>(QLatin1String(box))->currentText();
        // Pressures show as gauge psi under US units.
        QCOMPARE(units, (QStringList{"psig", "deg.F", "lb/ft3", "BTU/lbF", "BTU/fthF", "cP"}));
    }

    // Rates the page's duty with velor-cli on its own copy of the shipped data: its JSON output.
    static QJsonObject cliRating(const Duty& d, const std::vector<std::string>& sizes)
    {
        // JSON numbers are doubles, so each long double is cast on the way out.
        auto num = [](long double v) { return static_cast<double>(v); };
        // The hot kind is always "liquid", so only liquid hot-side duties can be compared this
        // way.
        QJsonObject hot{{"kind", "liquid"},          {"fluid", qs(d.hotFluid)},  {"t_in", num(d.tHotIn)},
                        {"t_out", num(d.tHotOut)},   {"p_in", num(d.pHotIn)},    {"mass_flow", num(d.mHot)},
                        {"dp_min", num(d.dpMinHot)}, {"dp_max", num(d.dpMaxHot)}};
        QJsonObject cold{{"fluid", qs(d.coldFluid)},  {"t_in", num(d.tColdIn)},
                         {"t_out", num(d.tColdOut)},  {"p_in", num(d.pColdIn)},
                         {"mass_flow", num(d.mCold)}, {"dp_min", num(d.dpMinCold)},
                         {"dp_max", num(d.dpMaxCold)}};
        QJsonArray names;
        for (const std::string& s : sizes)
            names.append(qs(s));
        // The duty object pairs each Duty field with the key the command line reads.
        const QJsonObject duty{{"hot", hot},
                               {"cold", cold},
                               {"heat_load", num(d.q)},
                               {"fouling", num(d.fouling)},
                               {"oversize_min", num(d.oversizeMin)},
                               {"series", num(d.nSeries)},
                               {"parallel", num(d.nParallel)},
                               {"hot_location", d.hotLocation == FlowLocation::Tubes ? "Tubes" : "Shell"},
                               {"sizes", names}};
        // The command line rebuilds the working copies in its own program folder.
        TempFolder cliRoot;
        // An empty object signals any failure; callers test for it with QVERIFY.
        if (!copyShipped(cliRoot.path()))
            return {};
        // The duty file is written inside that root.
        const QString dutyFile = QString::fromStdString((cliRoot.path() / "duty.json").string());
        QFile file(dutyFile);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QJsonDocument(duty).toJson());
        file.close();
        QProcess cli;
        // VELOR_RUNTIME_DIR is fixed when the test is built.
        cli.start(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli"),
                  {QStringLiteral("rate"), QStringLiteral("--duty"), dutyFile, QStringLiteral("--root"),
                   QString::fromStdString(cliRoot.path().string()), QStringLiteral("--json")});
        // The command gets two minutes. A timeout or a non-zero exit code gives the empty object.
        if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
            return {};
        // Output that is not a JSON object also parses to an empty object.
        return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    }

    // The page lists what the command line lists, field for field, in the same order.
    static void sameListAsTheCommandLine(Rig& r, const QJsonObject& cli)
    {
        // A missing "results" key gives an empty array, so the size check below catches it.
        const QJsonArray cliResults = cli["results"].toArray();
        const auto& gui = r.panel.results();
        // The page and the command line must list the same number of results.
        QCOMPARE(cliResults.size(), static_cast<qsizetype>(gui.size()));
        for (qsizetype i = 0; i < cliResults.size(); ++i) {
            const QJsonObject c = cliResults[i].toObject();
            const TResultTypeB& g = gui[static_cast<std::size_t>(i)];
            QCOMPARE(c["SizeName"].toString(), qs(g.SizeName));
            QCOMPARE(c["TypeFile"].toString(), qs(g.TypeFile));
            // Every real field in kResultRealFields is compared exactly, after both sides go
            // through the same printed rounding.
            for (const ResultRealField& f : kResultRealFields)
                QVERIFY2(c[qs(f.name)].toDouble() == asPrinted(g.*f.member),
                         qPrintable(qs(g.SizeName) + QLatin1Char(' ') + qs(f.name)));
        }
        // The list box shows the same order.
        QStringList cliNames;
        // The size names in command-line order must match the list box rows.
        for (const auto& v : cliResults)
            cliNames << v.toObject()["SizeName"].toString();
        QCOMPARE(listLines(r.child<QListWidget>("ListBox2")), cliNames);
    }

    // The command line reads doubles: give the page the same inputs exactly.
    static void roundDutyToDoubles(Rig& r)
    {
        // Each field in turn is cast to double and written back, so the page rates exactly what
        // the JSON carries.
        for (int f = 0; f < kDutyFieldCount; ++f)
            r.balance.setValue(static_cast<DutyField>(f),
                               static_cast<double>(r.balance.value(static_cast<DutyField>(f))));
    }

    void resultsEqualTheCommandLineRating()
    {
        // Without the built command line there is nothing to compare, so the test is skipped.
        if (!QFileInfo::exists(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli")))
            QSKIP("velor-cli is not built");
        Rig& r = rig();
        // The default duty crosses its temperatures (120 -> 75 against 70 -> 90): one shell pass
        // cannot reach them, so neither the page nor the command line lists an M or GV size.
        const auto sizes = sizesOf(r.folder, {"M", "GV", "PG40", "PH90", "RUV", "E12"});
        r.selection.setSelected(sizes);
        // Rounding comes before both runDuty and the run, so both sides use identical inputs.
        roundDutyToDoubles(r);
        // The duty is captured before the run, from the same rounded inputs.
        const Duty d = r.balance.runDuty();
        r.command->CheckAndRun();
        QVERIFY(r.panel.hasResults());
        shoot(r.panel, "calculations-liquid");
        for (const TResultTypeB& g : r.panel.results())
            QVERIFY2(g.TypeFile != "M.dat" && g.TypeFile != "GV.dat", g.SizeName.c_str());

        const QJsonObject cli = cliRating(d, sizes);
        QVERIFY2(!cli.isEmpty(), "velor-cli did not rate the duty");
        sameListAsTheCommandLine(r, cli);
        // The command line names each of them with the reason.
        const std::size_t shellAndTube = sizesOf(r.folder, {"M", "GV"}).size();
        QCOMPARE(cli["refused"].toArray().size(), static_cast<qsizetype>(shellAndTube));
        for (const auto& v : cli["refused"].toArray())
            QVERIFY(v.toObject()["reason"].toString().startsWith(QStringLiteral(
                "one shell pass cannot reach these outlet temperatures (F has no real value")));
    }

    // Water at 130 deg.C and 100 kPa boils: the check refuses it and names the boiling point.
    void boilingWaterFailsTheCheck()
    {
        // The same water refused at 100 kPa is accepted at 300 kPa, where it stays liquid.
        Rig& r = rig();
        r.selection.setSelected(sizesOf(r.folder, {"PG40"}));
        // FieldChanged runs here too, so the pressure reaches the boiling check.
        r.setValue(DutyField::InletPressHSide, 100);
        r.setValue(DutyField::InletTempHSide, 130);
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 0);
        // HotBoiling marks the hot temperatures and the hot pressure together.
        QVERIFY(r.marks == std::vector<CheckMark>{CheckMark::HotBoiling});
        QCOMPARE(r.pages, QStringList{QStringLiteral("Parameters")});
        QCOMPARE(r.messages().size(), std::size_t(1));
        const QString text = r.messages()[0].texts.value(0);
        // 130 is above the 99.6 boiling point at 100 kPa, and the message states that value.
        QVERIFY2(
            text.startsWith(QStringLiteral("Hot Side: the liquid boils at this pressure. At 100.0 kPa its "
                                           "boiling temperature is 99.6 ")),
            qPrintable(text));
        // At 300 kPa it is pressurised hot water.
        r.modal.clearAsked();
        r.marks.clear();
        // At 300 kPa water boils above 130 deg.C, so the check passes and the rating runs.
        r.setValue(DutyField::InletPressHSide, 300);
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 1);
    }

    // 30 % glycol below its table is told before the run: "No" rates nothing, "Yes" lists what
    // the command line lists for the same duty.
    void glycolBelowItsTableAsksAndThenRatesAsTheCommandLine()
    {
        // Without the built command line the comparison cannot run, so the test is skipped.
        if (!QFileInfo::exists(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli")))
            QSKIP("velor-cli is not built");
        Rig& r = rig();
        const auto sizes = sizesOf(r.folder, {"PG40", "RUV"});
        r.selection.setSelected(sizes);
        // DropDownList fills the cold liquid list, so the glycol can be looked up by name.
        r.balance.DropDownList(FluidList::LiquidCold);
        const auto& names = r.balance.fluidList(FluidList::LiquidCold).names;
        const auto glycol = std::find(names.begin(), names.end(), std::string("Ethylene glycol 30%"));
        QVERIFY(glycol != names.end());
        // The glycol is selected by its position in that list.
        r.balance.SelectFluid(FluidList::LiquidCold, static_cast<int>(glycol - names.begin()));
        // Hot 20 to 5 and cold -20 to 0: the cold inlet lies below the glycol's table.
        r.setValue(DutyField::InletTempHSide, 20);
        r.setValue(DutyField::OutletTempHSide, 5);
        r.setValue(DutyField::InletTempCSide, -20);
        r.setValue(DutyField::OutletTempCSide, 0);
        r.setValue(DutyField::Capacity, 50);
        r.setValue(DutyField::Capacity, 50);
        // Rounding comes after all inputs, so the page and the command line share them exactly.
        roundDutyToDoubles(r);

        // "No" is queued, so the question is shown and nothing is rated.
        r.modal.nextButton(1); // No
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 0);
        QCOMPARE(r.messages().size(), std::size_t(1));
        const QStringList lines = r.messages()[0].texts;
        // The message has two lines: the out-of-table notice, then the question.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Cold Side (Ethylene glycol 30%): -20.0 ")),
                 qPrintable(lines[0]));
        // Besides the inlet of -20.0, the notice contains -10.0 in brackets.
        QVERIFY2(lines[0].contains(QStringLiteral("(-10.0 ")), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Calculate anyway?"));

        // "Yes" lets the rating run.
        r.modal.nextButton(0); // Yes
        r.command->CheckAndRun();
        QCOMPARE(r.command->runCount(), 1);
        QVERIFY(r.panel.hasResults());
        // runDuty after the run gives the same inputs the page rated.
        const QJsonObject cli = cliRating(r.balance.runDuty(), sizes);
        QVERIFY2(!cli.isEmpty(), "velor-cli did not rate the duty");
        sameListAsTheCommandLine(r, cli);
        // The command line reports the one cold-side value outside its table.
        QCOMPARE(cli["outside_table"].toArray().size(), 1);
    }

    // showUnrated lists one selected size without running a rating.
    void unratedDisplayOfASelectedSize()
    {
        Rig& r = rig();
        const auto names = sizesOf(r.folder, {"PG40"});
        QVERIFY(!names.empty());
        // No run happens first, so the shown result comes from the duty and the size alone.
        r.panel.showUnrated(names.front());
        QCOMPARE(r.panel.results().size(), std::size_t(1));
        QCOMPARE(r.panel.results()[0].TypeFile, std::string("PG40.dat"));
        // The fouling factor is taken from the duty.
        QCOMPARE(r.panel.results()[0].FoulingFactor, r.balance.value(DutyField::FoulingFactor));
        QCOMPARE(listLines(r.child<QListWidget>("ListBox2")), QStringList{qs(names.front())});
        QVERIFY(r.reportCommands);
        // An unrated result has no area, so the field shows 0.0.
        QCOMPARE(r.text("edHeatTranAreaCalc"), QStringLiteral("0.0"));
    }

private:
    // With VELOR_CALC_SCREENSHOTS set, the widget is saved there as a PNG to look at.
    static void shoot(QWidget& widget, const char* name)
    {
        // With the variable unset or empty, nothing is shown or saved.
        const QByteArray folder = qgetenv("VELOR_CALC_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The widget is shown, sized and given the event loop, so layout and painting finish
        // before grab.
        widget.show();
        widget.adjustSize();
        QApplication::processEvents();
        // Saved as name.png in the given folder. A failed save goes unreported.
        widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
    }
};

// QTEST_MAIN builds the application and runs each private slot between init and cleanup. The moc
// include supplies Q_OBJECT's code for this .cpp-only class.
QTEST_MAIN(CalcTest)
#include "calc_test.moc"
