// The calculation sheet records, captions and bands.
#include "core/reports/calcsheet.h"

#include "core/base/numtext.h"
#include "core/engine/run.h"
#include "core/fluids/properties.h"
#include "core/project/projectresult.h"
#include "core/settings/settings_display.h"
#include "core/units/units.h"

#include <algorithm>

namespace velor {

namespace {

constexpr std::string_view kDash = "-";

// The unit a screen's box of `quantity` shows: the preset's unit, or for "Other" the index stored
// under `key` (with the key's default).
int screenUnit(const Settings& settings, SettingsGroupId group, std::string_view key, PresetScreen screen,
               Quantity quantity, int preset)
{
    if (const auto index = presetUnitIndex(screen, quantity, preset))
        return *index;
    return settings.group(group).integer(key);
}

// The preset of a result window: its own key, defaulting to the main window's preset; values
// outside the list read as KORVANEX.
int windowPreset(const Settings& settings, std::string_view key, int mainPreset)
{
    const int preset =
        settings.group(SettingsGroupId::UnitsOutput).ReadInteger(kDefaultsSection, key, mainPreset);
    return preset >= 0 && preset <= kPresetOther ? preset : kPresetKorvanex;
}

// The NTU decimals: "NtuCalc" (default 0), or "AllCalc" when one value serves every field.
int ntuDecimals(const Settings& settings)
{
    const SettingsGroup& group = settings.group(SettingsGroupId::DecimalsCalc);
    if (group.ReadInteger(kDefaultsSection, "OptionCalc", 0) == kPrecisionOptionAll)
        return decimals(settings, "AllCalc");
    return group.ReadInteger(kDefaultsSection, "NtuCalc", 0);
}

// A value as a screen shows it: converted to the unit, reduced to the decimals, written again.
std::string shown(Quantity quantity, int unit, long double base, int places)
{
    return formatFixed(convertFromBase(quantity, unit, base), places);
}

std::string plain(long double value, int places)
{
    return formatFixed(value, places);
}

// The shortest decimal form of a value as shown with `places` decimals.
std::string shortest(long double value, int places)
{
    const auto reduced = parseNumber(formatFixed(value, places));
    return formatGeneral(reduced.value_or(value));
}

std::string unitText(Quantity quantity, int unit)
{
    return std::string(printUnitName(quantity, unit));
}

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
    s.refTemp = (tIn + tOut) / 2;
    const std::int32_t key = files.LiquidKey(name, kLiquidsTmp);
    if (key <= 0)
        return s;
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
    s.refTemp = tIn;
    const std::int32_t key = files.VaporKey(name, kVaporsTmp);
    if (key <= 0)
        return s;
    if (const auto row = VaporRow(files, key, kPropVaporsTmp, tIn)) {
        s.heatCapacity = row->heatCapacity;
        s.conductivity = row->conductivity;
        s.viscosity = row->viscosity;
        s.density = VaporDensity(files, key, kVaporsTmp, tIn, p).value_or(0);
    }
    return s;
}

} // namespace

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

CalcSheetData BuildSheetData(const TProjectFileRec& rec, const Settings& settings, const FluidFiles& files,
                             const SheetProjectTexts& texts)
{
    CalcSheetData sheet;
    sheet.info = infoProjectFrom(rec, texts);
    sheet.designation = rec.TechDataName;
    TReportData& d = sheet.data;
    TReportDataUnits& u = sheet.units;
    const bool condensing = rec.KindHS == kSideVaporCondenser;
    const ProjectResultValues& r = rec.Result;

    // Units of the Rating page (results) and the Parameters page (inputs), one preset for both.
    const int mainPreset = settings.group(SettingsGroupId::UnitsInput).integer("UnitsStandard");
    auto rating = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsOutput, key, PresetScreen::Results, q, mainPreset);
    };
    auto input = [&](std::string_view key, Quantity q) {
        return screenUnit(settings, SettingsGroupId::UnitsInput, key, PresetScreen::Inputs, q, mainPreset);
    };
    // More Results and Fluid Reference: one index serves both the value and its unit name, so the
    // two always agree.
    const int presetOR = windowPreset(settings, "UnitsStandardOR", mainPreset);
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
    const int uLoad = rating("CalcCapacity", Q::HeatLoad);
    const int uLmtd = rating("CalcLMTD", Q::TemperatureDifference);
    const int uFoul = rating("CalcFoulingFactor", Q::Fouling);
    const int uTInH = rating("CalcInletTemp_HotSide", Q::Temperature);
    const int uTInC = rating("CalcInletTemp_ColdSide", Q::Temperature);
    const int uTOutH = rating("CalcOutletTemp_HotSide", Q::Temperature);
    const int uTOutC = rating("CalcOutletTemp_ColdSide", Q::Temperature);
    const int uMH = rating("CalcMassFlow_HotSide", Q::MassFlow);
    const int uMC = rating("CalcMassFlow_ColdSide", Q::MassFlow);
    const int uVInH = rating("CalcInletVolumeFlow_HotSide", Q::VolumeFlow);
    const int uVInC = rating("CalcInletVolumeFlow_ColdSide", Q::VolumeFlow);
    const int uVOutH = rating("CalcOutletVolumeFlow_HotSide", Q::VolumeFlow);
    const int uVOutC = rating("CalcOutletVolumeFlow_ColdSide", Q::VolumeFlow);
    const int uArea = rating("CalcHTA", Q::Area);
    const int uClean = rating("CalcOHTC", Q::HeatTransferCoefficient);
    const int uFouled = rating("CalcOHTCFoul", Q::HeatTransferCoefficient);
    const int uDpH = rating("CalcPressDrop_HotSide", Q::PressureDrop);
    const int uDpC = rating("CalcPressDrop_ColdSide", Q::PressureDrop);
    const int uMinH = input("MinPressDrop_HotSide", Q::PressureDrop);
    const int uMinC = input("MinPressDrop_ColdSide", Q::PressureDrop);
    const int uMaxH = input("MaxPressDrop_HotSide", Q::PressureDrop);
    const int uMaxC = input("MaxPressDrop_ColdSide", Q::PressureDrop);

    const int pLoad = decimals(settings, "CapacityCalc");
    const int pTemp = decimals(settings, "TempCalc");
    const int pFoul = decimals(settings, "FoulFactCalc");
    const int pFlow = decimals(settings, "FlowCalc");
    const int pDrop = decimals(settings, "DropPressCalc");
    const int pArea = decimals(settings, "HTACalc");
    const int pOhtc = decimals(settings, "OHTCCalc");
    const int pOver = decimals(settings, "OversurfCalc");
    const int pVel = decimals(settings, "VelocityCalc");
    const int pAlpha = decimals(settings, "AlphaCalc");
    const int pRe = decimals(settings, "ReynNoCalc");
    const int pNu = decimals(settings, "NussNoCalc");
    const int pPress = decimals(settings, "PressCalc");

    // The duty and the result.
    d[0] = shown(Q::HeatLoad, uLoad, rec.HeatLoad, pLoad);
    d[1] = shown(Q::TemperatureDifference, uLmtd, r.LMTD, pTemp);
    d[2] = shown(Q::Fouling, uFoul, rec.ResultFoulingFactor, pFoul);
    d[3] = rec.FluidHS;
    d[4] = rec.FluidCS;
    d[5] = shown(Q::Temperature, uTInH, rec.TempInHS, pTemp);
    d[6] = shown(Q::Temperature, uTInC, rec.TempInCS, pTemp);
    d[7] = shown(Q::Temperature, uTOutH, rec.TempOutHS, pTemp);
    d[8] = shown(Q::Temperature, uTOutC, rec.TempOutCS, pTemp);
    d[9] = shown(Q::MassFlow, uMH, rec.MassFlowHS, pFlow);
    d[10] = shown(Q::MassFlow, uMC, rec.MassFlowCS, pFlow);
    d[11] = shown(Q::VolumeFlow, uVInH, rec.VolFlowInHS, pFlow);
    d[12] = shown(Q::VolumeFlow, uVInC, rec.VolFlowInCS, pFlow);
    d[13] = shown(Q::VolumeFlow, uVOutH, rec.VolFlowOutHS, pFlow);
    d[14] = shown(Q::VolumeFlow, uVOutC, rec.VolFlowOutCS, pFlow);
    d[15] = condensing ? std::string(kDash) : shown(Q::PressureDrop, uMinH, rec.PressDropMinHS, pDrop);
    d[16] = shown(Q::PressureDrop, uMinC, rec.PressDropMinCS, pDrop);
    d[17] = condensing ? std::string(kDash) : shown(Q::PressureDrop, uMaxH, rec.PressDropMaxHS, pDrop);
    d[18] = shown(Q::PressureDrop, uMaxC, rec.PressDropMaxCS, pDrop);
    d[19] = rec.SizeName;
    d[20] = formatGeneral(rec.UnitsInSeries);
    d[21] = formatGeneral(rec.UnitsInParallel);
    d[22] = shown(Q::Area, uArea, r.Area, pArea);
    d[23] = shown(Q::HeatTransferCoefficient, uClean, r.OHTCClean, pOhtc);
    d[24] = shown(Q::HeatTransferCoefficient, uFouled, r.OHTCFouled, pOhtc);
    d[25] = shortest(r.Oversize, pOver);
    d[26] = plain(rec.MinOversizing, pOver);
    // A condenser's vapor-side pressure drop is not held to the allowed window, but it is printed:
    // the engineer judges from it (and the note below) how far the rating's single saturation
    // temperature can be trusted.
    d[27] = shown(Q::PressureDrop, uDpH, r.PressDropHS, pDrop);
    d[28] = shown(Q::PressureDrop, uDpC, r.PressDropCS, pDrop);

    const int uInVelH = more("InVelConHS", Q::Velocity), uInVelC = more("InVelConCS", Q::Velocity);
    const int uOutVelH = more("OutVelConHS", Q::Velocity), uOutVelC = more("OutVelConCS", Q::Velocity);
    const int uVelH = more("VelTubeSpHS", Q::Velocity), uVelC = more("VelTubeSpCS", Q::Velocity);
    const int uAlphaH = more("AlphaTubeSpHS", Q::HeatTransferCoefficient);
    const int uAlphaC = more("AlphaTubeSpCS", Q::HeatTransferCoefficient);
    d[29] = shown(Q::Velocity, uInVelH, r.InVelConHS, pVel);
    d[30] = shown(Q::Velocity, uInVelC, r.InVelConCS, pVel);
    d[31] = shown(Q::Velocity, uOutVelH, r.OutVelConHS, pVel);
    d[32] = shown(Q::Velocity, uOutVelC, r.OutVelConCS, pVel);
    d[37] = shown(Q::Velocity, uVelH, r.VelTubeSpHS, pVel);
    d[38] = shown(Q::Velocity, uVelC, r.VelTubeSpCS, pVel);
    d[41] = plain(r.ReynoldsHS, pRe);
    d[42] = plain(r.ReynoldsCS, pRe);
    d[43] = shown(Q::HeatTransferCoefficient, uAlphaH, r.AlphaHS, pAlpha);
    d[44] = shown(Q::HeatTransferCoefficient, uAlphaC, r.AlphaCS, pAlpha);
    d[45] = plain(r.NusseltHS, pNu);
    d[46] = plain(r.NusseltCS, pNu);

    // Physical properties at the sides' reference states, in the Fluid Reference units.
    const SideState hot = condensing
                              ? vaporState(files, rec.FluidHS, rec.TempInHS, rec.PressureHS)
                              : liquidState(files, rec.FluidHS, rec.TempInHS, rec.TempOutHS, rec.PressureHS);
    const SideState cold = liquidState(files, rec.FluidCS, rec.TempInCS, rec.TempOutCS, rec.PressureCS);
    const int uRefH = fluid("FluidRefTempHS", Q::Temperature),
              uRefC = fluid("FluidRefTempCS", Q::Temperature);
    const int uRhoH = fluid("FluidDensityHS", Q::Density), uRhoC = fluid("FluidDensityCS", Q::Density);
    const int uCpH = fluid("FluidHeatCapHS", Q::HeatCapacity),
              uCpC = fluid("FluidHeatCapCS", Q::HeatCapacity);
    const int uKH = fluid("FluidCondHS", Q::Conductivity), uKC = fluid("FluidCondCS", Q::Conductivity);
    const int uMuH = fluid("FluidDynViscHS", Q::Viscosity), uMuC = fluid("FluidDynViscCS", Q::Viscosity);
    const int uPH = fluid("FluidPressHS", Q::Pressure), uPC = fluid("FluidPressCS", Q::Pressure);
    const int pCond = decimals(settings, "ConductFluids");
    const int pRho = decimals(settings, "DensityFluids");
    const int pCp = decimals(settings, "HeatCapFluids");
    const int pMu = decimals(settings, "DynViscFluids");
    const int pPr = decimals(settings, "PrandNoFluids");
    d[47] = shown(Q::Temperature, uRefH, hot.refTemp, pTemp);
    d[48] = shown(Q::Temperature, uRefC, cold.refTemp, pTemp);
    d[49] = shown(Q::Conductivity, uKH, hot.conductivity, pCond);
    d[50] = shown(Q::Conductivity, uKC, cold.conductivity, pCond);
    d[51] = shown(Q::Density, uRhoH, hot.density, pRho);
    d[52] = shown(Q::Density, uRhoC, cold.density, pRho);
    d[53] = shown(Q::HeatCapacity, uCpH, hot.heatCapacity, pCp);
    d[54] = shown(Q::HeatCapacity, uCpC, cold.heatCapacity, pCp);
    d[55] = shown(Q::Viscosity, uMuH, hot.viscosity, pMu);
    d[56] = shown(Q::Viscosity, uMuC, cold.viscosity, pMu);
    d[57] = plain(r.PrandtlHS, pPr);
    d[58] = plain(r.PrandtlCS, pPr);
    d[59] = rec.SideHS;
    d[60] = rec.SideCS;
    d[61] = shown(Q::Pressure, uPH, rec.PressureHS, pPress);
    d[62] = shown(Q::Pressure, uPC, rec.PressureCS, pPress);
    // Where a side's reference state lies outside its fluid's table, the properties above are the
    // table's end values: say so, so that a clamped value is never taken for the real one.
    auto limitsOf = [&](bool hotSide, const std::vector<TableLimit>& limits, int uTemp, int uPress) {
        for (const TableLimit& l : limits) {
            const bool temperature =
                l.kind == TableLimit::Kind::TemperatureLow || l.kind == TableLimit::Kind::TemperatureHigh;
            const std::string value =
                temperature
                    ? shown(Q::Temperature, uTemp, l.value, pTemp) + " " + unitText(Q::Temperature, uTemp)
                    : shown(Q::Pressure, uPress, l.value, pPress) + " " + unitText(Q::Pressure, uPress);
            sheet.tableLimits.push_back({hotSide, l.kind, value});
        }
    };
    limitsOf(true,
             condensing ? VaporTableLimits(files, rec.FluidHS, kPropVaporsTmp, kVaporsTmp, hot.refTemp)
                        : LiquidTableLimits(files, rec.FluidHS, kPropLiquidsTmp, kLiquidsTmp, hot.refTemp,
                                            rec.PressureHS),
             uRefH, uPH);
    limitsOf(
        false,
        LiquidTableLimits(files, rec.FluidCS, kPropLiquidsTmp, kLiquidsTmp, cold.refTemp, rec.PressureCS),
        uRefC, uPC);
    d[63] = condensing ? std::string(kDash) : plain(r.NTUHS, ntuDecimals(settings));
    d[64] = condensing ? std::string(kDash) : plain(r.NTUCS, ntuDecimals(settings));
    d.Filled = 1;
    d.Tubular = rec.Tubular;
    d[66] = condensing ? rec.CondenserNote : std::string();
    if (condensing) {
        const long double fall = SaturationFall(files, rec.FluidHS, rec.PressureHS, r.PressDropHS);
        if (fall > kSaturationDropShareOfLmtd * r.LMTD)
            d[65] = shown(Q::TemperatureDifference, uLmtd, fall, pTemp) + " " +
                    unitText(Q::TemperatureDifference, uLmtd);
    }

    // Unit names.
    u[0] = unitText(Q::HeatLoad, uLoad);
    u[1] = unitText(Q::TemperatureDifference, uLmtd);
    u[2] = unitText(Q::Fouling, uFoul);
    u[3] = unitText(Q::Temperature, uTInH);
    u[4] = unitText(Q::Temperature, uTInC);
    u[5] = unitText(Q::Temperature, uTOutH);
    u[6] = unitText(Q::Temperature, uTOutC);
    u[7] = unitText(Q::MassFlow, uMH);
    u[8] = unitText(Q::MassFlow, uMC);
    u[9] = unitText(Q::VolumeFlow, uVInH);
    u[10] = unitText(Q::VolumeFlow, uVInC);
    u[11] = unitText(Q::VolumeFlow, uVOutH);
    u[12] = unitText(Q::VolumeFlow, uVOutC);
    u[13] = condensing ? std::string() : unitText(Q::PressureDrop, uMinH);
    u[14] = unitText(Q::PressureDrop, uMinC);
    u[15] = condensing ? std::string() : unitText(Q::PressureDrop, uMaxH);
    u[16] = unitText(Q::PressureDrop, uMaxC);
    u[17] = unitText(Q::Area, uArea);
    u[18] = unitText(Q::HeatTransferCoefficient, uClean);
    u[19] = unitText(Q::HeatTransferCoefficient, uFouled);
    u[20] = unitText(Q::PressureDrop, uDpH);
    u[21] = unitText(Q::PressureDrop, uDpC);
    u[22] = unitText(Q::Velocity, uInVelH);
    u[23] = unitText(Q::Velocity, uInVelC);
    u[24] = unitText(Q::Velocity, uOutVelH);
    u[25] = unitText(Q::Velocity, uOutVelC);
    u[30] = unitText(Q::Velocity, uVelH);
    u[31] = unitText(Q::Velocity, uVelC);
    u[34] = unitText(Q::HeatTransferCoefficient, uAlphaH);
    u[35] = unitText(Q::HeatTransferCoefficient, uAlphaC);
    u[36] = unitText(Q::Temperature, uRefH);
    u[37] = unitText(Q::Temperature, uRefC);
    u[38] = unitText(Q::Conductivity, uKH);
    u[39] = unitText(Q::Conductivity, uKC);
    u[40] = unitText(Q::Density, uRhoH);
    u[41] = unitText(Q::Density, uRhoC);
    u[42] = unitText(Q::HeatCapacity, uCpH);
    u[43] = unitText(Q::HeatCapacity, uCpC);
    u[44] = unitText(Q::Viscosity, uMuH);
    u[45] = unitText(Q::Viscosity, uMuC);
    u[46] = unitText(Q::Pressure, uPH);
    u[47] = unitText(Q::Pressure, uPC);
    return sheet;
}

TProjectFileRec sheetRecordForDuty(const Duty& duty, const TResultTypeB& result, const FluidFiles& files,
                                   const std::string& condenserNote)
{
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

    auto volume = [](long double mass, long double density) { return density > 0 ? mass / density : 0.0L; };
    auto liquidDensity = [&](const std::string& name, long double t, long double p) {
        return LiquidProperty(files, name, false, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    };
    if (condensing) {
        rec.VolFlowInHS = duty.volumeFlowHotIn;
        const std::int32_t vapor = files.VaporKey(duty.hotFluid, kVaporsTmp);
        const std::int32_t condensate = vapor > 0 ? files.ReadVapor(vapor, kVaporsTmp).condensateKey : 0;
        if (condensate > 0)
            rec.VolFlowOutHS =
                volume(duty.mHot, LiquidProperty(files, "", false, condensate, true, kPropLiquidsTmp,
                                                 kLiquidsTmp, duty.tHotOut, duty.pHotIn));
        rec.CondenserNote = condenserNote;
    } else {
        rec.VolFlowInHS = volume(duty.mHot, liquidDensity(duty.hotFluid, duty.tHotIn, duty.pHotIn));
        rec.VolFlowOutHS = volume(duty.mHot, liquidDensity(duty.hotFluid, duty.tHotOut, duty.pHotIn));
    }
    rec.VolFlowInCS = volume(duty.mCold, liquidDensity(duty.coldFluid, duty.tColdIn, duty.pColdIn));
    rec.VolFlowOutCS = volume(duty.mCold, liquidDensity(duty.coldFluid, duty.tColdOut, duty.pColdIn));

    const bool hotInTubes = duty.hotLocation == FlowLocation::Tubes;
    rec.SideHS = hotInTubes ? kSideTubes : kSideShell;
    rec.SideCS = hotInTubes ? kSideShell : kSideTubes;
    storeResult(rec, result);
    rec.TechDataName = result.TechDataName;
    return rec;
}

std::optional<TCustomerRec> customerToRecord(const TInfoProject& info)
{
    using I = TInfoProject;
    if (info[I::CustomerName].empty())
        return std::nullopt;
    TCustomerRec rec;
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
    "Calculated with VELOR 3.4.0",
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
};

} // namespace

std::string tableLimitText(TableLimit::Kind kind, const std::string& value,
                           const std::array<std::string, kCalcRptCount>& captions)
{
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
    return captions[limit.hotSide ? RptHotSide : RptColdSide] + ": " +
           tableLimitText(limit.kind, limit.value, captions);
}

CalcSheetCaptions calcSheetCaptions(const TListNames& calcRpt, std::string_view contactLocation)
{
    CalcSheetCaptions c;
    for (std::size_t i = 0; i < kCalcRptCount; ++i)
        c.text[i] = calcRpt.textOr(i, kBuiltInCaptions[i]);
    // The built-in contact lines are those of the default location.
    std::size_t first = RptContactPoland1;
    if (!calcRpt.empty() && contactLocation == "Czech Republic")
        first = RptContactCzech1;
    c.contact = {c.text[first], c.text[first + 1]};
    return c;
}

CalcSheetCaptions calcSheetCaptions(const Settings& settings)
{
    const std::string contact =
        settings.group(SettingsGroupId::PrintContact).ReadString(kDefaultsSection, "Contact", "Poland");
    return calcSheetCaptions(LoadLanguageFile(settings, "CalcRpt.dat"), contact);
}

// ---- Layout rules ----

std::string reportTitle(const TInfoProject& info)
{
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
    if (!info[I::City].empty())
        address += (address.empty() ? "" : ", ") + info[I::City];
    if (!info[I::Zip].empty()) {
        const bool afterStreetOnly = !info[I::Street].empty() && info[I::City].empty();
        address += (address.empty() ? "" : (afterStreetOnly ? ", " : " ")) + info[I::Zip];
    }
    const bool hasAddress = !address.empty();
    if (!info[I::Country].empty())
        address += (address.empty() ? "" : ", ") + info[I::Country];
    const int addressLine = hasName ? 1 : 0;
    if (!address.empty())
        lines.push_back({addressLine, address});

    std::string contact;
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
constexpr double kHotValueX = 83.9;
constexpr double kHotUnitX = 86.5;
constexpr double kColdValueX = 139.9;
constexpr double kColdUnitX = 142.6;
constexpr double kHotHeaderX = 71.4;
constexpr double kCaptionWidthEnd = 62.0;
constexpr double kColdHeaderX = 125.7;

class BandBuilder
{
public:
    explicit BandBuilder(BandKind kind) { m_band.kind = kind; }

    void text(double x, std::string s, FontRole font, TextAlign align = TextAlign::Left, double fit = 0)
    {
        if (!s.empty())
            m_band.texts.push_back({x, m_y, std::move(s), font, align, 0, fit});
    }
    // Caption, hot value and unit, cold value and unit on one row.
    void row(const std::string& caption, bool sub, const std::string& hot, const std::string& hotUnit,
             const std::string& cold = {}, const std::string& coldUnit = {})
    {
        // A caption keeps clear of the widest hot value (about 14 characters of the data font).
        const double captionX = sub ? kSubCaptionX : kCaptionX;
        text(captionX, caption, FontRole::Caption, TextAlign::Left, kCaptionWidthEnd - captionX);
        text(kHotValueX, hot, FontRole::Data, TextAlign::Right);
        text(kHotUnitX, hotUnit, FontRole::Data);
        text(kColdValueX, cold, FontRole::Data, TextAlign::Right);
        text(kColdUnitX, coldUnit, FontRole::Data);
        next();
    }
    void next(double lines = 1) { m_y += kRowPitchMm * lines; }
    double y() const { return m_y; }
    Band& band() { return m_band; }
    Band finish(double bottomPadding = 1.0)
    {
        m_band.height = m_y + bottomPadding;
        return std::move(m_band);
    }

private:
    Band m_band;
    double m_y = 0;
};

// The Hot Side / Cold Side headers; with `located` (shell-and-tube or coil) followed by " - " and
// the side's location, keeping the header's right edge where the plain header ends.
void sideHeaders(BandBuilder& b, const CalcSheetData& s, const CalcSheetCaptions& c, bool located)
{
    auto word = [&](const std::string& location) {
        if (location == "Tubes")
            return c.text[RptTubes];
        if (location == "Shell")
            return c.text[RptShell];
        return location;
    };
    if (located && s.data.Tubular == 1) {
        b.text(kHotValueX, c.text[RptHotSide] + " - " + word(s.data[59]), FontRole::Caption,
               TextAlign::Right);
        b.text(kColdValueX, c.text[RptColdSide] + " - " + word(s.data[60]), FontRole::Caption,
               TextAlign::Right);
    } else {
        b.text(kHotHeaderX, c.text[RptHotSide], FontRole::Caption);
        b.text(kColdHeaderX, c.text[RptColdSide], FontRole::Caption);
    }
    b.next();
}

Band sectionTitle(const std::string& title)
{
    Band band;
    band.kind = BandKind::SectionTitle;
    band.height = 8.0;
    band.frames.push_back({0, 1.0, kBandWidthMm, 6.0});
    band.texts.push_back({kBandWidthMm / 2, 1.8, title, FontRole::Section, TextAlign::Center, 0, 0});
    return band;
}

} // namespace

std::vector<Band> calcSheetBands(const CalcSheetData& s, const CalcSheetCaptions& c, bool extended)
{
    const auto& t = c.text;
    const TReportData& d = s.data;
    const TReportDataUnits& u = s.units;
    const TInfoProject& info = s.info;
    std::vector<Band> bands;

    // Title: the title memo across the page, the logo at the top right, the project block.
    {
        BandBuilder b(BandKind::Title);
        b.band().pictures.push_back({"logo", kBandWidthMm - 30.0, 0.0, 30.0, 12.0, false});
        b.band().texts.push_back(
            {0, 2.0, t[RptTitle], FontRole::Title, TextAlign::Left, kBandWidthMm - 34.0, 0});
        b.next(4);
        const double customerY = b.y();
        b.text(0, t[RptCustomer], FontRole::Caption);
        int customerLines = 1;
        for (const CustomerLine& line : customerBlock(info)) {
            b.band().texts.push_back({40.0, customerY + line.offset * kRowPitchMm, line.text, FontRole::Data,
                                      TextAlign::Left, 0, kBandWidthMm - 40.0});
            customerLines = std::max(customerLines, line.offset + 1);
        }
        b.next(customerLines);
        b.text(0, t[RptProject], FontRole::Caption);
        b.text(40.0, info[TInfoProject::ProjectName], FontRole::Data);
        b.next();
        b.text(0, t[RptCalcNo], FontRole::Caption);
        b.text(40.0, info[TInfoProject::CalcNo], FontRole::Data);
        b.next();
        b.text(0, t[RptPreparedBy], FontRole::Caption);
        b.text(40.0, info[TInfoProject::PreparedBy], FontRole::Data);
        b.text(118.0, t[RptDate], FontRole::Caption);
        b.text(kBandWidthMm, info[TInfoProject::Date], FontRole::Data, TextAlign::Right);
        b.next();
        bands.push_back(b.finish(2.0));
    }

    // Project data.
    bands.push_back(sectionTitle(t[RptProjectDataSheet]));
    {
        BandBuilder b(BandKind::Detail);
        b.row(t[7], false, d[0], u[0]);
        b.row(t[8], false, d[1], u[1]);
        b.row(t[9], false, d[26], "%");
        sideHeaders(b, s, c, true);
        b.row(t[14], false, d[3], "", d[4], "");
        b.row(t[15], false, d[5], u[3], d[6], u[4]);
        b.row(t[16], false, d[7], u[5], d[8], u[6]);
        b.row(t[17], false, d[9], u[7], d[10], u[8]);
        b.row(t[18], false, d[11], u[9], d[12], u[10]);
        b.row(t[19], false, d[13], u[11], d[14], u[12]);
        if (extended)
            b.row(t[20], false, d[15], u[13], d[16], u[14]);
        b.row(t[21], false, d[17], u[15], d[18], u[16]);
        bands.push_back(b.finish());
    }

    // Selection.
    bands.push_back(sectionTitle(t[RptSelection]));
    {
        BandBuilder b(BandKind::Detail);
        const double typeY = b.y();
        const std::string designation = s.designation.empty() ? std::string() : "(" + s.designation + ")";
        b.row(t[23], false, d[19], designation);
        if (!s.note.empty()) {
            std::string note;
            for (const std::string& line : s.note)
                note += (note.empty() ? "" : "\n") + line;
            b.band().texts.push_back(
                {112.0, typeY, note, FontRole::Data, TextAlign::Left, kBandWidthMm - 112.0, 0});
        }
        const auto series = parseNumber(d[20]).value_or(0);
        const auto parallel = parseNumber(d[21]).value_or(0);
        b.row(t[24], false, formatFixed(series * parallel, 0), "");
        b.row(t[RptUnitsSeriesParallel], false, d[20] + "/" + d[21], "");
        b.row(t[25], false, d[22], u[17]);
        b.row(t[26], false, d[2], u[2]);
        b.row(t[27], false, "", "");
        b.row(t[28], true, d[23], u[18]);
        b.row(t[29], true, d[24], u[19]);
        b.row(t[30], false, d[25], "%");
        sideHeaders(b, s, c, true);
        b.row(t[31], false, d[27], u[20], d[28], u[21]);
        if (extended) {
            b.row(t[32], false, "", "");
            b.row(t[33], true, d[29], u[22], d[30], u[23]);
            b.row(t[34], true, d[31], u[24], d[32], u[25]);
            b.row(t[35], false, "", "");
            b.row(t[36], true, d[37], u[30], d[38], u[31]);
            b.row(t[37], true, d[41], "[-]", d[42], "[-]");
        }
        b.row(t[38], false, "", "");
        b.row(t[39], true, d[63], d[63] == kDash ? "" : "[-]", d[64], d[64] == kDash ? "" : "[-]");
        if (extended) {
            b.row(t[40], true, d[43], u[34], d[44], u[35]);
            b.row(t[41], true, d[45], "[-]", d[46], "[-]");
        }
        bands.push_back(b.finish());
    }

    // Physical properties.
    bands.push_back(sectionTitle(t[RptPhysicalProperties]));
    {
        BandBuilder b(BandKind::Detail);
        sideHeaders(b, s, c, false);
        b.row(t[14], false, d[3], "", d[4], "");
        b.row(t[43], false, d[61], u[46], d[62], u[47]);
        b.row(t[44], false, d[47], u[36], d[48], u[37]);
        b.row(t[45], false, d[51], u[40], d[52], u[41]);
        b.row(t[46], false, d[53], u[42], d[54], u[43]);
        b.row(t[47], false, d[49], u[38], d[50], u[39]);
        b.row(t[48], false, d[55], u[44], d[56], u[45]);
        if (extended)
            b.row(t[49], false, d[57], "[-]", d[58], "[-]");
        bands.push_back(b.finish());
    }

    // Notes: the condenser's vapor connection, the warning on its saturation temperature and the
    // table ends the properties were taken at.
    // The warning may wrap onto three lines.
    std::vector<std::pair<std::string, int>> noteLines = {
        {d[66], 1}, {d[65].empty() ? std::string() : t[RptVaporPressureDrop] + " " + d[65], 3}};
    for (const SheetTableLimit& limit : s.tableLimits)
        noteLines.emplace_back(tableLimitLine(limit, t), 1);
    for (const auto& [note, lines] : noteLines) {
        if (note.empty())
            continue;
        Band notes;
        notes.kind = BandKind::Notes;
        notes.height = lines * kRowPitchMm + 2.0;
        notes.texts.push_back(
            {kCaptionX, 1.0, note, FontRole::Data, TextAlign::Left, kBandWidthMm - kCaptionX, 0});
        bands.push_back(std::move(notes));
    }

    // Page footer: the contact block and the version line.
    {
        BandBuilder b(BandKind::PageFooter);
        b.band().frames.push_back({0, 0, kBandWidthMm, 0});
        b.next(0.3);
        b.text(0, c.contact[0], FontRole::Caption);
        b.next();
        b.text(0, c.contact[1], FontRole::Caption);
        b.text(kBandWidthMm, t[RptVersionLine], FontRole::Version, TextAlign::Right);
        b.next();
        bands.push_back(b.finish(0.5));
    }
    return bands;
}

} // namespace velor
