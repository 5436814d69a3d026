// The Calculations page: result list, sorts, and the Rating page of the selected size.
#include "gui/calculations/calculationspanel.h"

#include "core/catalogue/catalogue.h"
#include "core/techdata/techdataduty.h"
#include "gui/calculations/fluidreference.h"
#include "gui/calculations/moreresults.h"
#include "gui/calculations/partloaddialog.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"
#include "gui/widgets/unitboxes.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velor {

namespace {

// Each box is named after its control name, so `findChild` can find it, and its width follows its
// longest unit name.
QComboBox* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

} // namespace

// The result list sits on the left and the Rating page takes the rest of the width.
// `recordBuiltInTexts` must run after both are built, because it finds the controls by name. The
// session subscription is kept so the destructor can remove it.
CalculationsPanel::CalculationsPanel(Settings& settings, Session& session, UnitBoxSet* units, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_session(session), m_folder(session.folder()), m_units(units),
      m_balance(&session.balance()), m_results(session.results()), m_list(session.resultList())
{
    setObjectName(QStringLiteral("CalculationsPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildResultList());
    layout->addWidget(buildRatingPage(), 1);
    ResetSort();
    showSortState();
    recordBuiltInTexts();
    // Every unit the boxes show is the session's: changed by the user, a preset or a restore.
    connect(m_units, &UnitBoxSet::unitChanged, this, [this] { unitsToSession(); });
    m_subscription = m_session.subscribe([this](SessionPart part) { showSession(part); });
}

CalculationsPanel::~CalculationsPanel()
{
    // The subscription is removed so that the session no longer calls `showSession` on a destroyed
    // panel.
    m_session.unsubscribe(m_subscription);
}

void CalculationsPanel::unitsToSession()
{
    // While `m_applyingUnits` is above zero, `setShownUnits` is changing the boxes one by one, and
    // each partial set would otherwise overwrite the session's units.
    if (m_applyingUnits == 0)
        m_session.setResultUnits(shownUnits());
}

void CalculationsPanel::showSession(SessionPart part)
{
    switch (part) {
    case SessionPart::Results:
        showLines();
        // The results are refilled into the list box, and the window learns the new count.
        emit resultsChanged(static_cast<int>(m_results.size()));
        return;
    case SessionPart::SelectedLine:
        showLines();
        return;
    case SessionPart::ResultUnits:
        // The units are applied only when they differ from the boxes. This ends the loop in which
        // `setShownUnits` writes the units back to the session and the session reports them again.
        if (m_applyingUnits == 0 && m_session.resultUnits() != shownUnits())
            setShownUnits(m_session.resultUnits());
        return;
    // The saved units are copied before the page is filled, because showing the result applies the
    // preset or the triples to the boxes, and that can report back to the session. `setShownUnits`
    // puts the saved set back last.
    case SessionPart::Whole: {
        // A restored project: its one line shown as it was saved, or an empty page.
        const ShownUnits units = m_session.resultUnits();
        // A restored project starts with the sort arrow disabled.
        setSortArrowEnabled(false);
        showLines();
        emit resultsChanged(static_cast<int>(m_results.size()));
        if (m_results.empty()) {
            resetRatingPage();
            showVaporNote(QString());
            enableReportCommands(false);
        } else {
            showSelectedResult();
            showVaporNote(qs(m_session.restoredCondenserNote()));
        }
        setShownUnits(units);
        return;
    }
    default:
        return;
    }
}

namespace {

// What a "Data.dat" entry translates on this page: a caption (labels, buttons, group boxes,
// actions, the tab) or a hint, found by the control's name.
struct TextEntry
{
    // The control's object name, which `findChild` looks up.
    const char* control;
    // The entry of the text file that holds the translation.
    LangEntry entry;
    // When true, the text is the widget's tooltip and not its caption.
    bool hint;
};
// The order of the entries is fixed: `m_builtIn[i]` holds the English text of `kTexts[i]`, so an
// entry must never be reordered apart from that list.
constexpr TextEntry kTexts[] = {
    {"lblCapacityCalc", LangEntry::DataLblCapacity, false},
    {"lblNoUnitsParallelCalc", LangEntry::DataLblNoUnitsParallel, false},
    {"lblFoulingFactorCalc", LangEntry::DataLblFoulingFactor, false},
    {"gbHotSideCalc", LangEntry::DataGbHotSide, false},
    {"gbColdSideCalc", LangEntry::DataGbColdSide, false},
    {"gbInletHSideCalc", LangEntry::DataGbInlet, false},
    {"gbInletCSideCalc", LangEntry::DataGbInlet, false},
    {"gbOutletHSideCalc", LangEntry::DataGbOutlet, false},
    {"gbOutletCSideCalc", LangEntry::DataGbOutlet, false},
    {"lblInletPressHSideCalc", LangEntry::DataLblPressure, false},
    {"lblInletPressCSideCalc", LangEntry::DataLblPressure, false},
    {"lblInletTempHSideCalc", LangEntry::DataLblTemperature, false},
    {"lblInletTempCSideCalc", LangEntry::DataLblTemperature, false},
    {"lblOutletTempCSideCalc", LangEntry::DataLblTemperature, false},
    {"lblMassFlowHSideCalc", LangEntry::DataLblMassFlow, false},
    {"lblMassFlowCSideCalc", LangEntry::DataLblMassFlow, false},
    {"lblInletVolFlowHSideCalc", LangEntry::DataLblVolumeFlow, false},
    {"lblInletVolFlowCSideCalc", LangEntry::DataLblVolumeFlow, false},
    {"lblOutletVolFlowHSideCalc", LangEntry::DataLblVolumeFlow, false},
    {"lblOutletVolFlowCSideCalc", LangEntry::DataLblVolumeFlow, false},
    {"lblOversurfacingCalc", LangEntry::DataLblOversize, false},
    {"lblHeatTranAreaCalc", LangEntry::DataLblHeatTransferArea, false},
    {"lblLMTDCalc", LangEntry::DataLblLMTD, false},
    {"lblHeatTranCoeffCalc", LangEntry::DataLblOHTCClean, false},
    {"lblHeatTranCoeffFoulCalc", LangEntry::DataLblOHTCFouling, false},
    {"lblLiquidHSideCalc", LangEntry::DataLblFluid, false},
    {"lblLiquidCSideCalc", LangEntry::DataLblFluid, false},
    {"lblPressDropHSideCalc", LangEntry::DataLblCalcPressDrop, false},
    {"lblPressDropCSideCalc", LangEntry::DataLblCalcPressDrop, false},
    {"btnFluids", LangEntry::DataBtnFluids, false},
    {"btnMoreResults", LangEntry::DataBtnMoreResults, false},
    {"Sortbytype1", LangEntry::DataSortbytype1, false},
    {"Sortbyoversize1", LangEntry::DataSortbyoversize1, false},
    {"SortbyHTA1", LangEntry::DataSortbyHTA1, false},
    {"SortbyOHTCclean1", LangEntry::DataSortbyOHTCclean1, false},
    {"SortbyOHTCfouling1", LangEntry::DataSortbyOHTCfouling1, false},
    {"lblNoUnitsSeriesCalc", LangEntry::DataLblNoUnitsSeries, false},
    {"edCapacityCalc", LangEntry::DataHintCapacity, true},
    {"edNoUnitsParallelCalc", LangEntry::DataHintNoUnitsParallel, true},
    {"edFoulingFactorCalc", LangEntry::DataHintFoulingFactor, true},
    {"edLiquidHSideCalc", LangEntry::DataHintFluidHotSide, true},
    {"edLiquidCSideCalc", LangEntry::DataHintFluidColdSide, true},
    {"edInletPressHSideCalc", LangEntry::DataHintInletPressHotSide, true},
    {"edInletPressCSideCalc", LangEntry::DataHintInletPressColdSide, true},
    {"edInletTempHSideCalc", LangEntry::DataHintInletTempHotSide, true},
    {"edInletTempCSideCalc", LangEntry::DataHintInletTempColdSide, true},
    {"edOutletTempHSideCalc", LangEntry::DataHintOutletTempHotSide, true},
    {"edOutletTempCSideCalc", LangEntry::DataHintOutletTempColdSide, true},
    {"edMassFlowHSideCalc", LangEntry::DataHintMassFlowHotSide, true},
    {"edMassFlowCSideCalc", LangEntry::DataHintMassFlowColdSide, true},
    {"edInletVolFlowHSideCalc", LangEntry::DataHintInletVolumeFlowHotSide, true},
    {"edInletVolFlowCSideCalc", LangEntry::DataHintInletVolumeFlowColdSide, true},
    {"edOutletVolFlowHSideCalc", LangEntry::DataHintOutletVolumeFlowHotSide, true},
    {"edOutletVolFlowCSideCalc", LangEntry::DataHintOutletVolumeFlowColdSide, true},
    {"edOversurfacingCalc", LangEntry::DataHintOversize, true},
    {"edHeatTranAreaCalc", LangEntry::DataHintHeatTransferArea, true},
    {"edLMTDCalc", LangEntry::DataHintLMTD, true},
    {"edHeatTranCoeffCalc", LangEntry::DataHintOHTCClean, true},
    {"edHeatTranCoeffFoulCalc", LangEntry::DataHintOHTCFouling, true},
    {"edPressDropHSideCalc", LangEntry::DataHintCalcPressDropHotSide, true},
    {"edPressDropCSideCalc", LangEntry::DataHintCalcPressDropColdSide, true},
    {"edNoUnitsSeriesCalc", LangEntry::DataHintNoUnitsSeries, true},
};

// Gives the caption of a label, push button, group box or action; any other kind of object gives
// an empty string.
QString textOf(QObject* o)
{
    if (auto* label = qobject_cast<QLabel*>(o))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(o))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(o))
        return group->title();
    if (auto* action = qobject_cast<QAction*>(o))
        return action->text();
    return {};
}

// Objects of other kinds are left unchanged.
void setTextOf(QObject* o, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(o))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(o))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(o))
        group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(o))
        action->setText(text);
}

} // namespace

void CalculationsPanel::recordBuiltInTexts()
{
    // One string is pushed for each entry, including an empty one when the control is not found,
    // so the indices stay aligned with `kTexts`.
    for (const TextEntry& t : kTexts) {
        QObject* o = findChild<QObject*>(QLatin1String(t.control));
        m_builtIn.push_back(!o ? QString() : t.hint ? qobject_cast<QWidget*>(o)->toolTip() : textOf(o));
    }
    // The English caption of the Rating tab is kept so that `translate` can restore it.
    m_builtInTab = pcCalc->tabText(0);
}

// The texts are kept in `m_dataTexts` for the hot outlet caption, which is not in `kTexts`. A
// missing entry falls back to the recorded English text, and a missing control is skipped.
void CalculationsPanel::translate(const TListNames& texts)
{
    // An empty list (English, or no file) puts the built-in English texts back.
    m_dataTexts = texts;
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        const TextEntry& t = kTexts[i];
        QObject* o = findChild<QObject*>(QLatin1String(t.control));
        if (!o)
            continue;
        const QString text = entryText(texts, t.entry, m_builtIn[i]);
        if (t.hint)
            qobject_cast<QWidget*>(o)->setToolTip(text);
        else
            setTextOf(o, text);
    }
    pcCalc->setTabText(0, entryText(texts, LangEntry::DataRatingTabSheet, m_builtInTab));
    // The part-load caption comes from the separate part-load file, and "..." is appended because
    // the command opens a window.
    PartLoad1->setText(entryText(partLoadTexts(), LangEntry::PartLoadCaption) + QStringLiteral("..."));
    // The hot outlet caption and the sort label are not in the table, so they are refreshed from
    // the new texts here.
    showHotOutletCaption();
    showSortState();
}

void CalculationsPanel::showHotOutletCaption()
{
    // The hot outlet's caption depends on the hot side, so it is set here and not from the
    // text table: before the first calculation as after it.
    const bool liquid = hotSide() == HotSideKind::Liquid;
    // A liquid hot side uses the temperature entry; any other hot side uses the condensate
    // temperature entry.
    const QString builtIn = liquid ? entryText(m_dataTexts, LangEntry::DataLblTemperature)
                                   : entryText(m_dataTexts, LangEntry::DataLblCondensateTemp);
    m_hot.outTempLabel->setText(builtIn);
}

QWidget* CalculationsPanel::buildResultList()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    lblTypeSortedList = new QLabel(tr("Sorted by Type"), box);
    lblTypeSortedList->setObjectName(QStringLiteral("lblTypeSortedList"));
    tbSortArrow = new QToolButton(box);
    tbSortArrow->setObjectName(QStringLiteral("tbSortArrow"));
    tbSortArrow->setArrowType(Qt::DownArrow);
    tbSortArrow->setToolTip(tr("Sort direction"));
    head->addWidget(lblTypeSortedList, 1);
    head->addWidget(tbSortArrow);
    column->addLayout(head);

    // Only one line can be selected, so the Rating page always shows a single result.
    ListBox2 = new QListWidget(box);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox2->setMinimumWidth(150);
    ListBox2->setMaximumWidth(220);
    column->addWidget(ListBox2, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each sort action is checkable, but it is checked only by `showSortState` and
    // `PopupMenu1Popup`, both of which check the one sort in force.
    auto addSort = [this](const char* name, const QString& caption, void (CalculationsPanel::*handler)()) {
        auto* action = PopupMenu1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Sortbytype1 = addSort("Sortbytype1", tr("Sort by Type"), &CalculationsPanel::Sortbytype1Click);
    Sortbyoversize1 =
        addSort("Sortbyoversize1", tr("Sort by Oversize"), &CalculationsPanel::Sortbyoversize1Click);
    SortbyHTA1 = addSort("SortbyHTA1", tr("Sort by Heat Transfer Area"), &CalculationsPanel::SortbyHTA1Click);
    SortbyOHTCclean1 =
        addSort("SortbyOHTCclean1", tr("Sort by OHTC Clean"), &CalculationsPanel::SortbyOHTCclean1Click);
    SortbyOHTCfouling1 = addSort("SortbyOHTCfouling1", tr("Sort by OHTC Fouling"),
                                 &CalculationsPanel::SortbyOHTCfouling1Click);
    PopupMenu1->addSeparator();
    PartLoad1 = PopupMenu1->addAction(tr("Part Load..."));
    PartLoad1->setObjectName(QStringLiteral("PartLoad1"));
    connect(PartLoad1, &QAction::triggered, this, &CalculationsPanel::PartLoad1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &CalculationsPanel::PopupMenu1Popup);
    // The click position is mapped from the viewport, which is where the list reports it, to the
    // screen.
    connect(ListBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListBox2->viewport()->mapToGlobal(at)); });
    connect(tbSortArrow, &QToolButton::clicked, this, &CalculationsPanel::tbSortArrowClick);
    // Refills done by `showLines` raise `m_filling`, so only a row the user picks selects a line
    // in the session.
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        m_session.selectLine(row);
        ListBox2Click();
    });
    return box;
}

// This builds one read-only value row: the label, the edit and the unit column. With a quantity,
// the unit is a combo registered with the unit set. Without one, the text of `box` is a plain
// label, and a null `box` leaves the column empty. Every edit is registered with its precision
// key.
TExtendedEdit* CalculationsPanel::addValueRow(QGridLayout* grid, int row, const QString& caption,
                                              const char* field, const char* box,
                                              std::optional<Quantity> quantity, const char* unitKey,
                                              const char* precisionKey, QLabel** labelOut, QWidget** boxOut)
{
    auto* parent = grid->parentWidget();
    auto* label = new QLabel(caption, parent);
    // The label is named from the field's name without its first two characters, e.g. "edLMTDCalc"
    // gives "lblLMTDCalc", which is the name `kTexts` uses.
    label->setObjectName(QStringLiteral("lbl") + QLatin1String(field + 2)); // "edX" is labelled by "lblX"
    auto* edit = new TExtendedEdit(parent);
    edit->setObjectName(QLatin1String(field));
    edit->setReadOnly(true);
    edit->setMinimumWidth(90);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    QWidget* unit = nullptr;
    if (quantity) {
        QComboBox* combo = makeBox(parent, box);
        m_units->addBox(combo, *quantity, unitKey, 0, {edit});
        unit = combo;
    } else if (box) {
        unit = new QLabel(QLatin1String(box), parent); // "%" or "[ - ]"
    }
    if (unit)
        grid->addWidget(unit, row, 2);
    m_units->addDecimalField(edit, precisionKey);
    if (labelOut)
        *labelOut = label;
    if (boxOut)
        *boxOut = unit;
    return edit;
}

// The rows are the fluid name, the pressure and the pressure drop, then the inlet group (row 3)
// and the outlet group (row 4). Row 5 takes the extra height. The drop's label and box, and the
// outlet temperature label, are kept in `SideFields` for `fillRating`.
QGroupBox* CalculationsPanel::buildSide(bool hot)
{
    auto* group = new QGroupBox(hot ? tr("Hot Side") : tr("Cold Side"), RatingTabSheet);
    group->setObjectName(hot ? QStringLiteral("gbHotSideCalc") : QStringLiteral("gbColdSideCalc"));
    auto* grid = new QGridLayout(group);
    SideFields& s = hot ? m_hot : m_cold;
    auto* nameLabel = new QLabel(tr("Fluid"), group);
    nameLabel->setObjectName(hot ? QStringLiteral("lblLiquidHSideCalc")
                                 : QStringLiteral("lblLiquidCSideCalc"));
    auto* name = new QLineEdit(group);
    name->setObjectName(hot ? QStringLiteral("edLiquidHSideCalc") : QStringLiteral("edLiquidCSideCalc"));
    name->setReadOnly(true);
    (hot ? edLiquidHSideCalc : edLiquidCSideCalc) = name;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name, 0, 1, 1, 2);
    // Names of one side: "HSide" or "CSide" inside the control names, "_HotSide" in the keys.
    const bool h = hot;
    s.press = addValueRow(grid, 1, tr("Pressure"), h ? "edInletPressHSideCalc" : "edInletPressCSideCalc",
                          h ? "cbInletPressHSideCalc" : "cbInletPressCSideCalc", Quantity::Pressure,
                          h ? "CalcInletPress_HotSide" : "CalcInletPress_ColdSide", "PressCalc");
    s.drop = addValueRow(
        grid, 2, tr("Calc. Press. Drop"), h ? "edPressDropHSideCalc" : "edPressDropCSideCalc",
        h ? "cbPressDropHSideCalc" : "cbPressDropCSideCalc", Quantity::PressureDrop,
        h ? "CalcPressDrop_HotSide" : "CalcPressDrop_ColdSide", "DropPressCalc", &s.dropLabel, &s.dropBox);

    auto* inlet = new QGroupBox(tr("Inlet"), group);
    inlet->setObjectName(h ? QStringLiteral("gbInletHSideCalc") : QStringLiteral("gbInletCSideCalc"));
    auto* inGrid = new QGridLayout(inlet);
    s.inTemp = addValueRow(inGrid, 0, tr("Temperature"), h ? "edInletTempHSideCalc" : "edInletTempCSideCalc",
                           h ? "cbInletTempHSideCalc" : "cbInletTempCSideCalc", Quantity::Temperature,
                           h ? "CalcInletTemp_HotSide" : "CalcInletTemp_ColdSide", "TempCalc");
    s.mass = addValueRow(inGrid, 1, tr("Mass Flow"), h ? "edMassFlowHSideCalc" : "edMassFlowCSideCalc",
                         h ? "cbMassFlowHSideCalc" : "cbMassFlowCSideCalc", Quantity::MassFlow,
                         h ? "CalcMassFlow_HotSide" : "CalcMassFlow_ColdSide", "FlowCalc");
    s.inVol =
        addValueRow(inGrid, 2, tr("Volume Flow"), h ? "edInletVolFlowHSideCalc" : "edInletVolFlowCSideCalc",
                    h ? "cbInletVolFlowHSideCalc" : "cbInletVolFlowCSideCalc", Quantity::VolumeFlow,
                    h ? "CalcInletVolumeFlow_HotSide" : "CalcInletVolumeFlow_ColdSide", "FlowCalc");
    grid->addWidget(inlet, 3, 0, 1, 3);

    auto* outlet = new QGroupBox(tr("Outlet"), group);
    outlet->setObjectName(h ? QStringLiteral("gbOutletHSideCalc") : QStringLiteral("gbOutletCSideCalc"));
    auto* outGrid = new QGridLayout(outlet);
    s.outTemp =
        addValueRow(outGrid, 0, tr("Temperature"), h ? "edOutletTempHSideCalc" : "edOutletTempCSideCalc",
                    h ? "cbOutletTempHSideCalc" : "cbOutletTempCSideCalc", Quantity::Temperature,
                    h ? "CalcOutletTemp_HotSide" : "CalcOutletTemp_ColdSide", "TempCalc", &s.outTempLabel);
    s.outVol = addValueRow(outGrid, 1, tr("Volume Flow"),
                           h ? "edOutletVolFlowHSideCalc" : "edOutletVolFlowCSideCalc",
                           h ? "cbOutletVolFlowHSideCalc" : "cbOutletVolFlowCSideCalc", Quantity::VolumeFlow,
                           h ? "CalcOutletVolumeFlow_HotSide" : "CalcOutletVolumeFlow_ColdSide", "FlowCalc");
    grid->addWidget(outlet, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    return group;
}

QWidget* CalculationsPanel::buildRatingPage()
{
    pcCalc = new QTabWidget(this);
    pcCalc->setObjectName(QStringLiteral("pcCalc"));
    RatingTabSheet = new QWidget(pcCalc);
    RatingTabSheet->setObjectName(QStringLiteral("RatingTabSheet"));
    pcCalc->addTab(RatingTabSheet, tr("&Rating"));
    auto* page = new QVBoxLayout(RatingTabSheet);

    auto* general = new QWidget(RatingTabSheet);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    auto* generalLayout = new QHBoxLayout(general);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    auto* leftBox = new QWidget(general);
    auto* rightBox = new QWidget(general);
    leftBox->setLayout(left);
    rightBox->setLayout(right);
    generalLayout->addWidget(leftBox);
    generalLayout->addWidget(rightBox);
    edCapacityCalc = addValueRow(left, 0, tr("Heat Load"), "edCapacityCalc", "cbCapacityCalc",
                                 Quantity::HeatLoad, "CalcCapacity", "CapacityCalc");
    // With no quantity, the box text "%" becomes a plain label beside the oversize field.
    edOversurfacingCalc = addValueRow(left, 1, tr("Oversize"), "edOversurfacingCalc", "%", std::nullopt,
                                      nullptr, "OversurfCalc");
    // The numbers of units are whole numbers: a key of no precision group gives 0 decimals.
    edNoUnitsSeriesCalc = addValueRow(left, 2, tr("No. of Units in Series"), "edNoUnitsSeriesCalc", nullptr,
                                      std::nullopt, nullptr, "");
    edNoUnitsParallelCalc = addValueRow(left, 3, tr("No. of Units Parallel"), "edNoUnitsParallelCalc",
                                        nullptr, std::nullopt, nullptr, "");
    edFoulingFactorCalc =
        addValueRow(left, 4, tr("Fouling Factor"), "edFoulingFactorCalc", "cbFoulingFactorCalc",
                    Quantity::Fouling, "CalcFoulingFactor", "FoulFactCalc");
    edHeatTranAreaCalc = addValueRow(right, 0, tr("Heat Transfer Area"), "edHeatTranAreaCalc",
                                     "cbHeatTranAreaCalc", Quantity::Area, "CalcHTA", "HTACalc");
    edLMTDCalc = addValueRow(right, 1, tr("LMTD"), "edLMTDCalc", "cbLMTDCalc",
                             Quantity::TemperatureDifference, "CalcLMTD", "TempCalc");
    edHeatTranCoeffCalc =
        addValueRow(right, 2, tr("OHTC Clean"), "edHeatTranCoeffCalc", "cbHeatTranCoeffCalc",
                    Quantity::HeatTransferCoefficient, "CalcOHTC", "OHTCCalc");
    edHeatTranCoeffFoulCalc =
        addValueRow(right, 3, tr("OHTC Fouling"), "edHeatTranCoeffFoulCalc", "cbHeatTranCoeffFoulCalc",
                    Quantity::HeatTransferCoefficient, "CalcOHTCFoul", "OHTCCalc");
    page->addWidget(general);

    auto* sides = new QHBoxLayout;
    gbHotSideCalc = buildSide(true);
    gbColdSideCalc = buildSide(false);
    sides->addWidget(gbHotSideCalc);
    sides->addWidget(gbColdSideCalc);
    page->addLayout(sides, 1);

    auto* buttons = new QHBoxLayout;
    btnFluids = new QPushButton(tr("F&luid Reference"), RatingTabSheet);
    btnFluids->setObjectName(QStringLiteral("btnFluids"));
    btnMoreResults = new QPushButton(tr("&More Results..."), RatingTabSheet);
    btnMoreResults->setObjectName(QStringLiteral("btnMoreResults"));
    lblVapNote = new QLabel(RatingTabSheet);
    lblVapNote->setObjectName(QStringLiteral("lblVapNote"));
    lblVapNote->setWordWrap(true);
    lblVapNote->hide();
    // A long condenser note wraps; it never squeezes the two buttons.
    btnFluids->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btnMoreResults->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttons->addWidget(btnFluids);
    buttons->addWidget(btnMoreResults);
    buttons->addWidget(lblVapNote, 1);
    page->addLayout(buttons);
    connect(btnFluids, &QPushButton::clicked, this, &CalculationsPanel::btnFluidsClick);
    connect(btnMoreResults, &QPushButton::clicked, this, &CalculationsPanel::btnMoreResultsClick);
    // With a condensing hot side the sub-page stays where it is.
    connect(pcCalc, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != m_pageIndex && !pageChangeAllowed()) {
            const QSignalBlocker blocker(pcCalc);
            pcCalc->setCurrentIndex(m_pageIndex);
            return;
        }
        m_pageIndex = index;
        // The Rating page shown again: the arrow follows the sort, the selection is shown.
        if (ratingPageActive()) {
            // The arrow is enabled for every sort except the sort by type.
            tbSortArrow->setEnabled(m_list.checked() != SortItem::Type);
            ListBox2Click();
        }
    });
    return pcCalc;
}

// ---- State ----

HotSideKind CalculationsPanel::hotSide() const
{
    // Without a balance, the hot side counts as liquid.
    return m_balance ? m_balance->hotSide() : HotSideKind::Liquid;
}

bool CalculationsPanel::pageChangeAllowed() const
{
    // The sub-page may change only with a liquid hot side.
    return hotSide() == HotSideKind::Liquid;
}

bool CalculationsPanel::ratingPageActive() const
{
    return pcCalc->currentWidget() == RatingTabSheet;
}

void CalculationsPanel::showRatingPage()
{
    pcCalc->setCurrentWidget(RatingTabSheet);
}

int CalculationsPanel::presetNow() const
{
    return m_session.unitPreset();
}

int CalculationsPanel::showMessage(const MessageSpec& spec)
{
    return ModalAnswers::askMessage(spec, this);
}

void CalculationsPanel::setResults(std::vector<TResultTypeB> results)
{
    // The panel refreshes itself through the session's notification, not through this call.
    m_session.setResults(std::move(results));
}

void CalculationsPanel::clearResults()
{
    m_session.clearResults();
}

void CalculationsPanel::selectLine(int line)
{
    m_session.selectLine(line);
}

void CalculationsPanel::resetRatingPage()
{
    // Every registered decimal field is set to zero, which covers all value rows. The fluid names
    // are cleared, and the list is detached from the results, so the list box refills empty.
    for (const UnitBoxSet::DecimalField& entry : m_units->decimalFields())
        entry.field->setISOValue(0);
    edLiquidHSideCalc->clear();
    edLiquidCSideCalc->clear();
    m_list.setResults(nullptr);
    showLines();
}

void CalculationsPanel::showLines()
{
    // `m_filling` is a counter, so nested refills stay guarded. A selection of -1 leaves the list
    // without a current row.
    ++m_filling;
    ListBox2->clear();
    for (const std::string& line : m_list.lines())
        ListBox2->addItem(qs(line));
    ListBox2->setCurrentRow(m_list.selected());
    --m_filling;
    // The list is repainted at once, so the new lines appear even while a long call keeps the
    // event loop busy.
    ListBox2->repaint();
}

void CalculationsPanel::showVaporNote(const QString& text)
{
    lblVapNote->setText(text);
    lblVapNote->setVisible(!text.isEmpty());
}

QString CalculationsPanel::vaporNote() const
{
    // A hidden note counts as no note, whatever text the label still holds.
    return lblVapNote->isHidden() ? QString() : lblVapNote->text();
}

// ---- Sorting ----

void CalculationsPanel::showSortState()
{
    const TListNames messages = loadMessages(m_settings);
    // The built-in captions are indexed by `captionEntry` minus `kMsgSortedByType`, so the five
    // message entries must be consecutive in this order. For example, `kMsgSortedByType`+2 gives
    // "Sorted by Heat Transfer Area".
    static const char* const kBuiltIn[] = {"Sorted by Type", "Sorted by Oversize",
                                           "Sorted by Heat Transfer Area", "Sorted by OHTC Clean",
                                           "Sorted by OHTC Fouling"};
    const std::size_t entry = m_list.captionEntry();
    lblTypeSortedList->setText(entryText(messages, entry, tr(kBuiltIn[entry - kMsgSortedByType])));
    tbSortArrow->setEnabled(m_list.arrowEnabled());
    // Arrow image 0 is the down arrow; any other value gives the up arrow.
    tbSortArrow->setArrowType(m_list.arrowImage() == 0 ? Qt::DownArrow : Qt::UpArrow);
    const SortItem checked = m_list.checked();
    Sortbytype1->setChecked(checked == SortItem::Type);
    Sortbyoversize1->setChecked(checked == SortItem::Oversize);
    SortbyHTA1->setChecked(checked == SortItem::Area);
    SortbyOHTCclean1->setChecked(checked == SortItem::Clean);
    SortbyOHTCfouling1->setChecked(checked == SortItem::Fouled);
}

void CalculationsPanel::ResetSort()
{
    m_list.ResetSort();
    showSortState();
}

void CalculationsPanel::Sortbytype1Click()
{
    // The label and the menu checks are updated first, then the list is refilled in the new order.
    m_list.Sortbytype();
    showSortState();
    showLines();
}

// The four value sorts share this path; the list decides the order and the arrow state.
void CalculationsPanel::valueSort(SortItem item)
{
    m_list.SortByValue(item);
    showSortState();
    showLines();
}

void CalculationsPanel::Sortbyoversize1Click()
{
    valueSort(SortItem::Oversize);
}
void CalculationsPanel::SortbyHTA1Click()
{
    valueSort(SortItem::Area);
}
void CalculationsPanel::SortbyOHTCclean1Click()
{
    valueSort(SortItem::Clean);
}
void CalculationsPanel::SortbyOHTCfouling1Click()
{
    valueSort(SortItem::Fouled);
}

void CalculationsPanel::tbSortArrowClick()
{
    // The arrow reverses the current sort through the list, then the state and the lines are shown
    // again.
    m_list.SortArrowClick();
    showSortState();
    showLines();
}

void CalculationsPanel::PopupMenu1Popup()
{
    // The menu shows the check that `checkedOnPopup` gives, which can differ from `checked`, and
    // Part Load follows `partLoadAvailable` each time the menu opens.
    const SortItem checked = m_list.checkedOnPopup();
    Sortbytype1->setChecked(checked == SortItem::Type);
    Sortbyoversize1->setChecked(checked == SortItem::Oversize);
    SortbyHTA1->setChecked(checked == SortItem::Area);
    SortbyOHTCclean1->setChecked(checked == SortItem::Clean);
    SortbyOHTCfouling1->setChecked(checked == SortItem::Fouled);
    PartLoad1->setEnabled(partLoadAvailable());
}

bool CalculationsPanel::partLoadAvailable() const
{
    // The window simulates the duty as it stands: only while the shown results were computed
    // for it, so that the table never answers a duty the selected size was not rated for.
    return m_list.selected() >= 0 && m_list.resultForLine(m_list.selected()) != nullptr &&
           m_session.resultsCurrent();
}

TListNames CalculationsPanel::partLoadTexts() const
{
    // For English, an empty list makes every `entryText` use its built-in text.
    if (m_settings.language() == "English")
        return {};
    return LoadLanguageFile(m_settings, languageFileName(LanguageFile::PartLoad));
}

PartLoadDialog* CalculationsPanel::PartLoad1Click()
{
    // Returns the window, or nullptr when part load is unavailable.
    if (!partLoadAvailable())
        return nullptr;
    // A window of its own beside the page: several sizes can be compared side by side.
    auto* dialog = new PartLoadDialog(m_session, this);
    // The window deletes itself on close, and `show` rather than `exec` leaves the page usable.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->translate(partLoadTexts());
    dialog->recalculate();
    dialog->show();
    return dialog;
}

// ---- Showing the selected result ----

void CalculationsPanel::setParametersSelection(const std::string& typeFile)
{
    // Only the type file and the context change; the size name of an earlier selection stays.
    m_currentTypeFile = typeFile;
    m_selectionContext = "Parameters";
}

void CalculationsPanel::ListBox2Click()
{
    showSelectedResult();
}

void CalculationsPanel::showSelectedResult()
{
    // Preview and Print follow whether the list holds results.
    if (m_results.empty()) {
        // When the list is empty, Preview and Print are disabled and nothing else changes.
        enableReportCommands(false);
        return;
    }
    enableReportCommands(true);
    const int line = m_list.selected();
    // With no line selected, or no result for the line, the commands stay enabled and the page
    // keeps what it showed.
    if (line < 0)
        return;
    const TResultTypeB* record = m_list.resultForLine(line);
    if (!record)
        return;

    // Technical-data candidates for the size and the duty's working conditions.
    m_techData.clear();
    if (m_balance)
        m_techData = techDataForBalance(m_folder, record->SizeName, *m_balance);

    // The selection is remembered for the Design page and the reports.
    m_currentTypeFile = record->TypeFile;
    m_currentSizeName = record->SizeName;
    m_selectionContext = "Calculations";
    // The selection signal is sent even when the Rating page is hidden, so the Design page and the
    // reports follow the list.
    emit resultSelected();

    // Display, only while the Rating page is the active page.
    if (!ratingPageActive())
        return;
    // The velocity warnings come before the values are filled, one message box for each warning.
    showVelocityWarnings(*record);
    const TListNames messages = loadMessages(m_settings);
    const FlowLocation hotLocation = m_balance ? m_balance->hotLocation() : FlowLocation::Tubes;
    // The cold side always takes the location the hot side does not.
    const FlowLocation coldLocation =
        hotLocation == FlowLocation::Tubes ? FlowLocation::Shell : FlowLocation::Tubes;
    // A caption replaces the group title only when one is found; otherwise the previous title
    // stays.
    if (const auto caption = sideCaption(messages, true, record->TypeFile, hotLocation))
        gbHotSideCalc->setTitle(qs(*caption));
    if (const auto caption = sideCaption(messages, false, record->TypeFile, coldLocation))
        gbColdSideCalc->setTitle(qs(*caption));
    fillRating(*record);
    // The units standard in force is the session's: "Other" once the user chose a box's unit.
    const int preset = presetNow();
    // The units are applied after filling because the boxes convert the ISO values just set.
    // "Other" reapplies the user's own unit choices rather than a preset.
    if (preset == kPresetOther)
        m_units->reapplyTriples();
    else
        m_units->applyPreset(preset);
}

void CalculationsPanel::fillRating(const TResultTypeB& r)
{
    const bool liquid = hotSide() == HotSideKind::Liquid;
    showHotOutletCaption();
    // The pressure drop row, with its label, value and unit, is shown only for a liquid hot side.
    m_hot.dropLabel->setVisible(liquid);
    m_hot.drop->setVisible(liquid);
    m_hot.dropBox->setVisible(liquid);

    // The rated duty as the session keeps it with the selected line.
    const ShownDuty& d = m_session.shownDuty();
    edLiquidHSideCalc->setText(qs(d.hotFluid));
    edLiquidCSideCalc->setText(qs(d.coldFluid));
    edCapacityCalc->setISOValue(d.heatLoad);
    edNoUnitsSeriesCalc->setISOValue(d.unitsInSeries);
    edNoUnitsParallelCalc->setISOValue(d.unitsInParallel);
    const auto show = [](const SideFields& side, const std::array<long double, kShownSideQuantities>& v) {
        // The field order (pressure, inlet temperature, mass flow, inlet volume flow, outlet
        // temperature, outlet volume flow) must match the side arrays of `ShownDuty` and the order
        // used in `shownUnits`.
        TExtendedEdit* const fields[] = {side.press, side.inTemp,  side.mass,
                                         side.inVol, side.outTemp, side.outVol};
        for (std::size_t i = 0; i < kShownSideQuantities; ++i)
            fields[i]->setISOValue(v[i]);
    };
    show(m_hot, d.hot);
    show(m_cold, d.cold);
    edOversurfacingCalc->setISOValue(r.Oversize);
    edHeatTranAreaCalc->setISOValue(r.Area);
    edLMTDCalc->setISOValue(r.LMTD);
    // A restored project shows the fouling factor it was saved with.
    edFoulingFactorCalc->setISOValue(m_session.restoredFouling().value_or(r.FoulingFactor));
    edHeatTranCoeffCalc->setISOValue(r.OHTCClean);
    edHeatTranCoeffFoulCalc->setISOValue(r.OHTCFouled);
    m_hot.drop->setISOValue(r.PressDropHS);
    m_cold.drop->setISOValue(r.PressDropCS);
}

ShownDuty CalculationsPanel::shownDuty() const
{
    return m_session.shownDuty();
}

ShownUnits CalculationsPanel::shownUnits() const
{
    ShownUnits u;
    // Each value is the unit index of the box registered with that edit.
    u.heatLoad = m_units->unitIndexOf(edCapacityCalc);
    u.fouling = m_units->unitIndexOf(edFoulingFactorCalc);
    const auto fill = [this](const SideFields& side, std::array<std::int32_t, kShownSideQuantities>& units) {
        units = {m_units->unitIndexOf(side.press),   m_units->unitIndexOf(side.inTemp),
                 m_units->unitIndexOf(side.mass),    m_units->unitIndexOf(side.inVol),
                 m_units->unitIndexOf(side.outTemp), m_units->unitIndexOf(side.outVol)};
    };
    fill(m_hot, u.hot);
    fill(m_cold, u.cold);
    u.pressDropHot = m_units->unitIndexOf(m_hot.drop);
    u.pressDropCold = m_units->unitIndexOf(m_cold.drop);
    return u;
}

void CalculationsPanel::setShownUnits(const ShownUnits& u)
{
    // The guard keeps each single box change from writing a partial set to the session.
    ++m_applyingUnits;
    applyShownUnits(u);
    --m_applyingUnits;
    // What the boxes could take is what is in use.
    unitsToSession();
}

void CalculationsPanel::applyShownUnits(const ShownUnits& u)
{
    m_units->selectUnitOf(edCapacityCalc, u.heatLoad);
    m_units->selectUnitOf(edFoulingFactorCalc, u.fouling);
    const SideFields* sides[] = {&m_hot, &m_cold};
    const std::array<std::int32_t, kShownSideQuantities>* units[] = {&u.hot, &u.cold};
    // Each of the six quantities is set on the hot side, then on the cold side, with the same
    // field order as `fillRating`.
    for (std::size_t i = 0; i < kShownSideQuantities; ++i)
        for (std::size_t s = 0; s < 2; ++s) {
            const SideFields& side = *sides[s];
            TExtendedEdit* const fields[] = {side.press, side.inTemp,  side.mass,
                                             side.inVol, side.outTemp, side.outVol};
            m_units->selectUnitOf(fields[i], (*units[s])[i]);
        }
    m_units->selectUnitOf(m_hot.drop, u.pressDropHot);
    m_units->selectUnitOf(m_cold.drop, u.pressDropCold);
}

void CalculationsPanel::showSavedDuty(const std::string& hotFluid, const std::string& coldFluid,
                                      long double fouling)
{
    // Only the fluid names and the fouling factor are set; the other fields keep their values.
    edLiquidHSideCalc->setText(qs(hotFluid));
    edLiquidCSideCalc->setText(qs(coldFluid));
    edFoulingFactorCalc->setISOValue(fouling);
}

void CalculationsPanel::setSortArrowEnabled(bool enabled)
{
    tbSortArrow->setEnabled(enabled);
}

void CalculationsPanel::showVelocityWarnings(const TResultTypeB& record)
{
    const TListNames messages = loadMessages(m_settings);
    if (messages.empty())
        return; // without the message file no warning is shown
    const FlowLocation hotLocation = m_balance ? m_balance->hotLocation() : FlowLocation::Tubes;
    // The warning's velocity unit comes from the preset in force and the stored "InVelConHS" unit,
    // which defaults to 0.
    const int stored =
        m_settings.group(SettingsGroupId::UnitsOutput).ReadInteger(kDefaultsSection, "InVelConHS", 0);
    const int unit = warningVelocityUnit(presetNow(), stored);
    // Each warning becomes one message with one line per warning line. No message appears when the
    // file gives no spec.
    for (const VelocityWarning& warning : VelocityWarnings(record, hotSide(), hotLocation)) {
        QStringList lines;
        for (const WarningLine& line : warning)
            lines << qs(warningLineText(messages, line, unit));
        if (auto spec = messageFromFile(messages, kMsgErrorTitle, MessageKind::Warning, lines, {kMsgOk}))
            showMessage(*spec);
    }
}

// ---- The unrated display of a selected size ----

void CalculationsPanel::showUnrated(const std::string& sizeName)
{
    if (hotSide() != HotSideKind::Liquid || sizeName.empty())
        return;
    ResetSort();
    const long double fouling = m_balance ? m_balance->value(DutyField::FoulingFactor) : 0;
    std::vector<TResultTypeB> one{UnratedDisplay(sizeName, fouling, ReadTypeNames(m_folder))};
    setResults(std::move(one));
    enableReportCommands(true);
    selectLine(0);
    ListBox2Click();
}

// ---- Dialogs ----

void CalculationsPanel::btnFluidsClick()
{
    // Runs only on the Rating page with a line selected. The values come from the shown fields as
    // ISO values, and without a record both Prandtl numbers are 0.
    if (!ratingPageActive() || m_list.selected() < 0)
        return;
    const TResultTypeB* record = m_list.resultForLine(m_list.selected());
    TInfoFluidsCalc dialog(m_settings, FluidFiles(m_folder), this);
    if (m_settings.language() != "English")
        dialog.translate(LoadLanguageFile(m_settings, "CalcFluids.dat"));
    const bool liquid = hotSide() == HotSideKind::Liquid;
    // The hot side kind is passed as "Liquid" or "Vapor", matching `hotSide`.
    dialog.ShowFluids(us(edLiquidHSideCalc->text()), us(edLiquidCSideCalc->text()),
                      liquid ? "Liquid" : "Vapor", m_hot.press->ISOValue(), m_cold.press->ISOValue(),
                      m_hot.inTemp->ISOValue(), m_hot.outTemp->ISOValue(), m_cold.inTemp->ISOValue(),
                      m_cold.outTemp->ISOValue(), record ? record->PrandtlHS : 0,
                      record ? record->PrandtlCS : 0);
    dialog.exec();
}

void CalculationsPanel::btnMoreResultsClick()
{
    // Runs only on the Rating page with a selected line that has a result.
    if (!ratingPageActive() || m_list.selected() < 0)
        return;
    const TResultTypeB* record = m_list.resultForLine(m_list.selected());
    if (!record)
        return;
    TOtherResults dialog(m_settings, this);
    if (m_settings.language() != "English")
        dialog.translate(LoadLanguageFile(m_settings, "OtherRes.dat"));
    dialog.Fill(hotSide() == HotSideKind::Liquid, *record);
    // The part-load button is offered only under the same condition as the menu command. It closes
    // this modal dialog first, then opens the part-load window. The reference to `dialog` in the
    // lambda holds because the lambda runs only during `exec`.
    if (partLoadAvailable())
        dialog.setPartLoad(entryText(partLoadTexts(), LangEntry::PartLoadCaption) + QStringLiteral("..."),
                           [this, &dialog] {
                               dialog.accept();
                               PartLoad1Click();
                           });
    dialog.exec();
}

} // namespace velor
