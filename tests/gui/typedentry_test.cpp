// What the user types is what is rated: digits typed beyond a field's shown decimals reach the
// duty the Calculate command rates (the same fitting sizes and oversizes as "velor-cli rate"),
// and the Calculations page's unit boxes, its keyboard entry and Preview/Print behave as the
// mouse and the settings say.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/workflow/heatbalance.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "guitestsupport.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// Gathers the size names of the given type codes, code by code; names[i] is taken for the type at
// the same index i. A code that matches no type adds nothing.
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

// The fitting sizes with their oversize, as "velor-cli rate --json" lists them for `duty`.
QList<QPair<QString, double>> cliRating(const Duty& d, const std::vector<std::string>& sizes)
{
    // The JSON values are doubles, so each long double is narrowed before it is stored.
    auto num = [](long double v) { return static_cast<double>(v); };
    const bool condensing = d.hotSide == HotSideKind::Condensing;
    QJsonObject hot{{"kind", condensing ? "condensing" : "liquid"},
                    {"fluid", qs(d.hotFluid)},
                    {"t_in", num(d.tHotIn)},
                    {"t_out", num(d.tHotOut)},
                    {"p_in", num(d.pHotIn)},
                    {"mass_flow", num(d.mHot)}};
    // A condensing hot side carries its inlet volume flow instead of the pressure-drop limits.
    if (condensing) {
        hot["volume_flow_in"] = num(d.volumeFlowHotIn);
    } else {
        hot["dp_min"] = num(d.dpMinHot);
        hot["dp_max"] = num(d.dpMaxHot);
    }
    const QJsonObject cold{{"fluid", qs(d.coldFluid)},  {"t_in", num(d.tColdIn)},
                           {"t_out", num(d.tColdOut)},  {"p_in", num(d.pColdIn)},
                           {"mass_flow", num(d.mCold)}, {"dp_min", num(d.dpMinCold)},
                           {"dp_max", num(d.dpMaxCold)}};
    QJsonArray names;
    for (const std::string& s : sizes)
        names.append(qs(s));
    const QJsonObject duty{{"hot", hot},
                           {"cold", cold},
                           {"heat_load", num(d.q)},
                           {"fouling", num(d.fouling)},
                           {"oversize_min", num(d.oversizeMin)},
                           {"series", num(d.nSeries)},
                           {"parallel", num(d.nParallel)},
                           {"hot_location", d.hotLocation == FlowLocation::Tubes ? "Tubes" : "Shell"},
                           {"sizes", names}};
    // The command line runs on its own fresh copy of the shipped files. Any failure returns an
    // empty list, which the test reports as no fitting size.
    TempFolder root;
    QList<QPair<QString, double>> out;
    if (!copyShipped(root.path()))
        return out;
    const QString dutyFile = QString::fromStdString((root.path() / "duty.json").string());
    QFile file(dutyFile);
    if (!file.open(QIODevice::WriteOnly))
        return out;
    file.write(QJsonDocument(duty).toJson());
    file.close();
    QProcess cli;
    // VELOR_RUNTIME_DIR is fixed when the test is compiled.
    cli.start(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli"),
              {QStringLiteral("rate"), QStringLiteral("--duty"), dutyFile, QStringLiteral("--root"),
               QString::fromStdString(root.path().string()), QStringLiteral("--json")});
    // The rating may take up to two minutes before the list is given up.
    if (!cli.waitForFinished(120000))
        return out;
    // Each entry of "results" gives its SizeName and Oversize. A missing field reads as an empty
    // text or 0.
    const QJsonArray results =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object()["results"].toArray();
    for (const auto& v : results)
        out.append({v.toObject()["SizeName"].toString(), v.toObject()["Oversize"].toDouble()});
    return out;
}

// Keeps the panel's order, so both lists compare index by index.
QList<QPair<QString, double>> guiRating(const CalculationsPanel& panel)
{
    QList<QPair<QString, double>> out;
    for (const TResultTypeB& r : panel.results())
        out.append({qs(r.SizeName), static_cast<double>(r.Oversize)});
    return out;
}

} // namespace

class TypedEntryTest : public QObject
{
    Q_OBJECT

private:
    // Each of these is created in init and released in cleanup, so every test starts from a new
    // copy and empty settings.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    std::unique_ptr<Settings> m_settings;
    // The window's messages take their first button unless a test queues another.
    std::unique_ptr<ModalAnswers> m_modal;

    std::unique_ptr<MainWindow> makeWindow()
    {
        StartOptions options;
        options.showSplash = false;
        auto window = std::make_unique<MainWindow>(*m_settings, options);
        window->show();
        // Shortcuts (the tabs' mnemonics) reach the active window only.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return window;
    }

    ProgramFolder folder() const { return ProgramFolder(m_folder->path()); }

    // Types `text` into the field with real key events and leaves it with Tab.
    static TExtendedSpinEdit* typeInto(MainWindow& window, const char* name, const QString& text)
    {
        auto* edit = window.findChild<TExtendedSpinEdit*>(QLatin1String(name));
        if (!edit)
            qFatal("no field %s", name);
        // selectAll makes the typed text replace the field's content instead of adding to it.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        return edit;
    }

    // Converts a value in the field's shown unit to the base unit, as the duty stores it.
    static long double base(const TExtendedEdit* edit, long double shown)
    {
        return edit->field().triple().toBase(shown);
    }

private slots:
    // The C locale makes "." the decimal separator that the typed texts use.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        if (!copyShipped(m_folder->path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, folder());
        m_modal = std::make_unique<ModalAnswers>();
    }
    void cleanup()
    {
        // The settings are released before the store they were built on.
        m_modal.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    void typedDigitsAreRated_data()
    {
        QTest::addColumn<bool>("condensing");
        QTest::newRow("liquid hot side") << false;
        QTest::newRow("condensing hot side") << true;
    }
    void typedDigitsAreRated()
    {
        QFETCH(bool, condensing);
        if (!QFileInfo::exists(QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli")))
            QSKIP("velor-cli is not built");
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        window->pageControl()->setCurrentIndex(1);
        const auto sizes =
            sizesOf(folder(), condensing ? std::initializer_list<std::string_view>{"TW", "TWD", "RUV W"}
                                         : std::initializer_list<std::string_view>{"M", "PG40", "RUV"});
        if (condensing)
            window->findChild<QTabWidget*>(QStringLiteral("pcHotSide"))->setCurrentIndex(1);
        params->setSelectedSizes(sizes);

        // Every field shows fewer decimals than typed: fouling 0, temperatures and pressures 2.
        const TExtendedSpinEdit* fouling = typeInto(*window, "edFoulingFactor", QStringLiteral("0.25"));
        QCOMPARE(fouling->text(), QStringLiteral("0"));
        const TExtendedSpinEdit* temp = typeInto(*window, "edInletTempCSide", QStringLiteral("70.1234"));
        QCOMPARE(temp->text(), QStringLiteral("70.12"));
        const char* pressName = condensing ? "edInletPressHSideVC" : "edInletPressHSide";
        // The hot water at 120 deg.C needs more than its boiling pressure of 199 kPa.
        const long double pressure = condensing ? 101.325L : 301.325L;
        const QString pressText = condensing ? QStringLiteral("101.325") : QStringLiteral("301.325");
        const TExtendedSpinEdit* press = typeInto(*window, pressName, pressText);
        // The field shows the pressure rounded, so its text differs from the typed one.
        QVERIFY(press->text() != pressText);

        // The duty holds the typed values unrounded, compared in base units.
        const Duty typed = params->balance().runDuty();
        QCOMPARE(typed.fouling, base(fouling, 0.25L));
        QCOMPARE(typed.tColdIn, base(temp, 70.1234L));
        QCOMPARE(typed.pHotIn, base(press, pressure));
        // The flows are those of the typed pressure, not of the shown one.
        const DutyField pressField = condensing ? DutyField::InletPressHSideVC : DutyField::InletPressHSide;
        // Setting the typed pressure again recomputes the flows; equal flows show the earlier ones
        // already came from the typed value.
        params->balance().setValue(pressField, base(press, pressure));
        params->balance().FieldChanged(pressField);
        QCOMPARE(params->balance().runDuty().mHot, typed.mHot);
        QCOMPARE(params->balance().runDuty().mCold, typed.mCold);

        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        const auto gui = guiRating(*window->calculationsPanel());
        // The command line reads doubles: the oversizes agree to the last digits of a double.
        const auto cli = cliRating(typed, params->selection().selected());
        QVERIFY2(!cli.isEmpty(), "the command line fits no size to the typed duty");
        QCOMPARE(gui.size(), cli.size());
        for (qsizetype i = 0; i < gui.size(); ++i) {
            QCOMPARE(gui[i].first, cli[i].first);
            // A relative tolerance of 1e-9, absolute below 1. For example, an oversize of 12.5 may
            // differ by 1.25e-8.
            QVERIFY2(std::abs(gui[i].second - cli[i].second) <= 1e-9 * std::max(1.0, std::abs(cli[i].second)),
                     qPrintable(gui[i].first));
        }
    }

    void resultUnitBoxesSurviveARestart()
    {
        {
            auto window = makeWindow();
            auto* box = window->calculationsPage()->findChild<QComboBox*>(QStringLiteral("cbCapacityCalc"));
            QVERIFY(box);
            QVERIFY(box->count() > 1);
            box->setCurrentIndex(1); // the user's own choice: the preset shows "Other"
            QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cbUnitsStandard"))->currentIndex(),
                     kPresetOther);
        }
        auto window = makeWindow();
        auto* box = window->calculationsPage()->findChild<QComboBox*>(QStringLiteral("cbCapacityCalc"));
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cbUnitsStandard"))->currentIndex(),
                 kPresetOther);
        // Its fields show their values in the restored unit.
        auto* capacity =
            window->calculationsPage()->findChild<TExtendedEdit*>(QStringLiteral("edCapacityCalc"));
        // The field's multiplier is that of heat-load unit 1, the index chosen before the restart.
        QCOMPARE(capacity->ISOMultiply(), unitTriple(Quantity::HeatLoad, 1)->multiply);
    }

    void enteringByKeyboardRecalculates()
    {
        auto window = makeWindow();
        ParametersPanel* params = window->parametersPanel();
        params->setSelectedSizes(sizesOf(folder(), {"M", "PG40"}));
        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        QVERIFY(window->calculationsPage()->hasResults());
        auto* shownLoad =
            window->calculationsPage()->findChild<TExtendedEdit*>(QStringLiteral("edCapacityCalc"));

        // A new heat load typed on the Parameters page, then the Calculations page by keyboard.
        QTabWidget* pages = window->pageControl();
        // The name labels a failure; enter switches to the Calculations page one way.
        struct Way
        {
            const char* name;
            std::function<void()> enter;
        };
        const Way ways[] = {
            {"Ctrl+Tab",
             [&] {
                 QTest::keyClick(params->field(DutyField::Oversurfacing), Qt::Key_Tab, Qt::ControlModifier);
             }},
            {"Alt+U",
             [&] {
                 // The progress window of the last run took the activation away.
                 QApplication::setActiveWindow(window.get());
                 QTest::keyClick(params->field(DutyField::Oversurfacing), Qt::Key_U, Qt::AltModifier);
             }},
            {"go-to button", [&] { window->findChild<QAction*>(QStringLiteral("tbGotoCalc"))->trigger(); }},
        };
        // Each way types a new load (150, 160, 170), so the shown result differs before the
        // switch.
        int load = 150;
        for (const Way& way : ways) {
            pages->setCurrentIndex(1);
            typeInto(*window, "edCapacity", QString::number(load));
            QCOMPARE(pages->currentIndex(), 1);
            const long double typed = params->balance().value(DutyField::Capacity);
            QVERIFY(shownLoad->ISOValue() != typed);
            way.enter();
            // QTRY_ waits for the page switch and the recalculation, which happen after the key
            // event.
            QTRY_VERIFY2(pages->currentIndex() == 2, way.name);
            QTRY_VERIFY2(shownLoad->ISOValue() == typed, way.name);
            load += 10;
        }
    }

    void previewAndPrintNeedResults()
    {
        auto window = makeWindow();
        auto* preview = window->findChild<QAction*>(QStringLiteral("Preview1"));
        auto* print = window->findChild<QAction*>(QStringLiteral("tbPrint"));
        // With no results yet, both commands start disabled.
        QVERIFY(!preview->isEnabled() && !print->isEnabled());
        window->parametersPanel()->setSelectedSizes(sizesOf(folder(), {"PG40"}));
        window->findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        QVERIFY(window->calculationsPage()->hasResults());
        QVERIFY(preview->isEnabled() && print->isEnabled());
        // The New command asks whether to save the changes; the queued answer is its second
        // button.
        m_modal->nextButton(1); // "No" to saving the changes
        window->findChild<QAction*>(QStringLiteral("New1"))->trigger();
        QVERIFY(!window->calculationsPage()->hasResults());
        QVERIFY(!preview->isEnabled());
        QVERIFY(!print->isEnabled());
    }
};

QTEST_MAIN(TypedEntryTest)
#include "typedentry_test.moc"
