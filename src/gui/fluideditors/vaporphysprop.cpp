// The vapor editor dialog.
#include "gui/fluideditors/vaporphysprop.h"

#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "gui/fluideditors/editorcombo.h"
#include "gui/fluideditors/emistringgrid.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/codepageguard.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/messagedialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velor {

namespace {

// Six table columns. The order here must match vaporColumns(), the six-element m_columnUnits array
// and the two tables below, because every loop uses one column index c for all of them.
constexpr int kColumns = 6;
// Object names for the per-column unit boxes, in column order: index 0 is the temperature column's
// box and index 5 the thermal conductivity's.
constexpr std::array<const char*, kColumns> kUnitBoxNames{"cbVaporTempUnit",    "cbVaporPressUnit",
                                                          "cbVaporLatHeatUnit", "cbVaporDynViscUnit",
                                                          "cbVaporHeatCapUnit", "cbVaporCondUnit"};
// Built-in English column titles, trailing spaces included. They are used at construction and are
// the fallback in translate() when the language file lacks an entry.
const char* const kTitles[kColumns] = {"Temperature  ",    "Pressure  ",      "Latent Heat  ",
                                       "Dyn. Viscosity  ", "Heat Capacity  ", "Therm. Conduct.  "};
// Language entries for the column titles, parallel to kTitles, so translate() can look up column
// c's title by the same index.
const LangEntry kTitleEntries[kColumns] = {LangEntry::VaporColTemperature, LangEntry::VaporColPressure,
                                           LangEntry::VaporColLatHeat,     LangEntry::VaporColDynVisc,
                                           LangEntry::VaporColHeatCap,     LangEntry::VaporColCond};

// Adds one item per unit in unitList order. A box's current index is therefore the unit index that
// unitTriple, columnTexts, cellText and the settings all work with.
void fillUnits(QComboBox* box, Quantity quantity)
{
    for (const UnitDef& unit : unitList(quantity))
        box->addItem(qs(unit.name));
}

// Blocks the box's signals while the index is set, so no change handler runs: it would otherwise
// write the setting back and switch the preset to "other". An index outside the box's items falls
// back to 0; for example, a stored 7 in a four-item box shows item 0.
void setIndexSilently(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

// Builds the controls, lays them out and wires their signals to the editor. The editor receives
// the locale's decimal separator, the same one the grid and the cell formatting use.
TVaporPhysProp::TVaporPhysProp(Settings& settings, FluidFiles& files, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_editor(files, localeDecimalSeparator())
{
    setObjectName(QStringLiteral("TVaporPhysProp"));
    setWindowTitle(tr("Vapor Physical Properties"));
    setModal(true);

    // Every numeric field accepts only ISO values from 0 up to the given maximum and steps by 5.
    auto makeField = [this](const char* name, long double maxValue) {
        auto* field = new TExtendedSpinEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setISOMinValue(0);
        field->setISOMaxValue(maxValue);
        field->setIncrement(5);
        field->setMinimumWidth(110);
        return field;
    };
    lblVaporName = new QLabel(tr("Vapor Name"), this);
    lblVaporName->setObjectName(QStringLiteral("lblVaporName"));
    cbVaporName = new EditorComboBox(this);
    cbVaporName->setObjectName(QStringLiteral("cbVaporName"));
    cbVaporName->setMinimumWidth(280);
    lblMolWeight = new QLabel(tr("Molecular Weight"), this);
    lblMolWeight->setObjectName(QStringLiteral("lblMolWeight"));
    edVaporMolWeight = makeField("edVaporMolWeight", 10000);
    lblCrPress = new QLabel(tr("Critical Pressure"), this);
    lblCrPress->setObjectName(QStringLiteral("lblCrPress"));
    edVaporCrPress = makeField("edVaporCrPress", 10000000);
    cbVaporCrPressUnit = new QComboBox(this);
    cbVaporCrPressUnit->setObjectName(QStringLiteral("cbVaporCrPressUnit"));
    fillUnits(cbVaporCrPressUnit, Quantity::Pressure);
    lblCrTemp = new QLabel(tr("Critical Temperature"), this);
    lblCrTemp->setObjectName(QStringLiteral("lblCrTemp"));
    edVaporCrTemp = makeField("edVaporCrTemp", 10000);
    cbVaporCrTempUnit = new QComboBox(this);
    cbVaporCrTempUnit->setObjectName(QStringLiteral("cbVaporCrTempUnit"));
    fillUnits(cbVaporCrTempUnit, Quantity::Temperature);

    // The grid has no automatic row growth on paste, so a paste writes only into rows that already
    // exist, and the editor's rows stay in step with the grid's.
    EmiStringGrid1 = new TEmiStringGrid(this);
    EmiStringGrid1->setDecimalSeparator(localeDecimalSeparator());
    EmiStringGrid1->setColumnCount(kColumns);
    EmiStringGrid1->setPasteAppendsRows(false);
    QStringList titles;
    QList<QWidget*> unitBoxes;
    // Each column gets its own unit box. The lambda captures c, so columnUnitChange knows which
    // column's unit changed.
    for (int c = 0; c < kColumns; ++c) {
        titles << QLatin1String(kTitles[c]);
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(kUnitBoxNames[static_cast<std::size_t>(c)]));
        fillUnits(box, vaporColumns()[static_cast<std::size_t>(c)].quantity);
        m_columnUnits[static_cast<std::size_t>(c)] = box;
        unitBoxes << box;
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, c](int index) { columnUnitChange(c, index); });
    }
    EmiStringGrid1->setColTitles(titles);
    // The unit boxes sit in the grid's fixed rows. Grid row numbers passed to the handlers count
    // only the data rows, which is why kEditorFixedRows is added before any call into the editor's
    // values.
    EmiStringGrid1->setFixedRowWidgets(unitBoxes);
    // Starts with the editor's empty-table row count, less the fixed rows that the grid already
    // holds.
    EmiStringGrid1->resetRows(kEditorEmptyRows - kEditorFixedRows);
    EmiStringGrid1->setMinimumHeight(300);

    btnSave = new QPushButton(tr("&Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnDelete = new QPushButton(tr("&Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    // The vapor editor shows vapors only: nothing in the program enables these two.
    btnSave->setEnabled(false);
    btnDelete->setEnabled(false);
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnTable = new QPushButton(tr("Vie&w"), this);
    btnTable->setObjectName(QStringLiteral("btnTable"));
    // The view button is hidden and has no click handler in this dialog.
    btnTable->hide();
    cbUnitsStandard = new QComboBox(this);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    // The preset names fill the box in their list order, so an index here is the preset index that
    // presetUnitIndex expects, and kPresetOther is one of these positions.
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));

    auto* top = new QGridLayout;
    top->addWidget(lblVaporName, 0, 0);
    top->addWidget(cbVaporName, 0, 1, 1, 2);
    top->addWidget(lblMolWeight, 1, 0);
    top->addWidget(edVaporMolWeight, 1, 1);
    top->addWidget(lblCrPress, 2, 0);
    top->addWidget(edVaporCrPress, 2, 1);
    top->addWidget(cbVaporCrPressUnit, 2, 2);
    top->addWidget(lblCrTemp, 3, 0);
    top->addWidget(edVaporCrTemp, 3, 1);
    top->addWidget(cbVaporCrTempUnit, 3, 2);
    top->setColumnStretch(3, 1);
    auto* commands = new QHBoxLayout;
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

    // Vapor names are stored in the code page of the database this editor writes.
    guardCodePage(cbVaporName, [&files] { return files.codePage(); });
    // textEdited fires only on the user's typing, not when refresh() sets the text, so the name
    // change cannot loop. refresh() runs before any error is shown, so the dialog already reflects
    // the editor's state even when the copy failed.
    connect(cbVaporName->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        const Status copied = m_editor.cbVaporNameChange(us(text));
        refresh();
        if (!copied)
            showDataFileError(m_settings, copied.error().message, this);
    });
    // Same path as typing, for a name the user picks from the list.
    connect(cbVaporName, &QComboBox::activated, this, [this](int index) {
        const Status copied = m_editor.cbVaporNameChange(us(cbVaporName->itemText(index)));
        refresh();
        if (!copied)
            showDataFileError(m_settings, copied.error().message, this);
    });
    // The list of names is rebuilt each time it drops down, so it reflects the editor's current
    // names.
    connect(cbVaporName, &EditorComboBox::dropDown, this, &TVaporPhysProp::cbVaporNameDropDown);
    connect(cbVaporCrPressUnit, &QComboBox::currentIndexChanged, this,
            &TVaporPhysProp::cbVaporCrPressUnitChange);
    connect(cbVaporCrTempUnit, &QComboBox::currentIndexChanged, this,
            &TVaporPhysProp::cbVaporCrTempUnitChange);
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &TVaporPhysProp::cbUnitsStandardChange);
    connect(btnOK, &QPushButton::clicked, this, &TVaporPhysProp::btnOKClick);

    // Grid row insertions and deletions are mirrored into the editor's rows. The grid's data-row
    // index is shifted by kEditorFixedRows so both sides address the same row.
    connect(EmiStringGrid1, &TEmiStringGrid::rowAppended, this, [this] { m_editor.values().appended(); });
    connect(EmiStringGrid1, &TEmiStringGrid::rowInserted, this,
            [this](int row) { m_editor.values().inserted(row + kEditorFixedRows); });
    connect(EmiStringGrid1, &TEmiStringGrid::rowDeleted, this,
            [this](int row, bool removed) { m_editor.values().deleted(row + kEditorFixedRows, removed); });
    connect(EmiStringGrid1, &TEmiStringGrid::cellTextEdited, this,
            &TVaporPhysProp::EmiStringGrid1SetEditText);
    connect(EmiStringGrid1, &TEmiStringGrid::cellEditFinished, this,
            &TVaporPhysProp::EmiStringGrid1EditFinished);
    connect(EmiStringGrid1, &TEmiStringGrid::cellPasted, this, &TVaporPhysProp::EmiStringGrid1Pasted);
}

// An empty text list leaves everything in English. Otherwise each caption falls back to the
// control's current text when its entry is missing.
void TVaporPhysProp::translate(const TListNames& texts)
{
    if (texts.empty())
        return;
    setWindowTitle(entryText(texts, LangEntry::VaporCaption, windowTitle()));
    applyCaption(lblVaporName, texts, LangEntry::VaporLblVaporName, lblVaporName->text());
    applyCaption(lblMolWeight, texts, LangEntry::VaporLblMolWeight, lblMolWeight->text());
    applyCaption(lblCrPress, texts, LangEntry::VaporLblCrPress, lblCrPress->text());
    applyCaption(lblCrTemp, texts, LangEntry::VaporLblCrTemp, lblCrTemp->text());
    QStringList titles;
    for (int c = 0; c < kColumns; ++c)
        titles << entryText(texts, kTitleEntries[c], QLatin1String(kTitles[c]));
    EmiStringGrid1->setColTitles(titles);
    applyCaption(btnSave, texts, LangEntry::VaporBtnSave, btnSave->text());
    applyCaption(btnDelete, texts, LangEntry::VaporBtnDelete, btnDelete->text());
    applyCaption(btnOK, texts, LangEntry::VaporBtnOK, btnOK->text());
    applyCaption(btnTable, texts, LangEntry::VaporBtnTable, btnTable->text());
    applyCaption(EmiStringGrid1->AppendRow1, texts, LangEntry::VaporAppendRow1,
                 EmiStringGrid1->AppendRow1->text());
    applyCaption(EmiStringGrid1->InsertRow1, texts, LangEntry::VaporInsertRow1,
                 EmiStringGrid1->InsertRow1->text());
    applyCaption(EmiStringGrid1->DeleteRow1, texts, LangEntry::VaporDeleteRow1,
                 EmiStringGrid1->DeleteRow1->text());
    applyCaption(EmiStringGrid1->Copy1, texts, LangEntry::VaporCopy1, EmiStringGrid1->Copy1->text());
    applyCaption(EmiStringGrid1->Paste1, texts, LangEntry::VaporPaste1, EmiStringGrid1->Paste1->text());
    // Only the "other" preset's name is translatable; the other preset names keep their built-in
    // text.
    cbUnitsStandard->setItemText(kPresetOther, entryText(texts, LangEntry::VaporUnitsStandardOther,
                                                         cbUnitsStandard->itemText(kPresetOther)));
    applyHint(cbVaporName, texts, LangEntry::VaporHintVaporName, QString());
    applyHint(cbUnitsStandard, texts, LangEntry::VaporHintUnitsStandard, QString());
}

// Restores the stored unit choices first, then precisions and field units, and only then loads the
// vapor. Both the signal blocking and m_updating keep these restores from writing the settings
// back or forcing the preset to "other".
void TVaporPhysProp::Create(const std::string& name, std::int32_t liquidKey, bool forCondensate)
{
    const SettingsGroup& units = m_settings.group(SettingsGroupId::UnitsFluids);
    m_updating = true;
    for (int c = 0; c < kColumns; ++c)
        setIndexSilently(
            m_columnUnits[static_cast<std::size_t>(c)],
            units.ReadInteger(kDefaultsSection, vaporColumns()[static_cast<std::size_t>(c)].unitKey, 0));
    setIndexSilently(cbVaporCrPressUnit, units.ReadInteger(kDefaultsSection, "VaporCrPress", 0));
    setIndexSilently(cbVaporCrTempUnit, units.ReadInteger(kDefaultsSection, "VaporCrTemp", 0));
    setIndexSilently(cbUnitsStandard, units.ReadInteger(kDefaultsSection, "UnitsStandard", 0));
    m_updating = false;
    edVaporMolWeight->setPrecision(decimals(m_settings, "MolWeightFluids"));
    edVaporCrPress->setPrecision(decimals(m_settings, "PressFluids"));
    edVaporCrTemp->setPrecision(decimals(m_settings, "TempFluids"));
    // Runs before refresh(), so the critical-data fields already carry the chosen units when
    // refresh() writes their ISO values.
    applyFieldUnits();
    const Status copied = m_editor.Create(name, liquidKey, forCondensate);
    refresh();
    if (!copied)
        showDataFileError(m_settings, copied.error().message, this);
}

// unitTriple yields nothing for an index it does not know; the field then keeps its previous unit.
void TVaporPhysProp::applyFieldUnits()
{
    if (const auto triple = unitTriple(Quantity::Pressure, cbVaporCrPressUnit->currentIndex()))
        edVaporCrPress->applyTriple(*triple);
    if (const auto triple = unitTriple(Quantity::Temperature, cbVaporCrTempUnit->currentIndex()))
        edVaporCrTemp->applyTriple(*triple);
}

// The box index is the unit index, because fillUnits adds units in list order.
int TVaporPhysProp::columnUnit(int column) const
{
    return m_columnUnits[static_cast<std::size_t>(column)]->currentIndex();
}

int TVaporPhysProp::columnDecimals(int column) const
{
    return decimals(m_settings, vaporColumns()[static_cast<std::size_t>(column)].precisionKey);
}

// The generation counters let refresh() reload the fields and the table only when the editor
// reports a change. A name keystroke that changes neither therefore leaves the user's typed cells
// and fields untouched. m_updating suppresses the handlers that setting these values would
// trigger.
void TVaporPhysProp::refresh()
{
    m_updating = true;
    cbVaporName->setTextIfDifferent(qs(m_editor.nameText()));
    if (m_shownFields != m_editor.fieldsGeneration()) {
        m_shownFields = m_editor.fieldsGeneration();
        edVaporMolWeight->setISOValue(m_editor.molecularWeight());
        edVaporCrPress->setISOValue(m_editor.criticalPressure());
        edVaporCrTemp->setISOValue(m_editor.criticalTemperature());
    }
    if (m_shownTable != m_editor.tableGeneration()) {
        m_shownTable = m_editor.tableGeneration();
        // The grid is resized to the editor's row count minus the fixed rows. Cells are written
        // only for a filled table, so an unfilled one shows empty rows.
        EmiStringGrid1->resetRows(m_editor.tableRowCount() - kEditorFixedRows);
        if (m_editor.tableFilled())
            for (int c = 0; c < kColumns; ++c)
                rewriteColumn(c);
    }
    m_updating = false;
}

// Formats every stored row of one column in that column's current unit and decimals. It writes
// only as many rows as both the texts and the grid have, and clears any error marks on those
// cells.
void TVaporPhysProp::rewriteColumn(int column)
{
    const auto texts = columnTexts(vaporColumns()[static_cast<std::size_t>(column)], m_editor.values().rows(),
                                   columnUnit(column), columnDecimals(column), localeDecimalSeparator());
    for (int row = 0; row < static_cast<int>(texts.size()) && row < EmiStringGrid1->rowCount(); ++row) {
        EmiStringGrid1->setCellText(row, column, qs(texts[static_cast<std::size_t>(row)]));
        EmiStringGrid1->setCellMarked(row, column, false);
    }
}

// Does nothing when the editor has no row at this position. Otherwise it rewrites the cell from
// the stored ISO value, which replaces whatever the user typed with the canonical formatting.
void TVaporPhysProp::SetTabISOPrecisionValues(int column, int row)
{
    const TVaporRow* values = m_editor.values().find(row + kEditorFixedRows);
    if (!values)
        return;
    const auto& def = vaporColumns()[static_cast<std::size_t>(column)];
    EmiStringGrid1->setCellText(row, column,
                                qs(cellText(def.quantity, columnUnit(column), columnDecimals(column),
                                            (*values).*def.field, localeDecimalSeparator())));
    EmiStringGrid1->setCellMarked(row, column, false);
}

// Any manual unit change means the units no longer match a preset. The box is switched silently so
// cbUnitsStandardChange does not reapply a preset.
void TVaporPhysProp::setPresetOther()
{
    if (cbUnitsStandard->currentIndex() != kPresetOther)
        setIndexSilently(cbUnitsStandard, kPresetOther);
}

// An empty name list leaves the current entries in the drop-down as they are.
void TVaporPhysProp::cbVaporNameDropDown()
{
    QStringList names;
    for (const std::string& name : m_editor.cbVaporNameDropDown())
        names << qs(name);
    if (!names.isEmpty())
        cbVaporName->setEntries(names);
}

// Ignored while refresh(), Create() or a preset change sets units. A user change reformats the
// column, stores the new unit as the default, and marks the preset as "other".
void TVaporPhysProp::columnUnitChange(int column, int index)
{
    if (m_updating)
        return;
    rewriteColumn(column);
    m_settings.group(SettingsGroupId::UnitsFluids)
        .WriteInteger(kDefaultsSection, vaporColumns()[static_cast<std::size_t>(column)].unitKey, index);
    setPresetOther();
}

void TVaporPhysProp::cbVaporCrPressUnitChange(int index)
{
    if (m_updating)
        return;
    applyFieldUnits();
    m_settings.group(SettingsGroupId::UnitsFluids).WriteInteger(kDefaultsSection, "VaporCrPress", index);
    setPresetOther();
}

void TVaporPhysProp::cbVaporCrTempUnitChange(int index)
{
    if (m_updating)
        return;
    applyFieldUnits();
    m_settings.group(SettingsGroupId::UnitsFluids).WriteInteger(kDefaultsSection, "VaporCrTemp", index);
    setPresetOther();
}

// Selecting "other" or having no selection changes nothing. For a real preset, each quantity the
// preset maps gets its unit, and unmapped quantities keep theirs. The columns are rewritten once
// at the end rather than per box, and the preset itself is stored only by OK.
void TVaporPhysProp::cbUnitsStandardChange(int index)
{
    if (m_updating || index < 0 || index == kPresetOther)
        return;
    m_updating = true;
    for (int c = 0; c < kColumns; ++c)
        if (const auto unit = presetUnitIndex(PresetScreen::VaporEditor,
                                              vaporColumns()[static_cast<std::size_t>(c)].quantity, index))
            setIndexSilently(m_columnUnits[static_cast<std::size_t>(c)], *unit);
    if (const auto unit = presetUnitIndex(PresetScreen::VaporEditor, Quantity::Pressure, index))
        setIndexSilently(cbVaporCrPressUnit, *unit);
    if (const auto unit = presetUnitIndex(PresetScreen::VaporEditor, Quantity::Temperature, index))
        setIndexSilently(cbVaporCrTempUnit, *unit);
    m_updating = false;
    applyFieldUnits();
    for (int c = 0; c < kColumns; ++c)
        rewriteColumn(c);
}

// Writes every unit choice and the preset to the settings before closing, including the preset
// index that no other handler stores.
void TVaporPhysProp::btnOKClick()
{
    SettingsGroup& units = m_settings.group(SettingsGroupId::UnitsFluids);
    for (int c = 0; c < kColumns; ++c)
        units.WriteInteger(kDefaultsSection, vaporColumns()[static_cast<std::size_t>(c)].unitKey,
                           columnUnit(c));
    units.WriteInteger(kDefaultsSection, "VaporCrPress", cbVaporCrPressUnit->currentIndex());
    units.WriteInteger(kDefaultsSection, "VaporCrTemp", cbVaporCrTempUnit->currentIndex());
    units.WriteInteger(kDefaultsSection, "UnitsStandard", cbUnitsStandard->currentIndex());
    accept();
}

// Runs on each keystroke. A text equal to the cell's starting text is skipped. A text that is not
// stored but that isPartialNumber accepts stays unmarked, so only text that neither parses nor
// could still become a number is flagged.
void TVaporPhysProp::EmiStringGrid1SetEditText(int row, int column, const QString& text)
{
    if (text == EmiStringGrid1->editStartText())
        return;
    const std::string typed = us(text);
    const bool stored = m_editor.SetTabISOValues(column, row + kEditorFixedRows, typed, columnUnit(column));
    EmiStringGrid1->setCellMarked(row, column, !stored && !isPartialNumber(typed, localeDecimalSeparator()));
}

// Clearing a cell stores 0 directly in the row without formatting it. A value that fails to store
// stays marked. A stored value is reformatted only after Enter or when the text was not changed;
// otherwise the typed text stays as entered.
void TVaporPhysProp::EmiStringGrid1EditFinished(int row, int column, const QString& text)
{
    const std::string typed = us(text);
    if (typed.empty()) {
        m_editor.values().at(row + kEditorFixedRows).*vaporColumns()[static_cast<std::size_t>(column)].field =
            0;
        return;
    }
    if (!m_editor.SetTabISOValues(column, row + kEditorFixedRows, typed, columnUnit(column))) {
        EmiStringGrid1->setCellMarked(row, column, true);
        return;
    }
    if (EmiStringGrid1->lastKeyWasEnter() || text == EmiStringGrid1->editStartText())
        SetTabISOPrecisionValues(column, row);
}

// A pasted empty cell stores 0, and a stored value is reformatted at once. A value that fails to
// store is left as pasted without a mark.
void TVaporPhysProp::EmiStringGrid1Pasted(int row, int column, const QString& text)
{
    if (text.isEmpty()) {
        m_editor.values().at(row + kEditorFixedRows).*vaporColumns()[static_cast<std::size_t>(column)].field =
            0;
        return;
    }
    if (m_editor.SetTabISOValues(column, row + kEditorFixedRows, us(text), columnUnit(column)))
        SetTabISOPrecisionValues(column, row);
}

} // namespace velor
