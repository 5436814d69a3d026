// The "Fluid Reference" dialog.
#include "gui/calculations/fluidreference.h"

#include "core/base/numtext.h"
#include "core/fluids/properties.h"
#include "core/reports/calcsheet.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"
#include "gui/units/extendededit.h"
#include "gui/widgets/guitext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velor {

namespace {

// One property row of the dialog: the caption, the stem of its widgets' object names, the quantity
// that picks its unit list, the decimals key and the settings key for its chosen unit.
struct RowDef
{
    const char* caption;
    const char* stem; // control stem: "Press" gives edPressHSideF / cbPressHSideF
    Quantity quantity;
    const char* precisionKey;
    const char* storeKey; // stored under this key + "HS" / "CS"
};
// The entries must follow the order of the Row enum, because every loop indexes kRows with a Row
// value up to kUnitRows. The Prandtl number has no entry because it has no unit box.
constexpr RowDef kRows[] = {
    {"Pressure", "Press", Quantity::Pressure, "PressFluids", "FluidPress"},
    {"Ref. Temperature", "RefTemp", Quantity::Temperature, "TempFluids", "FluidRefTemp"},
    {"Density", "Den", Quantity::Density, "DensityFluids", "FluidDensity"},
    {"Heat Capacity", "HeatCap", Quantity::HeatCapacity, "HeatCapFluids", "FluidHeatCap"},
    {"Therm. Conductivity", "Cond", Quantity::Conductivity, "ConductFluids", "FluidCond"},
    {"Dynamic Viscosity", "DynVisc", Quantity::Viscosity, "DynViscFluids", "FluidDynVisc"},
};

// The key a box is loaded from. Pressure and temperature open in the units of the Calculations
// page's inlet pressure and temperature of the side; the other boxes in their own stored unit.
std::string loadKey(int row, bool hot)
{
    // Rows 0 (Pressure) and 1 (RefTemp) read the Calculations page's inlet keys. Every other row
    // reads its own stored key.
    if (row == 0)
        return hot ? "CalcInletPress_HotSide" : "CalcInletPress_ColdSide";
    if (row == 1)
        return hot ? "CalcInletTemp_HotSide" : "CalcInletTemp_ColdSide";
    // For example, row 2 on the cold side gives "FluidDensityCS".
    return std::string(kRows[row].storeKey) + (hot ? "HS" : "CS");
}

// Every row writes under its own key, including pressure and temperature. For example, row 0 on
// the hot side writes "FluidPressHS".
std::string storeKey(int row, bool hot)
{
    return std::string(kRows[row].storeKey) + (hot ? "HS" : "CS");
}

} // namespace

// Builds the hot group left of the cold group, then the OK row, then the units preset bar. No
// values are shown until ShowFluids is called.
TInfoFluidsCalc::TInfoFluidsCalc(Settings& settings, FluidFiles files, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_files(std::move(files))
{
    setObjectName(QStringLiteral("TInfoFluidsCalc"));
    setWindowTitle(tr("Fluid Reference"));
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    sides->addWidget(buildSide(true));
    sides->addWidget(buildSide(false));
    layout->addLayout(sides);
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setFocus();
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(btnOK);
    okRow->addStretch(1);
    layout->addLayout(okRow);
    auto* bar = new QHBoxLayout;
    cbUnitsStandard = new QComboBox(this);
    cbUnitsStandard->setObjectName(QStringLiteral("cbUnitsStandard"));
    // The preset combo lists kUnitPresetNames in order. Index kPresetOther is the "Other" entry
    // that the rest of the class tests for.
    for (std::string_view name : kUnitPresetNames)
        cbUnitsStandard->addItem(qs(name));
    lblUnitsStandard = new QLabel(tr("Units"), this);
    lblUnitsStandard->setObjectName(QStringLiteral("lblUnitsStandard"));
    bar->addWidget(lblUnitsStandard);
    bar->addWidget(cbUnitsStandard);
    bar->addStretch(1);
    layout->addLayout(bar);
    // The combo is connected only after it is filled. Otherwise adding the first item would report
    // an index change and apply a preset before any box is loaded.
    connect(cbUnitsStandard, &QComboBox::currentIndexChanged, this, &TInfoFluidsCalc::cbUnitsStandardChange);
    connect(btnOK, &QPushButton::clicked, this, &TInfoFluidsCalc::btnOKClick);
}

QGroupBox* TInfoFluidsCalc::buildSide(bool hot)
{
    // The widgets are kept in m_hot or m_cold, so that ShowFluids, applyUnits and translate can
    // reach them by row.
    Side& s = hot ? m_hot : m_cold;
    // The suffix of every object name on this side. For example, stem "Den" gives edDenHSideF and
    // cbDenHSideF.
    const QString side = hot ? QStringLiteral("HSideF") : QStringLiteral("CSideF");
    s.group = new QGroupBox(hot ? tr("Hot Side") : tr("Cold Side"), this);
    s.group->setObjectName(hot ? QStringLiteral("gbHotSide") : QStringLiteral("gbColdSide"));
    auto* grid = new QGridLayout(s.group);
    auto* nameLabel = new QLabel(tr("Fluid Name"), s.group);
    nameLabel->setObjectName(QStringLiteral("lblLiquid") + side);
    s.name = new QLineEdit(s.group);
    s.name->setObjectName(QStringLiteral("edLiquid") + side);
    s.name->setReadOnly(true);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(s.name, 0, 1, 1, 2);
    // Grid row 0 holds the fluid name, so property row r sits on grid row r + 1.
    for (int row = 0; row < kUnitRows; ++row) {
        const RowDef& def = kRows[row];
        auto* label = new QLabel(tr(def.caption), s.group);
        auto* field = new TExtendedEdit(s.group);
        field->setObjectName(QStringLiteral("ed") + QLatin1String(def.stem) + side);
        field->setReadOnly(true);
        field->setMinimumWidth(100);
        auto* box = new QComboBox(s.group);
        box->setObjectName(QStringLiteral("cb") + QLatin1String(def.stem) + side);
        // The box index is the unit index that unitTriple, convertFromBase and unitName take, and
        // the value written to the settings.
        for (const UnitDef& unit : unitList(def.quantity))
            box->addItem(qs(unit.name));
        // One lambda per box captures its side and row. It is connected after the items are added,
        // so building does not call unitBoxChange.
        connect(box, &QComboBox::currentIndexChanged, this, [this, hot, row] { unitBoxChange(hot, row); });
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(field, row + 1, 1);
        grid->addWidget(box, row + 1, 2);
        // labels has one slot more than the unit rows. The last slot is filled with the Prandtl
        // label below, which translate relies on.
        s.labels[static_cast<std::size_t>(row)] = label;
        s.fields[static_cast<std::size_t>(row)] = field;
        s.boxes[static_cast<std::size_t>(row)] = box;
    }
    auto* prLabel = new QLabel(tr("Prandtl No."), s.group);
    prLabel->setObjectName(hot ? QStringLiteral("lblPrandNoHS") : QStringLiteral("lblPrandNoCS"));
    s.prandtl = new TExtendedEdit(s.group);
    s.prandtl->setObjectName(hot ? QStringLiteral("edPrandNoHS") : QStringLiteral("edPrandNoCS"));
    s.prandtl->setReadOnly(true);
    // The Prandtl row follows the unit rows on grid row kUnitRows + 1.
    grid->addWidget(prLabel, kUnitRows + 1, 0);
    grid->addWidget(s.prandtl, kUnitRows + 1, 1);
    // The Prandtl number is dimensionless, so it gets a fixed "[ - ]" label instead of a unit box.
    grid->addWidget(new QLabel(QStringLiteral("[ - ]"), s.group), kUnitRows + 1, 2);
    s.labels[kUnitRows] = prLabel;
    // Stays hidden until showSide reports that no property row was found for this side.
    s.noData = new QLabel(tr("No property data: the fluid is not\nin the current fluid list."), s.group);
    s.noData->setObjectName(hot ? QStringLiteral("lblNoDataHS") : QStringLiteral("lblNoDataCS"));
    s.noData->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    s.noData->hide();
    grid->addWidget(s.noData, kUnitRows + 2, 0, 1, 3);
    // Stays hidden until showTableLimits has at least one line to show.
    s.tableLimits = new QLabel(s.group);
    s.tableLimits->setObjectName(hot ? QStringLiteral("lblTableLimitsHS")
                                     : QStringLiteral("lblTableLimitsCS"));
    s.tableLimits->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    s.tableLimits->setWordWrap(true);
    s.tableLimits->hide();
    grid->addWidget(s.tableLimits, kUnitRows + 3, 0, 1, 3);
    return s.group;
}

// Runs in a fixed order. It loads the unit boxes and the preset, looks up the properties, sets
// precisions and base values, converts them to the boxes' units, and finally blanks any side that
// has no data.
void TInfoFluidsCalc::ShowFluids(const std::string& hotName, const std::string& coldName,
                                 const std::string& hotKind, long double pHotIn, long double pColdIn,
                                 long double tHotIn, long double tHotOut, long double tColdIn,
                                 long double tColdOut, long double prandtlHS, long double prandtlCS)
{
    // The units and the preset come from the settings.
    const SettingsGroup& group = m_settings.group(SettingsGroupId::UnitsOutput);
    // While m_loading is set, unitBoxChange returns at once. The loaded indices therefore neither
    // write back to the settings nor switch the preset to "Other".
    m_loading = true;
    for (bool hot : {true, false}) {
        Side& s = hot ? m_hot : m_cold;
        for (int row = 0; row < kUnitRows; ++row) {
            QComboBox* box = s.boxes[static_cast<std::size_t>(row)];
            // A stored index outside the box's items falls back to the first unit. For example, a
            // stored 9 in a box of 5 units shows unit 0.
            const int index = group.ReadInteger(kDefaultsSection, loadKey(row, hot), 0);
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
        }
    }
    // Any preset outside 0..kPresetOther opens as preset 0.
    int preset = group.ReadInteger(kDefaultsSection, "UnitsStandardFC", 0);
    if (preset < 0 || preset > kPresetOther)
        preset = 0;
    // This emits currentIndexChanged, but cbUnitsStandardChange returns early because m_loading is
    // still set. That is why the preset is applied explicitly below.
    cbUnitsStandard->setCurrentIndex(preset);
    m_loading = false;
    // A real preset overrides the boxes just loaded and stores them. "Other" keeps each box as
    // stored.
    if (preset != kPresetOther)
        cbUnitsStandardChange(preset);

    // Hot side: a liquid at its mean temperature, a vapor at its inlet temperature.
    std::optional<TLiquidRow> hotRow;
    // The hot reference temperature. For a liquid with 80 in and 60 out, tH = 70; for a vapor it
    // is the inlet temperature.
    long double tH = 0;
    long double hotDensity = 0;
    if (hotKind == "Liquid") {
        tH = (tHotIn + tHotOut) / 2;
        // A key of 0 or less means the fluid is not in the list, so hotRow stays empty and the
        // side shows "no data".
        const std::int32_t key = m_files.LiquidKey(hotName, kLiquidsTmp);
        if (key > 0) {
            // Asks for a table from tH to tH at the inlet pressure and uses only its first row.
            const TTableAllPropL rows = LiquidTable(m_files, key, kPropLiquidsTmp, tH, tH, 1, pHotIn);
            if (!rows.empty())
                hotRow = rows.front();
        }
        if (hotRow)
            hotDensity = hotRow->density;
    } else {
        tH = tHotIn;
        const std::int32_t key = m_files.VaporKey(hotName, kVaporsTmp);
        if (key > 0) {
            // For a vapor, the row is built from the vapor properties at tH. Density comes from
            // VaporDensity at the inlet pressure, or 0 if that gives none.
            if (const auto v = VaporRow(m_files, key, kPropVaporsTmp, tH)) {
                hotRow = TLiquidRow{tH, 0, v->heatCapacity, v->conductivity, v->viscosity};
                hotDensity = VaporDensity(m_files, key, kVaporsTmp, tH, pHotIn).value_or(0);
            }
        }
    }
    // Cold side: always a liquid at its mean temperature.
    const long double tC = (tColdIn + tColdOut) / 2;
    std::optional<TLiquidRow> coldRow;
    // The cold side is looked up the same way as a liquid hot side, at tC and the cold inlet
    // pressure.
    if (const std::int32_t key = m_files.LiquidKey(coldName, kLiquidsTmp); key > 0) {
        const TTableAllPropL rows = LiquidTable(m_files, key, kPropLiquidsTmp, tC, tC, 1, pColdIn);
        if (!rows.empty())
            coldRow = rows.front();
    }

    // The fluid names, and the decimals of every field.
    m_hot.name->setText(qs(hotName));
    m_cold.name->setText(qs(coldName));
    // Each field takes the decimals named by its row's precisionKey; the Prandtl field has its own
    // key.
    for (Side* s : {&m_hot, &m_cold}) {
        for (int row = 0; row < kUnitRows; ++row)
            s->fields[static_cast<std::size_t>(row)]->setPrecision(
                decimals(m_settings, kRows[row].precisionKey));
        s->prandtl->setPrecision(decimals(m_settings, "PrandNoFluids"));
    }

    // Values in base units.
    m_hot.fields[Pressure]->setISOValue(pHotIn);
    m_hot.fields[RefTemp]->setISOValue(tH);
    m_hot.fields[Density]->setISOValue(hotDensity);
    m_hot.fields[HeatCap]->setISOValue(hotRow ? hotRow->heatCapacity : 0);
    m_hot.fields[Cond]->setISOValue(hotRow ? hotRow->conductivity : 0);
    m_hot.fields[DynVisc]->setISOValue(hotRow ? hotRow->viscosity : 0);
    m_cold.fields[Pressure]->setISOValue(pColdIn);
    m_cold.fields[RefTemp]->setISOValue(tC);
    m_cold.fields[Density]->setISOValue(coldRow ? coldRow->density : 0);
    m_cold.fields[HeatCap]->setISOValue(coldRow ? coldRow->heatCapacity : 0);
    m_cold.fields[Cond]->setISOValue(coldRow ? coldRow->conductivity : 0);
    m_cold.fields[DynVisc]->setISOValue(coldRow ? coldRow->viscosity : 0);
    m_hot.prandtl->setISOValue(prandtlHS);
    m_cold.prandtl->setISOValue(prandtlCS);
    // A liquid hot side takes its limits from the liquid tables at tH and the inlet pressure. A
    // vapor takes them from the vapor tables at tH only.
    m_hot.limits = hotKind == "Liquid"
                       ? LiquidTableLimits(m_files, hotName, kPropLiquidsTmp, kLiquidsTmp, tH, pHotIn)
                       : VaporTableLimits(m_files, hotName, kPropVaporsTmp, kVaporsTmp, tH);
    m_cold.limits = LiquidTableLimits(m_files, coldName, kPropLiquidsTmp, kLiquidsTmp, tC, pColdIn);
    // showSide runs after applyUnits so that the blanked property fields are not rewritten by the
    // unit conversion.
    applyUnits();
    showSide(m_hot, hotRow.has_value());
    showSide(m_cold, coldRow.has_value());
}

// found is kept for hasData and for the re-blanking in applyUnits and unitBoxChange.
void TInfoFluidsCalc::showSide(Side& side, bool found)
{
    // A side without property rows shows its pressure and temperature, empty property fields and
    // the reason, instead of zeros that read like values.
    side.found = found;
    side.noData->setVisible(!found);
    if (found)
        return;
    // Only rows Density through DynVisc are cleared. Pressure and temperature are inputs and stay
    // visible.
    for (int row = Density; row <= DynVisc; ++row)
        side.fields[static_cast<std::size_t>(row)]->QLineEdit::setText(QString());
}

// Builds one line per stored limit, in the units currently chosen in this side's pressure or
// temperature box, and hides the label when there are none.
void TInfoFluidsCalc::showTableLimits(Side& side)
{
    const CalcSheetCaptions captions = calcSheetCaptions(m_settings);
    QStringList lines;
    for (const TableLimit& limit : side.limits) {
        const bool temperature =
            limit.kind == TableLimit::Kind::TemperatureLow || limit.kind == TableLimit::Kind::TemperatureHigh;
        // Both temperature limit kinds use the RefTemp box and decimals. Every other kind uses the
        // Pressure row.
        const int row = temperature ? RefTemp : Pressure;
        const Quantity quantity = temperature ? Quantity::Temperature : Quantity::Pressure;
        const int unit = side.boxes[static_cast<std::size_t>(row)]->currentIndex();
        // The base value is converted to the box's unit and formatted with that row's decimals,
        // followed by the unit's name.
        const std::string value = formatFixed(convertFromBase(quantity, unit, limit.value),
                                              decimals(m_settings, kRows[row].precisionKey)) +
                                  " " + std::string(unitName(quantity, unit));
        // The limit sentence uses the calculation sheet's captions, with the formatted value
        // inserted into it.
        QString line = qs(tableLimitText(limit.kind, value, captions.text));
        if (!line.isEmpty())
            line[0] = line[0].toUpper(); // a sentence of its own here
        lines << line;
    }
    side.tableLimits->setText(lines.join(QLatin1Char('\n')));
    // The label is hidden when the side has no limits.
    side.tableLimits->setVisible(!lines.isEmpty());
}

// Converts every unit field of both sides to its box's unit, blanks again the properties of a side
// without data, and rewrites the limit lines in the new units.
void TInfoFluidsCalc::applyUnits()
{
    for (Side* s : {&m_hot, &m_cold}) {
        for (int row = 0; row < kUnitRows; ++row)
            if (const auto triple =
                    unitTriple(kRows[row].quantity, s->boxes[static_cast<std::size_t>(row)]->currentIndex()))
                s->fields[static_cast<std::size_t>(row)]->applyTriple(*triple);
        // isVisibleTo(this) tests the label's own visibility flag, so this also holds before the
        // dialog itself is shown.
        if (!s->found && s->noData->isVisibleTo(this))
            showSide(*s, false);
        showTableLimits(*s);
    }
}

// Handles a change the user makes to one box. It converts that field, keeps a no-data side blank,
// refreshes the limit lines, stores the unit and marks the preset as "Other".
void TInfoFluidsCalc::unitBoxChange(bool hot, int row)
{
    // Set while ShowFluids loads the boxes and while a preset is applied. Those changes are
    // handled in bulk there.
    if (m_loading)
        return;
    Side& s = hot ? m_hot : m_cold;
    QComboBox* box = s.boxes[static_cast<std::size_t>(row)];
    if (const auto triple = unitTriple(kRows[row].quantity, box->currentIndex()))
        s.fields[static_cast<std::size_t>(row)]->applyTriple(*triple);
    if (!s.found && s.noData->isVisibleTo(this))
        showSide(s, false);
    showTableLimits(s);
    m_settings.group(SettingsGroupId::UnitsOutput)
        .WriteInteger(kDefaultsSection, storeKey(row, hot), box->currentIndex());
    if (cbUnitsStandard->currentIndex() != kPresetOther) {
        // With signals blocked, switching to "Other" does not re-enter cbUnitsStandardChange.
        const QSignalBlocker blocker(cbUnitsStandard);
        cbUnitsStandard->setCurrentIndex(kPresetOther);
    }
}

// Maps each row's quantity to the preset's unit for the fluid tables. A row for which the preset
// gives no unit keeps its box as it is. Then it converts and stores everything once.
void TInfoFluidsCalc::cbUnitsStandardChange(int index)
{
    // Nothing happens for "Other", for -1 (no current item) or while loading.
    if (m_loading || index < 0 || index == kPresetOther)
        return;
    // Without this flag, each box change would run unitBoxChange and flip the preset to "Other"
    // halfway through.
    m_loading = true;
    for (Side* s : {&m_hot, &m_cold})
        for (int row = 0; row < kUnitRows; ++row)
            if (const auto unit = presetUnitIndex(PresetScreen::FluidTables, kRows[row].quantity, index))
                s->boxes[static_cast<std::size_t>(row)]->setCurrentIndex(*unit);
    m_loading = false;
    applyUnits();
    storeAll();
}

// Writes all twelve box indices under their storeKey names, and the preset under
// "UnitsStandardFC".
void TInfoFluidsCalc::storeAll()
{
    SettingsGroup& group = m_settings.group(SettingsGroupId::UnitsOutput);
    for (bool hot : {true, false}) {
        const Side& s = hot ? m_hot : m_cold;
        for (int row = 0; row < kUnitRows; ++row)
            group.WriteInteger(kDefaultsSection, storeKey(row, hot),
                               s.boxes[static_cast<std::size_t>(row)]->currentIndex());
    }
    group.WriteInteger(kDefaultsSection, "UnitsStandardFC", cbUnitsStandard->currentIndex());
}

void TInfoFluidsCalc::btnOKClick()
{
    storeAll();
    accept();
}

// An empty list leaves every English text in place. Each entry's current text is passed as the
// fallback.
void TInfoFluidsCalc::translate(const TListNames& texts)
{
    // The property rows' captions, top to bottom, the Prandtl number last.
    static constexpr LangEntry kRowEntries[] = {
        LangEntry::CalcFluidsLblPress,   LangEntry::CalcFluidsLblRefTemp, LangEntry::CalcFluidsLblDen,
        LangEntry::CalcFluidsLblHeatCap, LangEntry::CalcFluidsLblCond,    LangEntry::CalcFluidsLblDynVisc,
        LangEntry::CalcFluidsLblPrandNo};
    // Keeps kRowEntries the same length as Side::labels, which the loop below walks.
    static_assert(std::size(kRowEntries) == kUnitRows + 1);
    if (texts.empty())
        return;
    setWindowTitle(entryText(texts, LangEntry::CalcFluidsCaption, windowTitle()));
    m_hot.group->setTitle(entryText(texts, LangEntry::CalcFluidsGbHotSide, m_hot.group->title()));
    m_cold.group->setTitle(entryText(texts, LangEntry::CalcFluidsGbColdSide, m_cold.group->title()));
    for (Side* s : {&m_hot, &m_cold}) {
        // The fluid-name label is not kept in Side, so it is looked up by its object name.
        if (auto* name = s->group->findChild<QLabel*>(
                QStringLiteral("lblLiquid") +
                (s == &m_hot ? QStringLiteral("HSideF") : QStringLiteral("CSideF"))))
            applyCaption(name, texts, LangEntry::CalcFluidsLblFluidName, name->text());
        for (std::size_t row = 0; row < s->labels.size(); ++row)
            applyCaption(s->labels[row], texts, kRowEntries[row], s->labels[row]->text());
    }
    applyCaption(btnOK, texts, LangEntry::CalcFluidsBtnOK, btnOK->text());
    const QSignalBlocker blocker(cbUnitsStandard);
    cbUnitsStandard->setItemText(kPresetOther, entryText(texts, LangEntry::CalcFluidsUnitsStandardOther,
                                                         cbUnitsStandard->itemText(kPresetOther)));
    applyHint(cbUnitsStandard, texts, LangEntry::CalcFluidsHintUnitsStandard, cbUnitsStandard->toolTip());
    // The window's own list has no caption for the units box: the main window's "Units" serves.
    const TListNames menu = loadScreenTexts(m_settings, "Menu.dat");
    lblUnitsStandard->setText(entryText(menu, LangEntry::MenuLblUnits, lblUnitsStandard->text()).trimmed());
}

} // namespace velor
