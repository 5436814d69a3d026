// The liquid editor dialog.
#include "gui/fluideditors/liquidphysprop.h"

#include "core/base/numtext.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "gui/fluideditors/editorcombo.h"
#include "gui/fluideditors/emistringgrid.h"
#include "gui/fluideditors/vaporphysprop.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/codepageguard.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"
#include "gui/widgets/modalanswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velor {

namespace {

// Colour for the pressure label, the pressure text and the grid cells while the editor reports
// interpolated values; refresh sets them back to black otherwise.
const QColor kBlue(0, 0, 255);
// kUnitBoxNames, kTitles, kTitleEntries, m_columnUnits and liquidColumns() are all indexed by the
// same column number, so their entries must stay in the same order.
constexpr int kColumns = 5;
// Object names of the unit boxes shown in the grid's second header line, one per column from the
// left.
constexpr std::array<const char*, kColumns> kUnitBoxNames{"cbLiquidTempUnit", "cbLiquidDynViscUnit",
                                                          "cbLiquidHeatCapUnit", "cbLiquidCondUnit",
                                                          "cbLiquidDensityUnit"};
// Default column titles, set at construction and passed to entryText in translate as the text to
// use for each title.
const char* const kTitles[kColumns] = {"Temperature  ", "Dyn. Viscosity  ", "Heat Capacity  ",
                                       "Therm. Conduct.  ", "Density  "};
// Language entries for the column titles; translate pairs entry c with kTitles[c].
const LangEntry kTitleEntries[kColumns] = {LangEntry::LiquidColTemperature, LangEntry::LiquidColDynVisc,
                                           LangEntry::LiquidColHeatCap, LangEntry::LiquidColCond,
                                           LangEntry::LiquidColDensity};

// Adds one item per unit in unitList order, so a box's index is the unit's position in that list;
// the settings and the editor store and read these indices.
void fillUnits(QComboBox* box, Quantity quantity)
{
    for (const UnitDef& unit : unitList(quantity))
        box->addItem(qs(unit.name));
}

// Blocks signals so currentIndexChanged does not reach the unit handlers, which would write
// settings and rewrite columns. An index outside 0..count-1 selects the first item: a stored 7 on
// a box of 5 units gives 0, and so does -1.
void setIndexSilently(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

// Sets both WindowText and Text, so the same call colours a label's caption and the text of an
// edit field.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

// The widgets built here show no liquid until Create loads one; m_editor receives the dialog
// itself and the locale's decimal separator.
TLiquidPhysProp::TLiquidPhysProp(Settings& settings, FluidFiles& files, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_files(files), m_editor(files, *this, localeDecimalSeparator())
{
    setObjectName(QStringLiteral("TLiquidPhysProp"));
    setWindowTitle(tr("Liquid Physical Properties"));
    setModal(true);

    lblLiquidName = new QLabel(tr("Liquid Name"), this);
    lblLiquidName->setObjectName(QStringLiteral("lblLiquidName"));
    cbLiquidName = new EditorComboBox(this);
    cbLiquidName->setObjectName(QStringLiteral("cbLiquidName"));
    cbLiquidName->setMinimumWidth(280);
    cbLiquidName->setMaxVisibleItems(20);
    lblLiquidName->setBuddy(cbLiquidName);
    lblLiquidPress = new QLabel(tr("Pressure"), this);
    lblLiquidPress->setObjectName(QStringLiteral("lblLiquidPress"));
    cbLiquidPress = new EditorComboBox(this);
    cbLiquidPress->setObjectName(QStringLiteral("cbLiquidPress"));
    cbLiquidPress->setMinimumWidth(120);
    cbLiquidPress->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The dialog's eventFilter drops keys on the pressure edit that cannot be part of a number.
    cbLiquidPress->lineEdit()->installEventFilter(this);
    lblLiquidPress->setBuddy(cbLiquidPress);
    cbLiquidPressUnit = new QComboBox(this);
    cbLiquidPressUnit->setObjectName(QStringLiteral("cbLiquidPressUnit"));
    fillUnits(cbLiquidPressUnit, Quantity::Pressure);

    // The water-solution controls take part in showing and saving a stored solution but are not
    // offered to the user.
    chbWaterSolution = new QCheckBox(tr("Water Solution"), this);
    chbWaterSolution->setObjectName(QStringLiteral("chbWaterSolution"));
    chbWaterSolution->setEnabled(false);
    lblConcentration = new QLabel(tr("Concentration"), this);
    lblConcentration->setObjectName(QStringLiteral("lblConcentration"));
    edConcentration = new TExtendedSpinEdit(this);
    edConcentration->setObjectName(QStringLiteral("edConcentration"));
    edConcentration->setIncrement(1);
    edConcentration->setISOMinValue(0);
    edConcentration->setISOMaxValue(100);
    lblPercent = new QLabel(QStringLiteral("%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{chbWaterSolution, lblConcentration, edConcentration, lblPercent})
        hidden->hide();

    // The grid uses the same locale separator as the editor, so typed and pasted numbers are read
    // the same way in both.
    EmiStringGrid1 = new TEmiStringGrid(this);
    EmiStringGrid1->setDecimalSeparator(localeDecimalSeparator());
    EmiStringGrid1->setColumnCount(kColumns);
    QStringList titles;
    QList<QWidget*> unitBoxes;
    // Each column gets its title, a unit box filled for the column's quantity and kept in
    // m_columnUnits for columnUnit(), and a handler that passes the column number along with the
    // new index.
    for (int c = 0; c < kColumns; ++c) {
        titles << QLatin1String(kTitles[c]);
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(kUnitBoxNames[static_cast<std::size_t>(c)]));
        fillUnits(box, liquidColumns()[static_cast<std::size_t>(c)].quantity);
        m_columnUnits[static_cast<std::size_t>(c)] = box;
        unitBoxes << box;
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, c](int index) { columnUnitChange(c, index); });
    }
    EmiStringGrid1->setColTitles(titles);
    EmiStringGrid1->setFixedRowWidgets(unitBoxes);
    // The grid counts data rows only, so the empty table's row count minus the fixed header rows
    // gives the grid's starting size.
    EmiStringGrid1->resetRows(kEditorEmptyRows - kEditorFixedRows);
    // A paste taller than the grid appends rows instead of dropping the extra lines.
    EmiStringGrid1->setPasteAppendsRows(true);
    EmiStringGrid1->setMinimumHeight(300);

    btnNew = new QPushButton(tr("&New"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnSave = new QPushButton(tr("&Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnDelete = new QPushButton(tr("&Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnVapor = new QPushButton(tr("&Vapor"), this);
    btnVapor->setObjectName(QStringLiteral("btnVapor"));
    btnTable = new QPushButton(tr("Vie&w"), this);
    btnTable->setObjectName(QStringLiteral("btnTable"));
    // The view button stays hidden and is left out of the autoDefault loop below.
    btnTable->hide();
    // With autoDefault off, pressing Enter in a field or in the grid does not click one of these
    // buttons.
    for (QPushButton* button : {btnNew, btnSave, btnDelete, btnOK, btnVapor})
        button->setAutoDefault(false);
    cbUnitsStandard = new QComboBox(this);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    // Preset names fill the box in order; the item at kPresetOther stands for no preset, and
    // cbUnitsStandardChange ignores it.
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));

    // Layout: name and pressure on top, the grid, the commands, the preset bar at the bottom.
    auto* top = new QGridLayout;
    top->addWidget(lblLiquidName, 0, 0);
    top->addWidget(cbLiquidName, 0, 1, 1, 3);
    top->addWidget(btnNew, 0, 4);
    top->addWidget(lblLiquidPress, 1, 0);
    top->addWidget(cbLiquidPress, 1, 1);
    top->addWidget(cbLiquidPressUnit, 1, 2);
    auto* solution = new QHBoxLayout;
    solution->addWidget(chbWaterSolution);
    solution->addWidget(lblConcentration);
    solution->addWidget(edConcentration);
    solution->addWidget(lblPercent);
    top->addLayout(solution, 1, 3);
    top->setColumnStretch(3, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(btnVapor);
    commands->addWidget(btnTable);
    commands->addStretch(1);
    commands->addWidget(btnDelete);
    commands->addWidget(btnSave);
    commands->addWidget(btnOK);
    auto* bar = new QHBoxLayout;
    bar->addWidget(cbUnitsStandard);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(EmiStringGrid1, 1);
    layout->addLayout(commands);
    layout->addLayout(bar);

    // Liquid names are stored in the code page of the database this editor writes.
    guardCodePage(cbLiquidName, [this] { return m_files.codePage(); });
    // textEdited fires only for user typing, not for the text refresh writes, so refresh cannot
    // loop back here; the editor is told of the key press before it gets the new name.
    connect(cbLiquidName->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.cbLiquidNameKeyPress();
        m_editor.cbLiquidNameChange(us(text));
        refresh();
    });
    // activated fires only when the user picks an item; that item's text becomes the new name.
    connect(cbLiquidName, &QComboBox::activated, this, [this](int index) {
        m_editor.cbLiquidNameChange(us(cbLiquidName->itemText(index)));
        refresh();
    });
    // The name list is loaded from the editor only when the list drops down.
    connect(cbLiquidName, &EditorComboBox::dropDown, this, &TLiquidPhysProp::cbLiquidNameDropDown);
    // Typed pressure text goes to the editor as text, while a picked entry below goes by index.
    connect(cbLiquidPress->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.cbLiquidPressEdited(us(text));
        refresh();
    });
    connect(cbLiquidPress, &QComboBox::activated, this, [this](int index) {
        m_editor.cbLiquidPressPicked(index);
        refresh();
    });
    connect(cbLiquidPress, &EditorComboBox::dropDown, this, &TLiquidPhysProp::cbLiquidPressDropDown);
    connect(cbLiquidPressUnit, &QComboBox::currentIndexChanged, this,
            &TLiquidPhysProp::cbLiquidPressUnitChange);
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &TLiquidPhysProp::cbUnitsStandardChange);
    connect(chbWaterSolution, &QCheckBox::clicked, this, &TLiquidPhysProp::chbWaterSolutionClick);
    connect(edConcentration, &QLineEdit::textEdited, this, &TLiquidPhysProp::edConcentrationChange);
    connect(btnNew, &QPushButton::clicked, this, &TLiquidPhysProp::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &TLiquidPhysProp::btnSaveClick);
    connect(btnDelete, &QPushButton::clicked, this, &TLiquidPhysProp::btnDeleteClick);
    connect(btnOK, &QPushButton::clicked, this, &TLiquidPhysProp::btnOKClick);
    connect(btnVapor, &QPushButton::clicked, this, &TLiquidPhysProp::btnVaporClick);

    // The row values follow every row command of the grid.
    connect(EmiStringGrid1, &TEmiStringGrid::rowAppended, this, [this] { m_editor.values().appended(); });
    // Grid rows count data rows only; adding kEditorFixedRows gives the editor's row, so grid row
    // 0 is editor row kEditorFixedRows. An append carries no row number.
    connect(EmiStringGrid1, &TEmiStringGrid::rowInserted, this,
            [this](int row) { m_editor.values().inserted(row + kEditorFixedRows); });
    // The removed flag is passed on so the editor can tell a removed row from one that was only
    // emptied.
    connect(EmiStringGrid1, &TEmiStringGrid::rowDeleted, this,
            [this](int row, bool removed) { m_editor.values().deleted(row + kEditorFixedRows, removed); });
    connect(EmiStringGrid1, &TEmiStringGrid::cellTextEdited, this,
            &TLiquidPhysProp::EmiStringGrid1SetEditText);
    connect(EmiStringGrid1, &TEmiStringGrid::cellEditFinished, this,
            &TLiquidPhysProp::EmiStringGrid1EditFinished);
    // Each pasted cell arrives separately; see EmiStringGrid1Pasted.
    connect(EmiStringGrid1, &TEmiStringGrid::cellPasted, this, &TLiquidPhysProp::EmiStringGrid1Pasted);
}

// An empty list leaves every caption as built. Each caption passes its current text to the call,
// while column titles pass kTitles[c] instead of the title currently shown.
void TLiquidPhysProp::translate(const TListNames& texts)
{
    if (texts.empty())
        return;
    setWindowTitle(entryText(texts, LangEntry::LiquidCaption, windowTitle()));
    applyCaption(lblLiquidName, texts, LangEntry::LiquidLblLiquidName, lblLiquidName->text());
    applyCaption(lblLiquidPress, texts, LangEntry::LiquidLblLiquidPress, lblLiquidPress->text());
    applyCaption(chbWaterSolution, texts, LangEntry::LiquidChbWaterSolution, chbWaterSolution->text());
    applyCaption(lblConcentration, texts, LangEntry::LiquidLblConcentration, lblConcentration->text());
    applyCaption(lblPercent, texts, LangEntry::LiquidLblPercent, lblPercent->text());
    QStringList titles;
    for (int c = 0; c < kColumns; ++c)
        titles << entryText(texts, kTitleEntries[c], QLatin1String(kTitles[c]));
    EmiStringGrid1->setColTitles(titles);
    applyCaption(btnNew, texts, LangEntry::LiquidBtnNew, btnNew->text());
    applyCaption(btnSave, texts, LangEntry::LiquidBtnSave, btnSave->text());
    applyCaption(btnDelete, texts, LangEntry::LiquidBtnDelete, btnDelete->text());
    applyCaption(btnOK, texts, LangEntry::LiquidBtnOK, btnOK->text());
    applyCaption(btnVapor, texts, LangEntry::LiquidBtnVapor, btnVapor->text());
    applyCaption(btnTable, texts, LangEntry::LiquidBtnTable, btnTable->text());
    applyCaption(EmiStringGrid1->AppendRow1, texts, LangEntry::LiquidAppendRow1,
                 EmiStringGrid1->AppendRow1->text());
    applyCaption(EmiStringGrid1->InsertRow1, texts, LangEntry::LiquidInsertRow1,
                 EmiStringGrid1->InsertRow1->text());
    applyCaption(EmiStringGrid1->DeleteRow1, texts, LangEntry::LiquidDeleteRow1,
                 EmiStringGrid1->DeleteRow1->text());
    applyCaption(EmiStringGrid1->Copy1, texts, LangEntry::LiquidCopy1, EmiStringGrid1->Copy1->text());
    applyCaption(EmiStringGrid1->Paste1, texts, LangEntry::LiquidPaste1, EmiStringGrid1->Paste1->text());
    // Only the kPresetOther item of the preset box is translated; the other preset names keep
    // their text.
    cbUnitsStandard->setItemText(kPresetOther, entryText(texts, LangEntry::LiquidUnitsStandardOther,
                                                         cbUnitsStandard->itemText(kPresetOther)));
    // Hints get an empty text as the default when their entry is absent.
    applyHint(cbLiquidName, texts, LangEntry::LiquidHintLiquidName, QString());
    applyHint(cbLiquidPress, texts, LangEntry::LiquidHintLiquidPress, QString());
    applyHint(btnNew, texts, LangEntry::LiquidHintNew, QString());
    applyHint(btnSave, texts, LangEntry::LiquidHintSave, QString());
    applyHint(btnDelete, texts, LangEntry::LiquidHintDelete, QString());
    applyHint(btnVapor, texts, LangEntry::LiquidHintVapor, QString());
    applyHint(cbUnitsStandard, texts, LangEntry::LiquidHintUnitsStandard, QString());
}

// Temperature is ignored. Unit indices are read from the settings with m_updating set and signals
// blocked, so no handler writes them back. The editor receives its pressure unit and precision
// before it loads the liquid.
void TLiquidPhysProp::Create(const std::string& name, long double pressure, long double temperature)
{
    Q_UNUSED(temperature);
    const SettingsGroup& units = m_settings.group(SettingsGroupId::UnitsFluids);
    m_updating = true;
    for (int c = 0; c < kColumns; ++c)
        setIndexSilently(
            m_columnUnits[static_cast<std::size_t>(c)],
            units.ReadInteger(kDefaultsSection, liquidColumns()[static_cast<std::size_t>(c)].unitKey, 0));
    setIndexSilently(cbLiquidPressUnit, units.ReadInteger(kDefaultsSection, "LiquidPress", 0));
    setIndexSilently(cbUnitsStandard, units.ReadInteger(kDefaultsSection, "UnitsStandard", 0));
    m_updating = false;
    m_editor.setPressureUnit(cbLiquidPressUnit->currentIndex());
    m_editor.setPressureDecimals(decimals(m_settings, "PressFluids"));
    edConcentration->setPrecision(decimals(m_settings, "ConcentrFluids"));
    m_editor.Create(name, pressure);
    refresh();
}

// ---- Showing the editor's state ----

int TLiquidPhysProp::columnUnit(int column) const
{
    // The index in the column's box, which is the unit's position in unitList for the column's
    // quantity.
    return m_columnUnits[static_cast<std::size_t>(column)]->currentIndex();
}

int TLiquidPhysProp::columnDecimals(int column) const
{
    // Each column has its own precision setting, read through the column's precisionKey.
    return decimals(m_settings, liquidColumns()[static_cast<std::size_t>(column)].precisionKey);
}

// Copies the editor's state into the widgets with m_updating set. The grid is rebuilt only when
// the table generation has changed, so an edit that keeps the table leaves the user's cell text
// and red marks in place.
void TLiquidPhysProp::refresh()
{
    m_updating = true;
    cbLiquidName->setTextIfDifferent(qs(m_editor.nameText()));
    QStringList entries;
    for (const std::string& entry : m_editor.pressureEntries())
        entries << qs(entry);
    cbLiquidPress->setEntries(entries);
    // The index is set only when the editor has one (not negative) and it differs; blocking keeps
    // currentIndexChanged from firing.
    if (m_editor.pressureIndex() >= 0 && cbLiquidPress->currentIndex() != m_editor.pressureIndex()) {
        const QSignalBlocker blocker(cbLiquidPress);
        cbLiquidPress->setCurrentIndex(m_editor.pressureIndex());
    }
    // Written after the index, because setting the index of an editable combo box replaces its
    // text with the item's text.
    cbLiquidPress->setTextIfDifferent(qs(m_editor.pressureText()));
    setIndexSilently(cbLiquidPressUnit, m_editor.pressureUnit());
    {
        const QSignalBlocker blocker(chbWaterSolution);
        chbWaterSolution->setChecked(m_editor.waterSolution());
    }
    edConcentration->setISOValue(m_editor.concentration());
    edConcentration->setEnabled(m_editor.concentrationEnabled());

    const QColor colour = m_editor.interpolated() ? kBlue : QColor(Qt::black);
    setTextColour(lblLiquidPress, colour);
    setTextColour(cbLiquidPress->lineEdit(), colour);
    EmiStringGrid1->setTextColor(colour);

    if (m_shownTable != m_editor.tableGeneration()) {
        m_shownTable = m_editor.tableGeneration();
        // resetRows empties every cell, so an unfilled table shows blank rows; a table of
        // kEditorFixedRows + 10 rows gives 10 grid rows.
        EmiStringGrid1->resetRows(m_editor.tableRowCount() - kEditorFixedRows);
        if (m_editor.tableFilled())
            for (int c = 0; c < kColumns; ++c)
                rewriteColumn(c);
    }
    m_updating = false;
}

// Formats the stored values in the unit and precision selected now, without changing the values.
// The loop stops at the shorter of the text list and the grid, and each written cell loses its red
// mark.
void TLiquidPhysProp::rewriteColumn(int column)
{
    const auto texts =
        columnTexts(liquidColumns()[static_cast<std::size_t>(column)], m_editor.values().rows(),
                    columnUnit(column), columnDecimals(column), m_editor.decimalSeparator());
    for (int row = 0; row < static_cast<int>(texts.size()) && row < EmiStringGrid1->rowCount(); ++row) {
        EmiStringGrid1->setCellText(row, column, qs(texts[static_cast<std::size_t>(row)]));
        EmiStringGrid1->setCellMarked(row, column, false);
    }
}

// Replaces one cell's text with its stored value in the column's unit and precision. If the editor
// has no row at that index, the cell is left as it is.
void TLiquidPhysProp::SetTabISOPrecisionValues(int column, int row)
{
    const TLiquidRow* values = m_editor.values().find(row + kEditorFixedRows);
    if (!values)
        return;
    const auto& def = liquidColumns()[static_cast<std::size_t>(column)];
    // def.field is a pointer to a member, selecting the TLiquidRow value that belongs to this
    // column.
    EmiStringGrid1->setCellText(row, column,
                                qs(cellText(def.quantity, columnUnit(column), columnDecimals(column),
                                            (*values).*def.field, m_editor.decimalSeparator())));
    EmiStringGrid1->setCellMarked(row, column, false);
}

// Empty cells count as well formed; the first non-empty cell that does not parse ends the scan
// with false. btnSaveClick passes the result to the editor.
bool TLiquidPhysProp::cellsWellFormed() const
{
    for (int row = 0; row < EmiStringGrid1->rowCount(); ++row)
        for (int column = 0; column < kColumns; ++column) {
            const std::string text = us(EmiStringGrid1->cellText(row, column));
            if (!text.empty() && !parseNumber(text, m_editor.decimalSeparator()))
                return false;
        }
    return true;
}

// After a manual unit change the units no longer follow a preset, so the box shows Other; it is
// set silently, so cbUnitsStandardChange does not apply a preset.
void TLiquidPhysProp::setPresetOther()
{
    if (cbUnitsStandard->currentIndex() != kPresetOther)
        setIndexSilently(cbUnitsStandard, kPresetOther);
}

// ---- Handlers ----

bool TLiquidPhysProp::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the pressure edit are filtered; keys without text and Ctrl or Alt
    // combinations pass, so navigation and shortcuts still work.
    if (watched == cbLiquidPress->lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Only the first code point of the key's text is checked.
            const char32_t ch = key->text().toUcs4().value(0);
            const bool accepted = ch == 0x7F || acceptedCellKey(ch, m_editor.decimalSeparator());
            // The editor learns of every key with text, accepted or not; returning true consumes a
            // rejected key before the edit sees it.
            m_editor.cbLiquidPressKeyPress(accepted);
            if (!accepted)
                return true; // not a character of a number: dropped
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty result leaves the current list unchanged.
void TLiquidPhysProp::cbLiquidNameDropDown()
{
    QStringList names;
    for (const std::string& name : m_editor.cbLiquidNameDropDown())
        names << qs(name);
    if (!names.isEmpty())
        cbLiquidName->setEntries(names);
}

void TLiquidPhysProp::cbLiquidPressDropDown()
{
    m_editor.cbLiquidPressDropDown();
    refresh();
}

// The new index also becomes the stored default for the pressure unit, and the preset box switches
// to Other.
void TLiquidPhysProp::cbLiquidPressUnitChange(int index)
{
    if (m_updating)
        return;
    m_editor.cbLiquidPressUnitChange(index);
    m_settings.group(SettingsGroupId::UnitsFluids).WriteInteger(kDefaultsSection, "LiquidPress", index);
    setPresetOther();
    refresh();
}

// The stored values do not depend on the displayed unit, so a unit change only rewrites this
// column's text and stores the index as the column's default.
void TLiquidPhysProp::columnUnitChange(int column, int index)
{
    if (m_updating)
        return;
    rewriteColumn(column);
    m_settings.group(SettingsGroupId::UnitsFluids)
        .WriteInteger(kDefaultsSection, liquidColumns()[static_cast<std::size_t>(column)].unitKey, index);
    setPresetOther();
}

// An empty box (-1) and the Other item do nothing. A column's unit changes only when the preset
// defines a unit for its quantity. Boxes are set silently, so the columns are rewritten once at
// the end and no settings are written here.
void TLiquidPhysProp::cbUnitsStandardChange(int index)
{
    if (m_updating || index < 0 || index == kPresetOther)
        return;
    m_updating = true;
    for (int c = 0; c < kColumns; ++c)
        if (const auto unit = presetUnitIndex(PresetScreen::FluidTables,
                                              liquidColumns()[static_cast<std::size_t>(c)].quantity, index))
            setIndexSilently(m_columnUnits[static_cast<std::size_t>(c)], *unit);
    const auto pressureUnit = presetUnitIndex(PresetScreen::FluidTables, Quantity::Pressure, index);
    if (pressureUnit)
        setIndexSilently(cbLiquidPressUnit, *pressureUnit);
    m_updating = false;
    // The pressure unit box was set with its signals blocked, so the editor is told of the unit
    // directly.
    m_editor.cbLiquidPressUnitChange(cbLiquidPressUnit->currentIndex());
    for (int c = 0; c < kColumns; ++c)
        rewriteColumn(c);
    refresh();
}

void TLiquidPhysProp::chbWaterSolutionClick(bool checked)
{
    m_editor.chbWaterSolutionClick(checked);
    refresh();
}

// Skipped while refresh writes the concentration, so only user changes reach the editor.
void TLiquidPhysProp::edConcentrationChange()
{
    if (m_updating)
        return;
    m_editor.edConcentrationChange(edConcentration->ISOValue());
    refresh();
}

void TLiquidPhysProp::btnNewClick()
{
    m_editor.btnNewClick();
    refresh();
}

void TLiquidPhysProp::btnSaveClick()
{
    m_editor.btnSaveClick(cellsWellFormed());
    refresh();
}

void TLiquidPhysProp::btnDeleteClick()
{
    m_editor.btnDeleteClick();
    refresh();
}

// Writes only the unit choices and the preset as defaults before closing; the table itself is
// saved only through Save.
void TLiquidPhysProp::btnOKClick()
{
    SettingsGroup& units = m_settings.group(SettingsGroupId::UnitsFluids);
    for (int c = 0; c < kColumns; ++c)
        units.WriteInteger(kDefaultsSection, liquidColumns()[static_cast<std::size_t>(c)].unitKey,
                           columnUnit(c));
    units.WriteInteger(kDefaultsSection, "LiquidPress", cbLiquidPressUnit->currentIndex());
    units.WriteInteger(kDefaultsSection, "UnitsStandard", cbUnitsStandard->currentIndex());
    accept();
}

// Opens the vapour editor modally on the same settings and files. The liquid's key is looked up in
// kLiquidsTmp, or 0 when no name is set, and m_vaporOpened is set before the dialog runs.
void TLiquidPhysProp::btnVaporClick()
{
    TVaporPhysProp vapor(m_settings, m_files, this);
    vapor.translate(loadScreenTexts(m_settings, "Vapor.dat"));
    const std::string& name = m_editor.nameText();
    vapor.Create(name, name.empty() ? 0 : m_files.LiquidKey(name, kLiquidsTmp), true);
    m_vaporOpened = true;
    vapor.exec();
}

// Runs on every typed change; text equal to the text at the start of the edit means nothing
// changed. The value is stored in the column's unit, and the cell is marked red only when the text
// neither stores nor is an incomplete start of a number, so unfinished input is not flagged while
// typing.
void TLiquidPhysProp::EmiStringGrid1SetEditText(int row, int column, const QString& text)
{
    if (text == EmiStringGrid1->editStartText())
        return;
    const std::string typed = us(text);
    const bool stored = m_editor.SetTabISOValues(column, row + kEditorFixedRows, typed, columnUnit(column));
    EmiStringGrid1->setCellMarked(row, column,
                                  !stored && !isPartialNumber(typed, m_editor.decimalSeparator()));
}

// An emptied cell sets the value to zero. Text that does not store is marked red and kept as
// typed. The cell is reformatted to the column's precision only when Enter ended the edit or the
// text is unchanged, so leaving by another cell keeps the typed text.
void TLiquidPhysProp::EmiStringGrid1EditFinished(int row, int column, const QString& text)
{
    const std::string typed = us(text);
    if (typed.empty()) {
        // An emptied cell holds no value: the table saved is the table shown.
        m_editor.values().at(row + kEditorFixedRows).*
            liquidColumns()[static_cast<std::size_t>(column)].field = 0;
        return;
    }
    const bool stored = m_editor.SetTabISOValues(column, row + kEditorFixedRows, typed, columnUnit(column));
    if (!stored) {
        EmiStringGrid1->setCellMarked(row, column, true);
        return;
    }
    if (EmiStringGrid1->lastKeyWasEnter() || text == EmiStringGrid1->editStartText())
        SetTabISOPrecisionValues(column, row);
}

// As for a finished edit: empty text sets zero, and a stored value is rewritten at the column's
// precision.
void TLiquidPhysProp::EmiStringGrid1Pasted(int row, int column, const QString& text)
{
    if (text.isEmpty()) {
        m_editor.values().at(row + kEditorFixedRows).*
            liquidColumns()[static_cast<std::size_t>(column)].field = 0;
        return;
    }
    if (m_editor.SetTabISOValues(column, row + kEditorFixedRows, us(text), columnUnit(column)))
        SetTabISOPrecisionValues(column, row);
}

// Returns the chosen button from askMessage, or -1 when the message file is empty. The title entry
// depends on def.warning, and the detail, when given, is added as a second text.
int TLiquidPhysProp::ask(LiquidDialog dialog, std::string_view detail)
{
    const TListNames messages = LoadLanguageFile(m_settings, "MsgLiquid.dat");
    if (messages.empty())
        return -1; // without the message file no question is asked and nothing is done
    const EditorDialogDef& def = liquidDialogDef(dialog);
    MessageSpec spec;
    spec.title = entryText(messages, def.warning ? 3 : 2, QString());
    spec.kind = def.warning ? MessageKind::Warning : MessageKind::Question;
    spec.texts << entryText(messages, def.messageEntry, QString());
    if (!detail.empty())
        spec.texts << qs(detail);
    for (std::size_t entry : def.buttonEntries)
        spec.buttons << entryText(messages, entry, QString());
    spec.defaultButton = def.defaultButton;
    return ModalAnswers::askMessage(spec, this);
}

} // namespace velor
