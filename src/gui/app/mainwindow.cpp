// The main window: frame, commands, language switch, start-up and shut-down.
#include "gui/app/mainwindow.h"

#include "core/catalogue/catalogue.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectdate.h"
#include "core/project/projectnames.h"
#include "core/project/projectrecord.h"
#include "core/settings/settings_display.h"
#include "core/workflow/calcdisplay.h"
#include "gui/app/aboutdialog.h"
#include "gui/app/codepagemenu.h"
#include "gui/app/contactdialog.h"
#include "gui/app/fontsdialog.h"
#include "gui/app/precisiondialog.h"
#include "gui/app/printunitsdialog.h"
#include "gui/app/projectcommands.h"
#include "gui/app/resources.h"
#include "gui/calculations/calculatecommand.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/design/designpanel.h"
#include "gui/design/designsheets.h"
#include "gui/design/designwiring.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/preview/custpreview.h"
#include "gui/preview/reportprinter.h"
#include "gui/preview/techdataprint.h"
#include "gui/preview/techdatasheet.h"
#include "gui/widgets/fontconv.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/pages.h"
#include "gui/widgets/urlopener.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

namespace velor {

namespace {

// Tab indices of PageControl1. They follow the order in which buildPages adds the pages, so both
// must change together.
constexpr int kProjectPage = 0;
constexpr int kParametersPage = 1;
constexpr int kCalculationsPage = 2;
constexpr int kDesignPage = 3;

// Locations as stored; the menu shows them translated.
constexpr const char* kLocationCanada = "Canada";
constexpr const char* kLocationCzech = "Czech Republic";
constexpr const char* kLocationPoland = "Poland";

// Every menu and toolbar action is owned by `parent` and named, so it can be found by object name.
QAction* makeAction(QObject* parent, const char* name)
{
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The icon comes from the resources by short name; for example, "new" gives ":/icons/new.svg".
QAction* makeToolAction(QObject* parent, const char* name, const char* icon)
{
    QAction* action = makeAction(parent, name);
    action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    return action;
}

// A language file that cannot be read (no permission, a FIFO or a folder in its place) is said
// at once; its texts stay the built-in English ones.
void reportUnreadableLanguageFiles(const Settings& settings, const std::string& language, QWidget* parent)
{
    // Only a failing check shows a message. Menus and pages keep whatever captions were already
    // set.
    if (const Status readable = checkLanguageFiles(settings.programFolder(), language); !readable)
        showDataFileError(settings, readable.error().message, parent);
}

} // namespace

// Order matters here. The code page is set before any page reads a user file. Pages, menus and
// toolbar exist before the wiring, which receives their actions. The design wiring needs the
// calculations panel made just before it. startUp runs last because it fills all of these widgets
// from the settings.
MainWindow::MainWindow(Settings& settings, StartOptions options, QWidget* parent)
    : QMainWindow(parent), m_settings(settings),
      m_session(std::make_unique<Session>(settings, settings.programFolder())), m_options(std::move(options))
{
    setObjectName(QStringLiteral("Tb"));
    // Before any page reads a file of the user.
    CodePageMenu::applyUserCodePage(m_settings);
    initResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/velor.svg")));
    buildPages();
    buildMenus();
    buildToolBar();
    m_calculations = wireCalculations({&m_settings,
                                       m_session.get(),
                                       PageControl1,
                                       kCalculationsPage,
                                       m_calculationsPage,
                                       m_parametersPanel,
                                       Calculate1,
                                       tbCalculate,
                                       AutomaticCalculate1,
                                       {Preview1, Print1, tbPreview, tbPrint}});
    // Routed through tbGotoParamClick so the go-to buttons follow the page change.
    connect(m_calculations.command, &CalculateCommand::showParametersPage, this,
            &MainWindow::tbGotoParamClick);
    // After the wiring's own connection has shown the page.
    connect(m_calculations.command, &CalculateCommand::showCalculationsPage, this,
            [this] { PageControl1Change(PageControl1->currentIndex()); });
    // The design side gets the report printer through a callback, so the printer is only built the
    // first time a sheet needs it.
    const DesignWired design = wireDesign({&m_settings,
                                           m_session.get(),
                                           PageControl1,
                                           kDesignPage,
                                           m_designPage,
                                           m_parametersPanel,
                                           m_calculations.panel,
                                           {Preview1, Print1, tbPreview, tbPrint},
                                           [this]() -> ReportPrinter& { return reportPrinter(); },
                                           this});
    m_designPanel = design.panel;
    m_designSheets = design.sheets;
    connect(m_designSheets, &DesignSheets::calculationSheetPrintRequested, this, &MainWindow::tbPrintClick);
    // The project commands work on the whole window: its pages, session and title.
    m_projectCommands = new ProjectCommands(*this);
    // Each menu item and its toolbar twin share one handler.
    for (QAction* open : {Open1, tbOpenProject})
        connect(open, &QAction::triggered, m_projectCommands, &ProjectCommands::Open1Click);
    for (QAction* save : {Save1, tbSaveProject})
        connect(save, &QAction::triggered, m_projectCommands, &ProjectCommands::Save1Click);
    connect(SaveAs1, &QAction::triggered, m_projectCommands, &ProjectCommands::SaveAs1Click);
    for (QAction* preview : {Preview1, tbPreview})
        connect(preview, &QAction::triggered, this, &MainWindow::Preview1Click);
    connect(Print1, &QAction::triggered, this, &MainWindow::Print1Click);
    // The menu's Print goes through the printer setup first (Print1Click); the toolbar button
    // prints straight away.
    connect(tbPrint, &QAction::triggered, this, &MainWindow::tbPrintClick);
    connect(m_parametersPanel, &ParametersPanel::printTechnicalData, this, &MainWindow::PrintTechData1Click);
    startUp();
}

// The units and active page are stored while the pages still exist. The tab widget is deleted
// explicitly because member destructors, the session's included, run before QMainWindow destroys
// its children; without this the pages would outlive the session they show.
MainWindow::~MainWindow()
{
    m_parametersPanel->shutDown();
    storeUnitsAndPage();
    deleteWorkingCopies();
    // The pages show the session: they go before it does.
    delete PageControl1;
    PageControl1 = nullptr;
}

// ---- Building the frame ---------------------------------------------------------------------

void MainWindow::buildPages()
{
    // Tabs sit at the bottom. Their captions are empty until translateWith sets them.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(false);
    m_projectPage = new ProjectPage(m_settings, PageControl1);
    m_parametersPage = new ParametersPage(PageControl1);
    // The parameters panel lives inside the Parameters page and works on that page's unit boxes.
    m_parametersPanel =
        new ParametersPanel(m_settings, *m_session, m_parametersPage->units(), m_parametersPage);
    m_parametersPage->contentLayout()->addWidget(m_parametersPanel);
    m_calculationsPage = new CalculationsPage(PageControl1);
    m_designPage = new DesignPage(PageControl1);
    // Each page scrolls when the window is smaller than the page, so the window fits a small
    // screen in every language instead of growing with the longest captions.
    for (QWidget* page : {static_cast<QWidget*>(m_projectPage), static_cast<QWidget*>(m_parametersPage),
                          static_cast<QWidget*>(m_calculationsPage), static_cast<QWidget*>(m_designPage)}) {
        // With widgetResizable set, a page stretches to fill the viewport when there is room and
        // gets scroll bars when there is not.
        auto* scroll = new QScrollArea(PageControl1);
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        PageControl1->addTab(scroll, QString());
    }
    setCentralWidget(PageControl1);

    connect(m_projectPage, &ProjectPage::titleChanged, this, &MainWindow::updateTitle);
    // The Project page shows the session's texts and hands every edit to it.
    connect(m_projectPage, &ProjectPage::textsChanged, this,
            [this] { m_session->setTexts(m_projectPage->texts()); });
    // Only a change of the whole session, such as a new or opened project, refills the Project
    // page.
    m_session->subscribe([this](SessionPart part) {
        // A copy: each field the page takes is handed back to the session at once.
        if (part == SessionPart::Whole) {
            const ProjectTexts texts = m_session->texts();
            m_projectPage->setTexts(texts);
        }
    });
    // A unit changed by hand in either page marks the preset as "Other" and is stored at once.
    connect(m_parametersPage->units(), &UnitBoxSet::unitChangedByUser, this, &MainWindow::inputUnitChanged);
    connect(m_calculationsPage->units(), &UnitBoxSet::unitChangedByUser, this,
            &MainWindow::resultUnitChanged);
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();

    File1 = bar->addMenu(QString());
    File1->setObjectName(QStringLiteral("File1"));
    New1 = makeAction(this, "New1");
    Open1 = makeAction(this, "Open1");
    Save1 = makeAction(this, "Save1");
    SaveAs1 = makeAction(this, "SaveAs1");
    Preview1 = makeAction(this, "Preview1");
    Print1 = makeAction(this, "Print1");
    Exit1 = makeAction(this, "Exit1");
    // New uses the platform's standard key; the other shortcuts are fixed Ctrl combinations, and
    // F9 calculates.
    New1->setShortcut(QKeySequence::New);
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    File1->addActions({New1, Open1, Save1, SaveAs1});
    File1->addSeparator();
    File1->addActions({Preview1, Print1});
    File1->addSeparator();
    File1->addAction(Exit1);
    // Previews and printing come with their own commands; until then the items are shown
    // disabled.
    for (QAction* later : {Preview1, Print1})
        later->setEnabled(false);
    connect(New1, &QAction::triggered, this, &MainWindow::New1Click);
    connect(Exit1, &QAction::triggered, this, &MainWindow::Exit1Click);

    Calculations1 = bar->addMenu(QString());
    Calculations1->setObjectName(QStringLiteral("Calculations1"));
    Calculate1 = makeAction(this, "Calculate1");
    Calculate1->setShortcut(QKeySequence(Qt::Key_F9));
    AutomaticCalculate1 = makeAction(this, "AutomaticCalculate1");
    Askbeforecalculate1 = makeAction(this, "Askbeforecalculate1");
    // The two calculation modes are exclusive. "Ask before calculate" is the default until startUp
    // reads the stored "AutoCalc".
    auto* calcGroup = new QActionGroup(this);
    for (QAction* radio : {AutomaticCalculate1, Askbeforecalculate1}) {
        radio->setCheckable(true);
        calcGroup->addAction(radio);
    }
    Askbeforecalculate1->setChecked(true);
    Calculations1->addAction(Calculate1);
    Calculations1->addSeparator();
    Calculations1->addActions({AutomaticCalculate1, Askbeforecalculate1});
    connect(AutomaticCalculate1, &QAction::triggered, this, &MainWindow::AutomaticCalculate1Click);
    connect(Askbeforecalculate1, &QAction::triggered, this, &MainWindow::Askbeforecalculate1Click);

    Settings1 = bar->addMenu(QString());
    Settings1->setObjectName(QStringLiteral("Settings1"));
    Language1 = Settings1->addMenu(QString());
    Language1->setObjectName(QStringLiteral("Language1"));
    // At first the group holds only English; Language1Popup fills in the other languages from the
    // program folder each time the menu opens.
    m_languageGroup = new QActionGroup(this);
    English1 = makeAction(this, "English1");
    English1->setText(QStringLiteral("English"));
    // The data is the language folder name, which is compared with the stored language to set the
    // check mark.
    English1->setData(QStringLiteral("English"));
    English1->setCheckable(true);
    English1->setChecked(true);
    m_languageGroup->addAction(English1);
    Language1->addAction(English1);
    connect(Language1, &QMenu::aboutToShow, this, &MainWindow::Language1Popup);
    connect(m_languageGroup, &QActionGroup::triggered, this, &MainWindow::LanguageItemClick);

    Printouts1 = Settings1->addMenu(QString());
    Printouts1->setObjectName(QStringLiteral("Printouts1"));
    Standard1 = makeAction(this, "Standard1");
    Extended1 = makeAction(this, "Extended1");
    // Neither printout item is checked until startUp reads "Printout". A stored value other than
    // "Standard" or "Extended" leaves both unchecked.
    auto* printGroup = new QActionGroup(this);
    for (QAction* radio : {Standard1, Extended1}) {
        radio->setCheckable(true);
        printGroup->addAction(radio);
    }
    Printouts1->addActions({Standard1, Extended1});
    Printouts1->addSeparator();
    TechnicalData1 = Printouts1->addMenu(QString());
    TechnicalData1->setObjectName(QStringLiteral("TechnicalData1"));
    MaterialsAccording1 = TechnicalData1->addMenu(QString());
    MaterialsAccording1->setObjectName(QStringLiteral("Materialsaccordingto1"));
    // The submenu is shown disabled; its items still show the stored choice that startUp checks.
    MaterialsAccording1->setEnabled(false);
    AISI1 = makeAction(this, "AISI1");
    PN1 = makeAction(this, "PN1");
    auto* matGroup = new QActionGroup(this);
    for (QAction* radio : {AISI1, PN1}) {
        radio->setCheckable(true);
        matGroup->addAction(radio);
    }
    MaterialsAccording1->addActions({AISI1, PN1});
    Units1 = makeAction(this, "Units1");
    TechnicalData1->addAction(Units1);
    Contact1 = makeAction(this, "Contact1");
    Printouts1->addAction(Contact1);
    connect(Standard1, &QAction::triggered, this, &MainWindow::Standard1Click);
    connect(Extended1, &QAction::triggered, this, &MainWindow::Extended1Click);
    connect(AISI1, &QAction::triggered, this, &MainWindow::AISI1Click);
    connect(PN1, &QAction::triggered, this, &MainWindow::PN1Click);
    connect(Units1, &QAction::triggered, this, &MainWindow::Units1Click);
    connect(Contact1, &QAction::triggered, this, &MainWindow::Contact1Click);

    Precision1 = makeAction(this, "Precision1");
    Fonts1 = makeAction(this, "Fonts1");
    Settings1->addActions({Precision1, Fonts1});
    connect(Precision1, &QAction::triggered, this, &MainWindow::Precision1Click);
    connect(Fonts1, &QAction::triggered, this, &MainWindow::Fonts1Click);

    // A null `before` appends the code page submenu after the items added so far.
    m_codePageMenu = new CodePageMenu(m_settings, Settings1, nullptr);

    NearestLocation1 = Settings1->addMenu(QString());
    NearestLocation1->setObjectName(QStringLiteral("NearestLocation1"));
    Location1 = makeAction(this, "Location1");
    Location2 = makeAction(this, "Location2");
    Location3 = makeAction(this, "Location3");
    // Each location item keeps its English name as data; that name is what gets stored.
    Location1->setData(QLatin1String(kLocationCanada));
    Location2->setData(QLatin1String(kLocationCzech));
    Location3->setData(QLatin1String(kLocationPoland));
    auto* locationGroup = new QActionGroup(this);
    for (QAction* radio : {Location1, Location2, Location3}) {
        radio->setCheckable(true);
        locationGroup->addAction(radio);
        NearestLocation1->addAction(radio);
    }
    // The first location cannot be seen or chosen, though a stored "Canada" still checks it in
    // startUp.
    Location1->setVisible(false);
    Location1->setEnabled(false);
    connect(locationGroup, &QActionGroup::triggered, this, &MainWindow::LocationClick);

    KORVANEX1 = bar->addMenu(QString());
    KORVANEX1->setObjectName(QStringLiteral("KORVANEX1"));
    Online1 = makeAction(this, "Online1");
    UsersManual1 = makeAction(this, "UsersManual1");
    KORVANEXWEB1 = makeAction(this, "KORVANEXWEB1");
    VelorWeb1 = makeAction(this, "VelorWeb1");
    About1 = makeAction(this, "About1");
    KORVANEX1->addActions({Online1, UsersManual1});
    KORVANEX1->addSeparator();
    KORVANEX1->addActions({KORVANEXWEB1, VelorWeb1});
    KORVANEX1->addSeparator();
    KORVANEX1->addAction(About1);
    // The manual's availability is checked again every time the menu opens.
    connect(KORVANEX1, &QMenu::aboutToShow, this, &MainWindow::KORVANEX1Popup);
    // Each web item opens an address taken from an entry of "Info.dat".
    connect(Online1, &QAction::triggered, this, [this] { WebItemClick(LangEntry::InfoOnlineAddress); });
    connect(KORVANEXWEB1, &QAction::triggered, this, [this] { WebItemClick(LangEntry::InfoHomeAddress); });
    connect(VelorWeb1, &QAction::triggered, this, [this] { WebItemClick(LangEntry::InfoProductAddress); });
    connect(UsersManual1, &QAction::triggered, this, &MainWindow::UsersManual1Click);
    connect(About1, &QAction::triggered, this, &MainWindow::About1Click);
}

void MainWindow::buildToolBar()
{
    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Disabling the toggle action keeps the toolbar from being hidden through its context menu.
    ToolBar1->toggleViewAction()->setEnabled(false);

    tbNewProject = makeToolAction(this, "tbNewProject", "new");
    tbOpenProject = makeToolAction(this, "tbOpenProject", "open");
    tbSaveProject = makeToolAction(this, "tbSaveProject", "save");
    tbGotoProject = makeToolAction(this, "tbGotoProject", "project");
    tbGotoParam = makeToolAction(this, "tbGotoParam", "parameters");
    tbGotoCalc = makeToolAction(this, "tbGotoCalc", "calculations");
    tbCalculate = makeToolAction(this, "tbCalculate", "calculate");
    tbFluids = makeToolAction(this, "tbFluids", "fluids");
    tbPreview = makeToolAction(this, "tbPreview", "preview");
    tbPrint = makeToolAction(this, "tbPrint", "print");
    tbVelorWeb = makeToolAction(this, "tbVelorWeb", "web");
    tbOnline = makeToolAction(this, "tbOnline", "manual");

    ToolBar1->addActions({tbNewProject, tbOpenProject, tbSaveProject});
    ToolBar1->addSeparator();
    ToolBar1->addActions({tbGotoProject, tbGotoParam, tbGotoCalc});
    ToolBar1->addSeparator();
    ToolBar1->addActions({tbCalculate, tbFluids});
    ToolBar1->addSeparator();
    ToolBar1->addActions({tbPreview, tbPrint});
    ToolBar1->addSeparator();
    ToolBar1->addActions({tbVelorWeb, tbOnline});
    ToolBar1->addSeparator();

    // The go-to buttons always show, pressed, the page that is active.
    auto* gotoGroup = new QActionGroup(this);
    for (QAction* button : {tbGotoProject, tbGotoParam, tbGotoCalc}) {
        button->setCheckable(true);
        gotoGroup->addAction(button);
    }
    // ExclusiveOptional allows no button to be checked, which is the state shown while the Design
    // page is active.
    gotoGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The reports come with their own commands; until then their buttons are shown disabled
    // (Preview and Print also need results).
    for (QAction* later : {tbPreview, tbPrint})
        later->setEnabled(false);

    lblUnitsStandard = new QLabel(ToolBar1);
    lblUnitsStandard->setObjectName(QStringLiteral("lblUnitsStandard"));
    cbUnitsStandard = new QComboBox(ToolBar1);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    // The combo's item index is the preset number; only the "Other" item's caption is translated
    // later.
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));
    cbUnitsStandard->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ToolBar1->addWidget(lblUnitsStandard);
    ToolBar1->addWidget(cbUnitsStandard);

    connect(tbNewProject, &QAction::triggered, this, &MainWindow::New1Click);
    connect(tbGotoProject, &QAction::triggered, this, &MainWindow::tbGotoProjectClick);
    connect(tbGotoParam, &QAction::triggered, this, &MainWindow::tbGotoParamClick);
    connect(tbGotoCalc, &QAction::triggered, this, &MainWindow::tbGotoCalcClick);
    // The fluids command is told whether the Parameters page is the one currently shown.
    connect(tbFluids, &QAction::triggered, this,
            [this] { m_parametersPanel->tbFluidsClick(PageControl1->currentIndex() == kParametersPage); });
    connect(tbVelorWeb, &QAction::triggered, this, [this] { WebItemClick(LangEntry::InfoProductAddress); });
    connect(tbOnline, &QAction::triggered, this, &MainWindow::UsersManual1Click);
    // startUp sets the restored preset under a signal blocker, so this handler runs only for later
    // changes.
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &MainWindow::cbUnitsStandardChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);
}

// ---- Start-up and shut-down -----------------------------------------------------------------

void MainWindow::startUp()
{
    // Title and the settings root.
    setWindowTitle(QLatin1String(kTitle));
    // Starting size; showInStartState may grow it or maximize the window.
    resize(1000, 720);
    if (!m_settings.store().rootExists())
        m_settings.store().createRoot();

    // Working limits of the catalogue.
    const ProgramFolder& folder = m_settings.programFolder();
    // The catalogue's working limits are read once here.
    m_workingLimits = ReadWorkingLimits(folder);

    // The system's screen font.
    recordScreenFont(m_settings,
                     fromQFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), kCharsetWestern));

    // Splash screen, language and the font rule.
    const std::string language = m_settings.ensureLanguage();
    applyCyrillicFontRule(m_settings, m_options.localeId);
    std::unique_ptr<SplashScreen> splash;
    // processEvents lets the splash paint before the long start-up work. The splash closes when
    // `splash` is reset after the active page is shown.
    if (m_options.showSplash) {
        splash = std::make_unique<SplashScreen>(m_settings);
        splash->show();
        QApplication::processEvents();
    }

    // Scaling is done by the layouts and Qt's high-DPI support; the main-program font.
    applyMainFont();

    // Unit boxes are filled by the pages; restore the input and result units and show the preset.
    m_parametersPage->units()->restore(m_settings);
    m_calculationsPage->units()->restore(m_settings);
    {
        // The blocker keeps cbUnitsStandardChange from applying the preset over the restored units
        // and writing them back. A stored index outside 0 to count-1 shows no preset (index -1).
        const QSignalBlocker blocker(cbUnitsStandard);
        const int preset = m_settings.group(SettingsGroupId::UnitsInput).integer("UnitsStandard");
        cbUnitsStandard->setCurrentIndex(preset >= 0 && preset < cbUnitsStandard->count() ? preset : -1);
    }
    // The session gets the shown preset, which may be -1 when none is shown.
    m_session->setUnitPreset(cbUnitsStandard->currentIndex());

    // Calculations tab hidden until a first calculation; today's date.
    PageControl1->setTabVisible(kCalculationsPage, false);
    m_projectPage->setProjectDate(QDate::currentDate());

    // The last fluids' working copies are rebuilt by the Parameters page's start below, which says
    // when they cannot be made.

    // Prepared-by list and the project name from the stored initial.
    m_projectPage->restorePreparedBy();

    // Spin steps of 5 in the last decimal, then the decimals of every field.
    m_parametersPage->units()->applySteps(5);
    m_parametersPage->units()->applyDecimals(m_settings);
    m_calculationsPage->units()->applyDecimals(m_settings);
    m_calculations.panel->unitsToSession();

    // The last duty with its fluids and flows, and the exchanger-type tree.
    m_parametersPanel->startUp();

    // The page that was active (0 Project, 1 Parameters).
    const int activePage = static_cast<int>(m_settings.group(SettingsGroupId::Data).real("ActivePage"));

    // Translation (built-in English captions otherwise).
    const TListNames dataTexts = loadScreenTexts(m_settings, "Data.dat");
    translateWith(loadScreenTexts(m_settings, "Menu.dat"), loadScreenTexts(m_settings, "Project.dat"),
                  dataTexts);
    // An empty old list because the tree has not been translated before.
    m_parametersPanel->translateTree(TListNames(), dataTexts);
    // At this point only English is in the group, so a different stored language shows its check
    // mark once the menu has been rebuilt on opening.
    for (QAction* item : m_languageGroup->actions())
        item->setChecked(item->data().toString() == qs(language));
    reportUnreadableLanguageFiles(m_settings, language, this);

    // Device, printout, material standard and location choices.
    SettingsGroup& device = m_settings.group(SettingsGroupId::Device);
    device.string("HotSide");
    device.string("ColdSide");
    const std::string autoCalc = device.string("AutoCalc");
    // "Yes" or "No" chooses the mode; any other value keeps the default "Ask before calculate".
    if (autoCalc == "Yes")
        AutomaticCalculate1->setChecked(true);
    else if (autoCalc == "No")
        Askbeforecalculate1->setChecked(true);
    const std::string printout = m_settings.group(SettingsGroupId::Printouts).string("Printout");
    Standard1->setChecked(printout == "Standard");
    Extended1->setChecked(printout == "Extended");
    const std::string material = m_settings.group(SettingsGroupId::MaterialStandard).string("MatStd");
    // The stored value "EN" belongs to the item captioned EN (PN1); "AISI" to AISI1.
    PN1->setChecked(material == "EN");
    AISI1->setChecked(material == "AISI");
    const QString location = qs(m_settings.group(SettingsGroupId::Location).string("Location"));
    for (QAction* item : {Location1, Location2, Location3})
        item->setChecked(item->data().toString() == location);

    // The active page with its go-to button pressed.
    PageControl1->setCurrentIndex(activePage == 1 ? kParametersPage : kProjectPage);
    PageControl1Change(PageControl1->currentIndex());
    splash.reset();

    // The manual's button.
    updateManualCommands();
    updateTitle();
    // The session takes the page's texts, and the changed flag is cleared so the start-up filling
    // does not count as an edit.
    m_session->setTexts(m_projectPage->texts());
    m_session->setChanged(false); // the work begins here
}

// The window is maximized when the stored state says so or when the screen is too small. For
// example, a wanted size of 1000×720 on 1366×728 of available space still fits, while 1000×800
// would be maximized.
void MainWindow::showInStartState()
{
    // A screen smaller than the pages need gets the whole screen rather than scroll bars.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect();
    const QSize wanted = sizeHint().expandedTo(size());
    const bool small =
        available.isValid() && (wanted.width() > available.width() || wanted.height() > available.height());
    if (small || m_settings.group(SettingsGroupId::WindowState).string("WindowState") == "Maximized") {
        showMaximized();
    } else {
        resize(wanted);
        show();
    }
}

// Project stores 0; Parameters and Calculations store 1, since Calculations is hidden at start and
// Parameters is the page before it. The Design page writes nothing, so the previous value stays.
void MainWindow::storeUnitsAndPage()
{
    m_parametersPage->units()->store(m_settings);
    m_settings.group(SettingsGroupId::UnitsInput)
        .WriteInteger(kDefaultsSection, "UnitsStandard", cbUnitsStandard->currentIndex());
    m_calculationsPage->units()->store(m_settings);
    const int page = PageControl1->currentIndex();
    SettingsGroup& dataGroup = m_settings.group(SettingsGroupId::Data);
    if (page == kProjectPage)
        dataGroup.WriteFloat(kDefaultsSection, "ActivePage", 0);
    else if (page == kParametersPage || page == kCalculationsPage)
        dataGroup.WriteFloat(kDefaultsSection, "ActivePage", 1);
}

// Each of the four working copies is deleted in turn; one that fails does not stop the others.
void MainWindow::deleteWorkingCopies()
{
    // At the end of the program nobody is left to answer a message: a copy that stays is noted.
    FluidFiles fluidFiles(m_settings.programFolder());
    for (std::string_view file : {kLiquidsTmp, kPropLiquidsTmp, kVaporsTmp, kPropVaporsTmp})
        if (const Status deleted = fluidFiles.DeleteFluidFile(file); !deleted)
            std::fprintf(stderr, "velor: %s\n", deleted.error().message.c_str());
}

// The window state is written even when the user cancels closing. Only Cancel keeps the window
// open; None, Yes and No let it close.
void MainWindow::closeEvent(QCloseEvent* event)
{
    const PromptAnswer answer = saveChangesPrompt();
    m_settings.group(SettingsGroupId::WindowState)
        .WriteString(kDefaultsSection, "WindowState", isMaximized() ? "Maximized" : "Normal");
    if (answer == PromptAnswer::Cancel)
        event->ignore();
    else
        event->accept();
}

// ---- Title, prompt, New, Exit ---------------------------------------------------------------

void MainWindow::updateTitle()
{
    // For example, name "Plant" and number "12" give kTitlePrefix + "Plant_12". With only one of
    // them the underscore is dropped; with neither the plain program title is shown.
    const QString name = m_projectPage->projectName();
    const QString number = m_projectPage->calcNumber();
    QString title = QLatin1String(kTitle);
    if (!name.isEmpty() && !number.isEmpty())
        title = QLatin1String(kTitlePrefix) + name + QLatin1Char('_') + number;
    else if (!name.isEmpty() || !number.isEmpty())
        title = QLatin1String(kTitlePrefix) + name + number;
    setWindowTitle(title);
}

void MainWindow::titleAfterFile()
{
    const std::filesystem::path& file = m_session->fileName();
    setWindowTitle(file.empty() ? QLatin1String(kTitle) : qs(titleForOpenedFile(file)));
}

// Whatever follows kTitlePrefix in the current title; empty when the title does not start with the
// prefix.
QString MainWindow::projectNameFromTitle() const
{
    const QString title = windowTitle();
    const QString prefix = QLatin1String(kTitlePrefix);
    return title.startsWith(prefix) ? title.mid(prefix.size()) : QString();
}

// The question names the project when the title carries one, for example "<question> Plant_12?".
// When the message cannot be built from the messages file the answer is None, which callers treat
// as going ahead.
PromptAnswer MainWindow::saveChangesPrompt()
{
    const QString name = projectNameFromTitle();
    const TListNames messages = loadMessages(m_settings);
    const QString question = entryText(messages, kMsgSaveChanges, QString());
    const QString text =
        name.isEmpty() ? question + QLatin1Char('?') : question + QLatin1Char(' ') + name + QLatin1Char('?');
    const auto spec = messageFromFile(messages, kMsgQuestionTitle, MessageKind::Question, {text},
                                      {kMsgYes, kMsgNo, kMsgCancel});
    if (!spec)
        return PromptAnswer::None;
    // Button 0 is Yes and 1 is No; any other result, such as closing the box, counts as Cancel.
    switch (ModalAnswers::askMessage(*spec, this)) {
    case 0:
        // Without a way to save the project the window stays, so nothing is lost silently.
        if (m_projectCommands->Save1Click())
            return PromptAnswer::Yes;
        return PromptAnswer::Cancel;
    case 1:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

// A Cancel in the prompt keeps the current project. The input fields are cleared between
// beginUnitChange and endUnitChange, as every bulk change of the input boxes is. The file name and
// changed flag are reset last, so the clearing itself does not count as an edit.
void MainWindow::New1Click()
{
    if (saveChangesPrompt() == PromptAnswer::Cancel)
        return;
    m_projectPage->newProject();
    m_parametersPanel->markRed(CheckMark::None);
    m_parametersPanel->beginUnitChange();
    m_parametersPage->clearFields();
    m_parametersPanel->endUnitChange();
    m_parametersPanel->clearDuty();
    m_calculationsPage->clearFields();
    m_calculations.panel->resetRatingPage();
    m_calculations.panel->clearResults();
    m_designPanel->reset();
    m_session->setFileName({});
    m_session->setChanged(false);
}

void MainWindow::Exit1Click()
{
    close();
}

// ---- Settings menu --------------------------------------------------------------------------

void MainWindow::AutomaticCalculate1Click()
{
    // Only the setting is written; the radio group has already moved the check mark.
    m_settings.group(SettingsGroupId::Device).WriteString(kDefaultsSection, "AutoCalc", "Yes");
}

void MainWindow::Askbeforecalculate1Click()
{
    m_settings.group(SettingsGroupId::Device).WriteString(kDefaultsSection, "AutoCalc", "No");
}

void MainWindow::Standard1Click()
{
    m_settings.group(SettingsGroupId::Printouts).WriteString(kDefaultsSection, "Printout", "Standard");
}

void MainWindow::Extended1Click()
{
    m_settings.group(SettingsGroupId::Printouts).WriteString(kDefaultsSection, "Printout", "Extended");
}

// ---- Reports ----

ReportPrinter& MainWindow::reportPrinter()
{
    // Built on first use from the printer setup file in the user's folder, then kept for the
    // window's lifetime.
    if (!m_reportPrinter) {
        const auto config = m_settings.programFolder().userRoot() / "PrinterSetup.cfg";
        m_reportPrinter = std::make_unique<ReportPrinter>(QString::fromStdString(config.string()));
    }
    return *m_reportPrinter;
}

std::string MainWindow::condenserNotePrefix() const
{
    // An empty prefix when the messages file lacks the note.
    return loadMessages(m_settings).text(kMsgVaporNote).value_or(std::string());
}

std::optional<CalcSheetData> MainWindow::calcSheetOfSelection() const
{
    SheetProjectTexts texts;
    // An OLE date of 0 leaves the date text empty; otherwise the civil date is shown in the
    // locale's short format.
    if (const auto date = civilFromOleDate(m_session->texts().Date); date && m_session->texts().Date != 0)
        texts.dateText =
            QLocale().toString(QDate(date->year, date->month, date->day), QLocale::ShortFormat).toStdString();
    const TListNames project = loadScreenTexts(m_settings, "Project.dat");
    texts.phoneCaption = project.textForKey("lblPhone").value_or("Phone");
    texts.faxCaption = project.textForKey("lblFax").value_or("Fax");
    // The sheet uses the first character of the locale's decimal point.
    texts.decimalSeparator = QLocale().decimalPoint().front().toLatin1();
    if (const auto at = m_session->calculatedAt())
        texts.calculated =
            QLocale().toString(QDateTime::fromSecsSinceEpoch(*at), QLocale::ShortFormat).toStdString();
    return m_session->sheetData(texts, condenserNotePrefix());
}

// Without a design family there is nothing to check, so preview and print stop.
bool MainWindow::designChecked()
{
    if (m_designPanel->options().family() == DesignFamily::None)
        return false;
    return m_designSheets->designCheck();
}

THERecList MainWindow::chosenTechData() const
{
    return m_designPanel->ConfiguredTechData();
}

// A size chosen in the type tree previews its design sheet. Otherwise it needs results, a selected
// result line, a passed design check, a sheet for the selection and non-empty technical data; any
// missing piece just returns.
void MainWindow::Preview1Click()
{
    // A size chosen in the type tree: the sheet of its variant as set up on the Design page.
    if (m_designSheets->treeSizeSelected()) {
        m_designSheets->preview();
        return;
    }
    if (!calculationsPanel()->hasResults() || m_session->resultList().selected() < 0 || !designChecked())
        return;
    const auto sheet = calcSheetOfSelection();
    if (!sheet)
        return;
    const THERecList techData = chosenTechData();
    if (techData.empty())
        return;
    const std::string printout =
        m_settings.group(SettingsGroupId::Printouts).ReadString(kDefaultsSection, "Printout", "Standard");
    // Only one report preview is open at a time; the earlier one is closed before the new one is
    // made.
    if (m_preview)
        m_preview->close();
    auto* preview = new TCustPreview(m_settings, reportPrinter(), this);
    // The preview deletes itself when closed, so the window does not own it after this call.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (m_settings.language() != "English")
        preview->translate(LoadLanguageFile(m_settings, "CustPrev.dat"));
    preview->setSheet(*sheet);
    // The Technical Data button shows the variant chosen on the Design page; its sheet names the
    // project and when it was calculated.
    auto techSheet =
        std::make_unique<TechDataSheet>(m_settings, calculationsPanel()->currentTypeFile(), techData);
    const CalcSheetCaptions captions = calcSheetCaptions(m_settings);
    techSheet->setStamp({captions.text[RptProject], reportTitle(sheet->info), captions.text[RptCalculated],
                         sheet->calculated});
    preview->setTechnicalData(techData, calculationsPanel()->currentTypeFile(), std::move(techSheet));
    m_preview = preview;
    // "Extended" opens the extended sheet; any other stored value, unknown ones included, opens
    // the standard one.
    if (printout == "Extended")
        preview->sbExtendedClick();
    else
        preview->sbStandardClick();
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    preview->open();
}

// Unlike the preview, an unknown printout value prints nothing. The preview object exists only on
// the stack for this print and is never shown.
void MainWindow::tbPrintClick()
{
    if (m_designSheets->treeSizeSelected()) {
        m_designSheets->print();
        return;
    }
    const std::string printout =
        m_settings.group(SettingsGroupId::Printouts).ReadString(kDefaultsSection, "Printout", "Standard");
    if (printout != "Standard" && printout != "Extended")
        return;
    if (!calculationsPanel()->hasResults() || m_session->resultList().selected() < 0 || !designChecked() ||
        chosenTechData().empty())
        return;
    const auto sheet = calcSheetOfSelection();
    if (!sheet)
        return;
    TCustPreview printing(m_settings, reportPrinter(), this);
    printing.setSheet(*sheet);
    if (printout == "Extended")
        printing.sbExtendedClick();
    else
        printing.sbStandardClick();
    printing.PrintClick();
}

void MainWindow::PrintTechData1Click(const QStringList& entries)
{
    bool failed = false;
    // printStandardSheets reports failure through `failed`; the message is shown once for the
    // whole batch.
    printStandardSheets(m_settings, entries, reportPrinter(), &failed);
    if (failed)
        ModalAnswers::showError(this, windowTitle(), tr("The report could not be sent to the printer."));
}

// The sheet is built here only to test that there is something to print. A cancelled printer setup
// prints nothing.
void MainWindow::Print1Click()
{
    if (!m_designSheets->treeSizeSelected() && !calcSheetOfSelection())
        return;
    if (reportPrinter().setup(this))
        tbPrintClick();
}

void MainWindow::AISI1Click()
{
    m_settings.group(SettingsGroupId::MaterialStandard).WriteString(kDefaultsSection, "MatStd", "AISI");
}

void MainWindow::PN1Click()
{
    m_settings.group(SettingsGroupId::MaterialStandard).WriteString(kDefaultsSection, "MatStd", "EN");
}

// The English name from the action's data is stored, not the caption the menu shows.
void MainWindow::LocationClick(QAction* location)
{
    // The location is stored by its English name, whatever language the menu shows.
    m_settings.group(SettingsGroupId::Location)
        .WriteString(kDefaultsSection, "Location", us(location->data().toString()));
}

void MainWindow::Precision1Click()
{
    PrecisionDialog dialog(m_settings, this);
    if (dialog.exec() == QDialog::Accepted)
        reapplyFieldSettings();
}

// Steps and decimals come before reapplyTriples so the values are shown again with the new
// precision. Only the input side is bracketed by beginUnitChange and endUnitChange.
void MainWindow::reapplyFieldSettings()
{
    UnitBoxSet* inputs = m_parametersPage->units();
    UnitBoxSet* results = m_calculationsPage->units();
    m_parametersPanel->beginUnitChange();
    inputs->applySteps(5);
    inputs->applyDecimals(m_settings);
    results->applyDecimals(m_settings);
    inputs->reapplyTriples();
    m_parametersPanel->endUnitChange();
    results->reapplyTriples();
}

// The window's current font is stored as the main slot's font first, so the dialog's Change button
// starts from what is on screen. A cancelled dialog does not reapply the font.
void MainWindow::Fonts1Click()
{
    storeSlotFont(m_settings, FontSlot::MainProgF, fromQFont(font(), screenCharset(m_settings)));
    FontsDialog dialog(m_settings, this);
    if (dialog.exec() == QDialog::Accepted)
        applyMainFont();
}

// The main font is set for the whole application. The units label and combo take it only when the
// slot is manual; otherwise they use the recorded screen font.
void MainWindow::applyMainFont()
{
    const QFont mainFont = toQFont(effectiveSlotFont(m_settings, FontSlot::MainProgF));
    setFont(mainFont);
    QApplication::setFont(mainFont);
    const QFont screen = toQFont(screenFont(m_settings));
    lblUnitsStandard->setFont(fontSlotManual(m_settings, FontSlot::MainProgF) ? mainFont : screen);
    cbUnitsStandard->setFont(lblUnitsStandard->font());
}

void MainWindow::Units1Click()
{
    PrintUnitsDialog dialog(m_settings, this);
    dialog.exec();
}

void MainWindow::Contact1Click()
{
    ContactDialog dialog(m_settings, this);
    dialog.exec();
}

// ---- Languages ------------------------------------------------------------------------------

void MainWindow::Language1Popup()
{
    // No list leaves the current menu as it is. Otherwise all items but English1 are removed and
    // rebuilt; deleteLater is used because the old actions belong to the menu that is about to
    // show.
    const auto items = buildLanguageMenu(m_settings);
    if (!items)
        return;
    for (QAction* item : m_languageGroup->actions())
        if (item != English1) {
            m_languageGroup->removeAction(item);
            Language1->removeAction(item);
            item->deleteLater();
        }
    bool first = true;
    for (const LanguageMenuItem& entry : *items) {
        // The first entry reuses English1; each later entry gets a new checkable action in the
        // group.
        QAction* item = first ? English1 : new QAction(this);
        if (!first) {
            item->setObjectName(QStringLiteral("Language_") + qs(entry.folder));
            item->setCheckable(true);
            m_languageGroup->addAction(item);
            Language1->addAction(item);
        }
        item->setText(qs(entry.caption));
        item->setData(qs(entry.folder));
        item->setChecked(entry.checked);
        first = false;
    }
}

void MainWindow::LanguageItemClick(QAction* item)
{
    LanguageMenuItem clicked;
    clicked.folder = us(item->data().toString());
    clicked.caption = us(item->text());
    // Whatever the outcome, the check marks are reset to the stored language afterwards, so a
    // refused switch shows the old language checked again.
    const LanguageSwitch result = switchLanguage(m_settings, clicked, m_options.localeId);
    const QString stored = qs(m_settings.language());
    for (QAction* entry : m_languageGroup->actions())
        entry->setChecked(entry->data().toString() == stored);
    // On a real change the code page (when not chosen by hand) and the font go first, then
    // captions. The tree gets both the old and the new Data.dat texts, then the design page,
    // listeners and the file check follow. The manual commands are updated either way.
    if (result.changed) {
        CodePageMenu::applyUserCodePage(m_settings); // unless chosen, it follows the language
        applyMainFont();
        translateFrom(result.newLanguage);
        const ProgramFolder& folder = m_settings.programFolder();
        m_parametersPanel->translateTree(loadLanguageFile(folder, result.oldLanguage, "Data.dat"),
                                         loadLanguageFile(folder, result.newLanguage, "Data.dat"));
        m_designPanel->setLanguage(result.newLanguage);
        emit languageSwitched(qs(result.oldLanguage), qs(result.newLanguage));
        reportUnreadableLanguageFiles(m_settings, result.newLanguage, this);
    }
    updateManualCommands();
}

void MainWindow::translateFrom(const std::string& language)
{
    const ProgramFolder& folder = m_settings.programFolder();
    translateWith(loadLanguageFile(folder, language, "Menu.dat"),
                  loadLanguageFile(folder, language, "Project.dat"),
                  loadLanguageFile(folder, language, "Data.dat"));
}

// Each caption takes its entry from the list or the built-in English one. AISI and EN are standard
// names and are not translated.
void MainWindow::translateWith(const TListNames& menu, const TListNames& project, const TListNames& dataTexts)
{
    // Menus (captions) ------------------------------------------------------------------------
    File1->setTitle(entryText(menu, LangEntry::MenuFile1));
    applyMenuCaption(New1, menu, LangEntry::MenuNew1);
    applyMenuCaption(Open1, menu, LangEntry::MenuOpen1);
    applyMenuCaption(Save1, menu, LangEntry::MenuSave1);
    applyMenuCaption(SaveAs1, menu, LangEntry::MenuSaveAs1);
    applyMenuCaption(Print1, menu, LangEntry::MenuPrint1);
    applyMenuCaption(Preview1, menu, LangEntry::MenuPreview1);
    applyMenuCaption(Exit1, menu, LangEntry::MenuExit1);
    Calculations1->setTitle(entryText(menu, LangEntry::MenuCalculations1));
    applyMenuCaption(Calculate1, menu, LangEntry::MenuCalculate1);
    applyMenuCaption(AutomaticCalculate1, menu, LangEntry::MenuAutomaticCalculate1);
    applyMenuCaption(Askbeforecalculate1, menu, LangEntry::MenuAskbeforecalculate1);
    Settings1->setTitle(entryText(menu, LangEntry::MenuSettings1));
    Language1->setTitle(entryText(menu, LangEntry::MenuLanguage1));
    Printouts1->setTitle(entryText(menu, LangEntry::MenuPrintouts1));
    applyMenuCaption(Standard1, menu, LangEntry::MenuStandard1);
    applyMenuCaption(Extended1, menu, LangEntry::MenuExtended1);
    applyMenuCaption(Precision1, menu, LangEntry::MenuPrecision1);
    KORVANEX1->setTitle(entryText(menu, LangEntry::MenuKORVANEX1));
    applyMenuCaption(Online1, menu, LangEntry::MenuOnline1);
    applyMenuCaption(KORVANEXWEB1, menu, LangEntry::MenuKORVANEXWEB1);
    applyMenuCaption(VelorWeb1, menu, LangEntry::MenuVelorWeb1);
    applyMenuCaption(About1, menu, LangEntry::MenuAbout1);
    lblUnitsStandard->setText(entryText(menu, LangEntry::MenuLblUnits, tr("Units  ")));
    NearestLocation1->setTitle(entryText(menu, LangEntry::MenuNearestLocation1));
    applyMenuCaption(Location1, menu, LangEntry::MenuLocation1);
    applyMenuCaption(Location2, menu, LangEntry::MenuLocation2);
    applyMenuCaption(Location3, menu, LangEntry::MenuLocation3);
    TechnicalData1->setTitle(entryText(menu, LangEntry::MenuTechnicalData1));
    applyMenuCaption(Fonts1, menu, LangEntry::MenuFonts1);
    MaterialsAccording1->setTitle(entryText(menu, LangEntry::MenuMaterialsAccording1));
    applyMenuCaption(Units1, menu, LangEntry::MenuUnits1);
    applyMenuCaption(Contact1, menu, LangEntry::MenuContact1);
    applyMenuCaption(UsersManual1, menu, LangEntry::MenuUsersManual1);
    m_codePageMenu->translate(menu);
    AISI1->setText(QStringLiteral("AISI"));
    PN1->setText(QStringLiteral("EN"));

    // Toolbar (hints) -------------------------------------------------------------------------
    applyToolbarHint(tbVelorWeb, menu, LangEntry::MenuVelorWeb1);
    applyToolbarHint(tbNewProject, menu, LangEntry::MenuTbNewProject);
    applyToolbarHint(tbOpenProject, menu, LangEntry::MenuTbOpenProject);
    applyToolbarHint(tbSaveProject, menu, LangEntry::MenuTbSaveProject);
    applyToolbarHint(tbGotoProject, menu, LangEntry::MenuTbGotoProject);
    applyToolbarHint(tbGotoParam, menu, LangEntry::MenuTbGotoParam);
    applyToolbarHint(tbGotoCalc, menu, LangEntry::MenuTbGotoCalc);
    applyToolbarHint(tbCalculate, menu, LangEntry::MenuTbCalculate);
    applyToolbarHint(tbPreview, menu, LangEntry::MenuTbPreview);
    applyToolbarHint(tbPrint, menu, LangEntry::MenuTbPrint);
    applyToolbarHint(tbFluids, menu, LangEntry::MenuTbFluids);
    applyToolbarHint(tbOnline, menu, LangEntry::MenuTbOnline);

    // Pages -----------------------------------------------------------------------------------
    m_projectPage->translate(project);
    m_parametersPanel->translate(dataTexts);
    PageControl1->setTabText(kProjectPage, entryText(project, LangEntry::ProjectProjectTabSheet));
    PageControl1->setTabText(kParametersPage, entryText(dataTexts, LangEntry::DataDataTabSheet));
    PageControl1->setTabText(kCalculationsPage, entryText(dataTexts, LangEntry::DataCalcTabSheet));
    m_calculations.panel->translate(dataTexts);
    PageControl1->setTabText(kDesignPage, entryText(dataTexts, LangEntry::DataDesignTabSheet));
    // The design panel is checked before use.
    if (m_designPanel)
        m_designPanel->translate(dataTexts);
    // Only the "Other" preset caption is translated; the other presets keep their names.
    cbUnitsStandard->setItemText(kPresetOther, entryText(dataTexts, LangEntry::DataUnitsStandardOther,
                                                         qs(kUnitPresetNames[kPresetOther])));
    applyHint(cbUnitsStandard, dataTexts, LangEntry::DataHintUnitsStandard);
}

// ---- Help menu ------------------------------------------------------------------------------

void MainWindow::KORVANEX1Popup()
{
    UsersManual1->setEnabled(userManualAvailable(m_settings));
}

void MainWindow::updateManualCommands()
{
    const bool manual = userManualAvailable(m_settings);
    tbOnline->setEnabled(manual);
    UsersManual1->setEnabled(manual);
}

// When the desktop cannot open the address, the About box is shown instead, since it carries the
// maker's address.
void MainWindow::WebItemClick(LangEntry entry)
{
    const QUrl address(entryText(loadScreenTexts(m_settings, "Info.dat"), entry));
    if (!openWithDesktop(address))
        About1Click();
}

// Nothing happens when the manual is not there. When no viewer opens it, the message gives the
// native path so the user can open it another way.
void MainWindow::UsersManual1Click()
{
    if (!userManualAvailable(m_settings))
        return;
    const QString manual = QString::fromStdString(userManualPath(m_settings).string());
    if (openWithDesktop(QUrl::fromLocalFile(manual)))
        return;
    // No viewer for the manual: the user is told where the file is, to open it another way.
    const TListNames messages = loadMessages(m_settings);
    const QString text = entryText(messages, kMsgManualNoViewer,
                                   tr("The user's manual could not be opened: no program for PDF files is "
                                      "installed. The manual is the file %1"))
                             .arg(QDir::toNativeSeparators(manual));
    if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text}, {kMsgOk}))
        ModalAnswers::askMessage(*spec, this);
    else
        ModalAnswers::showError(this, windowTitle(), text);
}

void MainWindow::About1Click()
{
    AboutDialog dialog(m_settings, this);
    dialog.exec();
}

// ---- Pages and units ------------------------------------------------------------------------

void MainWindow::PageControl1Change(int index)
{
    // The Design page has no go-to button: then none is shown pressed.
    tbGotoProject->setChecked(index == kProjectPage);
    tbGotoParam->setChecked(index == kParametersPage);
    tbGotoCalc->setChecked(index == kCalculationsPage);
    if (index == kParametersPage)
        parametersPageEntered();
}

// A one-shot flag. The size is ticked only when exactly one result with a size name was loaded.
void MainWindow::parametersPageEntered()
{
    // The first visit after a project was opened from the command line ticks the loaded size.
    if (!m_openedFromCommandLine)
        return;
    m_openedFromCommandLine = false;
    const auto& results = m_calculations.panel->results();
    if (results.size() == 1 && !results.front().SizeName.empty())
        m_parametersPanel->setSelectedSizes({results.front().SizeName});
}

// The Calculations page is shown and the flag set before the file is read, so the first later
// visit to Parameters ticks the loaded size.
void MainWindow::openFromCommandLine(const QString& path)
{
    PageControl1->setTabVisible(kCalculationsPage, true);
    PageControl1->setCurrentIndex(kCalculationsPage);
    m_calculations.panel->showRatingPage();
    m_calculations.panel->setSortArrowEnabled(false);
    PageControl1Change(PageControl1->currentIndex());
    m_openedFromCommandLine = true;
    m_projectCommands->ReadProjectFile(std::filesystem::path(path.toStdString()));
}

void MainWindow::tbGotoProjectClick()
{
    PageControl1->setCurrentIndex(kProjectPage);
    PageControl1Change(PageControl1->currentIndex());
}

void MainWindow::tbGotoParamClick()
{
    PageControl1->setCurrentIndex(kParametersPage);
    PageControl1Change(PageControl1->currentIndex());
}

// Results that still answer the duty only change the page. Results that are shown but no longer
// current enter the page through the calculation command. With no results, a calculation starts
// when it is allowed.
void MainWindow::tbGotoCalcClick()
{
    if (m_session->resultsCurrent()) {
        // The shown results answer the duty: only the page changes, the selected line and the
        // design variant stay.
        PageControl1->setTabVisible(kCalculationsPage, true);
        PageControl1->setCurrentIndex(kCalculationsPage);
    } else if (m_calculationsPage->hasResults()) {
        enterCalculationsPage(PageControl1, kCalculationsPage, m_calculations.command);
        PageControl1->setTabVisible(kCalculationsPage, true);
        PageControl1->setCurrentIndex(kCalculationsPage);
    } else if (Calculate1->isEnabled()) {
        Calculate1->trigger();
    }
    PageControl1Change(PageControl1->currentIndex());
}

// -1 (no selection) is ignored. "Other" changes no units and only stores the current ones. Any
// other preset sets both pages' units, the input side between beginUnitChange and endUnitChange.
void MainWindow::cbUnitsStandardChange(int index)
{
    if (index < 0)
        return;
    m_session->setUnitPreset(index);
    UnitBoxSet* inputs = m_parametersPage->units();
    UnitBoxSet* results = m_calculationsPage->units();
    if (index != kPresetOther) {
        m_parametersPanel->beginUnitChange();
        inputs->applyPreset(index);
        m_parametersPanel->endUnitChange();
        results->applyPreset(index);
    }
    inputs->store(m_settings);
    m_settings.group(SettingsGroupId::UnitsInput).WriteInteger(kDefaultsSection, "UnitsStandard", index);
    results->store(m_settings);
}

// The blocker keeps cbUnitsStandardChange from running on this switch to "Other", so the other
// boxes are neither reapplied nor stored again.
void MainWindow::inputUnitChanged(int boxIndex)
{
    // A single box changed by the user: its unit is stored at once and the preset shows "Other".
    m_parametersPage->units()->storeBox(m_settings, boxIndex);
    m_session->setUnitPreset(kPresetOther);
    if (cbUnitsStandard->currentIndex() != kPresetOther) {
        const QSignalBlocker blocker(cbUnitsStandard);
        cbUnitsStandard->setCurrentIndex(kPresetOther);
    }
}

// Same as for an input box, for a result box on the Calculations page.
void MainWindow::resultUnitChanged(int boxIndex)
{
    m_calculationsPage->units()->storeBox(m_settings, boxIndex);
    m_session->setUnitPreset(kPresetOther);
    if (cbUnitsStandard->currentIndex() != kPresetOther) {
        const QSignalBlocker blocker(cbUnitsStandard);
        cbUnitsStandard->setCurrentIndex(kPresetOther);
    }
}

} // namespace velor
