// The calculation sheet records, captions and bands.
#include "core/reports/calcsheet.h"

#include "core/base/numtext.h"
#include "core/catalogue/catalogue.h"
#include "core/engine/run.h"
#include "core/fluids/properties.h"
#include "core/project/projectresult.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"

#include <algorithm>

namespace velor {

namespace {

// The text a cell gets where a value does not apply, such as the vapor side's pressure-drop window
// and NTU of a condenser.
constexpr std::string_view kDash = "-";

// The unit a screen's box of `quantity` shows: the preset's unit, or for "Other" the index stored
// under `key` (with the key's default).
int screenUnit(const Settings& settings, SettingsGroupId group, std::string_view key, PresetScreen screen,
               Quantity quantity, int preset)
{
    // The preset's own unit wins. The settings group is read only when the preset lookup yields no
    // index, and `key` must then name an integer in that group.
    if (const auto index = presetUnitIndex(screen, quantity, preset))
        return *index;
    return settings.group(group).integer(key);
}

// The preset of a result window: its own key, defaulting to the main window's preset; values
// outside the list read as KORVANEX.
int windowPreset(const Settings& settings, std::string_view key, int mainPreset)
{
    // Read from the UnitsOutput group's defaults section; a window without its own key follows the
    // main window's preset.
    const int preset =
        settings.group(SettingsGroupId::UnitsOutput).ReadInteger(kDefaultsSection, key, mainPreset);
    // A stored -1, or anything above kPresetOther, falls back to the fixed preset named here and
    // not to the main preset, so an out-of-range setting never reaches presetUnitIndex.
    return preset >= 0 && preset <= kPresetOther ? preset : kPresetKorvanex;
}

// The NTU decimals: "NtuCalc" (default 0), or "AllCalc" when one value serves every field.
int ntuDecimals(const Settings& settings)
{
    const SettingsGroup& group = settings.group(SettingsGroupId::DecimalsCalc);
    // With the all-fields option, the shared "AllCalc" count is used through decimals(). Otherwise
    // NTU keeps its own key, which reads as 0 places when it was never stored.
    if (group.ReadInteger(kDefaultsSection, "OptionCalc", 0) == kPrecisionOptionAll)
        return decimals(settings, "AllCalc");
    return group.ReadInteger(kDefaultsSection, "NtuCalc", 0);
}

std::string unitText(Quantity quantity, int unit)
{
    // The unit's print form, held as an owned string so that it can be moved into a cell.
    return std::string(printUnitName(quantity, unit));
}

// The reference state and properties printed for one side. Every property stays 0 when the fluid
// or its table row is not found, so the sheet still gets a row for each property.
struct SideState
{
    long double refTemp = 0; // deg.C
    long double density = 0; // kg/m3
    long double heatCapacity = 0;
    long double conductivity = 0;
    long double viscosity = 0;
};

// A liquid at the mean of its inlet and outlet temperature and its inlet pressure.
SideState liquidState(const FluidFiles& files, const std::string& name, long double tIn, long double tOut,
                      long double p)
{
    SideState s;
    // Inlet 80 and outlet 60 deg.C give a reference of 70 deg.C. It is set before the lookup, so
    // it is printed even for an unknown fluid.
    s.refTemp = (tIn + tOut) / 2;
    const std::int32_t key = files.LiquidKey(name, kLiquidsTmp);
    // A key of 0 or below means the name is not in the liquid list; the state then carries only
    // its reference temperature.
    if (key <= 0)
        return s;
    // Asks for a single row, from and to the same temperature, at the inlet pressure. An empty
    // table leaves all four properties at 0.
    const TTableAllPropL rows = LiquidTable(files, key, kPropLiquidsTmp, s.refTemp, s.refTemp, 1, p);
    if (!rows.empty()) {
        s.density = rows.front().density;
        s.heatCapacity = rows.front().heatCapacity;
        s.conductivity = rows.front().conductivity;
        s.viscosity = rows.front().viscosity;
    }
    return s;
}

// A condensing vapor at its inlet (saturation) temperature; its density at inlet temperature and
// pressure.
SideState vaporState(const FluidFiles& files, const std::string& name, long double tIn, long double p)
{
    SideState s;
    // A condenser side is rated at one saturation temperature, so its reference is the inlet
    // temperature alone and not an inlet/outlet mean.
    s.refTemp = tIn;
    const std::int32_t key = files.VaporKey(name, kVaporsTmp);
    if (key <= 0)
        return s;
    // Without a property row for that temperature none of the properties is set, density included.
    if (const auto row = VaporRow(files, key, kPropVaporsTmp, tIn)) {
        s.heatCapacity = row->heatCapacity;
        s.conductivity = row->conductivity;
        s.viscosity = row->viscosity;
        // Density comes from a separate lookup at the inlet temperature and pressure. When that
        // yields nothing, the density reads 0 while the other three properties are kept.
        s.density = VaporDensity(files, key, kVaporsTmp, tIn, p).value_or(0);
    }
    return s;
}

} // namespace

// Texts come from the record, except the date and the phone and fax captions, which the caller
// supplies already formatted in `texts`. The record's contact person fields are not carried over.
TInfoProject infoProjectFrom(const TProjectFileRec& rec, const SheetProjectTexts& texts)
{
    TInfoProject info;
    using I = TInfoProject;
    info[I::ProjectName] = rec.ProjectName;
    info[I::CalcNo] = rec.CalcNo;
    info[I::Date] = texts.dateText;
    info[I::PreparedBy] = rec.PreparedBy;
    info[I::CustomerName] = rec.CustomerName;
    info[I::Street] = rec.Street;
    info[I::City] = rec.City;
    info[I::State] = rec.State;
    info[I::Zip] = rec.Zip;
    info[I::Country] = rec.Country;
    info[I::Description] = rec.Description;
    info[I::Phone] = rec.Phone;
    info[I::Fax] = rec.Fax;
    info[I::Email] = rec.Email;
    info[I::HomePage] = rec.HomePage;
    info[I::PhoneCaption] = texts.phoneCaption;
    info[I::FaxCaption] = texts.faxCaption;
    return info;
}

namespace {

using R = SheetRow;
using K = SheetRowKind;
using S = SheetSection;

// Caption entries of the rows (the built-in English captions are below).
constexpr std::array<SheetRowInfo, kSheetRowCount> kRows{{
    {R::HeatLoad, S::ProjectData, K::Values, 7, false, kBothForms, "CapacityCalc", false},
    {R::Lmtd, S::ProjectData, K::Values, 8, false, kBothForms, "TempCalc", false},
    {R::MinOversizing, S::ProjectData, K::Values, 9, false, kBothForms, "OversurfCalc", false},
    {R::DutySides, S::ProjectData, K::Sides, 10, false, kBothForms, "", false},
    {R::Fluid, S::ProjectData, K::Values, 14, false, kBothForms, "", false},
    {R::InletTemperature, S::ProjectData, K::Values, 15, false, kBothForms, "TempCalc", false},
    {R::OutletTemperature, S::ProjectData, K::Values, 16, false, kBothForms, "TempCalc", false},
    {R::MassFlow, S::ProjectData, K::Values, 17, false, kBothForms, "FlowCalc", false},
    {R::InletVolumeFlow, S::ProjectData, K::Values, 18, false, kBothForms, "FlowCalc", false},
    {R::OutletVolumeFlow, S::ProjectData, K::Values, 19, false, kBothForms, "FlowCalc", false},
    {R::MinPressureDrop, S::ProjectData, K::Values, 20, false, kExtendedOnly, "DropPressCalc", false},
    {R::MaxPressureDrop, S::ProjectData, K::Values, 21, false, kBothForms, "DropPressCalc", false},
    {R::ExchangerType, S::Selection, K::Values, 23, false, kBothForms, "", false},
    {R::Variant, S::Selection, K::Values, RptVariant, false, kBothForms, "", true},
    {R::WettedParts, S::Selection, K::Values, RptWettedParts, false, kBothForms, "", true},
    {R::TotalUnits, S::Selection, K::Values, 24, false, kBothForms, "", false},
    {R::UnitsSeriesParallel, S::Selection, K::Values, RptUnitsSeriesParallel, false, kBothForms, "", false},
    {R::Area, S::Selection, K::Values, 25, false, kBothForms, "HTACalc", false},
    {R::FoulingFactor, S::Selection, K::Values, 26, false, kStandardOnly, "FoulFactCalc", false},
    {R::Fouling, S::Selection, K::Heading, 26, false, kExtendedOnly, "", false},
    {R::FoulingRequired, S::Selection, K::Values, RptFoulingRequired, true, kExtendedOnly, "FoulFactCalc",
     false},
    {R::FoulingAbsorbed, S::Selection, K::Values, RptFoulingAbsorbed, true, kExtendedOnly, "FoulFactCalc",
     false},
    {R::Ohtc, S::Selection, K::Heading, 27, false, kBothForms, "", false},
    {R::OhtcClean, S::Selection, K::Values, 28, true, kBothForms, "OHTCCalc", false},
    {R::OhtcFouled, S::Selection, K::Values, 29, true, kBothForms, "OHTCCalc", false},
    {R::Oversize, S::Selection, K::Values, 30, false, kBothForms, "OversurfCalc", false},
    {R::SelectionSides, S::Selection, K::Sides, 10, false, kBothForms, "", false},
    {R::CalcPressureDrop, S::Selection, K::Values, 31, false, kBothForms, "DropPressCalc", false},
    {R::Connections, S::Selection, K::Heading, 32, false, kExtendedOnly, "", false},
    {R::InletVelocity, S::Selection, K::Values, 33, true, kExtendedOnly, "VelocityCalc", false},
    {R::OutletVelocity, S::Selection, K::Values, 34, true, kExtendedOnly, "VelocityCalc", false},
    {R::Internal, S::Selection, K::Heading, 35, false, kExtendedOnly, "", false},
    {R::Velocity, S::Selection, K::Values, 36, true, kExtendedOnly, "VelocityCalc", false},
    {R::Reynolds, S::Selection, K::Values, 37, true, kExtendedOnly, "ReynNoCalc", false},
    {R::HeatTransfer, S::Selection, K::Heading, 38, false, kBothForms, "", false},
    {R::Ntu, S::Selection, K::Values, 39, true, kBothForms, "NtuCalc", false},
    {R::FilmCoefficient, S::Selection, K::Values, 40, true, kExtendedOnly, "AlphaCalc", false},
    {R::Nusselt, S::Selection, K::Values, 41, true, kExtendedOnly, "NussNoCalc", false},
    {R::PropertySides, S::Properties, K::Sides, 10, false, kBothForms, "", false},
    {R::PropertyFluid, S::Properties, K::Values, 14, false, kBothForms, "", false},
    {R::Pressure, S::Properties, K::Values, 43, false, kBothForms, "PressCalc", false},
    {R::RefTemperature, S::Properties, K::Values, 44, false, kBothForms, "TempCalc", false},
    {R::Density, S::Properties, K::Values, 45, false, kBothForms, "DensityFluids", false},
    {R::HeatCapacity, S::Properties, K::Values, 46, false, kBothForms, "HeatCapFluids", false},
    {R::Conductivity, S::Properties, K::Values, 47, false, kBothForms, "ConductFluids", false},
    {R::Viscosity, S::Properties, K::Values, 48, false, kBothForms, "DynViscFluids", false},
    {R::Prandtl, S::Properties, K::Values, 49, false, kExtendedOnly, "PrandNoFluids", false},
}};

// Checked at compile time: entry i must describe row i. sheetRowInfo indexes the table by the enum
// value, and sectionRows prints in table order, so reordering the enum also reorders the printout.
constexpr bool rowsInEnumOrder()
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].row) != i)
            return false;
    return true;
}
static_assert(rowsInEnumOrder(), "the row table follows the enum");

// Fills the rows by name: numbers converted into their unit and written with the decimals of
// their row's setting, or as many more as the value needs.
class RowFiller
{
public:
    // Holds references to the sheet and the settings, so both must outlive the filler. The
    // separator is the decimal character every number is written with.
    RowFiller(CalcSheetData& sheet, const Settings& settings, char separator)
        : m_sheet(sheet), m_settings(settings), m_separator(separator)
    {
    }

    // Rows without a decimals key (fluid names, headings, side headers) get 0 places. "NtuCalc"
    // goes through ntuDecimals because it is read with its own default of 0 and under the
    // all-fields rule.
    int places(SheetRow row) const
    {
        const std::string_view key = sheetRowInfo(row).decimalsKey;
        if (key.empty())
            return 0;
        if (key == "NtuCalc")
            return ntuDecimals(m_settings);
        return decimals(m_settings, key);
    }
    std::string number(long double value, int places) const
    {
        return formatReadable(value, places, m_separator);
    }
    std::string converted(Quantity q, int unit, long double base, int places) const
    {
        // The base value is converted into `unit` first, so the places apply to the number as
        // shown and not to the base value.
        return number(convertFromBase(q, unit, base), places);
    }

    // A quantity with a unit: the hot cell, or the cold one.
    void quantity(SheetRow row, bool hot, Quantity q, int unit, long double base)
    {
        // Number and unit name come from the same unit index, so a cell never shows a value in one
        // unit beside another unit's name.
        cell(row, hot) = {converted(q, unit, base, places(row)), unitText(q, unit)};
    }
    // For dimensionless values and percentages: no conversion, the row's places, and `unit`
    // printed as given.
    void plain(SheetRow row, bool hot, long double value, std::string unit)
    {
        cell(row, hot) = {number(value, places(row)), std::move(unit)};
    }
    // A text cell is stored as is, without conversion or rounding. An empty value leaves the cell
    // blank and, for onlyWithValue rows, off the printout when the other side is empty too.
    void text(SheetRow row, bool hot, std::string value, std::string unit = {})
    {
        cell(row, hot) = {std::move(value), std::move(unit)};
    }
    // Every writer goes through here. `hot` picks the hot cell of the row's value pair in the
    // sheet; false picks the cold one.
    SheetValue& cell(SheetRow row, bool hot) { return hot ? m_sheet[row].hot : m_sheet[row].cold; }

private:
    CalcSheetData& m_sheet;
    const Settings& m_settings;
    char m_separator;
};

// The group of the connection a condensing vapor enters: the shell inlet K3 when the vapor is in
// the shell of a shell-and-tube or coil unit, else the hot inlet (D4 on two-pass plates, K1).
std::size_t vaporInletGroup(const THERec& variant, bool tubular, bool hotInShell)
{
    // The result indexes THERec::Connections, which the caller reads directly, so every group
    // returned here must lie within that array.
    if (tubular)
        return hotInShell ? 2 : 0;
    // Two-pass plates leave group 0 without a type and take the hot side in at D4 (group 7).
    return variant.Connections[0].ConnType.empty() && !variant.Connections[7].ConnType.empty() ? 7 : 0;
}

} // namespace

std::span<const SheetRowInfo> sheetRows()
{
    // The whole table in enum order, which is also the order sectionRows prints in.
    return kRows;
}

const SheetRowInfo& sheetRowInfo(SheetRow row)
{
    // at() throws std::out_of_range for a value past the table instead of reading beyond it.
    return kRows.at(static_cast<std::size_t>(row));
}

CalcSheetData BuildSheetData(const TProjectFileRec& rec, const Settings& settings, const FluidFiles& files,
                             const SheetProjectTexts& texts, const THERec* variant)
{
    CalcSheetData sheet;
    sheet.info = infoProjectFrom(rec, texts);
    // The printed designation is the chosen variant's name when a variant is given, otherwise the
    // one saved in the record.
    sheet.designation = variant ? variant->Name : rec.TechDataName;
    sheet.calculated = texts.calculated;
    // Only the value 1 counts as tubular. It decides whether the side headers carry Tubes/Shell
    // and which connection group the vapor inlet note reads.
    sheet.tubular = rec.Tubular == 1;
    sheet.hotLocation = rec.SideHS;
    sheet.coldLocation = rec.SideCS;
    RowFiller f(sheet, settings, texts.decimalSeparator);
    // Everything condenser-specific below keys off this one comparison: dashes for the vapor
    // side's window and NTU, vapor properties and table limits, the connection note and the
    // saturation check.
    const bool condensing = rec.KindHS == kSideVaporCondenser;
    const ProjectResultValues& r = rec.Result;
    constexpr bool kHot = true, kCold = false;

    // Units of the Rating page (results) and the Parameters page (inputs), one preset for both.
    const int mainPreset = settings.group(SettingsGroupId::UnitsInput).integer("UnitsStandard");
    // Results use the Rating page's unit settings and the pressure-drop window uses the Parameters
    // page's. Both start from the main preset read just above.
    auto rating = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsOutput, key, PresetScreen::Results, q, mainPreset);
    };
    auto input = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsInput, key, PresetScreen::Inputs, q, mainPreset);
    };
    // More Results and Fluid Reference: one index serves both the value and its unit name, so the
    // two always agree.
    const int presetOR = windowPreset(settings, "UnitsStandardOR", mainPreset);
    // The More Results window (velocities, film coefficients) and the Fluid Reference window
    // (properties, pressures, table limits) each have a preset of their own, falling back to the
    // main one.
    const int presetFC = windowPreset(settings, "UnitsStandardFC", mainPreset);
    auto more = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsOutput, key, PresetScreen::MoreResults, q,
                          presetOR);
    };
    auto fluid = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsOutput, key, PresetScreen::FluidTables, q,
                          presetFC);
    };
    using Q = Quantity;
    // One string serves every dash cell; each cell gets its own copy.
    const std::string dash(kDash);

    // Project data: the duty as entered.
    f.quantity(R::HeatLoad, kHot, Q::HeatLoad, rating("CalcCapacity", Q::HeatLoad), rec.HeatLoad);
    // The LMTD unit is kept because the saturation fall at the end is printed in the same unit and
    // with the LMTD row's places.
    const int uLmtd = rating("CalcLMTD", Q::TemperatureDifference);
    f.quantity(R::Lmtd, kHot, Q::TemperatureDifference, uLmtd, r.LMTD);
    // MinOversizing is a percentage stored as is; only its places come from the settings.
    f.plain(R::MinOversizing, kHot, rec.MinOversizing, "%");
    f.text(R::Fluid, kHot, rec.FluidHS);
    f.text(R::Fluid, kCold, rec.FluidCS);
    f.quantity(R::InletTemperature, kHot, Q::Temperature, rating("CalcInletTemp_HotSide", Q::Temperature),
               rec.TempInHS);
    f.quantity(R::InletTemperature, kCold, Q::Temperature, rating("CalcInletTemp_ColdSide", Q::Temperature),
               rec.TempInCS);
    f.quantity(R::OutletTemperature, kHot, Q::Temperature, rating("CalcOutletTemp_HotSide", Q::Temperature),
               rec.TempOutHS);
    f.quantity(R::OutletTemperature, kCold, Q::Temperature, rating("CalcOutletTemp_ColdSide", Q::Temperature),
               rec.TempOutCS);
    f.quantity(R::MassFlow, kHot, Q::MassFlow, rating("CalcMassFlow_HotSide", Q::MassFlow), rec.MassFlowHS);
    f.quantity(R::MassFlow, kCold, Q::MassFlow, rating("CalcMassFlow_ColdSide", Q::MassFlow), rec.MassFlowCS);
    f.quantity(R::InletVolumeFlow, kHot, Q::VolumeFlow, rating("CalcInletVolumeFlow_HotSide", Q::VolumeFlow),
               rec.VolFlowInHS);
    f.quantity(R::InletVolumeFlow, kCold, Q::VolumeFlow,
               rating("CalcInletVolumeFlow_ColdSide", Q::VolumeFlow), rec.VolFlowInCS);
    f.quantity(R::OutletVolumeFlow, kHot, Q::VolumeFlow,
               rating("CalcOutletVolumeFlow_HotSide", Q::VolumeFlow), rec.VolFlowOutHS);
    f.quantity(R::OutletVolumeFlow, kCold, Q::VolumeFlow,
               rating("CalcOutletVolumeFlow_ColdSide", Q::VolumeFlow), rec.VolFlowOutCS);
    // A condenser has no allowed pressure-drop window on its vapor side.
    if (condensing) {
        f.text(R::MinPressureDrop, kHot, dash);
        f.text(R::MaxPressureDrop, kHot, dash);
    } else {
        f.quantity(R::MinPressureDrop, kHot, Q::PressureDrop, input("MinPressDrop_HotSide", Q::PressureDrop),
                   rec.PressDropMinHS);
        f.quantity(R::MaxPressureDrop, kHot, Q::PressureDrop, input("MaxPressDrop_HotSide", Q::PressureDrop),
                   rec.PressDropMaxHS);
    }
    // The cold side always has its window, shown in the Parameters page's units for that side.
    f.quantity(R::MinPressureDrop, kCold, Q::PressureDrop, input("MinPressDrop_ColdSide", Q::PressureDrop),
               rec.PressDropMinCS);
    f.quantity(R::MaxPressureDrop, kCold, Q::PressureDrop, input("MaxPressDrop_ColdSide", Q::PressureDrop),
               rec.PressDropMaxCS);

    // Selection: the result.
    f.text(R::ExchangerType, kHot, rec.SizeName,
           sheet.designation.empty() ? std::string() : "(" + sheet.designation + ")");
    // Without a variant these two rows stay empty and, as onlyWithValue rows, are left off the
    // printout.
    if (variant) {
        f.text(R::Variant, kHot, variant->CatalogNumber);
        f.text(R::WettedParts, kHot, variant->Material);
    }
    // With 2 units in series and 3 in parallel, the total row prints "6" and the series/parallel
    // row "2/3". Both counts are written with the sheet's decimal separator.
    const long double series = rec.UnitsInSeries, parallel = rec.UnitsInParallel;
    f.text(R::TotalUnits, kHot, formatFixed(series * parallel, 0));
    f.text(R::UnitsSeriesParallel, kHot,
           formatGeneral(series, 15, texts.decimalSeparator) + "/" +
               formatGeneral(parallel, 15, texts.decimalSeparator));
    f.quantity(R::Area, kHot, Q::Area, rating("CalcHTA", Q::Area), r.Area);
    // One unit serves the three fouling rows. The standard form prints the result's factor; the
    // extended form prints the duty's required factor beside the factor the size absorbs, which is
    // the same result value.
    const int uFoul = rating("CalcFoulingFactor", Q::Fouling);
    f.quantity(R::FoulingFactor, kHot, Q::Fouling, uFoul, rec.ResultFoulingFactor);
    f.quantity(R::FoulingRequired, kHot, Q::Fouling, uFoul, rec.FoulingFactor);
    f.quantity(R::FoulingAbsorbed, kHot, Q::Fouling, uFoul, rec.ResultFoulingFactor);
    f.quantity(R::OhtcClean, kHot, Q::HeatTransferCoefficient, rating("CalcOHTC", Q::HeatTransferCoefficient),
               r.OHTCClean);
    f.quantity(R::OhtcFouled, kHot, Q::HeatTransferCoefficient,
               rating("CalcOHTCFoul", Q::HeatTransferCoefficient), r.OHTCFouled);
    f.plain(R::Oversize, kHot, r.Oversize, "%");
    // A condenser's vapor-side pressure drop is not held to the allowed window, but it is printed:
    // the engineer judges from it (and the note below) how far the rating's single saturation
    // temperature can be trusted.
    f.quantity(R::CalcPressureDrop, kHot, Q::PressureDrop, rating("CalcPressDrop_HotSide", Q::PressureDrop),
               r.PressDropHS);
    f.quantity(R::CalcPressureDrop, kCold, Q::PressureDrop, rating("CalcPressDrop_ColdSide", Q::PressureDrop),
               r.PressDropCS);
    // Velocities and, below, film coefficients follow the More Results window's units, each side
    // under its own key.
    f.quantity(R::InletVelocity, kHot, Q::Velocity, more("InVelConHS", Q::Velocity), r.InVelConHS);
    f.quantity(R::InletVelocity, kCold, Q::Velocity, more("InVelConCS", Q::Velocity), r.InVelConCS);
    f.quantity(R::OutletVelocity, kHot, Q::Velocity, more("OutVelConHS", Q::Velocity), r.OutVelConHS);
    f.quantity(R::OutletVelocity, kCold, Q::Velocity, more("OutVelConCS", Q::Velocity), r.OutVelConCS);
    f.quantity(R::Velocity, kHot, Q::Velocity, more("VelTubeSpHS", Q::Velocity), r.VelTubeSpHS);
    f.quantity(R::Velocity, kCold, Q::Velocity, more("VelTubeSpCS", Q::Velocity), r.VelTubeSpCS);
    // Reynolds, NTU, Nusselt and Prandtl numbers are dimensionless: they are printed unconverted
    // with "[-]" and the places of their row.
    f.plain(R::Reynolds, kHot, r.ReynoldsHS, "[-]");
    f.plain(R::Reynolds, kCold, r.ReynoldsCS, "[-]");
    if (condensing) {
        f.text(R::Ntu, kHot, dash);
        f.text(R::Ntu, kCold, dash);
    } else {
        f.plain(R::Ntu, kHot, r.NTUHS, "[-]");
        f.plain(R::Ntu, kCold, r.NTUCS, "[-]");
    }
    f.quantity(R::FilmCoefficient, kHot, Q::HeatTransferCoefficient,
               more("AlphaTubeSpHS", Q::HeatTransferCoefficient), r.AlphaHS);
    f.quantity(R::FilmCoefficient, kCold, Q::HeatTransferCoefficient,
               more("AlphaTubeSpCS", Q::HeatTransferCoefficient), r.AlphaCS);
    f.plain(R::Nusselt, kHot, r.NusseltHS, "[-]");
    f.plain(R::Nusselt, kCold, r.NusseltCS, "[-]");

    // Physical properties at the sides' reference states, in the Fluid Reference units.
    const SideState hot = condensing
                              ? vaporState(files, rec.FluidHS, rec.TempInHS, rec.PressureHS)
                              : liquidState(files, rec.FluidHS, rec.TempInHS, rec.TempOutHS, rec.PressureHS);
    // The cold side is always looked up as a liquid. The hot side is looked up as a vapor when
    // condensing, so its reference is its inlet temperature rather than the mean.
    const SideState cold = liquidState(files, rec.FluidCS, rec.TempInCS, rec.TempOutCS, rec.PressureCS);
    const int uRefH = fluid("FluidRefTempHS", Q::Temperature),
              uRefC = fluid("FluidRefTempCS", Q::Temperature);
    const int uPH = fluid("FluidPressHS", Q::Pressure), uPC = fluid("FluidPressCS", Q::Pressure);
    f.text(R::PropertyFluid, kHot, rec.FluidHS);
    f.text(R::PropertyFluid, kCold, rec.FluidCS);
    // The pressures printed are the record's inlet pressures, the same ones the properties were
    // looked up at.
    f.quantity(R::Pressure, kHot, Q::Pressure, uPH, rec.PressureHS);
    f.quantity(R::Pressure, kCold, Q::Pressure, uPC, rec.PressureCS);
    f.quantity(R::RefTemperature, kHot, Q::Temperature, uRefH, hot.refTemp);
    f.quantity(R::RefTemperature, kCold, Q::Temperature, uRefC, cold.refTemp);
    f.quantity(R::Density, kHot, Q::Density, fluid("FluidDensityHS", Q::Density), hot.density);
    f.quantity(R::Density, kCold, Q::Density, fluid("FluidDensityCS", Q::Density), cold.density);
    f.quantity(R::HeatCapacity, kHot, Q::HeatCapacity, fluid("FluidHeatCapHS", Q::HeatCapacity),
               hot.heatCapacity);
    f.quantity(R::HeatCapacity, kCold, Q::HeatCapacity, fluid("FluidHeatCapCS", Q::HeatCapacity),
               cold.heatCapacity);
    f.quantity(R::Conductivity, kHot, Q::Conductivity, fluid("FluidCondHS", Q::Conductivity),
               hot.conductivity);
    f.quantity(R::Conductivity, kCold, Q::Conductivity, fluid("FluidCondCS", Q::Conductivity),
               cold.conductivity);
    f.quantity(R::Viscosity, kHot, Q::Viscosity, fluid("FluidDynViscHS", Q::Viscosity), hot.viscosity);
    f.quantity(R::Viscosity, kCold, Q::Viscosity, fluid("FluidDynViscCS", Q::Viscosity), cold.viscosity);
    // Prandtl numbers come from the saved result and are not recomputed from the properties
    // printed above.
    f.plain(R::Prandtl, kHot, r.PrandtlHS, "[-]");
    f.plain(R::Prandtl, kCold, r.PrandtlCS, "[-]");

    // Where a side's reference state lies outside its fluid's table, the properties above are the
    // table's end values: say so, so that a clamped value is never taken for the real one.
    const int pTemp = f.places(R::RefTemperature), pPress = f.places(R::Pressure);
    // Each limit the table check reports becomes one note entry. Its value is converted into the
    // same side's Fluid Reference unit and written with the places of the reference temperature or
    // pressure row.
    auto limitsOf = [&](bool hotSide, const std::vector<TableLimit>& limits, int uTemp, int uPress) {
        for (const TableLimit& l : limits) {
            // The low and high temperature kinds carry a temperature; the two isobar kinds carry a
            // pressure.
            const bool temperature =
                l.kind == TableLimit::Kind::TemperatureLow || l.kind == TableLimit::Kind::TemperatureHigh;
            const std::string value = temperature ? f.converted(Q::Temperature, uTemp, l.value, pTemp) + " " +
                                                        unitText(Q::Temperature, uTemp)
                                                  : f.converted(Q::Pressure, uPress, l.value, pPress) + " " +
                                                        unitText(Q::Pressure, uPress);
            sheet.tableLimits.push_back({hotSide, l.kind, value});
        }
    };
    // The hot side is checked against the vapor table when condensing, at the reference
    // temperature computed above. The liquid check takes the inlet pressure as well.
    limitsOf(true,
             condensing ? VaporTableLimits(files, rec.FluidHS, kPropVaporsTmp, kVaporsTmp, hot.refTemp)
                        : LiquidTableLimits(files, rec.FluidHS, kPropLiquidsTmp, kLiquidsTmp, hot.refTemp,
                                            rec.PressureHS),
             uRefH, uPH);
    // The cold side is always checked against the liquid table, at its mean temperature and inlet
    // pressure.
    limitsOf(
        false,
        LiquidTableLimits(files, rec.FluidCS, kPropLiquidsTmp, kLiquidsTmp, cold.refTemp, rec.PressureCS),
        uRefC, uPC);

    if (condensing) {
        // The vapor inlet: the connection recommended for the vapor flow, against the unit's own.
        const std::string recommended = ConnectionForFlow(settings.programFolder(), rec.VolFlowInHS);
        // A fresh note needs both a chosen variant and a recommendation. Otherwise the note saved
        // with the record is printed as it is, possibly empty.
        if (variant && !recommended.empty()) {
            const THEConnection& own =
                variant->Connections[vaporInletGroup(*variant, sheet.tubular, rec.SideHS == "Shell")];
            // Built with the captions as loaded now, so the fresh note follows the current
            // language.
            sheet.connectionNote = vaporConnectionNote(own.ConnLabel, recommended, own.ConnSize,
                                                       calcSheetCaptions(settings).text);
        } else {
            sheet.connectionNote = rec.CondenserNote;
        }
        // The fall of the saturation temperature across the vapor-side pressure drop, compared
        // with a fixed share of the LMTD. Below that share saturationFall stays empty and no
        // warning is printed.
        const long double fall = SaturationFall(files, rec.FluidHS, rec.PressureHS, r.PressDropHS);
        if (fall > kSaturationDropShareOfLmtd * r.LMTD)
            sheet.saturationFall = f.converted(Q::TemperatureDifference, uLmtd, fall, f.places(R::Lmtd)) +
                                   " " + unitText(Q::TemperatureDifference, uLmtd);
    }
    return sheet;
}

TProjectFileRec sheetRecordForDuty(const Duty& duty, const TResultTypeB& result, const FluidFiles& files,
                                   const std::string& condenserNote)
{
    // A record built from a duty and one result, so that a sheet can be printed without a saved
    // project; the project texts stay empty.
    TProjectFileRec rec;
    const bool condensing = duty.hotSide == HotSideKind::Condensing;
    rec.KindHS = condensing ? kSideVaporCondenser : kSideLiquid;
    rec.FluidHS = duty.hotFluid;
    rec.FluidCS = duty.coldFluid;
    rec.HeatLoad = duty.q;
    rec.UnitsInSeries = duty.nSeries;
    rec.UnitsInParallel = duty.nParallel;
    rec.MinOversizing = duty.oversizeMin;
    rec.FoulingFactor = duty.fouling;
    rec.PressureHS = duty.pHotIn;
    rec.TempInHS = duty.tHotIn;
    rec.TempOutHS = duty.tHotOut;
    rec.MassFlowHS = duty.mHot;
    rec.PressDropMinHS = duty.dpMinHot;
    rec.PressDropMaxHS = duty.dpMaxHot;
    rec.PressureCS = duty.pColdIn;
    rec.TempInCS = duty.tColdIn;
    rec.TempOutCS = duty.tColdOut;
    rec.MassFlowCS = duty.mCold;
    rec.PressDropMinCS = duty.dpMinCold;
    rec.PressDropMaxCS = duty.dpMaxCold;

    // A zero or missing density gives a volume flow of 0 instead of a division by zero. A mass
    // flow of 2 at a density of 1000 gives 0.002.
    auto volume = [](long double mass, long double density) { return density > 0 ? mass / density : 0.0L; };
    auto liquidDensity = [&](const std::string& name, long double t, long double p) {
        return LiquidProperty(files, name, false, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    };
    if (condensing) {
        // A condensing side's inlet volume flow is taken from the duty as given, not derived from
        // a density.
        rec.VolFlowInHS = duty.volumeFlowHotIn;
        const std::int32_t vapor = files.VaporKey(duty.hotFluid, kVaporsTmp);
        // The outlet flow is the condensate's. Its liquid is found through the vapor's condensate
        // key and its density is taken at the outlet temperature and inlet pressure. Without a
        // key, VolFlowOutHS keeps its default.
        const std::int32_t condensate = vapor > 0 ? files.ReadVapor(vapor, kVaporsTmp).condensateKey : 0;
        if (condensate > 0)
            rec.VolFlowOutHS =
                volume(duty.mHot, LiquidProperty(files, "", false, condensate, true, kPropLiquidsTmp,
                                                 kLiquidsTmp, duty.tHotOut, duty.pHotIn));
        rec.CondenserNote = condenserNote;
    } else {
        // Liquid sides get inlet and outlet volume flows from the densities at the inlet and
        // outlet temperatures, both at the inlet pressure.
        rec.VolFlowInHS = volume(duty.mHot, liquidDensity(duty.hotFluid, duty.tHotIn, duty.pHotIn));
        rec.VolFlowOutHS = volume(duty.mHot, liquidDensity(duty.hotFluid, duty.tHotOut, duty.pHotIn));
    }
    rec.VolFlowInCS = volume(duty.mCold, liquidDensity(duty.coldFluid, duty.tColdIn, duty.pColdIn));
    rec.VolFlowOutCS = volume(duty.mCold, liquidDensity(duty.coldFluid, duty.tColdOut, duty.pColdIn));

    // The cold side takes whichever place the hot side does not.
    const bool hotInTubes = duty.hotLocation == FlowLocation::Tubes;
    rec.SideHS = hotInTubes ? kSideTubes : kSideShell;
    rec.SideCS = hotInTubes ? kSideShell : kSideTubes;
    // storeResult does not carry TechDataName, so it is copied separately right after.
    storeResult(rec, result);
    rec.TechDataName = result.TechDataName;
    return rec;
}

std::optional<TCustomerRec> customerToRecord(const TInfoProject& info)
{
    using I = TInfoProject;
    // Without a customer name nothing is recorded; every other field may be empty.
    if (info[I::CustomerName].empty())
        return std::nullopt;
    TCustomerRec rec;
    // The same fields customerOf reads from a project record, taken here from the sheet's info.
    rec.CustomerName = info[I::CustomerName];
    rec.Description = info[I::Description];
    rec.Street = info[I::Street];
    rec.Zip = info[I::Zip];
    rec.City = info[I::City];
    rec.State = info[I::State];
    rec.Country = info[I::Country];
    rec.Phone = info[I::Phone];
    rec.Fax = info[I::Fax];
    rec.Email = info[I::Email];
    rec.HomePage = info[I::HomePage];
    return rec;
}

// ---- Captions ----

namespace {

// Fallback captions indexed by the Rpt constants: an entry's position is its meaning, so entries
// must stay in index order. A language file's text replaces an entry where it has one.
constexpr std::array<std::string_view, kCalcRptCount> kBuiltInCaptions{
    "KORVANEX HEAT EXCHANGERS CALCULATION SHEET",
    "CUSTOMER :",
    "PROJECT :",
    "CALC. NO. :",
    "DATE :",
    "PREPARED BY :",
    "PROJECT DATA SHEET",
    "Heat Load",
    "LMTD",
    "Min. Oversizing",
    "Hot Side",
    "Cold Side",
    "Tubes",
    "Shell",
    "Fluid",
    "Inlet Temperature",
    "Outlet Temperature",
    "Mass Flow",
    "Inlet Volume Flow",
    "Outlet Volume Flow",
    "Min. Pressure Drop",
    "Max. Pressure Drop",
    "HEAT EXCHANGER SELECTION",
    "Heat Exchanger Type",
    "Total No. of Units",
    "Heat Transfer Area",
    "Fouling Factor",
    "OHTC",
    "Clean",
    "Fouling",
    "Oversize",
    "Calc. Pressure Drop",
    "Connections",
    "Inlet Velocity",
    "Outlet Velocity",
    "Internal",
    "Velocity",
    "Reynolds No.",
    "Heat Transfer",
    "NTU",
    "Heat Transfer Coefficient",
    "Nusselt No.",
    "PHYSICAL PROPERTIES",
    "Pressure",
    "Ref. Temperature",
    "Density",
    "Heat Capacity",
    "Thermal Conductivity",
    "Dynamic Viscosity",
    "Prandtl No.",
    "Calculated with VELOR " VELOR_VERSION,
    "KORVANEX Poland",
    "Heat exchangers: sales, design and technical support",
    "KORVANEX Czech Republic",
    "Heat exchangers: sales, design and technical support",
    "No. of Units in Series/Parallel",
    "The vapor-side pressure drop lowers the saturation temperature by more than 10 % of the LMTD; "
    "the size is rated at its outlet pressure. Saturation temperature fall:",
    "properties at %1, the table's lower limit",
    "properties at %1, the table's upper limit",
    "properties at %1, the table's lowest isobar",
    "properties at %1, the table's highest isobar",
    "Technical Data Variant",
    "Wetted Parts",
    "Required by the Duty",
    "Absorbable by the Size",
    "CALCULATED :",
    "Vapor inlet %1: a connection of %2 is recommended for the vapor flow.",
    "The unit's own connection %1 is larger.",
    "The unit's own connection %1 is smaller.",
    "The unit's own connection is %1.",
};

} // namespace

std::string tableLimitText(TableLimit::Kind kind, const std::string& value,
                           const std::array<std::string, kCalcRptCount>& captions)
{
    // Starts on the high-temperature entry, which the switch sets for each of the four kinds; a
    // kind outside them keeps that entry.
    std::size_t entry = RptTableHighestTemperature;
    switch (kind) {
    case TableLimit::Kind::TemperatureLow:
        entry = RptTableLowestTemperature;
        break;
    case TableLimit::Kind::TemperatureHigh:
        entry = RptTableHighestTemperature;
        break;
    case TableLimit::Kind::PressureLow:
        entry = RptTableLowestIsobar;
        break;
    case TableLimit::Kind::PressureHigh:
        entry = RptTableHighestIsobar;
        break;
    }
    // With "properties at %1, the table's lower limit" and "5 deg.C", the result is "properties at
    // 5 deg.C, the table's lower limit". A caption without %1 gets the value appended after a
    // space.
    std::string text = captions[entry];
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    else
        text += " " + value;
    return text;
}

std::string tableLimitLine(const SheetTableLimit& limit,
                           const std::array<std::string, kCalcRptCount>& captions)
{
    // Prefixed with the side caption, for example "Cold Side: properties at ..." with the built-in
    // captions.
    return captions[limit.hotSide ? RptHotSide : RptColdSide] + ": " +
           tableLimitText(limit.kind, limit.value, captions);
}

namespace {

std::string substituted(std::string text, std::string_view one, std::string_view two = {})
{
    // Only the first "%1" and the first "%2" are replaced. A caption without a marker is left
    // unchanged for that argument.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, one);
    if (const auto at = text.find("%2"); at != std::string::npos)
        text.replace(at, 2, two);
    return text;
}

} // namespace

std::optional<int> nominalBore(std::string_view size)
{
    // Reads decimal digits from `at` on. No digit gives no value, so "DN" followed by a space
    // yields no bore.
    auto number = [](std::string_view s, std::size_t at) -> std::optional<int> {
        int value = 0;
        bool any = false;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            value = value * 10 + (s[at] - '0');
            any = true;
            ++at;
        }
        return any ? std::optional<int>(value) : std::nullopt;
    };
    // "DN50" gives 50. When DN is present, the thread and metric forms are not tried.
    if (const auto dn = size.find("DN"); dn != std::string_view::npos)
        return number(size, dn + 2);
    // Pipe threads by their inch size (ISO 228-1, NPT): the bore of the pipe they fit.
    static constexpr std::pair<std::string_view, int> kThreads[] = {
        {"2 1/2\"", 65}, {"1 1/2\"", 40}, {"1 1/4\"", 32}, {"3/4\"", 20}, {"1/2\"", 15},
        {"3/8\"", 10},   {"1\"", 25},     {"2\"", 50},     {"3\"", 80},
    };
    // Entries are tried in table order, two-part sizes first, so "1 1/2\"" is matched whole before
    // its "1/2\"" part could be. "G 1 1/2\"" gives 40.
    for (const auto& [inch, bore] : kThreads) {
        const auto at = size.find(inch);
        // "1\"" must not be taken from "1 1/2\"" or "2 1/2\"": it starts a word.
        if (at != std::string_view::npos && (at == 0 || size[at - 1] == ' '))
            return bore;
    }
    // Last comes a metric size: the digits just before " mm". Both "42 mm" and "OD 42 mm" give 42.
    if (const auto mm = size.find(" mm"); mm != std::string_view::npos) {
        std::size_t start = mm;
        while (start > 0 && size[start - 1] >= '0' && size[start - 1] <= '9')
            --start;
        return number(size, start);
    }
    // Any other form has no bore to compare, and the note then uses its neutral sentence.
    return std::nullopt;
}

std::string vaporConnectionNote(std::string_view label, std::string_view recommended, std::string_view own,
                                const std::array<std::string, kCalcRptCount>& captions)
{
    // The first sentence names the inlet label and the recommended size. It alone is returned when
    // the unit's own size is unknown.
    std::string note = substituted(captions[RptVaporInlet], label, recommended);
    if (own.empty())
        return note;
    const auto ownBore = nominalBore(own);
    const auto recommendedBore = nominalBore(recommended);
    // Own "DN80" against a recommended "DN50" picks the larger sentence. When either bore cannot
    // be read, or both are equal, the neutral sentence with the own size is used.
    std::size_t entry = RptOwnSame;
    if (ownBore && recommendedBore && *ownBore > *recommendedBore)
        entry = RptOwnLarger;
    else if (ownBore && recommendedBore && *ownBore < *recommendedBore)
        entry = RptOwnSmaller;
    return note + " " + substituted(captions[entry], own);
}

CalcSheetCaptions calcSheetCaptions(const TListNames& calcRpt, std::string_view contactLocation)
{
    CalcSheetCaptions c;
    // Each caption comes from the language list, or from the built-in table where the list gives
    // none.
    for (std::size_t i = 0; i < kCalcRptCount; ++i)
        c.text[i] = calcRpt.textOr(i, kBuiltInCaptions[i]);
    // The built-in contact lines are those of the default location.
    std::size_t first = RptContactPoland1;
    // The "Czech Republic" lines are chosen only when a language list was loaded. Otherwise the
    // default location's pair is used, whatever the setting says.
    if (!calcRpt.empty() && contactLocation == "Czech Republic")
        first = RptContactCzech1;
    // The two contact lines are consecutive entries, so each location's pair must stay adjacent in
    // the caption order.
    c.contact = {c.text[first], c.text[first + 1]};
    return c;
}

CalcSheetCaptions calcSheetCaptions(const Settings& settings)
{
    // The location defaults to "Poland" when the print contact setting is missing. Captions come
    // from the "CalcRpt.dat" language file.
    const std::string contact =
        settings.group(SettingsGroupId::PrintContact).ReadString(kDefaultsSection, "Contact", "Poland");
    return calcSheetCaptions(LoadLanguageFile(settings, "CalcRpt.dat"), contact);
}

// ---- Layout rules ----

std::string reportTitle(const TInfoProject& info)
{
    // "Plant" and "42" give "Plant_42". Either one alone is used as it is, and both empty give an
    // empty title.
    const std::string& name = info[TInfoProject::ProjectName];
    const std::string& number = info[TInfoProject::CalcNo];
    if (name.empty())
        return number;
    if (number.empty())
        return name;
    return name + "_" + number;
}

std::vector<CustomerLine> customerBlock(const TInfoProject& info)
{
    using I = TInfoProject;
    std::vector<CustomerLine> lines;
    const bool hasName = !info[I::CustomerName].empty();
    if (hasName)
        lines.push_back({0, info[I::CustomerName]});

    std::string address = info[I::Street];
    // Street "Main 1", city "Town", zip "12-345" and country "Land" give "Main 1, Town 12-345,
    // Land". Street and zip alone give "Main 1, 12-345".
    if (!info[I::City].empty())
        address += (address.empty() ? "" : ", ") + info[I::City];
    if (!info[I::Zip].empty()) {
        const bool afterStreetOnly = !info[I::Street].empty() && info[I::City].empty();
        address += (address.empty() ? "" : (afterStreetOnly ? ", " : " ")) + info[I::Zip];
    }
    // hasAddress is taken before the country is added, so a country alone does not count as an
    // address. The contact line then gets the same index as the country line, and layOut's running
    // advance keeps the two apart.
    const bool hasAddress = !address.empty();
    if (!info[I::Country].empty())
        address += (address.empty() ? "" : ", ") + info[I::Country];
    // Line indexes start at 0 when there is no name, at 1 after it.
    const int addressLine = hasName ? 1 : 0;
    if (!address.empty())
        lines.push_back({addressLine, address});

    std::string contact;
    // Phone and fax join on one line, each after its caption and ": ". Either may be missing; both
    // missing give no contact line.
    if (!info[I::Phone].empty())
        contact = info[I::PhoneCaption] + ": " + info[I::Phone];
    if (!info[I::Fax].empty())
        contact += (contact.empty() ? "" : ", ") + info[I::FaxCaption] + ": " + info[I::Fax];
    if (!contact.empty())
        lines.push_back({hasAddress ? addressLine + 1 : addressLine, contact});
    return lines;
}

// ---- Bands ----

namespace {

// Column positions on the 170 mm band (mm).
constexpr double kCaptionX = 7.9;
constexpr double kSubCaptionX = 13.2;
// Right edges of the right-aligned hot and cold values.
constexpr double kHotValueX = 83.9;
// Left edges of the units, just right of their values.
constexpr double kHotUnitX = 86.5;
constexpr double kColdValueX = 139.9;
constexpr double kColdUnitX = 142.6;
constexpr double kHotHeaderX = 71.4;
// Right limit for captions, further narrowed by a wide hot value.
constexpr double kCaptionWidthEnd = 62.0;
constexpr double kColdHeaderX = 125.7;
constexpr double kColumnGap = 2.0;
// Room kept back from every wrap width, subtracted inside wrapped().
constexpr double kWrapReserveMm = 1.0;
// Pitch of the title's lines, wider than the row pitch.
constexpr double kTitleLineMm = 7.0;
// The customer block and the project texts start right of their captions.
constexpr double kHeaderValueX = 40.0;
// The note box right of the exchanger type: no further left than this.
constexpr double kNoteMinX = 112.0;
// Height of a one-line section title and the space below a band's last row (mm).
constexpr double kSectionTitleMm = 8.0;
constexpr double kDetailPaddingMm = 1.0;

class BandBuilder
{
public:
    // Collects the texts of one band at a running y, in mm from the band's top. finish sets the
    // height from that y, so content must be added top to bottom.
    BandBuilder(BandKind kind, const TextWidth& width) : m_width(width) { m_band.kind = kind; }

    // Empty texts measure 0 without calling the measure function.
    double width(FontRole role, const std::string& s) const { return s.empty() ? 0.0 : m_width(role, s); }

    void text(double x, std::string s, FontRole font, TextAlign align = TextAlign::Left)
    {
        // Empty strings add no text, so an empty cell leaves no entry in the band.
        if (!s.empty())
            m_band.texts.push_back({x, m_y, std::move(s), font, align, 0, 0});
    }
    /// A text wrapped within `room` mm, each line a text of its own `pitch` below the one before
    /// (so that the lines stand where the layout counted them, whatever the paper's scale);
    /// returns the lines it takes (0 for an empty text).
    std::size_t wrapped(double x, const std::string& s, FontRole font, double room,
                        TextAlign align = TextAlign::Left, double pitch = kRowPitchMm)
    {
        // A little room is kept back: a font drawn smaller on a smaller paper is not always
        // exactly proportionally narrower.
        const auto lines = wrapText(s, room - kWrapReserveMm, font, m_width);
        double y = m_y;
        for (const std::string& line : lines) {
            m_band.texts.push_back({x, y, line, font, align, 0, 0});
            y += pitch;
        }
        return lines.size();
    }
    // Caption, hot value and unit, cold value and unit; a long caption wraps onto more lines.
    void row(const std::string& caption, bool sub, const SheetValue& hot, const SheetValue& cold = {})
    {
        const double captionX = sub ? kSubCaptionX : kCaptionX;
        // With the caption at 7.9 mm, a hot value 20 mm wide ends the caption's room at 83.9 - 20
        // - 2 = 61.9 mm, just under the 62 mm cap, leaving 54 mm. The room is never less than 10
        // mm.
        const double captionEnd =
            std::min(kCaptionWidthEnd, kHotValueX - width(FontRole::Data, hot.value) - kColumnGap);
        std::size_t lines = std::max<std::size_t>(
            1, wrapped(captionX, caption, FontRole::Caption, std::max(10.0, captionEnd - captionX)));
        text(kHotValueX, hot.value, FontRole::Data, TextAlign::Right);
        // The hot unit may run up to the cold value's left edge, less the gap, or to the band's
        // right edge when there is no cold value.
        const double hotUnitEnd =
            cold.value.empty() ? kBandWidthMm : kColdValueX - width(FontRole::Data, cold.value) - kColumnGap;
        lines = std::max(lines, wrapped(kHotUnitX, hot.unit, FontRole::Data, hotUnitEnd - kHotUnitX));
        text(kColdValueX, cold.value, FontRole::Data, TextAlign::Right);
        lines = std::max(lines, wrapped(kColdUnitX, cold.unit, FontRole::Data, kBandWidthMm - kColdUnitX));
        // The row takes as many pitches as its longest wrapped column, and at least one even when
        // every cell is empty.
        next(static_cast<double>(lines));
    }
    void next(double lines = 1) { m_y += kRowPitchMm * lines; }
    double y() const { return m_y; }
    void moveTo(double y) { m_y = y; }
    Band& band() { return m_band; }
    // The height is the last y plus padding. The band is moved out, so the builder must not be
    // used after this.
    Band finish(double bottomPadding = kDetailPaddingMm)
    {
        m_band.height = m_y + bottomPadding;
        return std::move(m_band);
    }

private:
    const TextWidth& m_width;
    Band m_band;
    double m_y = 0;
};

// Location strings other than "Tubes" and "Shell" are printed as stored.
std::string sideWord(const std::string& location, const CalcSheetCaptions& c)
{
    if (location == "Tubes")
        return c.text[RptTubes];
    if (location == "Shell")
        return c.text[RptShell];
    return location;
}

// The Hot Side / Cold Side headers; with `located` (shell-and-tube or coil) followed by " - " and
// the side's location, keeping the header's right edge where the plain header ends. A header too
// long for its column wraps onto a second line.
void sideHeaders(BandBuilder& b, const CalcSheetData& s, const CalcSheetCaptions& c, bool located)
{
    std::size_t lines = 1;
    // Located headers are right-aligned on the value columns, so "Hot Side - Tubes" ends where the
    // values do. The properties section passes located false and always gets plain headers.
    if (located && s.tubular) {
        const double hotRoom = kHotValueX - kCaptionX;
        const double coldRoom = kColdValueX - kHotUnitX;
        lines = std::max({lines,
                          b.wrapped(kHotValueX, c.text[RptHotSide] + " - " + sideWord(s.hotLocation, c),
                                    FontRole::Caption, hotRoom, TextAlign::Right),
                          b.wrapped(kColdValueX, c.text[RptColdSide] + " - " + sideWord(s.coldLocation, c),
                                    FontRole::Caption, coldRoom, TextAlign::Right)});
    } else {
        // Plain headers start at fixed positions. The hot header wraps before the cold header's
        // gap; the cold header wraps at the band's edge.
        lines = std::max(
            {lines,
             b.wrapped(kHotHeaderX, c.text[RptHotSide], FontRole::Caption,
                       kColdHeaderX - kColumnGap - kHotHeaderX),
             b.wrapped(kColdHeaderX, c.text[RptColdSide], FontRole::Caption, kBandWidthMm - kColdHeaderX)});
    }
    b.next(static_cast<double>(lines));
}

Band sectionTitle(const std::string& title, const TextWidth& width)
{
    Band band;
    band.kind = BandKind::SectionTitle;
    // A title too long for its frame wraps, and the frame grows with it.
    const auto lines = wrapText(title, kBandWidthMm - 4.0, FontRole::Section, width);
    const double extra = lines.size() > 1 ? (static_cast<double>(lines.size()) - 1) * kRowPitchMm : 0.0;
    band.height = kSectionTitleMm + extra;
    band.frames.push_back({0, 1.0, kBandWidthMm, 6.0 + extra});
    double y = 1.8;
    for (const std::string& line : lines) {
        // Each line is centred on the band's middle, at 85 mm, one pitch below the last, starting
        // 1.8 mm down.
        band.texts.push_back({kBandWidthMm / 2, y, line, FontRole::Section, TextAlign::Center, 0, 0});
        y += kRowPitchMm;
    }
    return band;
}

bool printed(const SheetRowInfo& info, const CalcSheetData& s, bool extended)
{
    // The row's forms mask must include the bit of the form being printed, extended or standard.
    if (!(info.forms & (extended ? kExtendedOnly : kStandardOnly)))
        return false;
    // onlyWithValue rows appear only when at least one side has a value text, so Variant and
    // Wetted Parts drop out when no variant was given.
    if (info.onlyWithValue) {
        const SheetRowValues& v = s[info.row];
        return !v.hot.value.empty() || !v.cold.value.empty();
    }
    return true;
}

// The rows of one section.
void sectionRows(BandBuilder& b, SheetSection section, const CalcSheetData& s, const CalcSheetCaptions& c,
                 bool extended, const std::function<void(SheetRow, double)>& after = {})
{
    // Walks the whole table for each section, so rows print in table order within their section.
    for (const SheetRowInfo& info : sheetRows()) {
        if (info.section != section || !printed(info, s, extended))
            continue;
        // `after` gets the row's top from before layout, while the builder's y is already below
        // the row.
        const double top = b.y();
        switch (info.kind) {
        case SheetRowKind::Sides:
            sideHeaders(b, s, c, section != SheetSection::Properties);
            break;
        case SheetRowKind::Heading:
            b.row(c.text[info.caption], info.sub, {});
            break;
        case SheetRowKind::Values:
            b.row(c.text[info.caption], info.sub, s[info.row].hot, s[info.row].cold);
            break;
        }
        if (after)
            after(info.row, top);
    }
}

// The left edge of the note box: right of the exchanger type's designation.
double noteX(const CalcSheetData& s, const TextWidth& width)
{
    // The designation was stored as the exchanger type's unit text, in parentheses.
    const std::string& designation = s[SheetRow::ExchangerType].hot.unit;
    const double designationEnd = designation.empty() ? 0.0 : kHotUnitX + width(FontRole::Data, designation);
    // A 30 mm designation ends at 116.5 mm, so the box starts at 120.5 mm. A short or missing
    // designation leaves it at 112 mm.
    return std::max(kNoteMinX, designationEnd + 2 * kColumnGap);
}

// The notes under the properties: the vapor connection, the saturation warning and the table
// ends the properties were taken at.
std::vector<std::string> noteTexts(const CalcSheetData& s, const CalcSheetCaptions& c)
{
    std::vector<std::string> out;
    // The notes come in this order: connection, saturation warning, then one line per table limit
    // in the order stored, hot side's before cold side's.
    if (!s.connectionNote.empty())
        out.push_back(s.connectionNote);
    if (!s.saturationFall.empty())
        out.push_back(c.text[RptVaporPressureDrop] + " " + s.saturationFall);
    for (const SheetTableLimit& limit : s.tableLimits)
        out.push_back(tableLimitLine(limit, c.text));
    return out;
}

struct Layout
{
    std::vector<Band> bands;
    // Taken from the row positions, and used by calcSheetNoteBox to size the box.
    std::size_t noteRows = 0; ///< lines of rows beside the note box
    double noteWidth = 0;     ///< mm
};

Layout layOut(const CalcSheetData& s, const CalcSheetCaptions& c, bool extended, const TextWidth& width,
              const std::vector<std::string>& noteLines)
{
    const auto& t = c.text;
    const TInfoProject& info = s.info;
    Layout out;
    std::vector<Band>& bands = out.bands;

    // Title: the title memo across the page, the logo at the top right, the project block.
    {
        BandBuilder b(BandKind::Title, width);
        // A 30 x 12 mm logo at the band's top right. The title wraps in the 136 mm to its left,
        // keeping 4 mm clear.
        b.band().pictures.push_back({"logo", kBandWidthMm - 30.0, 0.0, 30.0, 12.0, false});
        b.moveTo(2.0);
        const std::size_t titleLines =
            b.wrapped(0, t[RptTitle], FontRole::Title, kBandWidthMm - 34.0, TextAlign::Left, kTitleLineMm);
        // One title line ends at 9 mm, is raised to the logo's 12 mm, and 2 mm are added, giving
        // 14 mm. Two lines give 18 mm.
        b.moveTo(std::max(2.0 + kTitleLineMm * static_cast<double>(titleLines), 12.0) + 2.0);
        b.text(0, t[RptCustomer], FontRole::Caption);
        // Every customer line wraps within the band; the next starts below the last line taken
        // (a country alone and the phone line would otherwise share a line and overprint).
        const double customerRoom = kBandWidthMm - kHeaderValueX;
        std::size_t customerLines = 0;
        const double customerY = b.y();
        for (const CustomerLine& line : customerBlock(info)) {
            const std::size_t n = b.wrapped(kHeaderValueX, line.text, FontRole::Data, customerRoom);
            b.next(static_cast<double>(n));
            customerLines += n;
        }
        // One pitch is kept for the caption line even when there are no customer lines at all.
        b.moveTo(customerY + kRowPitchMm * static_cast<double>(std::max<std::size_t>(1, customerLines)));

        // Right of the project texts: the date of the project and the time of the calculation.
        auto rightPair = [&](const std::string& caption, const std::string& value) {
            // Puts the value right-aligned at the band's edge with its caption before it. Returns
            // how far left texts may run, which bounds the left value's wrap.
            const double valueWidth = b.width(FontRole::Data, value);
            b.text(kBandWidthMm, value, FontRole::Data, TextAlign::Right);
            b.text(kBandWidthMm - valueWidth - kColumnGap, caption, FontRole::Caption, TextAlign::Right);
            return kBandWidthMm - valueWidth - kColumnGap - b.width(FontRole::Caption, caption) - kColumnGap;
        };
        // Captions sit at 0 and values at 40 mm, wrapping before `end` but never in less than 20
        // mm.
        auto leftPair = [&](const std::string& caption, const std::string& value, double end) {
            b.text(0, caption, FontRole::Caption);
            return b.wrapped(kHeaderValueX, value, FontRole::Data, std::max(20.0, end - kHeaderValueX));
        };
        std::size_t n = leftPair(t[RptProject], info[TInfoProject::ProjectName], kBandWidthMm);
        b.next(static_cast<double>(std::max<std::size_t>(1, n)));
        // The calc number shares its line with the calculation time when there is one. The date
        // below shares its line with Prepared By.
        double end = s.calculated.empty() ? kBandWidthMm : rightPair(t[RptCalculated], s.calculated);
        n = leftPair(t[RptCalcNo], info[TInfoProject::CalcNo], end);
        b.next(static_cast<double>(std::max<std::size_t>(1, n)));
        end = rightPair(t[RptDate], info[TInfoProject::Date]);
        n = leftPair(t[RptPreparedBy], info[TInfoProject::PreparedBy], end);
        b.next(static_cast<double>(std::max<std::size_t>(1, n)));
        // A 2 mm padding below the last project line.
        bands.push_back(b.finish(2.0));
    }

    // Project data.
    bands.push_back(sectionTitle(t[RptProjectDataSheet], width));
    {
        BandBuilder b(BandKind::Detail, width);
        sectionRows(b, SheetSection::ProjectData, s, c, extended);
        bands.push_back(b.finish());
    }

    // Selection, with the note box right of the rows above the side headers.
    bands.push_back(sectionTitle(t[RptSelection], width));
    {
        BandBuilder b(BandKind::Detail, width);
        const double boxX = noteX(s, width);
        out.noteWidth = kBandWidthMm - boxX;
        double boxTop = 0;
        bool inBox = false;
        std::size_t noteTaken = 0;
        auto beside = [&](SheetRow row, double rowTop) {
            // Called after each row: the box spans from the exchanger type to the oversize.
            if (row == SheetRow::ExchangerType) {
                inBox = true;
                boxTop = rowTop;
                // The note is drawn once, from the exchanger type row's top. The running y is then
                // put back, so the rows continue as if the box were not there.
                if (!noteLines.empty()) {
                    const double y = b.y();
                    b.moveTo(rowTop);
                    std::string note;
                    for (const std::string& line : noteLines)
                        note += (note.empty() ? "" : "\n") + line;
                    // Width plus reserve, so the net room equals noteWidth once wrapped takes the
                    // reserve off again. This matches the width calcSheetNoteBox reports and
                    // wrapNote wraps at.
                    noteTaken = b.wrapped(boxX, note, FontRole::Data, out.noteWidth + kWrapReserveMm);
                    b.moveTo(y);
                }
            }
            if (row == SheetRow::Oversize && inBox) {
                inBox = false;
                // Rows beside the box that end 27.6 mm below its top count as 6 lines.
                out.noteRows = static_cast<std::size_t>(std::lround((b.y() - boxTop) / kRowPitchMm));
                // A note longer than the rows beside it takes the lines below them.
                if (noteTaken > out.noteRows)
                    b.moveTo(boxTop + kRowPitchMm * static_cast<double>(noteTaken));
            }
        };
        sectionRows(b, SheetSection::Selection, s, c, extended, beside);
        bands.push_back(b.finish());
    }

    // Physical properties.
    bands.push_back(sectionTitle(t[RptPhysicalProperties], width));
    {
        BandBuilder b(BandKind::Detail, width);
        sectionRows(b, SheetSection::Properties, s, c, extended);
        bands.push_back(b.finish());
    }

    for (const std::string& note : noteTexts(s, c)) {
        BandBuilder b(BandKind::Notes, width);
        // Each note is a band of its own, starting 1 mm down and as tall as its wrapped lines.
        b.moveTo(1.0);
        b.next(static_cast<double>(b.wrapped(kCaptionX, note, FontRole::Data, kBandWidthMm - kCaptionX)));
        bands.push_back(b.finish());
    }

    // Page footer: the contact block and the version line.
    {
        BandBuilder b(BandKind::PageFooter, width);
        // A zero-height frame draws a rule across the top of the footer.
        b.band().frames.push_back({0, 0, kBandWidthMm, 0});
        b.next(0.3);
        const double versionWidth = b.width(FontRole::Version, t[RptVersionLine]);
        b.text(kBandWidthMm, t[RptVersionLine], FontRole::Version, TextAlign::Right);
        // The first contact line wraps short of the version line on its right; the second gets the
        // full width.
        const std::size_t first =
            b.wrapped(0, c.contact[0], FontRole::Caption, kBandWidthMm - versionWidth - 2 * kColumnGap);
        b.next(static_cast<double>(std::max<std::size_t>(1, first)));
        b.next(static_cast<double>(
            std::max<std::size_t>(1, b.wrapped(0, c.contact[1], FontRole::Caption, kBandWidthMm))));
        bands.push_back(b.finish(0.5));
    }
    return out;
}

double bandsHeight(const std::vector<Band>& bands)
{
    double total = 0;
    for (const Band& b : bands)
        total += b.height;
    return total;
}

} // namespace

std::vector<Band> calcSheetBands(const CalcSheetData& s, const CalcSheetCaptions& c, bool extended,
                                 const TextWidth& width)
{
    // Without a measure function, the built-in estimate is used.
    const TextWidth& measure = width ? width : TextWidth(estimatedTextWidth);
    std::vector<std::string> note = s.note;
    // Trailing empty lines of the note are dropped so that they do not push the following rows
    // down.
    while (!note.empty() && note.back().empty())
        note.pop_back();
    return layOut(s, c, extended, measure, note).bands;
}

NoteBox calcSheetNoteBox(const CalcSheetData& s, const CalcSheetCaptions& c, bool extended,
                         const TextWidth& width)
{
    const TextWidth& measure = width ? width : TextWidth(estimatedTextWidth);
    // Laid out with no note, to find the room the box has: its width and the row lines beside it.
    const Layout bare = layOut(s, c, extended, measure, {});
    NoteBox box;
    box.width = bare.noteWidth;
    // Columns are counted by the width of "0" in the data font, guarded against a zero measure.
    box.columns = static_cast<int>(std::floor(bare.noteWidth / std::max(0.1, measure(FontRole::Data, "0"))));
    const double page = kA4LengthMm - kPageTopMm - kPageBottomMm;
    const double spare = std::max(0.0, page - bandsHeight(bare.bands));
    // Bands of 230 mm on the 273 mm usable page leave 43 mm, which is 9 more lines at 4.6 mm.
    box.lines = static_cast<int>(bare.noteRows) + static_cast<int>(std::floor(spare / kRowPitchMm));
    return box;
}

std::vector<std::string> wrapNote(const std::vector<std::string>& lines, const NoteBox& box,
                                  const TextWidth& width)
{
    const TextWidth& measure = width ? width : TextWidth(estimatedTextWidth);
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const auto wrapped = wrapText(line, box.width, FontRole::Data, measure);
        // wrapText gives no line for an empty text, so an empty line is kept here as one empty
        // line and blank lines in the note survive.
        if (wrapped.empty())
            out.emplace_back();
        out.insert(out.end(), wrapped.begin(), wrapped.end());
    }
    return out;
}

} // namespace velor
