// The main window `Tb`: menu bar, toolbar with the units-standard box, the four bottom pages and
// the go-to buttons, the title rules, the save-changes prompt, New and Exit, the Language menu,
// and the start-up and shut-down sequences. The pages carry their own contents; the window only
// composes them and routes commands.
#pragma once

#include "core/catalogue/catalogrecords.h"
#include "core/reports/calcsheet.h"
#include "core/settings/language.h"
#include "core/settings/language_entries.h"
#include "core/settings/settings.h"
#include "core/workflow/session.h"
#include "gui/calculations/calculationswiring.h"
#include "gui/preview/custpreview.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace velor {

class CodePageMenu;
class ProjectPage;
class ParametersPage;
class ParametersPanel;
class CalculationsPage;
class DesignPage;
class DesignPanel;
class DesignSheets;
class ProjectCommands;
class ReportPrinter;

/// Answer of the save-changes prompt; `None` when no prompt could be shown.
enum class PromptAnswer
{
    None,
    Yes,
    No,
    Cancel,
};

struct StartOptions
{
    /// The user's locale identifier for the font rule (nullopt: unknown, the rule does nothing).
    std::optional<std::string> localeId;
    bool showSplash = true;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char* kTitle = "VELOR " VELOR_VERSION;
    static constexpr const char* kTitlePrefix = "VELOR " VELOR_VERSION " - ";

    MainWindow(Settings& settings, StartOptions options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Shows the window as the stored window state says (maximised or normal).
    void showInStartState();

    Settings& settings() const { return m_settings; }
    /// The engineer's work the pages show.
    Session& session() const { return *m_session; }
    ProjectPage* projectPage() const { return m_projectPage; }
    ParametersPage* parametersPage() const { return m_parametersPage; }
    ParametersPanel* parametersPanel() const { return m_parametersPanel; }
    CalculationsPage* calculationsPage() const { return m_calculationsPage; }
    CalculationsPanel* calculationsPanel() const { return m_calculations.panel; }
    DesignPage* designPage() const { return m_designPage; }
    DesignPanel* designPanel() const { return m_designPanel; }
    DesignSheets* designSheets() const { return m_designSheets; }
    QTabWidget* pageControl() const { return PageControl1; }

    /// The working limits read at start-up (for the type tree).
    const TParamRecList& workingLimits() const { return m_workingLimits; }

    /// The project name held in the title (empty for the bare title).
    QString projectNameFromTitle() const;
    /// Titles the window after the session's project file (the bare title without one).
    void titleAfterFile();

    /// The save-changes prompt (shown every time; no prompt without "MsgData.dat").
    PromptAnswer saveChangesPrompt();

    /// Open, Save and Save As of project files.
    ProjectCommands* projectCommands() const { return m_projectCommands; }
    /// The project file named on the command line: the Calculations page is shown, the project
    /// is loaded and the first visit to the Parameters page ticks its size in the tree.
    void openFromCommandLine(const QString& path);
    bool openedFromCommandLine() const { return m_openedFromCommandLine; }

    /// Re-applies spin steps, decimals and unit triples to every field of both pages.
    void reapplyFieldSettings();
    /// Applies the main-program font slot (manual: stored font; automatic: screen font).
    void applyMainFont();
    /// Menus, toolbar and pages from the language files (empty files: built-in English).
    void translateFrom(const std::string& language);

    // ---- Reports ----
    /// Preview: the calculation sheet of the selected result in the preview window, opened on the
    /// sheet the "Printout" setting names.
    void Preview1Click();
    /// File › Print: the printer setup, then on OK what the toolbar's Print does.
    void Print1Click();
    /// "Print Technical Data" of the list of selected sizes: the standard variants' sheets.
    void PrintTechData1Click(const QStringList& entries);
    /// Toolbar Print: the sheet the "Printout" setting names, straight to the printer.
    void tbPrintClick();
    /// The sheet records of the selected result; nullopt without a selected line.
    std::optional<CalcSheetData> calcSheetOfSelection() const;
    /// The text the condenser note of a saved result begins with (message 13, may be empty).
    std::string condenserNotePrefix() const;
    /// The printer setup the reports use (kept per user).
    ReportPrinter& reportPrinter();
    /// The open preview window, or null.
    TCustPreview* previewWindow() const { return m_preview; }

signals:
    /// The language was switched from the menu (after menus, toolbar and Project page were
    /// translated): the pages re-translate their own contents, tree nodes and labels.
    void languageSwitched(const QString& oldLanguage, const QString& newLanguage);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Handlers, named after their controls.
    void New1Click();
    void Exit1Click();
    void AutomaticCalculate1Click();
    void Askbeforecalculate1Click();
    void Standard1Click();
    void Extended1Click();
    void AISI1Click();
    void PN1Click();
    void LocationClick(QAction* location);
    void Precision1Click();
    void Fonts1Click();
    void Units1Click();
    void Contact1Click();
    void Language1Popup();
    void LanguageItemClick(QAction* item);
    void KORVANEX1Popup();
    /// Help › Online..., the maker's home page and the product page: the address of `entry` in
    /// "Info.dat" goes to the desktop's handler; without one the About box shows the address.
    void WebItemClick(LangEntry entry);
    void UsersManual1Click();
    void About1Click();
    void tbGotoProjectClick();
    void tbGotoParamClick();
    void tbGotoCalcClick();
    void parametersPageEntered();
    void PageControl1Change(int index);
    void cbUnitsStandardChange(int index);
    void inputUnitChanged(int boxIndex);
    void resultUnitChanged(int boxIndex);
    void updateTitle();
    void updateManualCommands();
    /// The design check before a calculation sheet is previewed or printed: silent when the
    /// Design page shows no family tab.
    bool designChecked();
    /// The technical data the chosen design variant prints.
    THERecList chosenTechData() const;

    void buildMenus();
    void buildToolBar();
    void buildPages();
    void startUp();
    void translateWith(const TListNames& menu, const TListNames& project, const TListNames& dataTexts);
    void storeUnitsAndPage();
    void deleteWorkingCopies();

    Settings& m_settings;
    std::unique_ptr<Session> m_session;
    StartOptions m_options;
    TParamRecList m_workingLimits;

    QTabWidget* PageControl1 = nullptr;
    ProjectPage* m_projectPage = nullptr;
    ParametersPage* m_parametersPage = nullptr;
    ParametersPanel* m_parametersPanel = nullptr;
    CalculationsPage* m_calculationsPage = nullptr;
    DesignPage* m_designPage = nullptr;
    DesignPanel* m_designPanel = nullptr;
    DesignSheets* m_designSheets = nullptr;
    CalculationsParts m_calculations; // the Calculations page contents and the Calculate command
    ProjectCommands* m_projectCommands = nullptr;
    bool m_openedFromCommandLine = false;

    QToolBar* ToolBar1 = nullptr;
    QLabel* lblUnitsStandard = nullptr;
    QComboBox* cbUnitsStandard = nullptr;

    QMenu *File1 = nullptr, *Calculations1 = nullptr, *Settings1 = nullptr, *Language1 = nullptr,
          *Printouts1 = nullptr, *TechnicalData1 = nullptr, *MaterialsAccording1 = nullptr,
          *NearestLocation1 = nullptr, *KORVANEX1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr, *Preview1 = nullptr,
            *Print1 = nullptr, *Exit1 = nullptr, *Calculate1 = nullptr, *AutomaticCalculate1 = nullptr,
            *Askbeforecalculate1 = nullptr, *English1 = nullptr, *Standard1 = nullptr, *Extended1 = nullptr,
            *AISI1 = nullptr, *PN1 = nullptr, *Units1 = nullptr, *Contact1 = nullptr, *Precision1 = nullptr,
            *Fonts1 = nullptr, *Location1 = nullptr, *Location2 = nullptr, *Location3 = nullptr,
            *Online1 = nullptr, *UsersManual1 = nullptr, *KORVANEXWEB1 = nullptr, *VelorWeb1 = nullptr,
            *About1 = nullptr;
    QAction *tbNewProject = nullptr, *tbOpenProject = nullptr, *tbSaveProject = nullptr,
            *tbGotoProject = nullptr, *tbGotoParam = nullptr, *tbGotoCalc = nullptr, *tbCalculate = nullptr,
            *tbFluids = nullptr, *tbPreview = nullptr, *tbPrint = nullptr, *tbVelorWeb = nullptr,
            *tbOnline = nullptr;
    QActionGroup* m_languageGroup = nullptr;
    CodePageMenu* m_codePageMenu = nullptr;
    std::unique_ptr<ReportPrinter> m_reportPrinter;
    QPointer<TCustPreview> m_preview;
};

} // namespace velor
