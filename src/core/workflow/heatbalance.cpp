// Heat balance of the Parameters page: property caches, recalculations, saturation coupling,
// hot-side switch, arrangement and fluid choice.
#include "core/workflow/heatbalance.h"

#include "core/fluids/properties.h"
#include "core/workflow/lastduty.h"

#include <algorithm>
#include <cmath>

namespace velor {
namespace {

// Serves as the bound for fields that have no real physical limit.
constexpr long double kBig = 1e10L;

using F = DutyField;
using Q = Quantity;

// clang-format off
const std::array<DutyFieldInfo, kDutyFieldCount> kFields{{
    {F::Capacity, "edCapacity", Q::HeatLoad, 0, kBig, "Capacity", "Capacity", "CapacityCalc", 200},
    {F::Oversurfacing, "edOversurfacing", std::nullopt, -10000, 10000, "", "MinOversize", "OversurfCalc", 0},
    {F::NoUnitsSeries, "edNoUnitsSeries", std::nullopt, 1, 10000, "", "", "", 1},
    {F::NoUnitsParallel, "edNoUnitsParallel", std::nullopt, 1, 10000, "", "", "", 1},
    {F::FoulingFactor, "edFoulingFactor", Q::Fouling, 0, 2, "FoulingFactor", "FoulFactor", "FoulFactCalc", 0},
    {F::InletPressHSide, "edInletPressHSide", Q::Pressure, -kBig, kBig, "InletPress_HotSide", "PressHS", "PressCalc", 300},
    {F::InletTempHSide, "edInletTempHSide", Q::Temperature, -kBig, kBig, "InletTemp_HotSide", "InTempHS", "TempCalc", 120},
    {F::MassFlowHSide, "edMassFlowHSide", Q::MassFlow, 0, kBig, "MassFlow_HotSide", "", "FlowCalc", 0},
    {F::InletVolFlowHSide, "edInletVolFlowHSide", Q::VolumeFlow, 0, kBig, "InletVolumeFlow_HotSide", "", "FlowCalc", 0},
    {F::OutletTempHSide, "edOutletTempHSide", Q::Temperature, -kBig, kBig, "OutletTemp_HotSide", "OutTempHS", "TempCalc", 75},
    {F::OutletVolFlowHSide, "edOutletVolFlowHSide", Q::VolumeFlow, 0, kBig, "OutletVolumeFlow_HotSide", "", "FlowCalc", 0},
    {F::MinPressDropHSide, "edMinPressDropHSide", Q::PressureDrop, 0, 10000, "MinPressDrop_HotSide", "MinPressDropHS", "DropPressCalc", 0},
    {F::MaxPressDropHSide, "edMaxPressDropHSide", Q::PressureDrop, 0, 10000, "MaxPressDrop_HotSide", "MaxPressDropHS", "DropPressCalc", 25},
    {F::InletTempHSideVC, "edInletTempHSideVC", Q::Temperature, -kBig, kBig, "VCInletTemp_HotSide", "VCInTempHS", "TempCalc", 150},
    {F::InletPressHSideVC, "edInletPressHSideVC", Q::Pressure, -kBig, kBig, "VCInletPress_HotSide", "VCPressHS", "PressCalc", 100},
    {F::MassFlowHSideVC, "edMassFlowHSideVC", Q::MassFlow, 0, kBig, "VCMassFlow_HotSide", "", "FlowCalc", 0},
    {F::InletVolFlowHSideVC, "edInletVolFlowHSideVC", Q::VolumeFlow, 0, kBig, "VCInletVolumeFlow_HotSide", "", "FlowCalc", 0},
    {F::OutletTempHSideVC, "edOutletTempHSideVC", Q::Temperature, -kBig, kBig, "VCOutletTemp_HotSide", "VCOutTempHS", "TempCalc", 90},
    {F::OutletVolFlowHSideVC, "edOutletVolFlowHSideVC", Q::VolumeFlow, 0, kBig, "VCOutletVolumeFlow_HotSide", "", "FlowCalc", 0},
    {F::InletPressCSide, "edInletPressCSide", Q::Pressure, -kBig, kBig, "InletPress_ColdSide", "PressCS", "PressCalc", 100},
    {F::InletTempCSide, "edInletTempCSide", Q::Temperature, -kBig, kBig, "InletTemp_ColdSide", "InTempCS", "TempCalc", 70},
    {F::MassFlowCSide, "edMassFlowCSide", Q::MassFlow, 0, kBig, "MassFlow_ColdSide", "", "FlowCalc", 0},
    {F::InletVolFlowCSide, "edInletVolFlowCSide", Q::VolumeFlow, 0, kBig, "InletVolumeFlow_ColdSide", "", "FlowCalc", 0},
    {F::OutletTempCSide, "edOutletTempCSide", Q::Temperature, -kBig, kBig, "OutletTemp_ColdSide", "OutTempCS", "TempCalc", 90},
    {F::OutletVolFlowCSide, "edOutletVolFlowCSide", Q::VolumeFlow, 0, kBig, "OutletVolumeFlow_ColdSide", "", "FlowCalc", 0},
    {F::MinPressDropCSide, "edMinPressDropCSide", Q::PressureDrop, 0, 10000, "MinPressDrop_ColdSide", "MinPressDropCS", "DropPressCalc", 0},
    {F::MaxPressDropCSide, "edMaxPressDropCSide", Q::PressureDrop, 0, 10000, "MaxPressDrop_ColdSide", "MaxPressDropCS", "DropPressCalc", 25},
}};
// clang-format on

long double clampToField(const DutyFieldInfo& info, long double v)
{
    // Equal bounds mean no clamping. Otherwise the value is pinned to the bounds, so an
    // oversurfacing of 12000 is stored as 10000.
    if (info.minValue == info.maxValue)
        return v;
    return std::clamp(v, info.minValue, info.maxValue);
}

// m = Q / h, VIn = m / ρIn, ...: a zero divisor gives 0.
long double safeDivide(long double a, long double b)
{
    // A zero density or enthalpy therefore yields a flow of 0 instead of infinity, which matters
    // when a property is missing.
    return b == 0 ? 0 : a / b;
}

bool isTemperatureOrPressure(DutyField f)
{
    // Fields with no quantity, such as the unit counts and oversurfacing, are neither temperature
    // nor pressure.
    const auto& q = dutyFieldInfo(f).quantity;
    return q && (*q == Q::Temperature || *q == Q::Pressure);
}

} // namespace

std::span<const DutyFieldInfo> dutyFields()
{
    return kFields;
}

const DutyFieldInfo& dutyFieldInfo(DutyField field)
{
    // The table is indexed by the enum value, so kFields must list its rows in DutyField order.
    return kFields[static_cast<std::size_t>(field)];
}

std::optional<Driver> driverOf(DutyField field)
{
    // Only the capacity and flow fields can be drivers. The hot liquid field and its condenser
    // counterpart share one driver.
    switch (field) {
    case F::Capacity:
        return Driver::HeatLoad;
    case F::MassFlowHSide:
    case F::MassFlowHSideVC:
        return Driver::MassFlowHot;
    case F::MassFlowCSide:
        return Driver::MassFlowCold;
    case F::InletVolFlowHSide:
    case F::InletVolFlowHSideVC:
        return Driver::InletVolumeHot;
    case F::OutletVolFlowHSide:
    case F::OutletVolFlowHSideVC:
        return Driver::OutletVolumeHot;
    case F::InletVolFlowCSide:
        return Driver::InletVolumeCold;
    case F::OutletVolFlowCSide:
        return Driver::OutletVolumeCold;
    default:
        return std::nullopt;
    }
}

HeatBalance::HeatBalance(FluidFiles& files, Settings& settings, SizeSelection* selection)
    : m_files(&files), m_settings(&settings), m_selection(selection), m_copies(files),
      m_fluids(files, settings)
{
    // The handler is read each time a change happens, so `onFluidListChanged` can be set after
    // construction.
    m_fluids.onChanged = [this](FluidList list) {
        if (onFluidListChanged)
            onFluidListChanged(list);
    };
    // Every field starts at its table value, unclamped.
    for (const DutyFieldInfo& info : kFields)
        m_values[index(info.field)] = info.initialValue;
}

void HeatBalance::setValue(DutyField field, long double baseValue)
{
    // Every write through `setValue` is clamped to the field's range.
    m_values[index(field)] = clampToField(dutyFieldInfo(field), baseValue);
}

void HeatBalance::clearDrivers()
{
    m_drivers.fill(false);
}

// ---- Sections and caches ----

HeatBalance::SectionFields HeatBalance::fieldsOf(Section s)
{
    // Section::Cold, and any value not listed, falls through to the cold-side fields.
    switch (s) {
    case Section::HotLiquid:
        return {F::InletTempHSide, F::OutletTempHSide,   F::InletPressHSide,
                F::MassFlowHSide,  F::InletVolFlowHSide, F::OutletVolFlowHSide};
    case Section::Condenser:
        return {F::InletTempHSideVC, F::OutletTempHSideVC,   F::InletPressHSideVC,
                F::MassFlowHSideVC,  F::InletVolFlowHSideVC, F::OutletVolFlowHSideVC};
    case Section::Cold:
        break;
    }
    return {F::InletTempCSide, F::OutletTempCSide,   F::InletPressCSide,
            F::MassFlowCSide,  F::InletVolFlowCSide, F::OutletVolFlowCSide};
}

void HeatBalance::fetchLiquidEntry(TFluidProp& e, const std::string& name, long double t, long double p)
{
    // A cache hit needs the same name and exactly equal temperature and pressure. Any change
    // re-reads both heat capacity and density.
    if (e.valid && e.FluidName == name && e.Temp == t && e.Press == p)
        return;
    e.HeatCap = LiquidProperty(*m_files, name, true, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    e.Density = LiquidProperty(*m_files, name, false, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    e.FluidName = name;
    e.Temp = t;
    e.Press = p;
    e.valid = true;
}

void HeatBalance::fetchLiquidMean(TFluidProp& e, const std::string& name, long double t, long double p)
{
    // The mean heat capacity has its own key, because it is read at the mean temperature, not at
    // the inlet temperature.
    if (e.meanValid && e.meanFluid == name && e.meanTemp == t && e.meanPress == p)
        return;
    e.HeatCapMean = LiquidProperty(*m_files, name, true, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    e.meanFluid = name;
    e.meanTemp = t;
    e.meanPress = p;
    e.meanValid = true;
}

std::optional<SideDuty> HeatBalance::evaluate(Section s)
{
    const SectionFields f = fieldsOf(s);
    const long double tIn = value(f.tIn);
    const long double tOut = value(f.tOut);
    const long double p = value(f.pIn);
    // For example, tIn 120 and tOut 75 give tMean 97.5 and dt 45. The absolute value makes cooling
    // and heating give the same magnitude.
    const long double tMean = (tIn + tOut) / 2;
    const long double dt = std::fabs(tIn - tOut);

    if (s != Section::Condenser) {
        const std::string name = s == Section::HotLiquid ? liquidHot() : liquidCold();
        if (name.empty())
            return std::nullopt; // nothing chosen in the side's list
        TFluidPropCache& cache = s == Section::HotLiquid ? m_hotCache : m_coldCache;
        fetchLiquidEntry(cache[0], name, tIn, p);
        fetchLiquidMean(cache[0], name, tMean, p);
        fetchLiquidEntry(cache[1], name, tOut, p);
        // The enthalpy change per unit mass is the heat capacity at the mean temperature times
        // |ΔT|. Inlet density is read at tIn and outlet density at tOut; cache[1] is used only for
        // its density.
        return SideDuty{cache[0].HeatCapMean * dt, cache[0].Density, cache[1].Density};
    }

    const std::string name = vapor();
    if (name.empty())
        return std::nullopt;
    const std::int32_t kV = m_files->VaporKey(name, kVaporsTmp);
    // A key of zero or less means the vapor is missing from the working vapor file, so no duty is
    // derived.
    if (kV <= 0)
        return std::nullopt;
    const std::int32_t kL = m_files->ReadVapor(kV, kVaporsTmp).condensateKey;
    if (kL <= 0)
        return std::nullopt;
    auto condensate = [&](bool heatCapacity, long double t) {
        return LiquidProperty(*m_files, "", heatCapacity, kL, true, kPropLiquidsTmp, kLiquidsTmp, t, p);
    };
    TFluidProp& in = m_condCache[0];
    // The inlet entry is also keyed on the condensate. Relinking the vapor to another condensate
    // therefore refetches the entry even at the same temperature and pressure.
    if (!(in.valid && in.FluidName == name && in.condensateKey == kL && in.Temp == tIn && in.Press == p)) {
        in.HeatCap = condensate(true, tIn);
        // The inlet density is the vapor density. If it is missing it becomes 0, so `safeDivide`
        // later gives an inlet volume flow of 0.
        in.Density = VaporDensity(*m_files, kV, kVaporsTmp, tIn, p).value_or(0);
        in.FluidName = name;
        in.condensateKey = kL;
        in.Temp = tIn;
        in.Press = p;
        in.valid = true;
    }
    if (!(in.meanValid && in.meanFluid == name && in.meanTemp == tMean && in.meanPress == p)) {
        in.HeatCapMean = condensate(true, tMean);
        in.meanFluid = name;
        in.meanTemp = tMean;
        in.meanPress = p;
        in.meanValid = true;
    }
    TFluidProp& out = m_condCache[1];
    if (!(out.valid && out.FluidName == name && out.condensateKey == kL && out.Temp == tOut &&
          out.Press == p)) {
        out.HeatCap = condensate(true, tOut);
        // The outlet is condensate, so its density is a liquid density read through the condensate
        // key.
        out.Density = condensate(false, tOut);
        out.FluidName = name;
        out.condensateKey = kL;
        out.Temp = tOut;
        out.Press = p;
        out.valid = true;
    }
    // Latent heat is not cached. It is read at the inlet temperature on every evaluation.
    m_latentHeat = VaporProperty(*m_files, name, false, kPropVaporsTmp, kVaporsTmp, tIn);
    // The condenser duty per unit mass is the sensible heat of the condensate plus the latent
    // heat.
    return SideDuty{in.HeatCapMean * dt + m_latentHeat, in.Density, out.Density};
}

std::optional<SideDuty> HeatBalance::EvaluateHotLiquid()
{
    return evaluate(Section::HotLiquid);
}

std::optional<SideDuty> HeatBalance::EvaluateCondenser()
{
    return evaluate(Section::Condenser);
}

std::optional<SideDuty> HeatBalance::EvaluateColdLiquid()
{
    return evaluate(Section::Cold);
}

void HeatBalance::invalidateCaches()
{
    // Clearing all three caches forces the next evaluation to re-read every property from the
    // working files.
    for (TFluidPropCache* cache : {&m_hotCache, &m_coldCache, &m_condCache})
        *cache = TFluidPropCache{};
}

// ---- Recalculations ----

void HeatBalance::SetComputed(DutyField field, long double baseValue)
{
    // The driver mark is cleared before the write, so if the `onWrite` handler raises FieldChanged
    // for this field, `runRecalculation` returns at once. It is cleared again afterwards to undo
    // the mark FieldChanged sets when no unit change is active.
    const auto mark = driverOf(field);
    if (mark)
        setDriver(*mark, false);
    setValue(field, baseValue);
    if (onWrite)
        onWrite(field, value(field));
    if (mark)
        setDriver(*mark, false);
}

void HeatBalance::runRecalculation(Driver driver)
{
    // A cleared mark turns the whole recalculation into a no-op. `SetComputed` and
    // `UnitBoxChanged` rely on this.
    if (!this->driver(driver))
        return;

    // The field of the driver's kind on a section: its displayed value must not be negative.
    auto driverField = [driver](const SectionFields& f) {
        switch (driver) {
        case Driver::HeatLoad:
            return F::Capacity;
        case Driver::MassFlowHot:
        case Driver::MassFlowCold:
            return f.mass;
        case Driver::InletVolumeHot:
        case Driver::InletVolumeCold:
            return f.volIn;
        case Driver::OutletVolumeHot:
        case Driver::OutletVolumeCold:
            break;
        }
        return f.volOut;
    };
    // A side that takes its mass flow from a heat load.
    auto fromHeatLoad = [&](Section s, long double q) {
        const SectionFields f = fieldsOf(s);
        // A negative value in the driver's field on this side leaves the side's flows untouched.
        if (value(driverField(f)) < 0)
            return;
        const auto side = evaluate(s);
        if (!side)
            return;
        // m = Q / h. If h is 0, for example when both temperatures are equal, the mass flow
        // becomes 0.
        SetComputed(f.mass, safeDivide(q, side->h));
        // The volume flows follow the mass flow as the field holds it, so the three agree.
        const long double m = value(f.mass);
        SetComputed(f.volIn, safeDivide(m, side->rhoIn));
        SetComputed(f.volOut, safeDivide(m, side->rhoOut));
    };

    // A heat load drives both sides. The hot section is the liquid or the condenser, depending on
    // `m_hotSide`.
    if (driver == Driver::HeatLoad) {
        const long double q = value(F::Capacity);
        fromHeatLoad(hotSection(), q);
        fromHeatLoad(Section::Cold, q);
        return;
    }

    const bool hotDrives = driver == Driver::MassFlowHot || driver == Driver::InletVolumeHot ||
                           driver == Driver::OutletVolumeHot;
    // A hot driver derives the cold side, and a cold driver derives the hot section.
    const Section own = hotDrives ? hotSection() : Section::Cold;
    const Section other = hotDrives ? Section::Cold : hotSection();
    const SectionFields f = fieldsOf(own);
    if (value(driverField(f)) < 0)
        return;
    const auto side = evaluate(own);
    if (!side)
        return; // no heat load derived: the other side keeps its values
    long double m = 0;
    // The default case covers the outlet-volume drivers. For example, an inlet volume of 2 with
    // ρIn 1000 gives m 2000, and q = 2000 · h.
    switch (driver) {
    case Driver::MassFlowHot:
    case Driver::MassFlowCold:
        m = value(f.mass);
        break;
    case Driver::InletVolumeHot:
    case Driver::InletVolumeCold:
        m = value(f.volIn) * side->rhoIn;
        break;
    default:
        m = value(f.volOut) * side->rhoOut;
        break;
    }
    const long double q = m * side->h;
    SetComputed(F::Capacity, q);
    // The field that drives the change is never rewritten; only the other two flows of its side
    // are.
    if (driver != Driver::MassFlowHot && driver != Driver::MassFlowCold)
        SetComputed(f.mass, m);
    if (driver != Driver::InletVolumeHot && driver != Driver::InletVolumeCold)
        SetComputed(f.volIn, safeDivide(m, side->rhoIn));
    if (driver != Driver::OutletVolumeHot && driver != Driver::OutletVolumeCold)
        SetComputed(f.volOut, safeDivide(m, side->rhoOut));
    // The other side's flows follow from the heat load just derived, through the same path a
    // capacity change takes.
    fromHeatLoad(other, q);
}

void HeatBalance::CapacityChange()
{
    runRecalculation(Driver::HeatLoad);
}
void HeatBalance::MassFlowHotSideChange()
{
    runRecalculation(Driver::MassFlowHot);
}
void HeatBalance::MassFlowColdSideChange()
{
    runRecalculation(Driver::MassFlowCold);
}
void HeatBalance::InVolumeFlowHotSideChange()
{
    runRecalculation(Driver::InletVolumeHot);
}
void HeatBalance::OutVolumeFlowHotSideChange()
{
    runRecalculation(Driver::OutletVolumeHot);
}
void HeatBalance::InVolumeFlowColdSideChange()
{
    runRecalculation(Driver::InletVolumeCold);
}
void HeatBalance::OutVolumeFlowColdSideChange()
{
    runRecalculation(Driver::OutletVolumeCold);
}

// ---- Change events ----

void HeatBalance::FieldChanged(DutyField field)
{
    if (const auto mark = driverOf(field)) {
        // The mark is set after the recalculation, so this field stays the driver for later
        // temperature and pressure changes.
        runRecalculation(*mark);
        if (!m_unitChangeActive)
            setDriver(*mark, true);
        return;
    }
    switch (field) {
    // The condenser inlet temperature and pressure are coupled through saturation, so they take
    // their own handlers.
    case F::InletTempHSideVC:
        condenserInletTemperatureChanged();
        return;
    case F::InletPressHSideVC:
        condenserInletPressureChanged();
        return;
    // The condenser outlet temperature has no saturation partner. Unlike the generic path, it
    // rechecks the limits even when the value sits on a bound.
    case F::OutletTempHSideVC:
        CapacityChange();
        if (!m_unitChangeActive)
            setDriver(Driver::HeatLoad, true);
        recheckLimits();
        return;
    default:
        break;
    }
    // Fouling, oversurfacing, the unit counts and the pressure-drop limits trigger no
    // recalculation here.
    if (isTemperatureOrPressure(field))
        temperatureOrPressureChanged(field);
}

void HeatBalance::temperatureOrPressureChanged(DutyField field)
{
    CapacityChange();
    if (!m_unitChangeActive)
        setDriver(Driver::HeatLoad, true);
    const DutyFieldInfo& info = dutyFieldInfo(field);
    const long double v = value(field);
    // A value sitting exactly on a bound, such as one just clamped to ±kBig, skips the limit
    // recheck.
    if (v != info.minValue && v != info.maxValue)
        recheckLimits();
}

void HeatBalance::condenserInletTemperatureChanged()
{
    if (!m_unitChangeActive) {
        // This flag stops the pressure handler from writing the temperature back while this
        // handler writes the pressure.
        m_satFromTemperature = true;
        // Without saturation data there is no pressure to couple to: the field keeps its value.
        if (!m_satFromPressure && m_copies.vaporHasRows(vapor())) {
            const long double p =
                Saturation(*m_files, vapor(), true, kPropVaporsTmp, kVaporsTmp, value(F::InletTempHSideVC));
            setValue(F::InletPressHSideVC, p);
            if (onWrite)
                onWrite(F::InletPressHSideVC, value(F::InletPressHSideVC));
        }
        m_satFromTemperature = false;
    }
    CapacityChange();
    if (!m_unitChangeActive)
        setDriver(Driver::HeatLoad, true);
    recheckLimits();
}

void HeatBalance::condenserInletPressureChanged()
{
    if (!m_unitChangeActive) {
        m_satFromPressure = true;
        // The check of m_satFromTemperature stops the two handlers from calling each other without
        // end.
        if (!m_satFromTemperature && m_copies.vaporHasRows(vapor())) {
            const long double t =
                Saturation(*m_files, vapor(), false, kPropVaporsTmp, kVaporsTmp, value(F::InletPressHSideVC));
            setValue(F::InletTempHSideVC, t);
            if (onWrite)
                onWrite(F::InletTempHSideVC, value(F::InletTempHSideVC));
            // The write is a change of the inlet temperature: its own coupling is skipped.
            condenserInletTemperatureChanged();
        }
        m_satFromPressure = false;
    }
    // When the coupling ran, the limits are checked twice: once inside the temperature handler and
    // once here.
    recheckLimits();
}

void HeatBalance::UnitBoxChanged(DutyField field)
{
    const auto& quantity = dutyFieldInfo(field).quantity;
    // Fields with no quantity have no unit box, so a unit change means nothing for them.
    if (!quantity)
        return;
    const auto mark = driverOf(field);
    const bool balanceBox = field == F::Capacity || isTemperatureOrPressure(field);
    if (!mark && !balanceBox)
        return; // fouling factor and pressure-drop limits: the unit only
    // Both the flag and the cleared mark must be in place before FieldChanged runs, so that a
    // redisplay in the new unit moves no value to another field.
    m_unitChangeActive = true;
    setDriver(mark ? *mark : Driver::HeatLoad, false);
    // The redisplay in the new unit raises the field's change event; with the mark clear and
    // the unit change active it recomputes nothing and sets no mark.
    FieldChanged(field);
    m_unitChangeActive = false;
}

void HeatBalance::BeginPreset()
{
    // BeginPreset and EndPreset bracket a preset change. The marks are cleared at both ends, so no
    // field drives a recalculation during the preset or stays a driver after it.
    m_unitChangeActive = true;
    clearDrivers();
}

void HeatBalance::EndPreset()
{
    clearDrivers();
    m_unitChangeActive = false;
}

// ---- Selection rechecks ----

SelectionDuty HeatBalance::selectionDuty() const
{
    return selectionDutyOf(runDuty());
}

Duty HeatBalance::runDuty() const
{
    Duty d;
    d.hotSide = m_hotSide;
    const SectionFields hot = fieldsOf(hotSection());
    // The hot fluid name comes from the liquid list or the vapor list, depending on the hot side
    // kind.
    d.hotFluid = m_hotSide == HotSideKind::Liquid ? liquidHot() : vapor();
    d.coldFluid = liquidCold();
    d.q = value(F::Capacity);
    d.tHotIn = value(hot.tIn);
    d.tHotOut = value(hot.tOut);
    d.pHotIn = value(hot.pIn);
    d.mHot = value(hot.mass);
    // Both hot side kinds read the pressure-drop limits from the same hot-side fields; the table
    // has no separate condenser rows for them.
    d.dpMinHot = value(F::MinPressDropHSide);
    d.dpMaxHot = value(F::MaxPressDropHSide);
    d.volumeFlowHotIn = value(hot.volIn);
    d.tColdIn = value(F::InletTempCSide);
    d.tColdOut = value(F::OutletTempCSide);
    d.pColdIn = value(F::InletPressCSide);
    d.mCold = value(F::MassFlowCSide);
    d.dpMinCold = value(F::MinPressDropCSide);
    d.dpMaxCold = value(F::MaxPressDropCSide);
    d.fouling = value(F::FoulingFactor);
    d.oversizeMin = value(F::Oversurfacing);
    d.nSeries = value(F::NoUnitsSeries);
    d.nParallel = value(F::NoUnitsParallel);
    d.hotLocation = m_hotLocation;
    return d;
}

void HeatBalance::recheckLimits()
{
    // Without a size selection, changes to the duty trigger no recheck.
    if (!m_selection)
        return;
    m_selection->setDuty(selectionDuty());
    m_selection->RecheckLimits();
}

void HeatBalance::recheckArrangement()
{
    if (!m_selection)
        return;
    m_selection->setDuty(selectionDuty());
    m_selection->RecheckArrangement();
}

// ---- Hot side and arrangement ----

void HeatBalance::SwitchHotSide(HotSideKind kind)
{
    m_hotSide = kind;
    if (kind == HotSideKind::Condensing) {
        // Vapors of the working copy that the list lacks are added; no entry is replaced.
        m_fluids.addVapors(m_copies.vaporNames());
        Status copies;
        if (!vapor().empty())
            keepFirstFailure(copies, m_copies.copyVapor(vapor()));
        keepFirstFailure(copies, copyCondensateToWork());
        reportWorkingCopies(copies);
    } else {
        reportWorkingCopies(copyLiquidsToWork());
    }
    // Only the heat load stays marked. The loop starts at 1, so HeatLoad must remain the first
    // Driver value.
    setDriver(Driver::HeatLoad, true);
    for (int d = 1; d < kDriverCount; ++d)
        setDriver(static_cast<Driver>(d), false);
    // While the flag is set, any FieldChanged raised by the writes of this recalculation sets no
    // driver marks.
    m_unitChangeActive = true;
    CapacityChange();
    m_unitChangeActive = false;
    recheckArrangement();
}

void HeatBalance::SelectLocation(bool hotSideClicked, FlowLocation location)
{
    // A click on the cold side stores the opposite location for the hot side.
    if (hotSideClicked)
        m_hotLocation = location;
    else
        m_hotLocation = location == FlowLocation::Tubes ? FlowLocation::Shell : FlowLocation::Tubes;
    SettingsGroup& device = m_settings->group(SettingsGroupId::Device);
    const bool hotInTubes = m_hotLocation == FlowLocation::Tubes;
    // HotSide and ColdSide are always written as opposite locations.
    device.WriteString(kDefaultsSection, "HotSide", hotInTubes ? "Tubes" : "Shell");
    device.WriteString(kDefaultsSection, "ColdSide", hotInTubes ? "Shell" : "Tubes");
    recheckArrangement();
}

// ---- Fluids ----

void HeatBalance::DropDownList(FluidList list)
{
    // A list that had lost its fluid now shows another one: its working copy must follow.
    if (!m_fluids.dropDown(list))
        return;
    Status copies;
    if (list == FluidList::VaporHot) {
        keepFirstFailure(copies, m_copies.copyVapor(vapor()));
        keepFirstFailure(copies, copyCondensateToWork());
    } else {
        keepFirstFailure(copies, copyLiquidsToWork());
    }
    // The working files may now hold other tables under the same names, so the cached properties
    // are dropped.
    invalidateCaches();
    reportWorkingCopies(copies);
}

void HeatBalance::SelectFluid(FluidList list, int index)
{
    if (!m_fluids.select(list, index))
        return;
    const std::string name = m_fluids.selectedName(list);
    Status copies;
    if (list == FluidList::VaporHot) {
        // The working vapors are cleared first. A vapor whose database key is 0, meaning it is not
        // in the database, is not copied back.
        keepFirstFailure(copies, m_copies.clearVapors());
        if (m_copies.databaseVaporKey(name) > 0) {
            keepFirstFailure(copies, m_copies.copyVapor(name));
            keepFirstFailure(copies, copyCondensateToWork());
        }
    } else {
        keepFirstFailure(copies, m_copies.clearLiquids());
        // The selected liquids are copied again after the clear.
        keepFirstFailure(copies, copyLiquidsToWork());
        // The condensate of the vapor lives in the same working files and must stay there.
        keepFirstFailure(copies, copyCondensateToWork());
    }
    invalidateCaches();
    reportWorkingCopies(copies);
    // Setting the heat load mark before CapacityChange makes the flows follow the new fluid's
    // properties.
    setDriver(Driver::HeatLoad, true);
    CapacityChange();
}

void HeatBalance::LiquidEditorClosed(std::optional<FluidList> side, bool parametersActive)
{
    Status copies = m_copies.clearLiquids();
    if (side && *side != FluidList::VaporHot) {
        const std::string name = m_fluids.selectedName(*side);
        // A database key of 0 means the editor removed the selected liquid, so its list loses the
        // selection.
        if (!name.empty() && m_copies.databaseLiquidKey(name) == 0)
            m_fluids.clearSelection(*side);
    }
    keepFirstFailure(copies, copyLiquidsToWork());
    keepFirstFailure(copies, copyCondensateToWork());
    invalidateCaches(); // the edited tables may hold new values under the same names
    reportWorkingCopies(copies);
    if (parametersActive) {
        setDriver(Driver::HeatLoad, true);
        CapacityChange();
    }
}

void HeatBalance::VaporEditorClosed(bool parametersActive)
{
    Status copies = m_copies.clearVapors();
    const std::string name = vapor();
    if (!name.empty()) {
        // A vapor the editor removed loses its selection, and nothing is copied for it.
        if (m_copies.databaseVaporKey(name) == 0) {
            m_fluids.clearSelection(FluidList::VaporHot);
        } else {
            keepFirstFailure(copies, m_copies.copyVapor(name));
            keepFirstFailure(copies, copyCondensateToWork()); // the editor may have linked another condensate
        }
    }
    invalidateCaches();
    reportWorkingCopies(copies);
    if (parametersActive) {
        setDriver(Driver::HeatLoad, true);
        CapacityChange();
    }
}

void HeatBalance::RebuildWorkingCopies()
{
    // The working copies are rebuilt from the three current selections, whether or not they are
    // empty.
    const Status copies = m_copies.rebuild(liquidHot(), liquidCold(), vapor());
    invalidateCaches();
    reportWorkingCopies(copies);
}

void HeatBalance::reportWorkingCopies(const Status& copies) const
{
    // Only a failed status is reported, and only when a handler is set.
    if (!copies && onWorkingCopiesFailed)
        onWorkingCopiesFailed(copies.error());
}

// ---- Start-up and shut-down ----

void HeatBalance::RestoreFluids()
{
    m_fluids.restore();
    RebuildWorkingCopies();
}

void HeatBalance::RestoreDuty()
{
    const LastDuty last = readLastDuty(*m_settings);
    // Marks are cleared and the flag is set, so any FieldChanged raised by the restore writes
    // neither recomputes anything nor marks a driver.
    m_unitChangeActive = true;
    clearDrivers();
    m_hotSide = last.hotSide;
    m_hotLocation = last.hotLocation;
    // Only rows with a non-empty dataKey are restored. The other fields keep their current values.
    for (const DutyFieldInfo& info : kFields)
        if (!info.dataKey.empty())
            SetComputed(info.field, last.values[index(info.field)]);
    // Listeners hear about the restored side kind and location before the flows are recalculated.
    if (onSidesChanged)
        onSidesChanged();
    // The flows are not stored: they follow from the restored heat load.
    setDriver(Driver::HeatLoad, true);
    CapacityChange();
    // Marks are cleared again, so after a restore no field is left as a driver.
    clearDrivers();
    m_unitChangeActive = false;
    // The selection receives the restored duty but is not asked to recheck.
    if (m_selection)
        m_selection->setDuty(selectionDuty());
}

void HeatBalance::StoreDuty()
{
    // Every field value is handed over, including those that `RestoreDuty` does not read back.
    storeLastDuty(*m_settings, LastDuty{m_hotSide, m_hotLocation, m_values});
}

} // namespace velor
