// Parameters page contents: building the controls, forwarding their events to the heat balance
// and the size selection, and showing the values, lists and tree those hold.
#include "gui/parameters/parameterspanel.h"

#include "core/catalogue/catalogue.h"
#include "core/techdata/techdataduty.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/unitboxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

namespace velor {

namespace {

// The tree node id each item carries in its data, read back by itemSize and TreeNT1Checked to find
// the node in the selection's type tree.
constexpr int kNodeRole = Qt::UserRole;
// Lower bound for the tree's width: fitTreeWidth never sets a minimum below it, however short the
// names are.
constexpr int kTreeMinimumWidth = 200;
// Also compared with an edit's text colour in edFieldChange to tell whether that field is marked.
const QColor kRed(255, 0, 0); // colour 255 of the input check

QString latin(std::string_view name)
{
    // The view's own length is passed, so the name needs no terminating zero.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Red text, or back to the inherited (black) text.
void setRed(QWidget* widget, bool red)
{
    // A default palette is set rather than the red undone, so the widget goes back to whatever it
    // inherits.
    if (!red) {
        widget->setPalette(QPalette());
        return;
    }
    // Both roles are set: WindowText colours a label, Text colours the text inside an edit, so one
    // call serves both kinds.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kRed);
    palette.setColor(QPalette::Text, kRed);
    widget->setPalette(palette);
}

} // namespace

void FluidComboBox::showPopup()
{
    // Emitted before the base class opens the list, so the balance (DropDownList) can refill the
    // box's items before they are shown.
    emit dropDown();
    QComboBox::showPopup();
}

// Counts the panel's own writes: while m_silent is above zero, the value, tab and unit-box
// handlers pass nothing to the balance. A counter, not a flag, lets guards nest, as when
// showSession's guard surrounds showSides and showValue, which each take their own.
struct ParametersPanel::Guard
{
    explicit Guard(ParametersPanel* panel) : p(panel) { ++p->m_silent; }
    ~Guard() { --p->m_silent; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ParametersPanel* p;
};

ParametersPanel::ParametersPanel(Settings& settings, Session& session, UnitBoxSet* units, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_session(session), m_folder(session.folder()), m_units(units),
      m_files(session.files()), m_selection(session.selection()), m_balance(&session.balance())
{
    setObjectName(QStringLiteral("ParametersPanel"));
    // The balance writes into this page through these hooks: each computed value, fluid list and
    // side choice is redrawn, under a guard or a signal blocker, so no redraw comes back as an
    // edit.
    m_balance->onWrite = [this](DutyField f, long double v) { showValue(f, v); };
    m_balance->onFluidListChanged = [this](FluidList list) { showFluidList(list); };
    m_balance->onSidesChanged = [this] { showSides(); };
    m_balance->onWorkingCopiesFailed = [this](const Error& e) {
        showDataFileError(m_settings, e.message, this);
    };
    // A unit box re-applied without a change of its unit (a preset, a restore) clears the marks
    // its field drives, as a changed box does.
    connect(m_units.data(), &UnitBoxSet::aboutToReapply, this, [this](int boxIndex) {
        // boxIndex indexes the set's boxes; every edit the box drives is matched to its duty field
        // by comparing widgets.
        const UnitBoxSet::Box& box = m_units->boxes()[static_cast<std::size_t>(boxIndex)];
        for (TExtendedEdit* edit : box.fields)
            for (const DutyFieldInfo& info : dutyFields())
                if (field(info.field) == edit) {
                    // A field that has a driver mark clears that mark; a temperature or pressure
                    // field without one clears the heat-load mark.
                    const auto mark = driverOf(info.field);
                    if (mark)
                        m_balance->setDriver(*mark, false);
                    else if (info.quantity == Quantity::Temperature || info.quantity == Quantity::Pressure)
                        m_balance->setDriver(Driver::HeatLoad, false);
                }
    });
    m_selection.onCheckChanged = [this](int node, bool checked) {
        // Ids outside the item table, or ids without an item, are ignored.
        if (node < 0 || node >= static_cast<int>(m_items.size()) || !m_items[static_cast<std::size_t>(node)])
            return;
        // The new state is not needed: tickShown reads it back from the tree model, which also
        // yields the ancestors' partial ticks.
        Q_UNUSED(checked);
        // Blocked so these setCheckState calls do not come back through itemChanged into
        // TreeNT1Checked and change the selection a second time.
        const QSignalBlocker blocker(TreeNT1);
        // The node and the families and types above it, whose tick may now be a partial one.
        for (int id = node; id >= 0; id = m_selection.tree().node(id).parent)
            if (QTreeWidgetItem* item = m_items[static_cast<std::size_t>(id)])
                item->setCheckState(0, tickShown(id));
    };
    // Every unit the boxes show is the session's: changed by the user, a preset or a restore.
    connect(m_units.data(), &UnitBoxSet::unitChanged, this, [this] { unitsToSession(); });
    // Session changes reach showSession through this subscription; the handle is kept so the
    // destructor can end it.
    m_subscription = m_session.subscribe([this](SessionPart part) { showSession(part); });

    // Three columns: general fields and arrangement on the left, the hot and cold side pages in
    // the middle, the size tree on the right taking the spare width (stretch 1).
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildGeneral());
    left->addWidget(buildArrangement());
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    pcHotSide = new QTabWidget(this);
    pcHotSide->setObjectName(QStringLiteral("pcHotSide"));
    // Tab 0 is the liquid page and tab 1 the condensing vapour page; showSides, showHotSidePage
    // and pcHotSideChange all rely on this order.
    pcHotSide->addTab(buildLiquidPage(true), tr("Liquid"));
    pcHotSide->addTab(buildCondenserPage(), tr("Vapor Condenser"));
    auto* hotBox = new QGroupBox(tr("Hot Side"), this);
    hotBox->setObjectName(QStringLiteral("gbHotSide"));
    // Collected for translate, which gives every hot-side group one title; buildArrangement adds
    // its hot group here as well.
    m_hotGroups.push_back(hotBox);
    (new QVBoxLayout(hotBox))->addWidget(pcHotSide);
    pcColdSide = new QTabWidget(this);
    pcColdSide->setObjectName(QStringLiteral("pcColdSide"));
    pcColdSide->addTab(buildLiquidPage(false), tr("Liquid"));
    auto* coldBox = new QGroupBox(tr("Cold Side"), this);
    coldBox->setObjectName(QStringLiteral("gbColdSide"));
    m_coldGroups.push_back(coldBox);
    (new QVBoxLayout(coldBox))->addWidget(pcColdSide);
    middle->addWidget(hotBox);
    middle->addWidget(coldBox);
    middle->addStretch(1);
    row->addLayout(left);
    row->addLayout(middle);
    row->addWidget(buildTree(), 1);

    // Only a tab change made by the user reaches the balance; the program's own changes go through
    // showSides or showHotSidePage with signals blocked.
    connect(pcHotSide, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_silent)
            pcHotSideChange(index);
    });
    // Every initial value in its field (base units; the units follow with the unit boxes).
    for (const DutyFieldInfo& info : dutyFields())
        showValue(info.field, m_balance->value(info.field));
    // The tab and the tubes/shell buttons follow the balance's current state; its guard keeps the
    // tab change from reaching pcHotSideChange.
    showSides();
}

ParametersPanel::~ParametersPanel()
{
    // The selection and the balance belong to the session, not to this panel, so the hooks that
    // write into its widgets are reset before the widgets are destroyed.
    m_selection.onCheckChanged = nullptr;
    m_balance->onWrite = nullptr;
    m_balance->onFluidListChanged = nullptr;
    m_balance->onSidesChanged = nullptr;
    // Ending the subscription keeps a later session change from calling showSession on a destroyed
    // panel.
    m_session.unsubscribe(m_subscription);
}

void ParametersPanel::unitsToSession()
{
    // Nothing is written while showSession sets the restored units one box at a time; it calls
    // this once at its end, when every box has its unit.
    if (!m_units || m_applyingUnits > 0)
        return;
    // Every duty field is written, whether or not it has a unit box.
    for (const DutyFieldInfo& info : dutyFields())
        m_session.setInputUnit(info.field, m_units->unitIndexOf(field(info.field)));
}

void ParametersPanel::showSession(SessionPart part)
{
    // Only a change of the whole session is redrawn here; other parts need nothing from this page.
    if (part != SessionPart::Whole)
        return;
    // A restored project: every write is the program's own, no recalculation follows.
    {
        // Order matters: units first, so the values shown afterwards appear in the restored units;
        // then the sides and fluid lists; then the values themselves.
        const Guard guard(this);
        // Keeps unitChanged, fired by each setUnitIndex, from writing a half-restored set of units
        // back through unitsToSession.
        ++m_applyingUnits;
        // Raises the counter once more and opens the balance's preset bracket; endUnitChange
        // closes both, in reverse order.
        beginUnitChange();
        for (const DutyFieldInfo& info : dutyFields())
            if (info.quantity)
                setUnitIndex(info.field, m_session.inputUnit(info.field));
        showSides();
        for (FluidList list : {FluidList::LiquidHot, FluidList::LiquidCold, FluidList::VaporHot})
            showFluidList(list);
        for (const DutyFieldInfo& info : dutyFields())
            showValue(info.field, m_balance->value(info.field));
        // None of these values is a user's entry, so no field stays marked as driving the balance.
        m_balance->clearDrivers();
        endUnitChange();
        --m_applyingUnits;
    }
    // The loaded duty is a new duty: the marks of an earlier failed check go.
    markRed(CheckMark::None);
    // The ticks, red nodes and selected-size list are redrawn from the restored selection.
    showSelection();
    // What the boxes could take is what is in use.
    unitsToSession();
}

// ---- Building ----

void ParametersPanel::addFieldRow(QGridLayout* grid, int row, DutyField f, const QString& caption)
{
    // Builds one grid row: caption, number edit and, for a field with a quantity, a unit box; the
    // edit and label are stored in m_fields and m_labels at the duty field's index, where field(),
    // setFieldRed and translate find them.
    const DutyFieldInfo& info = dutyFieldInfo(f);
    auto* label = new QLabel(caption, this);
    // The control name minus its first two characters names the label and unit box: a control edX
    // gives lblX and cbX.
    label->setObjectName(QStringLiteral("lbl") + latin(info.control).mid(2));
    auto* edit = new TExtendedSpinEdit(this);
    edit->setObjectName(latin(info.control));
    // The limits are in base units, the same units setISOValue and ISOValue use.
    edit->setISOMinValue(info.minValue);
    edit->setISOMaxValue(info.maxValue);
    edit->setFitsText(110);
    label->setBuddy(edit);
    m_fields[static_cast<std::size_t>(f)] = edit;
    m_labels[static_cast<std::size_t>(f)] = label;
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    // Only the user's entries reach the balance: a redraw (new unit, new decimals, the reformat
    // on leaving) shows the kept value and is no entry.
    connect(edit, &TExtendedEdit::valueEdited, this, [this, f] {
        if (!m_silent) {
            // Kept so markTemperatures can give the focus to the temperature the user typed last
            // when a check fails on it.
            m_lastTyped = f;
            edFieldChange(f);
        }
    });
    if (info.quantity == Quantity::MassFlow || info.quantity == Quantity::VolumeFlow) {
        // A negative flow is told once the field has been left, not silently taken as 0.
        connect(edit, &TExtendedEdit::raisedToLowerBound, this, [this, f] {
            // Queued so the message box opens after the edit has finished with the current event,
            // not from inside its own signal.
            QMetaObject::invokeMethod(
                this, [this, f] { tellNegativeFlow(f); }, Qt::QueuedConnection);
        });
    }

    // Unitless fields: the oversizing percentage gets a fixed [%] label and decimals from its
    // setting, the unit counts step by one; none gets a unit box.
    if (!info.quantity) {
        if (f == DutyField::Oversurfacing) {
            grid->addWidget(new QLabel(QStringLiteral("[%]"), this), row, 2);
            m_units->addDecimalField(edit, std::string(info.precisionKey));
        } else {
            edit->setIncrement(1); // unit counts step by one
        }
        return;
    }
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("cb") + latin(info.control).mid(2));
    box->setMinimumWidth(90);
    grid->addWidget(box, row, 2);
    // The balance hears of a unit change before the field is redisplayed; the redisplay itself
    // is the program's own write.
    connect(box, &QComboBox::currentIndexChanged, this, [this, f] {
        // Slots on one signal run in connection order: this one raises the counter before any slot
        // addBox connects, the one after addBox lowers it, so the field's redisplay in the new
        // unit is silent. Only an outermost change (count 1) tells the balance.
        ++m_silent;
        if (m_silent == 1)
            m_balance->UnitBoxChanged(f);
    });
    // A missing setting key gives unit index 0 as the box's default.
    const SettingKey* key = findSettingKey(SettingsGroupId::UnitsInput, info.unitKey);
    m_units->addBox(box, *info.quantity, std::string(info.unitKey), key ? key->intDefault : 0, {edit});
    connect(box, &QComboBox::currentIndexChanged, this, [this] { --m_silent; });
    // The edit's decimals come from the setting named by its precision key.
    m_units->addDecimalField(edit, std::string(info.precisionKey));
}

QWidget* ParametersPanel::buildGeneral()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbGeneral"));
    auto* grid = new QGridLayout(group);
    // Row order here is the order on screen; each call also registers its field for the rest of
    // the panel.
    addFieldRow(grid, 0, DutyField::Capacity, tr("Heat Load"));
    addFieldRow(grid, 1, DutyField::Oversurfacing, tr("Min. Oversizing"));
    addFieldRow(grid, 2, DutyField::NoUnitsSeries, tr("No. of Units in Series"));
    addFieldRow(grid, 3, DutyField::NoUnitsParallel, tr("No. of Units Parallel"));
    addFieldRow(grid, 4, DutyField::FoulingFactor, tr("Fouling Factor"));
    return group;
}

FluidComboBox* ParametersPanel::makeFluidBox(const char* name, FluidList list)
{
    auto* box = new FluidComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(180);
    // Stored by list; translate reads entries 0 and 2 as the hot boxes and 1 as the cold one, so
    // the order of FluidList matters here.
    m_fluidBoxes[static_cast<std::size_t>(list)] = box;
    connect(box, &FluidComboBox::dropDown, this, [this, list] {
        switch (list) {
        case FluidList::LiquidHot:
            cbLiquidHSideDropDown();
            break;
        case FluidList::LiquidCold:
            cbLiquidCSideDropDown();
            break;
        case FluidList::VaporHot:
            cbVaporHSideDropDown();
            break;
        }
    });
    // activated fires only for the user's choice, not for setCurrentIndex in showFluidList, so a
    // redrawn list never selects a fluid in the balance.
    connect(box, &QComboBox::activated, this, [this, list](int index) {
        switch (list) {
        case FluidList::LiquidHot:
            cbLiquidHSideChange(index);
            break;
        case FluidList::LiquidCold:
            cbLiquidCSideChange(index);
            break;
        case FluidList::VaporHot:
            cbVaporHSideChange(index);
            break;
        }
    });
    return box;
}

QPushButton* ParametersPanel::makeEditorButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    return button;
}

QWidget* ParametersPanel::buildLiquidPage(bool hot)
{
    using F = DutyField;
    auto* page = new QWidget(this);
    page->setObjectName(hot ? QStringLiteral("LiquidHotSide") : QStringLiteral("LiquidColdSide"));
    auto* layout = new QVBoxLayout(page);
    auto* fluidRow = new QHBoxLayout;
    fluidRow->addWidget(makeFluidBox(hot ? "cbLiquidHSide" : "cbLiquidCSide",
                                     hot ? FluidList::LiquidHot : FluidList::LiquidCold),
                        1);
    QPushButton* button = makeEditorButton(hot ? "btnLiquidHS" : "btnLiquidCS", tr("Liquid"));
    (hot ? btnLiquidHS : btnLiquidCS) = button;
    connect(button, &QPushButton::clicked, this,
            hot ? &ParametersPanel::btnLiquidHSClick : &ParametersPanel::btnLiquidCSClick);
    fluidRow->addWidget(button);
    layout->addLayout(fluidRow);

    auto* pressure = new QGridLayout;
    // The pressure row sits outside the inlet and outlet groups, on its own grid.
    addFieldRow(pressure, 0, hot ? F::InletPressHSide : F::InletPressCSide, tr("Pressure"));
    layout->addLayout(pressure);

    auto* ends = new QHBoxLayout;
    auto* inlet = new QGroupBox(tr("Inlet"), page);
    m_inletGroups.push_back(inlet);
    auto* inletGrid = new QGridLayout(inlet);
    addFieldRow(inletGrid, 0, hot ? F::InletTempHSide : F::InletTempCSide, tr("Temperature"));
    addFieldRow(inletGrid, 1, hot ? F::MassFlowHSide : F::MassFlowCSide, tr("Mass Flow"));
    addFieldRow(inletGrid, 2, hot ? F::InletVolFlowHSide : F::InletVolFlowCSide, tr("Volume Flow"));
    auto* outlet = new QGroupBox(tr("Outlet"), page);
    m_outletGroups.push_back(outlet);
    auto* outletGrid = new QGridLayout(outlet);
    addFieldRow(outletGrid, 0, hot ? F::OutletTempHSide : F::OutletTempCSide, tr("Temperature"));
    addFieldRow(outletGrid, 1, hot ? F::OutletVolFlowHSide : F::OutletVolFlowCSide, tr("Volume Flow"));
    // Stretching the empty third row keeps the two outlet rows at the top beside the taller inlet
    // group.
    outletGrid->setRowStretch(2, 1);
    ends->addWidget(inlet);
    ends->addWidget(outlet);
    layout->addLayout(ends);

    auto* drops = new QGridLayout;
    addFieldRow(drops, 0, hot ? F::MinPressDropHSide : F::MinPressDropCSide, tr("Min. Press. Drop"));
    addFieldRow(drops, 1, hot ? F::MaxPressDropHSide : F::MaxPressDropCSide, tr("Max. Press. Drop"));
    // Column 3, past label, edit and unit box, takes the spare width, so the fields stay packed at
    // the left of both grids.
    drops->setColumnStretch(3, 1);
    pressure->setColumnStretch(3, 1);
    layout->addLayout(drops);
    (hot ? LiquidHotSide : LiquidColdSide) = page;
    return page;
}

QWidget* ParametersPanel::buildCondenserPage()
{
    using F = DutyField;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("VaporCondHotSide"));
    auto* layout = new QVBoxLayout(page);
    auto* fluidRow = new QHBoxLayout;
    fluidRow->addWidget(makeFluidBox("cbVaporHSide", FluidList::VaporHot), 1);
    btnVaporHS = makeEditorButton("btnVaporHS", tr("Vapor"));
    connect(btnVaporHS, &QPushButton::clicked, this, &ParametersPanel::btnVaporHSClick);
    fluidRow->addWidget(btnVaporHS);
    layout->addLayout(fluidRow);

    auto* ends = new QHBoxLayout;
    auto* inlet = new QGroupBox(tr("Inlet"), page);
    m_inletGroups.push_back(inlet);
    auto* inletGrid = new QGridLayout(inlet);
    // The condensing page has its own set of fields, separate from the liquid page's, with the
    // pressure among the inlet values.
    addFieldRow(inletGrid, 0, F::InletTempHSideVC, tr("Temperature"));
    addFieldRow(inletGrid, 1, F::InletPressHSideVC, tr("Pressure"));
    addFieldRow(inletGrid, 2, F::MassFlowHSideVC, tr("Mass Flow"));
    addFieldRow(inletGrid, 3, F::InletVolFlowHSideVC, tr("Volume Flow"));
    auto* outlet = new QGroupBox(tr("Outlet"), page);
    m_outletGroups.push_back(outlet);
    auto* outletGrid = new QGridLayout(outlet);
    addFieldRow(outletGrid, 0, F::OutletTempHSideVC, tr("Condensate Temp."));
    addFieldRow(outletGrid, 1, F::OutletVolFlowHSideVC, tr("Volume Flow"));
    outletGrid->setRowStretch(2, 1);
    ends->addWidget(inlet);
    ends->addWidget(outlet);
    layout->addLayout(ends);
    layout->addStretch(1);
    VaporCondHotSide = page;
    return page;
}

QWidget* ParametersPanel::buildArrangement()
{
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Builds one side's group with a tubes and a shell button; the two groups are separate, so the
    // buttons are not exclusive across sides and showSides keeps each pair opposite.
    auto pair = [&](const char* groupName, const QString& caption, QRadioButton*& tubes, QRadioButton*& shell,
                    const char* tubesName, const char* shellName) {
        auto* group = new QGroupBox(caption, box);
        group->setObjectName(QLatin1String(groupName));
        (&tubes == &rbSTCTubesHS ? m_hotGroups : m_coldGroups).push_back(group);
        auto* v = new QVBoxLayout(group);
        tubes = new QRadioButton(tr("in Tubes/Coil"), group);
        tubes->setObjectName(QLatin1String(tubesName));
        shell = new QRadioButton(tr("in Shell"), group);
        shell->setObjectName(QLatin1String(shellName));
        v->addWidget(tubes);
        v->addWidget(shell);
        layout->addWidget(group);
    };
    pair("gbSTCHotSide", tr("Hot Side"), rbSTCTubesHS, rbSTCShellHS, "rbSTCTubesHS", "rbSTCShellHS");
    pair("gbSTCColdSide", tr("Cold Side"), rbSTCTubesCS, rbSTCShellCS, "rbSTCTubesCS", "rbSTCShellCS");
    // clicked, not toggled: only a user's click reaches the balance, not the setChecked calls in
    // showSides.
    connect(rbSTCTubesHS, &QRadioButton::clicked, this, &ParametersPanel::rbSTCTubesHSClick);
    connect(rbSTCShellHS, &QRadioButton::clicked, this, &ParametersPanel::rbSTCShellHSClick);
    connect(rbSTCTubesCS, &QRadioButton::clicked, this, &ParametersPanel::rbSTCTubesCSClick);
    connect(rbSTCShellCS, &QRadioButton::clicked, this, &ParametersPanel::rbSTCShellCSClick);
    return box;
}

QWidget* ParametersPanel::buildTree()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    lblHeatExchangers = new QLabel(tr("Heat Exchangers"), box);
    lblHeatExchangers->setObjectName(QStringLiteral("lblHeatExchangers"));
    TreeNT1 = new QTreeWidget(box);
    TreeNT1->setObjectName(QStringLiteral("TreeNT1"));
    TreeNT1->setHeaderHidden(true);
    TreeNT1->setRootIsDecorated(true);
    TreeNT1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeNT1->setMinimumWidth(kTreeMinimumWidth);
    // Size names are shown whole: a name wider than the tree scrolls instead of being cut.
    TreeNT1->setTextElideMode(Qt::ElideNone);
    TreeNT1->header()->setStretchLastSection(false);
    TreeNT1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeNT1->installEventFilter(this); // its font: the width its names need
    lblSelectedHeatExchangers = new QLabel(tr("Selected Heat Exchangers"), box);
    lblSelectedHeatExchangers->setObjectName(QStringLiteral("lblSelectedHeatExchangers"));
    ListBox1 = new QListWidget(box);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setMaximumHeight(140);
    // A right click on the list shows its actions, here only PrintTechData1.
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    PrintTechData1 = new QAction(tr("Print Technical Data"), ListBox1);
    PrintTechData1->setObjectName(QStringLiteral("PrintTechData1"));
    ListBox1->addAction(PrintTechData1);
    connect(PrintTechData1, &QAction::triggered, this, &ParametersPanel::PrintTechData1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // No signal without an item.
        if (item)
            emit selectedSizeDoubleClicked(item->text());
    });
    layout->addWidget(lblHeatExchangers);
    layout->addWidget(TreeNT1, 1);
    layout->addWidget(lblSelectedHeatExchangers);
    layout->addWidget(ListBox1);
    // itemChanged fires on any change of an item, text included; the panel's own changes are made
    // with the tree's signals blocked.
    connect(TreeNT1, &QTreeWidget::itemChanged, this, &ParametersPanel::TreeNT1Checked);
    // The user chooses a node by making it current; pressing the node that already is current
    // (the top node, current from the start) chooses it too.
    connect(TreeNT1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeNT1Changing(current); });
    connect(TreeNT1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        if (item && item == TreeNT1->currentItem())
            TreeNT1Changing(item);
    });

    // The pop-up menu of size nodes: "Technical Data" > "Standard performance", "Other".
    PopupMenuTree = new QMenu(TreeNT1);
    PopupMenuTree->setObjectName(QStringLiteral("PopupMenuTree"));
    TechnicalData2 = PopupMenuTree->addMenu(tr("Technical Data"));
    TechnicalData2->setObjectName(QStringLiteral("TechnicalData2"));
    StandardPerform1 = TechnicalData2->addAction(tr("Standard performance"));
    StandardPerform1->setObjectName(QStringLiteral("StandardPerform1"));
    Other1 = TechnicalData2->addAction(tr("Other"));
    Other1->setObjectName(QStringLiteral("Other1"));
    connect(StandardPerform1, &QAction::triggered, this, &ParametersPanel::standardPerformanceRequested);
    connect(Other1, &QAction::triggered, this, &ParametersPanel::otherVariantsRequested);
    // A custom menu lets the panel decide per item: TreeNT1GetPopupMenu returns no menu for a node
    // that is not a size, and nothing is shown.
    TreeNT1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeNT1, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = TreeNT1GetPopupMenu(TreeNT1->itemAt(at)))
            menu->popup(TreeNT1->viewport()->mapToGlobal(at));
    });
    // Items are made last, once TreeNT1 exists and its signals are connected; buildTreeItems
    // blocks them while it fills the tree.
    buildTreeItems();
    return box;
}

// The tick comes from the model, bottom up: an unticked node is Unchecked; a ticked node is
// Checked only if every child is Checked in turn, else PartiallyChecked. Example: a ticked family
// with one ticked and one unticked type shows PartiallyChecked; a ticked leaf shows Checked.
Qt::CheckState ParametersPanel::tickShown(int id) const
{
    const TypeTreeNode& node = m_selection.tree().node(id);
    if (!node.checked)
        return Qt::Unchecked;
    for (int child : node.children)
        if (tickShown(child) != Qt::Checked)
            return Qt::PartiallyChecked;
    return Qt::Checked;
}

void ParametersPanel::buildTreeItems()
{
    // Blocked so clearing and refilling the tree fires neither itemChanged nor currentItemChanged
    // into the selection handlers.
    const QSignalBlocker blocker(TreeNT1);
    TreeNT1->clear();
    const TypeTree& tree = m_selection.tree();
    // Indexed by node id; entries stay null until the loop below makes their items.
    m_items.assign(tree.size(), nullptr);
    // itemOrder must list each parent before its children: a child is created under
    // m_items[parent], which would otherwise still be null.
    for (int id : tree.itemOrder()) {
        const TypeTreeNode& node = tree.node(id);
        QTreeWidgetItem* item = node.parent < 0
                                    ? new QTreeWidgetItem(TreeNT1)
                                    : new QTreeWidgetItem(m_items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, qs(node.text));
        item->setData(0, kNodeRole, id);
        // Checkable but not auto-tristate: partial ticks come only from tickShown.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_items[static_cast<std::size_t>(id)] = item;
    }
    // A second pass, once every item exists; the ticks are read from the model, not from the
    // items.
    for (int id : tree.itemOrder())
        m_items[static_cast<std::size_t>(id)]->setCheckState(0, tickShown(id));
    TreeNT1->expandAll();
    // Fitted after expandAll, so the deepest rows count in the width.
    fitTreeWidth();
    // The top node is current from the start, silently: otherwise the view would make it current
    // when the tree first takes the focus (a click on the page's tab), as if the user had chosen
    // it, and the Design page would lose its variant.
    if (TreeNT1->topLevelItemCount() > 0)
        TreeNT1->selectionModel()->setCurrentIndex(TreeNT1->model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
}

// ---- Start-up and shut-down ----

void ParametersPanel::startUp()
{
    {
        // The guard keeps the program's writes during start-up, from the restored session to the
        // tree, from reaching the balance as edits.
        const Guard guard(this);
        // Session first, then the tree built from its selection, then the ticks, red marks and
        // size list drawn from it.
        m_session.startUp();
        buildTreeItems();
        showSelection();
    }
    // Outside the guard: the units the boxes now show are written to the session.
    unitsToSession();
    // Lowers a count left raised before start-up, so from here user edits are forwarded; the check
    // keeps the count from going below zero.
    if (m_silent > 0)
        --m_silent; // the page starts forwarding user changes
}

void ParametersPanel::shutDown()
{
    m_balance->StoreDuty();
}

// ---- Showing the model ----

void ParametersPanel::showValue(DutyField f, long double baseValue)
{
    // Raised so that valueEdited, if setISOValue emits it, is not taken as a user's entry.
    const Guard guard(this);
    // A duty field without an edit is passed over.
    if (TExtendedSpinEdit* edit = field(f))
        edit->setISOValue(baseValue);
}

void ParametersPanel::showFluidList(FluidList list)
{
    FluidComboBox* box = m_fluidBoxes[static_cast<std::size_t>(list)];
    // A list without a box is skipped.
    if (!box)
        return;
    const FluidChoice& choice = m_balance->fluidList(list);
    // Blocked so clearing and refilling the box emits no index changes.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& name : choice.names)
        box->addItem(qs(name));
    // A selected index of -1 leaves the box showing no item (Qt behaviour).
    box->setCurrentIndex(choice.selected);
}

void ParametersPanel::showSides()
{
    const Guard guard(this);
    {
        // Blocked on top of the guard, so the program's tab change never reaches pcHotSideChange.
        const QSignalBlocker blocker(pcHotSide);
        pcHotSide->setCurrentIndex(m_balance->hotSide() == HotSideKind::Liquid ? 0 : 1);
    }
    // One location sets all four buttons: hot in tubes means cold in shell, and the reverse.
    const bool hotInTubes = m_balance->hotLocation() == FlowLocation::Tubes;
    rbSTCTubesHS->setChecked(hotInTubes);
    rbSTCShellHS->setChecked(!hotInTubes);
    rbSTCTubesCS->setChecked(!hotInTubes);
    rbSTCShellCS->setChecked(hotInTubes);
}

void ParametersPanel::showSelection()
{
    // The selected-size list is rebuilt in the selection's order.
    ListBox1->clear();
    for (const std::string& name : m_selection.selected())
        ListBox1->addItem(qs(name));
    const QSignalBlocker blocker(TreeNT1);
    const TypeTree& tree = m_selection.tree();
    // Bounded by both sizes, so only ids that have both a node and an item are read.
    for (std::size_t id = 0; id < m_items.size() && id < tree.size(); ++id)
        if (QTreeWidgetItem* item = m_items[id])
            item->setForeground(0, tree.node(static_cast<int>(id)).red ? QBrush(kRed) : QBrush());
    // The caption turns red when the selection says so, black otherwise.
    setRed(lblHeatExchangers, m_selection.captionRed());
}

DutyInputs ParametersPanel::dutyInputs() const
{
    // A snapshot of the duty: per duty field its base value and unit index, at the field's index;
    // every unit is 0 when there is no unit box set.
    DutyInputs in;
    in.hotSide = m_balance->hotSide();
    in.hotLocation = m_balance->hotLocation();
    for (const DutyFieldInfo& info : dutyFields()) {
        const auto i = static_cast<std::size_t>(info.field);
        in.values[i] = m_balance->value(info.field);
        in.units[i] = m_units ? m_units->unitIndexOf(m_fields[i]) : 0;
    }
    return in;
}

void ParametersPanel::setUnitIndex(DutyField f, int index)
{
    // Without a unit box set nothing changes.
    if (m_units)
        m_units->selectUnitOf(field(f), index);
}

void ParametersPanel::showHotSidePage(bool condensing)
{
    // Blocked: the page follows the model here, not the user.
    const QSignalBlocker blocker(pcHotSide);
    pcHotSide->setCurrentIndex(condensing ? 1 : 0);
}

void ParametersPanel::setFieldRed(DutyField f, bool red)
{
    // The edit and its caption turn red or black together.
    if (TExtendedSpinEdit* edit = field(f))
        setRed(edit, red);
    if (QLabel* label = m_labels[static_cast<std::size_t>(f)])
        setRed(label, red);
}

void ParametersPanel::setSelectedSizes(const std::vector<std::string>& names)
{
    // The names go to the selection first, then the page redraws from it.
    m_selection.setSelected(names);
    showSelection();
}

void ParametersPanel::markTreeRed()
{
    // Every tree node is marked red in the selection, then drawn.
    m_selection.markAllRed();
    showSelection();
}

void ParametersPanel::markRed(CheckMark mark)
{
    // The hot pressure to mark depends on which hot-side page is in use.
    const bool liquid = m_balance->hotSide() == HotSideKind::Liquid;
    switch (mark) {
    case CheckMark::None:
        // None clears every field, every tree mark and the caption, then redraws.
        for (const DutyFieldInfo& info : dutyFields())
            setFieldRed(info.field, false);
        m_selection.clearRed();
        showSelection();
        return;
    case CheckMark::ColdOutlet:
    case CheckMark::ColdInlet:
    case CheckMark::HotOutlet:
    case CheckMark::HotInlet:
        // The four temperature marks share markTemperatures, which also moves the focus.
        markTemperatures(mark);
        return;
    case CheckMark::HeatLoad:
        setFieldRed(DutyField::Capacity, true);
        return;
    case CheckMark::HotPressure:
        setFieldRed(liquid ? DutyField::InletPressHSide : DutyField::InletPressHSideVC, true);
        return;
    case CheckMark::ColdPressure:
        setFieldRed(DutyField::InletPressCSide, true);
        return;
    case CheckMark::HotBoiling:
        // A boiling check marks all three values it depends on for that side.
        for (DutyField f :
             {DutyField::InletTempHSide, DutyField::OutletTempHSide, DutyField::InletPressHSide})
            setFieldRed(f, true);
        return;
    case CheckMark::ColdBoiling:
        for (DutyField f :
             {DutyField::InletTempCSide, DutyField::OutletTempCSide, DutyField::InletPressCSide})
            setFieldRed(f, true);
        return;
    case CheckMark::Selection:
        markTreeRed();
        return;
    }
}

void ParametersPanel::markTemperatures(CheckMark mark)
{
    // Every temperature of the condition that failed is red, so that the one the user changed is
    // among them; that one (or else the temperature the check names) takes the focus.
    const bool liquid = m_balance->hotSide() == HotSideKind::Liquid;
    // Hot temperatures come from whichever hot page is in use; the cold side has only the liquid
    // page.
    const DutyField hotIn = liquid ? DutyField::InletTempHSide : DutyField::InletTempHSideVC;
    const DutyField hotOut = liquid ? DutyField::OutletTempHSide : DutyField::OutletTempHSideVC;
    const DutyField coldIn = DutyField::InletTempCSide;
    const DutyField coldOut = DutyField::OutletTempCSide;
    const long double tHotIn = m_balance->value(hotIn);
    const long double tHotOut = m_balance->value(hotOut);
    const long double tColdIn = m_balance->value(coldIn);
    const long double tColdOut = m_balance->value(coldOut);
    // A liquid hot side must cool strictly; on the condensing page an inlet equal to the
    // condensate temperature still passes.
    const bool hotCools = liquid ? tHotIn > tHotOut : tHotIn >= tHotOut;
    std::vector<DutyField> fields;
    // Adds a field only where its part of the condition failed.
    auto add = [&fields](bool failed, DutyField f) {
        if (failed)
            fields.push_back(f);
    };
    switch (mark) {
    // Example: cold in 20, cold out 15, hot in 80 gives cold out red, cold in red too (15 > 20
    // fails), hot in black (15 < 80 holds).
    case CheckMark::ColdOutlet:
        fields.push_back(coldOut);
        add(!(tColdOut > tColdIn), coldIn);
        add(!(tColdOut < tHotIn), hotIn);
        break;
    case CheckMark::ColdInlet:
        fields.push_back(coldIn);
        add(!(tColdIn < tColdOut), coldOut);
        add(!(tColdIn < tHotOut), hotOut);
        break;
    case CheckMark::HotOutlet:
        fields.push_back(hotOut);
        add(!hotCools, hotIn);
        add(!(tHotOut > tColdIn), coldIn);
        break;
    // Covers HotInlet: markRed sends only the four temperature marks here.
    default:
        fields.push_back(hotIn);
        add(!hotCools, hotOut);
        add(!(tHotIn > tColdOut), coldOut);
        break;
    }
    for (DutyField f : fields)
        setFieldRed(f, true);
    // The named field is always pushed first, so fields is never empty; it takes the focus unless
    // the user's last typed field is among the red ones.
    DutyField first = fields.front();
    if (m_lastTyped && std::find(fields.begin(), fields.end(), *m_lastTyped) != fields.end())
        first = *m_lastTyped;
    // After the page is shown: a field on a hidden page cannot take the focus.
    if (TExtendedSpinEdit* edit = field(first))
        QMetaObject::invokeMethod(
            edit, [edit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void ParametersPanel::beginUnitChange()
{
    // Counter first, then the preset bracket; endUnitChange undoes them in reverse, and the two
    // must be called in pairs.
    ++m_silent;
    m_balance->BeginPreset();
}

void ParametersPanel::endUnitChange()
{
    m_balance->EndPreset();
    --m_silent;
}

void ParametersPanel::clearDuty()
{
    // Every setValue below is the program's write, not an entry.
    const Guard guard(this);
    for (const DutyFieldInfo& info : dutyFields()) {
        TExtendedSpinEdit* edit = field(info.field);
        // Zero is set in the shown unit and the base value read back, so the balance holds exactly
        // what the edit holds.
        edit->setValue(0);
        m_balance->setValue(info.field, edit->ISOValue());
    }
    // After clearing, no field is marked as driving the balance.
    m_balance->clearDrivers();
}

void ParametersPanel::translate(const TListNames& texts)
{
    using F = DutyField;
    // An empty text list leaves every caption as built.
    if (texts.empty())
        return;
    // Applies an entry only when the list has it; a missing entry keeps the current text.
    auto text = [&](LangEntry entry, auto apply) {
        if (const auto t = texts.text(languageEntry(entry).record))
            apply(qs(*t));
    };
    // Sets the text according to each widget's kind: label, button, or group title.
    auto caption = [&](LangEntry k, std::initializer_list<QWidget*> controls) {
        text(k, [&](const QString& t) {
            for (QWidget* c : controls) {
                if (auto* label = qobject_cast<QLabel*>(c))
                    label->setText(t);
                else if (auto* button = qobject_cast<QAbstractButton*>(c))
                    button->setText(t);
                else if (auto* group = qobject_cast<QGroupBox*>(c))
                    group->setTitle(t);
            }
        });
    };
    auto groups = [&](LangEntry k, const std::vector<QGroupBox*>& list) {
        text(k, [&](const QString& t) {
            for (QGroupBox* g : list)
                g->setTitle(t);
        });
    };
    // Sets the caption of each listed field's label.
    auto labels = [&](LangEntry k, std::initializer_list<F> fields) {
        text(k, [&](const QString& t) {
            for (F f : fields)
                m_labels[static_cast<std::size_t>(f)]->setText(t);
        });
    };
    auto hint = [&](LangEntry k, std::initializer_list<QWidget*> controls) {
        text(k, [&](const QString& t) {
            for (QWidget* c : controls)
                c->setToolTip(t);
        });
    };
    auto fieldHint = [&](LangEntry k, std::initializer_list<F> fields) {
        text(k, [&](const QString& t) {
            for (F f : fields)
                field(f)->setToolTip(t);
        });
    };

    caption(LangEntry::DataLblHeatExchangers, {lblHeatExchangers});
    caption(LangEntry::DataLblSelectedHeatExchangers, {lblSelectedHeatExchangers});
    labels(LangEntry::DataLblCapacity, {F::Capacity});
    labels(LangEntry::DataLblNoUnitsParallel, {F::NoUnitsParallel});
    labels(LangEntry::DataLblMinOversizing, {F::Oversurfacing});
    labels(LangEntry::DataLblFoulingFactor, {F::FoulingFactor});
    // One entry names both liquid tabs and both liquid buttons.
    text(LangEntry::DataLiquid, [&](const QString& t) {
        pcHotSide->setTabText(0, t);
        pcColdSide->setTabText(0, t);
        btnLiquidHS->setText(t);
        btnLiquidCS->setText(t);
    });
    text(LangEntry::DataVaporCondenserTabSheet, [&](const QString& t) { pcHotSide->setTabText(1, t); });
    groups(LangEntry::DataGbHotSide, m_hotGroups);
    groups(LangEntry::DataGbColdSide, m_coldGroups);
    groups(LangEntry::DataGbInlet, m_inletGroups);
    groups(LangEntry::DataGbOutlet, m_outletGroups);
    labels(LangEntry::DataLblPressure, {F::InletPressHSide, F::InletPressCSide, F::InletPressHSideVC});
    labels(LangEntry::DataLblTemperature, {F::InletTempHSide, F::OutletTempHSide, F::InletTempCSide,
                                           F::OutletTempCSide, F::InletTempHSideVC});
    labels(LangEntry::DataLblMassFlow, {F::MassFlowHSide, F::MassFlowCSide, F::MassFlowHSideVC});
    labels(LangEntry::DataLblVolumeFlow,
           {F::InletVolFlowHSide, F::OutletVolFlowHSide, F::InletVolFlowCSide, F::OutletVolFlowCSide,
            F::InletVolFlowHSideVC, F::OutletVolFlowHSideVC});
    labels(LangEntry::DataLblMinPressDrop, {F::MinPressDropHSide, F::MinPressDropCSide});
    labels(LangEntry::DataLblMaxPressDrop, {F::MaxPressDropHSide, F::MaxPressDropCSide});
    labels(LangEntry::DataLblCondensateTemp, {F::OutletTempHSideVC});
    caption(LangEntry::DataRbInTubes, {rbSTCTubesHS, rbSTCTubesCS});
    caption(LangEntry::DataRbInShell, {rbSTCShellHS, rbSTCShellCS});
    caption(LangEntry::DataBtnVapor, {btnVaporHS});
    // The series count's caption has its own entry beside its hint, as on the Calculations
    // page; without it the label would stay English in every language.
    labels(LangEntry::DataLblNoUnitsSeries, {F::NoUnitsSeries});

    fieldHint(LangEntry::DataHintCapacity, {F::Capacity});
    fieldHint(LangEntry::DataHintNoUnitsParallel, {F::NoUnitsParallel});
    fieldHint(LangEntry::DataHintMinOversizing, {F::Oversurfacing});
    fieldHint(LangEntry::DataHintFoulingFactor, {F::FoulingFactor});
    hint(LangEntry::DataHintLiquid, {btnLiquidHS, btnLiquidCS});
    // Entries 0 and 2 are the two hot-side fluid boxes, 1 the cold one.
    hint(LangEntry::DataHintFluidHotSide, {m_fluidBoxes[0], m_fluidBoxes[2]});
    hint(LangEntry::DataHintFluidColdSide, {m_fluidBoxes[1]});
    fieldHint(LangEntry::DataHintInletPressHotSide, {F::InletPressHSide});
    fieldHint(LangEntry::DataHintInletPressColdSide, {F::InletPressCSide});
    fieldHint(LangEntry::DataHintInletTempHotSide, {F::InletTempHSide, F::InletTempHSideVC});
    fieldHint(LangEntry::DataHintInletTempColdSide, {F::InletTempCSide});
    fieldHint(LangEntry::DataHintOutletTempHotSide, {F::OutletTempHSide, F::OutletTempHSideVC});
    fieldHint(LangEntry::DataHintOutletTempColdSide, {F::OutletTempCSide});
    fieldHint(LangEntry::DataHintMassFlowHotSide, {F::MassFlowHSide, F::MassFlowHSideVC});
    fieldHint(LangEntry::DataHintMassFlowColdSide, {F::MassFlowCSide});
    fieldHint(LangEntry::DataHintInletVolumeFlowHotSide, {F::InletVolFlowHSide, F::InletVolFlowHSideVC});
    fieldHint(LangEntry::DataHintInletVolumeFlowColdSide, {F::InletVolFlowCSide});
    fieldHint(LangEntry::DataHintOutletVolumeFlowHotSide, {F::OutletVolFlowHSide, F::OutletVolFlowHSideVC});
    fieldHint(LangEntry::DataHintOutletVolumeFlowColdSide, {F::OutletVolFlowCSide});
    fieldHint(LangEntry::DataHintMinPressDropHotSide, {F::MinPressDropHSide});
    fieldHint(LangEntry::DataHintMinPressDropColdSide, {F::MinPressDropCSide});
    fieldHint(LangEntry::DataHintMaxPressDropHotSide, {F::MaxPressDropHSide});
    fieldHint(LangEntry::DataHintMaxPressDropColdSide, {F::MaxPressDropCSide});
    hint(LangEntry::DataBtnVapor, {btnVaporHS});
    fieldHint(LangEntry::DataHintInletPressVapor, {F::InletPressHSideVC});
    fieldHint(LangEntry::DataHintNoUnitsSeries, {F::NoUnitsSeries});
    TechnicalData2->setTitle(entryText(texts, LangEntry::DataTechnicalData1));
    StandardPerform1->setText(entryText(texts, LangEntry::DataStandardPerform1));
    Other1->setText(entryText(texts, LangEntry::DataOther1));
}

void ParametersPanel::translateTree(const TListNames& oldData, const TListNames& newData)
{
    const QSignalBlocker blocker(TreeNT1);
    // Only entries 2 to 6 are used; each renames, by exact text match, any item that shows its old
    // text.
    for (std::size_t k = 2; k <= 6; ++k) {
        const auto to = newData.text(k);
        // With no old list, the new list's key for the entry is matched in place of an old text.
        const auto from = oldData.empty() ? newData.key(k) : oldData.text(k);
        // An entry missing from either list is skipped.
        if (!to || !from)
            continue;
        // Only the captions change: the selection rules work on type codes and size names.
        for (QTreeWidgetItem* item : m_items)
            if (item && item->text(0) == qs(*from))
                item->setText(0, qs(*to));
    }
    // The new captions may be wider or narrower, so the width is fitted again.
    fitTreeWidth();
}

void ParametersPanel::fitTreeWidth()
{
    // The tree is as wide as its longest name with its indentation and tick box, so that every
    // name shows whole in every language and font, beside the vertical scroll bar.
    const QFontMetrics metrics(TreeNT1->font());
    const QStyle* style = TreeNT1->style();
    // Width of the tick box in this style.
    const int tick = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, TreeNT1);
    // Focus margin, plus one pixel, on each side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TreeNT1) + 1;
    int widest = 0;
    for (QTreeWidgetItemIterator it(TreeNT1); *it; ++it) {
        // Depth starts at 1 because top-level items are indented too, the root being decorated.
        // Example: an item two levels below the top has depth 3; with indentation 20, tick 13 and
        // margin 3 it needs 60 + 13 + 6 pixels plus its text.
        int depth = 1;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        widest = std::max(widest, depth * TreeNT1->indentation() + tick + 2 * margin +
                                      metrics.horizontalAdvance((*it)->text(0)));
    }
    // The view's own measure of the column, where it has laid the items out.
    TreeNT1->doItemsLayout();
    TreeNT1->header()->resizeSections(QHeaderView::ResizeToContents);
    // The larger of the sum above and the header's measure of the laid-out column is kept.
    widest = std::max(widest, TreeNT1->header()->sectionSize(0));
    const int frame = 2 * TreeNT1->frameWidth();
    const int bar = TreeNT1->verticalScrollBar()->sizeHint().width();
    // Frame on both sides plus the vertical scroll bar; the result is never below
    // kTreeMinimumWidth.
    TreeNT1->setMinimumWidth(std::max(kTreeMinimumWidth, widest + frame + bar));
}

bool ParametersPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A new font changes every name's width, so the tree is fitted again.
    if (watched == TreeNT1 && event->type() == QEvent::FontChange)
        fitTreeWidth();
    // The event is not consumed: the tree still handles it.
    return QWidget::eventFilter(watched, event);
}

void ParametersPanel::afterDutyChange()
{
    // The page is redrawn before the session hears of the edit.
    showSelection();
    m_session.dutyEdited();
}

// ---- Handlers ----

void ParametersPanel::edFieldChange(DutyField f)
{
    // A typed field's path: the value into the balance, its own red mark off, the balance's
    // reaction, then the redraw and notice.
    TExtendedSpinEdit* edit = field(f);
    edit->Value(); // a typed text is taken over as the base value, every digit kept
    m_balance->setValue(f, edit->ISOValue());
    const auto& quantity = dutyFieldInfo(f).quantity;
    // Only temperature and flow marks are cleared by typing in the field itself; other red fields
    // stay until the next check.
    const bool marks = quantity == Quantity::Temperature || quantity == Quantity::MassFlow ||
                       quantity == Quantity::VolumeFlow;
    if (marks && edit->palette().color(QPalette::Text) == kRed)
        setFieldRed(f, false);
    // Called after the value is stored, so the balance reacts to the new value; its writes come
    // back through onWrite.
    m_balance->FieldChanged(f);
    // A heat load marked as empty is black again once the duty carries one.
    if (m_balance->value(DutyField::Capacity) > 0)
        setFieldRed(DutyField::Capacity, false);
    afterDutyChange();
}

void ParametersPanel::tellNegativeFlow(DutyField f)
{
    setFieldRed(f, true);
    // The caption without its & mnemonic marker, for use inside the message.
    QString caption = m_labels[static_cast<std::size_t>(f)]->text();
    caption.remove(QLatin1Char('&'));
    const TListNames messages = loadMessages(m_settings);
    const QString text = entryText(messages, kMsgNegativeFlow,
                                   tr("%1: a flow cannot be negative; the field has been set to 0."))
                             .arg(caption);
    // With the entry in the messages file the box is built from it; without it, a plain error box
    // with the built-in text.
    if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Error, {text}, {kMsgOk}))
        ModalAnswers::askMessage(*spec, this);
    else
        ModalAnswers::showError(this, QStringLiteral("Warning"), text);
}

void ParametersPanel::edCapacityChange()
{
    // Handled as any other typed field.
    edFieldChange(DutyField::Capacity);
}

void ParametersPanel::pcHotSideChange(int index)
{
    // Index 1 is the condensing tab, as built in the constructor.
    m_balance->SwitchHotSide(index == 1 ? HotSideKind::Condensing : HotSideKind::Liquid);
    afterDutyChange();
}

void ParametersPanel::rbSTCTubesHSClick()
{
    // The first argument picks the side: true for hot, false for cold.
    m_balance->SelectLocation(true, FlowLocation::Tubes);
    // All four buttons are redrawn, since choosing one side's location sets the other's.
    showSides();
    afterDutyChange();
}

void ParametersPanel::rbSTCShellHSClick()
{
    m_balance->SelectLocation(true, FlowLocation::Shell);
    showSides();
    afterDutyChange();
}

void ParametersPanel::rbSTCTubesCSClick()
{
    m_balance->SelectLocation(false, FlowLocation::Tubes);
    showSides();
    afterDutyChange();
}

void ParametersPanel::rbSTCShellCSClick()
{
    m_balance->SelectLocation(false, FlowLocation::Shell);
    showSides();
    afterDutyChange();
}

void ParametersPanel::cbLiquidHSideDropDown()
{
    // Called before the list opens, so the balance can refill it.
    m_balance->DropDownList(FluidList::LiquidHot);
}

void ParametersPanel::cbLiquidCSideDropDown()
{
    m_balance->DropDownList(FluidList::LiquidCold);
}

void ParametersPanel::cbVaporHSideDropDown()
{
    m_balance->DropDownList(FluidList::VaporHot);
}

void ParametersPanel::cbLiquidHSideChange(int index)
{
    // The index is the box's row, which matches the balance's list, as showFluidList fills the box
    // from it in order.
    m_balance->SelectFluid(FluidList::LiquidHot, index);
    afterDutyChange();
}

void ParametersPanel::cbLiquidCSideChange(int index)
{
    m_balance->SelectFluid(FluidList::LiquidCold, index);
    afterDutyChange();
}

void ParametersPanel::cbVaporHSideChange(int index)
{
    m_balance->SelectFluid(FluidList::VaporHot, index);
    afterDutyChange();
}

namespace {

// The technical-data size of a tree item, or nullopt for a node that is not a size.
std::optional<TechDataSize> itemSize(const TypeTree& tree, QTreeWidgetItem* item)
{
    // No item, no size.
    if (!item)
        return std::nullopt;
    // The node id from the item's data; techDataSizeOfNode decides whether that node is a size.
    return techDataSizeOfNode(tree, item->data(0, kNodeRole).toInt());
}

} // namespace

void ParametersPanel::TreeNT1Changing(QTreeWidgetItem* item)
{
    const auto size = itemSize(m_selection.tree(), item);
    // A node that is not a size sends empty strings, so receivers can tell no size is chosen.
    emit techDataSizeChosen(size ? qs(size->size) : QString(), size ? qs(size->typeFile) : QString());
}

QMenu* ParametersPanel::TreeNT1GetPopupMenu(QTreeWidgetItem* item)
{
    const auto size = itemSize(m_selection.tree(), item);
    emit techDataSizeForMenu(size ? qs(size->size) : QString(), size ? qs(size->typeFile) : QString());
    // Without a size there is no menu, and nothing pops up.
    return size ? PopupMenuTree : nullptr;
}

void ParametersPanel::PrintTechData1Click()
{
    QStringList entries;
    // Only selected rows, in list order.
    for (int row = 0; row < ListBox1->count(); ++row)
        if (ListBox1->item(row)->isSelected())
            entries.push_back(ListBox1->item(row)->text());
    // Nothing is emitted when no row is selected.
    if (!entries.isEmpty())
        emit printTechnicalData(entries);
}

void ParametersPanel::TreeNT1Checked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The node id from the item's data; an id outside the tree is ignored.
    const int id = item->data(0, kNodeRole).toInt();
    if (id < 0 || id >= static_cast<int>(m_selection.tree().size()))
        return;
    // The current duty goes to the selection first, so its rules judge the tick against it.
    m_selection.setDuty(m_balance->selectionDuty());
    // A click on a partly ticked family ticks all of it.
    m_selection.setChecked(id, item->checkState(0) != Qt::Unchecked);
    // The page is redrawn from the selection before the session hears of the change.
    showSelection();
    m_session.dutyEdited();
}

} // namespace velor
