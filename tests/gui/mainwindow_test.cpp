// The main window over an in-memory settings store and a temporary program folder: start-up
// defaults, presets on the unit boxes, the save-changes prompt, New, switching language, and the
// Precision and print-units dialogs.
#include "core/settings/settings_display.h"
#include "gui/app/contactdialog.h"
#include "gui/app/fontsdialog.h"
#include "gui/app/mainwindow.h"
#include "gui/app/precisiondialog.h"
#include "gui/app/printunitsdialog.h"
#include "gui/app/projectcommands.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/pages.h"
#include "gui/widgets/urlopener.h"
#include "guitestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

using namespace velor;
using namespace velor::testing;

namespace {

// Message entries the window uses: 10 question title, 11 Cancel, 12 save question, 25/26 Yes/No.
Entries englishMessages()
{
    // The file gets 31 records so that index 26 exists. Every record other than the five listed
    // keeps empty text.
    return entriesAt(
        31, {{10, "Question"}, {11, "Cancel"}, {12, "Save changes to the project"}, {25, "Yes"}, {26, "No"}});
}

} // namespace

// Each test runs against a fresh temporary program folder, an empty in-memory store, settings over
// both, and a ModalAnswers that answers the window's messages and file dialogs. All are built in
// init and torn down in cleanup. A test that needs language files writes them into the folder
// before it makes the window.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<MemorySettingsStore> m_store;
    // It refers to the store and to a program folder in the temporary folder, so it must be
    // destroyed before either of them.
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ModalAnswers> m_modal; // the window's messages and file dialogs

    // The splash is turned off so that no extra window appears. The window is shown because
    // several checks test visibility and modal behaviour.
    std::unique_ptr<MainWindow> makeWindow()
    {
        StartOptions options;
        options.showSplash = false;
        options.localeId = "00000415";
        auto window = std::make_unique<MainWindow>(*m_settings, options);
        window->show();
        return window;
    }

    template<typename T>
    static T* child(QObject* parent, const char* name)
    {
        // A missing name aborts the whole run with qFatal. A test therefore never goes on with a
        // null pointer that would crash it later with no name.
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // The page shown by the page control (each page sits in its scroll area).
    static QWidget* shownPage(QTabWidget* pages)
    {
        // Pages wrapped in a scroll area give their inner widget, and any other page is returned
        // as it is. The object name checks compare the inner page.
        auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget());
        return scroll ? scroll->widget() : pages->currentWidget();
    }

    std::string stored(SettingsGroupId group, const char* name) const
    {
        // The "<missing>" text tells an absent key apart from a stored empty one. Later tests use
        // it to show that nothing was written yet.
        return m_store->value(settingsGroupPath(group), kDefaultsSection, name).value_or("<missing>");
    }

private slots:
    // The C locale makes numbers print with a dot, so texts such as "0.500000" and "3412.14" can
    // be compared literally.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        m_folder = std::make_unique<TempFolder>();
        m_store = std::make_unique<MemorySettingsStore>();
        m_settings = std::make_unique<Settings>(*m_store, ProgramFolder(m_folder->path()));
        // Created last so that it is in force before any window opens, and reset first in cleanup.
        m_modal = std::make_unique<ModalAnswers>();
    }

    void cleanup()
    {
        // The teardown runs in the reverse order of init: answers, then the settings that use the
        // store, then the store, then the folder that holds the files.
        m_modal.reset();
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
    }

    // A fresh store: Project page, Calculations tab hidden, the documented choices ticked and
    // written back, commands of later features disabled, the bare title.
    void freshStoreStartsWithDefaults()
    {
        auto window = makeWindow();
        QTabWidget* pages = window->pageControl();
        QCOMPARE(shownPage(pages)->objectName(), QStringLiteral("ProjectTabSheet"));
        // Tab 2 is Calculations, which stays hidden until there are results.
        QVERIFY(!pages->isTabVisible(2));
        QCOMPARE(pages->tabText(0), QStringLiteral("&Project"));
        QCOMPARE(pages->tabText(1), QStringLiteral("P&arameters"));
        QCOMPARE(pages->tabText(3), QStringLiteral("&Design"));
        QVERIFY(child<QAction>(window.get(), "tbGotoProject")->isChecked());
        QVERIFY(child<QAction>(window.get(), "AutomaticCalculate1")->isChecked());
        QVERIFY(child<QAction>(window.get(), "Standard1")->isChecked());
        QVERIFY(child<QAction>(window.get(), "PN1")->isChecked());
        QVERIFY(!child<QAction>(window.get(), "AISI1")->isChecked());
        QVERIFY(child<QAction>(window.get(), "Location3")->isChecked());
        QVERIFY(!child<QAction>(window.get(), "Location1")->isVisible());
        QVERIFY(!window->isMaximized());
        QCOMPARE(window->windowTitle(), QStringLiteral("VELOR 3.4.0"));
        QCOMPARE(child<QComboBox>(window.get(), "cbUnitsStandard")->currentText(),
                 QStringLiteral("KORVANEX"));
        QCOMPARE(child<QAction>(window.get(), "New1")->text(), QStringLiteral("&New"));
        QCOMPARE(child<QAction>(window.get(), "tbCalculate")->toolTip(), QStringLiteral("Calculate"));
        // Commands that belong to features not yet present must stay disabled, while the project
        // file commands below must work.
        for (const char* later : {"Preview1", "Print1", "tbPreview", "tbPrint", "tbOnline", "UsersManual1"})
            QVERIFY2(!child<QAction>(window.get(), later)->isEnabled(), later);
        for (const char* project : {"Open1", "Save1", "SaveAs1", "tbOpenProject", "tbSaveProject"})
            QVERIFY2(child<QAction>(window.get(), project)->isEnabled(), project);

        // The store was empty before the window opened, so these values show that start-up writes
        // its defaults back to the store.
        QCOMPARE(stored(SettingsGroupId::Language, "Language"), std::string("English"));
        QCOMPARE(stored(SettingsGroupId::UnitsFluids, "LiquidHS"), std::string("Water"));
        QCOMPARE(stored(SettingsGroupId::UnitsFluids, "LiquidCS"), std::string("Water"));
        QCOMPARE(stored(SettingsGroupId::UnitsFluids, "VaporHS"), std::string("Saturated steam"));
        QCOMPARE(stored(SettingsGroupId::Device, "AutoCalc"), std::string("Yes"));
        QCOMPARE(stored(SettingsGroupId::Device, "HotSide"), std::string("Tubes"));
        QCOMPARE(stored(SettingsGroupId::Device, "ColdSide"), std::string("Shell"));
        QVERIFY(m_store->rootExists());

        // A stored "Parameters" page and "Ask" choice are restored.
        window.reset();
        // The window writes the page it showed when it was destroyed: 0 for Project. Writing 1 and
        // "No" then checks that the next start restores the Parameters page and the Ask choice.
        QCOMPARE(stored(SettingsGroupId::Data, "ActivePage"), std::string("0"));
        m_settings->group(SettingsGroupId::Data).WriteFloat(kDefaultsSection, "ActivePage", 1);
        m_settings->group(SettingsGroupId::Device).WriteString(kDefaultsSection, "AutoCalc", "No");
        window = makeWindow();
        QCOMPARE(shownPage(window->pageControl())->objectName(), QStringLiteral("DataTabSheet"));
        QVERIFY(child<QAction>(window.get(), "tbGotoParam")->isChecked());
        QVERIFY(child<QAction>(window.get(), "Askbeforecalculate1")->isChecked());
    }

    // The toolbar preset switches every unit box of both pages and stores them; a single box
    // changed afterwards turns the preset to "Other", which itself changes nothing.
    void presetsSwitchEveryUnitBox()
    {
        auto window = makeWindow();
        UnitBoxSet* inputs = window->parametersPage()->units();
        UnitBoxSet* results = window->calculationsPage()->units();
        auto* page = window->parametersPage();
        // The spin edit is tied to the capacity box below, so changing that box's unit changes how
        // the same stored value is shown.
        auto* capacity = new TExtendedSpinEdit(page);
        capacity->setPrecision(2);
        // With precision 2, this value shows as 1.00 kW, 1000.00 W or 3412.14 BTU/h in the cases
        // below.
        capacity->setISOValue(1);
        auto* boxCapacity = new QComboBox(page);
        auto* boxPress = new QComboBox(page);
        auto* boxDrop = new QComboBox(page);
        auto* boxTemp = new QComboBox(page);
        auto* boxResultFlow = new QComboBox(window->calculationsPage());
        // Boxes are registered by hand under their settings keys. The input set stores into
        // UnitsInput and the result set into UnitsOutput, which the stored checks in the loop read
        // back.
        inputs->addBox(boxCapacity, Quantity::HeatLoad, "Capacity", 0, {capacity});
        inputs->addBox(boxPress, Quantity::Pressure, "InletPress_HotSide", 0, {});
        inputs->addBox(boxDrop, Quantity::PressureDrop, "MaxPressDrop_HotSide", 0, {});
        inputs->addBox(boxTemp, Quantity::Temperature, "InletTemp_HotSide", 0, {});
        results->addBox(boxResultFlow, Quantity::VolumeFlow, "CalcInletVolumeFlow_HotSide", 2, {});

        auto* preset = child<QComboBox>(window.get(), "cbUnitsStandard");
        // Each case pairs a preset index with the unit text every box must show and with the
        // capacity text after conversion.
        const struct
        {
            int preset;
            const char *heatLoad, *pressure, *drop, *temperature, *flow, *capacityText;
        } cases[] = {
            {kPresetUs, "BTU/h", "psig", "psi", "deg.F", "USGal/min", "3412.14"},
            {kPresetIso, "W", "Pa", "Pa", "deg.K", "l/min", "1000.00"},
            // 1 kW is 0.0036 GJ/h: never shown as "0.00".
            {kPresetMetric, "GJ/h", "bar", "bar", "deg.C", "m3/h", "0.0036"},
            {kPresetKorvanex, "kW", "kPa", "kPa", "deg.C", "m3/h", "1.00"},
        };
        // Each preset is chosen in turn. Afterwards the stored preset and each box's stored index
        // must match what the boxes show.
        for (const auto& c : cases) {
            preset->setCurrentIndex(c.preset);
            QCOMPARE(boxCapacity->currentText(), QLatin1String(c.heatLoad));
            QCOMPARE(boxPress->currentText(), QLatin1String(c.pressure));
            QCOMPARE(boxDrop->currentText(), QLatin1String(c.drop));
            QCOMPARE(boxTemp->currentText(), QLatin1String(c.temperature));
            QCOMPARE(boxResultFlow->currentText(), QLatin1String(c.flow));
            QCOMPARE(capacity->text(), QLatin1String(c.capacityText));
            // Only the shown text converts. The value underneath stays 1 in every unit.
            QCOMPARE(double(capacity->ISOValue()), 1.0);
            QCOMPARE(stored(SettingsGroupId::UnitsInput, "UnitsStandard"), std::to_string(c.preset));
            QCOMPARE(stored(SettingsGroupId::UnitsInput, "Capacity"),
                     std::to_string(boxCapacity->currentIndex()));
            QCOMPARE(stored(SettingsGroupId::UnitsOutput, "CalcInletVolumeFlow_HotSide"),
                     std::to_string(boxResultFlow->currentIndex()));
        }

        boxPress->setCurrentIndex(3); // bar, chosen by hand
        // A single hand-made change turns the preset to Other and is stored at once. Every other
        // box keeps the unit of the last case.
        QCOMPARE(preset->currentIndex(), kPresetOther);
        QCOMPARE(stored(SettingsGroupId::UnitsInput, "InletPress_HotSide"), std::string("3"));
        QCOMPARE(boxCapacity->currentText(), QStringLiteral("kW"));
        // Choosing Other on purpose switches nothing, so the hand-chosen bar and the kW of the
        // last preset both remain.
        preset->setCurrentIndex(kPresetOther);
        QCOMPARE(boxPress->currentText(), QStringLiteral("bar"));
        QCOMPARE(boxCapacity->currentText(), QStringLiteral("kW"));

        // Restoring at start-up: a stored index that selects nothing takes the box's default.
        m_settings->group(SettingsGroupId::UnitsOutput)
            .WriteInteger(kDefaultsSection, "CalcInletVolumeFlow_HotSide", 9);
        // Index 5 does select an entry of the capacity box, so it is taken as stored. The result
        // box's index 9 does not, so that box falls back to its default.
        m_settings->group(SettingsGroupId::UnitsInput).WriteInteger(kDefaultsSection, "Capacity", 5);
        results->restore(*m_settings);
        inputs->restore(*m_settings);
        QCOMPARE(boxResultFlow->currentText(), QStringLiteral("m3/h"));
        QCOMPARE(boxCapacity->currentText(), QStringLiteral("GJ/h"));
    }

    // The prompt: Cancel keeps the window (the window state is stored anyway), No closes it; the
    // question names the project from the title, or none for the bare title.
    void saveChangesPromptAnswers()
    {
        // The prompt needs the message file. The next test shows that without it the window closes
        // and clears without asking.
        writeLanguageFile(m_folder->path(), "English", "MsgData.dat", englishMessages());
        auto window = makeWindow();

        SeenDialog seen;
        // The buttons come in the order Yes, No, Cancel, so position 2 answers Cancel and the
        // close is refused.
        answerNextMessage(2, &seen);
        QVERIFY(!window->close());
        QVERIFY(seen.shown);
        QVERIFY(window->isVisible());
        QCOMPARE(seen.title, QStringLiteral("Question"));
        // The message lines are joined as the dialog shows them: an empty first line, then the
        // question padded with four spaces on each side.
        QCOMPARE(seen.text, QStringLiteral("\n    Save changes to the project?    "));
        QCOMPARE(seen.buttons, (QStringList{"Yes", "No", "Cancel"}));
        // The window state is written while the window handles the close, even though the close is
        // then refused.
        QCOMPARE(stored(SettingsGroupId::WindowState, "WindowState"), std::string("Normal"));

        // "Yes" saves; a save dialog that is cancelled keeps the window.
        m_modal->clearAsked();
        answerNextMessage(0, nullptr);
        QVERIFY(!window->close());
        // The first question asked is the message and the second is the save file dialog. The file
        // dialog is left unanswered, so the save is abandoned and the window stays.
        QCOMPARE(m_modal->asked().size(), std::size_t(2));
        QVERIFY(m_modal->asked()[1].kind == ModalAnswers::Question::Kind::SaveFile);

        // The title appends the project name and the calculation number joined by an underscore.
        // Once the number is cleared, only the name remains.
        child<QLineEdit>(window.get(), "edProjectName")->setText(QStringLiteral("Boiler"));
        child<QLineEdit>(window.get(), "edCalcNo")->setText(QStringLiteral("7"));
        QCOMPARE(window->windowTitle(), QStringLiteral("VELOR 3.4.0 - Boiler_7"));
        child<QLineEdit>(window.get(), "edCalcNo")->clear();
        QCOMPARE(window->windowTitle(), QStringLiteral("VELOR 3.4.0 - Boiler"));
        seen = {};
        // Answering No closes the window without saving, and the question now names the project
        // taken from the title.
        answerNextMessage(1, &seen);
        QVERIFY(window->close());
        QCOMPARE(seen.text, QStringLiteral("\n    Save changes to the project Boiler?    "));
    }

    // Without a message file no prompt is shown: New and Close go on.
    void missingMessageFileSuppressesThePrompt()
    {
        // No message file is written here, so New clears the fields and Close succeeds without any
        // question being asked.
        auto window = makeWindow();
        child<QLineEdit>(window.get(), "edCalcNo")->setText(QStringLiteral("12"));
        child<QAction>(window.get(), "New1")->trigger();
        QCOMPARE(child<QLineEdit>(window.get(), "edCalcNo")->text(), QString());
        QVERIFY(window->close());
    }

    // New: Cancel keeps everything; otherwise the project fields and every value field clear.
    void newProjectClearsFieldsUnlessCancelled()
    {
        writeLanguageFile(m_folder->path(), "English", "MsgData.dat", englishMessages());
        auto window = makeWindow();
        // Registering the field as a decimal field puts it among the value fields that New clears,
        // and the result count stands in for real results.
        auto* field = new TExtendedSpinEdit(window->parametersPage());
        field->setValue(42);
        window->parametersPage()->units()->addDecimalField(field, "CapacityCalc");
        window->calculationsPage()->setResultCount(3);
        auto* calcNo = child<QLineEdit>(window.get(), "edCalcNo");
        auto* street = child<QLineEdit>(window.get(), "edStreet");
        calcNo->setText(QStringLiteral("12"));
        street->setText(QStringLiteral("Main Street 1"));

        // Cancel on the New question leaves both the project fields and the value fields as they
        // were.
        answerNextMessage(2, nullptr);
        child<QAction>(window.get(), "tbNewProject")->trigger();
        QCOMPARE(calcNo->text(), QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("42"));

        // Answering No discards the changes. The project fields empty, the value field shows 0 and
        // the results are dropped.
        answerNextMessage(1, nullptr);
        child<QAction>(window.get(), "New1")->trigger();
        QCOMPARE(calcNo->text(), QString());
        QCOMPARE(street->text(), QString());
        QCOMPARE(field->text(), QStringLiteral("0"));
        QVERIFY(!window->calculationsPage()->hasResults());
    }

    // Switching to Polish re-translates menus, toolbar hints and tabs from the Polish files;
    // switching back restores English, from the English files or the built-in captions.
    void switchingLanguageRetranslatesTheMenus()
    {
        const auto root = m_folder->path();
        // Each Lang.dat maps language keys to display names. The menu shows each language by the
        // name its own folder gives it: "English" from the English file and "Polski" from the
        // Polish one.
        writeLanguageFile(root, "English", "Lang.dat", {{"English", "English"}, {"Polish", "Polish"}});
        writeLanguageFile(root, "Polish", "Lang.dat", {{"English", "Angielski"}, {"Polish", "Polski"}});
        // Only the listed entries have text. The entry for Open stays empty, which is why Open
        // shows a blank text in Polish.
        writeLanguageFile(root, "Polish", "Menu.dat",
                          entriesAt(51, {{0, "&Plik"},
                                         {1, "&Nowy"},
                                         {7, "&Zakończ"},
                                         {13, "&Ustawienia"},
                                         {25, "Nowy projekt"},
                                         {24, "Jednostki  "},
                                         {41, "Polska"}}));
        writeLanguageFile(root, "Polish", "Project.dat",
                          entriesAt(41, {{0, "&Projekt"}, {1, "Nazwa projektu"}}));
        writeLanguageFile(root, "Polish", "Data.dat", entriesAt(105, {{0, "P&arametry"}, {24, "Inne"}}));
        auto window = makeWindow();
        auto* menu = child<QMenu>(window.get(), "Language1");
        auto* file = child<QMenu>(window.get(), "File1");

        // The spy records each switch with the old and the new language name, so a repeated choice
        // can be seen to emit nothing.
        QSignalSpy switched(window.get(), &MainWindow::languageSwitched);
        // Emitting aboutToShow makes the window fill the language menu from the language folders,
        // as it does before the menu opens.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("English"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Polski"));
        QVERIFY(menu->actions().at(0)->isChecked());
        menu->actions().at(1)->trigger();
        QCOMPARE(stored(SettingsGroupId::Language, "Language"), std::string("Polish"));
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toString(), QStringLiteral("English"));
        QCOMPARE(switched.at(0).at(1).toString(), QStringLiteral("Polish"));
        menu->actions().at(1)->trigger(); // the ticked language again: nothing changes
        QCOMPARE(switched.count(), 1);
        QCOMPARE(stored(SettingsGroupId::Language, "Language"), std::string("Polish"));
        QCOMPARE(file->title(), QStringLiteral("&Plik"));
        QCOMPARE(child<QAction>(window.get(), "Exit1")->text(), QStringLiteral("&Zakończ"));
        QCOMPARE(child<QAction>(window.get(), "tbNewProject")->toolTip(), QStringLiteral("Nowy projekt"));
        QCOMPARE(child<QAction>(window.get(), "Open1")->text(), QString()); // an empty entry blanks it
        QCOMPARE(window->pageControl()->tabText(0), QStringLiteral("&Projekt"));
        QCOMPARE(window->pageControl()->tabText(1), QStringLiteral("P&arametry"));
        QCOMPARE(child<QComboBox>(window.get(), "cbUnitsStandard")->itemText(kPresetOther),
                 QStringLiteral("Inne"));

        // The location keeps its stored name whatever the menu shows.
        auto* poland = child<QAction>(window.get(), "Location3");
        // The menu text comes from Polish entry 41. Triggering another location first makes the
        // second trigger a real change, so the stored value can be checked.
        QCOMPARE(poland->text(), QStringLiteral("Polska"));
        child<QAction>(window.get(), "Location2")->trigger();
        poland->trigger();
        QCOMPARE(stored(SettingsGroupId::Location, "Location"), std::string("Poland"));

        // Every language keeps its own name in the menu, Polski ticked; back to English.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("English"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Polski"));
        QVERIFY(menu->actions().at(1)->isChecked());
        // The English folder holds no Menu.dat here, so the English captions come back from the
        // window's built-in texts.
        menu->actions().at(0)->trigger();
        QCOMPARE(stored(SettingsGroupId::Language, "Language"), std::string("English"));
        QCOMPARE(file->title(), QStringLiteral("&File"));
        QCOMPARE(child<QAction>(window.get(), "Open1")->text(), QStringLiteral("&Open..."));
        QCOMPARE(child<QAction>(window.get(), "tbNewProject")->toolTip(), QStringLiteral("New project"));
        QCOMPARE(window->pageControl()->tabText(0), QStringLiteral("&Project"));

        // Starting with Polish stored translates at start-up.
        window.reset();
        // Written while no window exists, so the next window reads Polish at start-up.
        m_settings->group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", "Polish");
        window = makeWindow();
        QCOMPARE(child<QMenu>(window.get(), "File1")->title(), QStringLiteral("&Plik"));
        QVERIFY(child<QAction>(window.get(), "Location3")->isChecked());
    }

    // Precision: "All" with 4 decimals is written by OK and every field then shows 4 decimals;
    // the boxes follow the All/Custom choice.
    void precisionDialogReappliesDecimals()
    {
        auto window = makeWindow();
        auto* flow = new TExtendedSpinEdit(window->parametersPage());
        // A new field added to the units set gets its decimals only from reapplyFieldSettings. The
        // 0.5 then shows with six decimals, the FlowCalc setting while nothing is stored.
        window->parametersPage()->units()->addDecimalField(flow, "FlowCalc");
        window->reapplyFieldSettings();
        flow->setISOValue(0.5);
        QCOMPARE(flow->text(), QStringLiteral("0.500000"));

        // With English stored the dialog keeps its built-in captions, whatever the English folder holds.
        writeLanguageFile(m_folder->path(), "English", "Precision.dat", {{"", "Digits"}});
        // The stored language is English, so the dialog keeps its built-in title even though an
        // English Precision.dat with an empty key exists.
        PrecisionDialog dialog(*m_settings, window.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Precision"));
        auto* all = child<QRadioButton>(&dialog, "rbAllCalc");
        auto* allBox = dialog.box("AllCalc");
        // The dialog opens in Custom mode: the All box is disabled and each field's own box is
        // enabled. Clicking All swaps the two.
        QVERIFY(!allBox->isEnabled());
        QVERIFY(dialog.box("FlowCalc")->isEnabled());
        all->click();
        QVERIFY(allBox->isEnabled());
        QVERIFY(!dialog.box("FlowCalc")->isEnabled());
        allBox->setValue(4);
        // Setting All to 4 does not change the limit of the per-field box, which stays at 6.
        QCOMPARE(dialog.box("FlowCalc")->maximum(), 6);
        child<QPushButton>(&dialog, "btnOK")->click();
        // OK writes the All choice and its 4 decimals, and also writes the print decimal setting.
        QCOMPARE(stored(SettingsGroupId::DecimalsCalc, "OptionCalc"), std::string("1"));
        QCOMPARE(stored(SettingsGroupId::DecimalsCalc, "AllCalc"), std::string("4"));
        QCOMPARE(stored(SettingsGroupId::DecimalsPrint, "AllPrint"), std::string("1"));
        window->reapplyFieldSettings();
        // Once the stored settings are reapplied, the same value shows 4 decimals and the field's
        // increment becomes 0.0005.
        QCOMPARE(flow->text(), QStringLiteral("0.5000"));
        QCOMPARE(double(flow->Increment()), 0.0005);
    }

    // Print units: a preset sets the six boxes without storing; a single box is stored at once
    // and turns the preset to "Other"; OK stores all.
    void printUnitsDialogPresetsAndStorage()
    {
        // The dialog has no parent and reads an empty store, so it opens on the Other preset with
        // bar as the pressure unit.
        PrintUnitsDialog dialog(*m_settings, nullptr);
        auto* preset = child<QComboBox>(&dialog, "cbUnitsStandard");
        QCOMPARE(preset->currentIndex(), kPresetOther);
        QCOMPARE(child<QComboBox>(&dialog, "cbPressure")->currentText(), QStringLiteral("bar"));
        preset->setCurrentIndex(kPresetUs);
        QCOMPARE(child<QComboBox>(&dialog, "cbPressure")->currentText(), QStringLiteral("psig"));
        QCOMPARE(child<QComboBox>(&dialog, "cbLength")->currentText(), QStringLiteral("inch"));
        QCOMPARE(child<QComboBox>(&dialog, "cbWeight")->currentText(), QStringLiteral("lb"));
        // A preset only switches the boxes, so nothing is stored until OK.
        QCOMPARE(stored(SettingsGroupId::PrintUnits, "LengthPrintUnit"), std::string("<missing>"));
        child<QComboBox>(&dialog, "cbTemperature")->setCurrentIndex(2);
        // A hand-chosen box is stored at once and turns the preset back to Other.
        QCOMPARE(stored(SettingsGroupId::PrintUnits, "TempPrintUnit"), std::string("2"));
        QCOMPARE(preset->currentIndex(), kPresetOther);
        child<QPushButton>(&dialog, "btnOK")->click();
        // OK stores every box, and the boxes still hold the US preset's units apart from the
        // temperature chosen by hand.
        QCOMPARE(stored(SettingsGroupId::PrintUnits, "LengthPrintUnit"), std::string("1"));
        QCOMPARE(stored(SettingsGroupId::PrintUnits, "PressPrintUnit"), std::string("6"));
        QCOMPARE(stored(SettingsGroupId::PrintUnits, "UnitsStandard"), std::string("4"));
    }

    // Go to calculations switches pages when results exist and calculates otherwise; the go-to
    // buttons follow the page; the web commands show the About box for the two office locations,
    // nothing otherwise.
    void navigationAndWebCommands()
    {
        auto window = makeWindow();
        auto* gotoCalc = child<QAction>(window.get(), "tbGotoCalc");
        // Without results it calculates: with no size selected the check ends on the Parameters page.
        gotoCalc->trigger();
        // No size is selected, so the calculation stops on the Parameters page (index 1).
        // Calculations stays hidden and its button unticked.
        QCOMPARE(window->pageControl()->currentIndex(), 1);
        QVERIFY(child<QAction>(window.get(), "tbGotoParam")->isChecked());
        QVERIFY(!gotoCalc->isChecked());
        // A result count stands in for a calculation, so the same command now just switches to tab
        // 2 and shows it.
        window->calculationsPage()->setResultCount(1);
        gotoCalc->trigger();
        QCOMPARE(window->pageControl()->currentIndex(), 2);
        QVERIFY(window->pageControl()->isTabVisible(2));
        QVERIFY(gotoCalc->isChecked());
        window->pageControl()->setCurrentIndex(1);
        QVERIFY(child<QAction>(window.get(), "tbGotoParam")->isChecked());
        // The Design page (index 3) ticks neither go-to button.
        window->pageControl()->setCurrentIndex(3);
        QVERIFY(!child<QAction>(window.get(), "tbGotoParam")->isChecked());

        // The product page goes to the desktop's handler; without a handler the About box shows
        // the maker's address instead.
        QList<QUrl> urls;
        bool handled = false;
        // The opener is replaced so that no browser starts. Returning false reports that no
        // handler took the link, which makes the window show the About box.
        setUrlOpenerForTesting([&](const QUrl& url) {
            urls << url;
            return handled;
        });
        SeenDialog seen;
        // The About box is modal and blocks inside trigger, so the poller is started first and
        // answers it from the event loop.
        answerNextDialog(0, &seen);
        child<QAction>(window.get(), "VelorWeb1")->trigger();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("About VELOR"));
        QCOMPARE(urls, QList<QUrl>{QUrl(QStringLiteral("https://velor-project.org/velor/"))});

        handled = true;
        // A handler now takes the link and another location is stored, so no box may open. The
        // single-shot timer closes any box that does open and records it.
        m_settings->group(SettingsGroupId::Location).WriteString(kDefaultsSection, "Location", "Canada");
        auto opened = std::make_shared<bool>(false);
        QTimer::singleShot(300, [opened] { // closes a box should one open by mistake
            if (QWidget* modal = QApplication::activeModalWidget()) {
                *opened = true;
                modal->close();
            }
        });
        child<QAction>(window.get(), "tbVelorWeb")->trigger();
        child<QAction>(window.get(), "Online1")->trigger();
        // Waits longer than the 300 ms timer, so a box that opened would have been seen and closed
        // by then.
        QTest::qWait(400);
        QVERIFY(!*opened);
        // One link from the first command and one from each of the two commands after it.
        QCOMPARE(urls.size(), 3);
        // The default opener is restored so that later tests do not call this lambda, which refers
        // to locals that are gone by then.
        setUrlOpenerForTesting({});
    }

    // Fonts: "Default" stores the slot's mode at once; opening the dialog from the window stores
    // the window's font as the manual main-program font. Contact: OK stores the choice.
    void fontsAndContactDialogsStoreAtOnce()
    {
        auto window = makeWindow();
        // The Fonts dialog blocks inside trigger, so the poller answers it with button 1. The main
        // font is stored while the window opens the dialog.
        answerNextDialog(1, nullptr);
        child<QAction>(window.get(), "Fonts1")->trigger();
        QCOMPARE(stored(SettingsGroupId::Fonts, "MainProgFName"), window->font().family().toStdString());

        FontsDialog fonts(*m_settings, nullptr);
        // The PrintTF slot starts in default mode, and each click on its box stores the new mode
        // at once.
        QCheckBox* title = fonts.defaultBox(FontSlot::PrintTF);
        QVERIFY(title->isChecked());
        title->click();
        QCOMPARE(stored(SettingsGroupId::Fonts, "PrintTF"), std::string("Manual"));
        title->click();
        QCOMPARE(stored(SettingsGroupId::Fonts, "PrintTF"), std::string("Automatic"));

        ContactDialog contact(*m_settings, nullptr);
        QVERIFY(child<QRadioButton>(&contact, "rbPoland")->isChecked());
        child<QRadioButton>(&contact, "rbCzechRepublic")->click();
        // Cancel stores nothing, and the stored contact stays absent.
        child<QPushButton>(&contact, "btnCancel")->click();
        QCOMPARE(stored(SettingsGroupId::PrintContact, "Contact"), std::string("<missing>"));
        ContactDialog again(*m_settings, nullptr);
        child<QRadioButton>(&again, "rbCzechRepublic")->click();
        child<QPushButton>(&again, "btnOK")->click();
        QCOMPARE(stored(SettingsGroupId::PrintContact, "Contact"), std::string("Czech Republic"));
    }
};

// QTEST_MAIN creates the QApplication the window needs and runs every private slot, calling init
// and cleanup around each one.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
