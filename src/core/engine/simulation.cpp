// What one installed size does away from its design point.
#include "core/engine/simulation.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/engine/primitives.h"
#include "core/engine/rating.h"
#include "core/fluids/properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velor {

long double EffectivenessCounterCurrent(long double ntu, long double cr)
{
    if (std::fabs(1.0L - cr) < 1e-12L)
        return ntu / (1.0L + ntu);
    const long double e = std::exp(-ntu * (1.0L - cr));
    return (1.0L - e) / (1.0L - cr * e);
}

long double EffectivenessOneShell(long double ntu, long double cr)
{
    const long double s = std::sqrt(1.0L + cr * cr);
    const long double e = std::exp(-ntu * s);
    return 2.0L / (1.0L + cr + s * (1.0L + e) / (1.0L - e));
}

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

long double meanTemperature(long double tIn, long double tOut)
{
    return std::fabs(tIn + tOut) / 2.0L;
}

// The catalogue's lowest friction range, where the pressure drop goes nearly as the laminar one.
bool laminar(const TSizeRecord& record, Side side, long double re)
{
    return re <= record.ReDp(side, 1);
}

// The heat load's next iterate. An iterate whose heat load gives more heat back lies below the
// solution, one that gives less (or leaves no temperature difference) above it: those bound it.
// The plain step takes the heat load the last iterate gave; it closes in fast where the
// properties alone move with the temperatures. Where it does not (its misfit, given minus taken,
// shrinks by less than a tenth, as when a condenser's vapor-side pressure drop lowers its
// saturation temperature while the heat load grows) the secant through the last two misfits is
// taken. A step outside the bounds halves them instead.
class HeatLoadSteps
{
public:
    // `bounded`: the misfit's sign bounds the solution. It does for a liquid duty, whose iterate
    // is the heat load alone; not for a condenser, whose condensing temperature trails its heat
    // load by one iterate, so a misfit may change sign at the same heat load.
    explicit HeatLoadSteps(bool bounded) : m_bounded(bounded) {}

    long double next(long double q, long double qNew)
    {
        const long double misfit = qNew - q;
        if (m_bounded) {
            (misfit > 0 ? m_lo : m_hi) = q;
        } else {
            m_hi = kInf;
            m_feasible = q;
        }
        long double step = qNew;
        if (m_known && misfit != m_misfit && std::fabs(misfit) > 0.1L * std::fabs(m_misfit))
            step = q - misfit * (q - m_q) / (misfit - m_misfit);
        m_known = true;
        m_q = q;
        m_misfit = misfit;
        return within(step);
    }

    // `q` takes so much heat that no temperature difference is left: less than that, halfway
    // down to the last heat load that left one.
    long double tooMuch(long double q)
    {
        m_hi = q;
        return ((m_bounded ? m_lo : m_feasible) + m_hi) / 2.0L;
    }

private:
    long double within(long double step) const
    {
        if (step > m_lo && step < m_hi)
            return step;
        return std::isfinite(m_hi) ? ((m_bounded ? m_lo : m_feasible) + m_hi) / 2.0L : std::max(step, m_lo);
    }

    bool m_bounded;
    long double m_lo = 0;
    long double m_hi = kInf;
    long double m_feasible = 0;
    bool m_known = false;
    long double m_q = 0;
    long double m_misfit = 0;
};

SimulationResult failed(std::string why, int iterations = 0)
{
    SimulationResult r;
    r.failure = std::move(why);
    r.iterations = iterations;
    return r;
}

bool usable(const std::optional<TLiquidRow>& row)
{
    return row && row->density > 0 && row->heatCapacity > 0;
}

} // namespace

SizeSimulator::SizeSimulator(const ProgramFolder& folder, const FluidFiles& fluids, const Duty& duty,
                             const std::string& sizeName)
    : m_fluids(fluids), m_duty(duty), m_sizeName(sizeName),
      m_props(std::make_unique<CachedPropertySource>(fluids))
{
    // The first type (fixed order) whose file holds the size, as the run distributes it.
    const auto types = exchangerTypes();
    std::size_t index = types.size();
    for (std::size_t i = 0; i < types.size() && !m_record; ++i) {
        auto table = LoadSizeTable(typeFilePath(folder, types[i].file));
        std::size_t cursor = 0;
        if (const TSizeRecord* record = table->find(sizeName, cursor)) {
            index = i;
            m_table = std::move(table);
            m_record = record;
        }
    }
    if (!m_record) {
        m_error = "the size '" + sizeName + "' is in no type file";
        return;
    }
    TypeLists rated;
    rated[index].push_back(sizeName);
    ApplyDutyFilter(rated, duty.hotSide);
    if (rated[index].empty()) {
        m_error = "the " + std::string(types[index].code) + " sizes are not rated for " +
                  (duty.hotSide == HotSideKind::Condensing ? "a condensing" : "a liquid") + " hot side";
        m_record = nullptr;
        return;
    }
    m_typeFile = std::string(types[index].file);
    m_oneShellPass = types[index].family == ExchangerFamily::ShellAndTube;
    m_tubular = tubularFlag(types[index]) == 1;
    m_valuesPositive = m_table->valuesPositive(*m_record);
    m_coldKey = fluids.LiquidKey(duty.coldFluid, kLiquidsTmp);
    if (duty.hotSide == HotSideKind::Condensing) {
        m_hotKey = fluids.VaporKey(duty.hotFluid, kVaporsTmp);
        if (m_hotKey > 0)
            m_condensateKey = std::max<std::int32_t>(fluids.ReadVapor(m_hotKey, kVaporsTmp).condensateKey, 0);
        if (m_hotKey <= 0 || m_condensateKey <= 0)
            m_error = "the vapor '" + duty.hotFluid + "' or its condensate is not in the working copies";
    } else {
        m_hotKey = fluids.LiquidKey(duty.hotFluid, kLiquidsTmp);
        if (m_hotKey <= 0)
            m_error = "the hot liquid '" + duty.hotFluid + "' is not in the working copies";
    }
    if (m_error.empty() && m_coldKey <= 0)
        m_error = "the cold liquid '" + duty.coldFluid + "' is not in the working copies";
}

SizeSimulator::~SizeSimulator() = default;

SimulationResult SizeSimulator::Simulate(const SimulationPoint& point, int maxIterations)
{
    if (!m_error.empty())
        return failed(m_error);
    if (!(point.mCold > 0) || !std::isfinite(point.mCold) ||
        (m_duty.hotSide == HotSideKind::Liquid && (!(point.mHot > 0) || !std::isfinite(point.mHot))))
        return failed("a mass flow must be a number above 0");
    if (!(point.fouling >= 0) || !std::isfinite(point.fouling))
        return failed("the fouling factor must be a number of at least 0");
    if (!(m_duty.nSeries > 0) || !(m_duty.nParallel > 0))
        return failed("the numbers of units in series and parallel must be above 0");
    return m_duty.hotSide == HotSideKind::Condensing ? simulateCondensing(point, maxIterations)
                                                     : simulateLiquid(point, maxIterations);
}

SimulationResult SizeSimulator::simulateLiquid(const SimulationPoint& point, int maxIterations)
{
    const Duty& d = m_duty;
    const TSizeRecord& record = *m_record;
    if (!(d.tHotIn > d.tColdIn))
        return failed("the hot inlet is not above the cold inlet: no heat flows");
    const auto hotIn = m_props->LiquidProps(m_hotKey, d.pHotIn, d.tHotIn);
    const auto coldIn = m_props->LiquidProps(m_coldKey, d.pColdIn, d.tColdIn);
    if (!usable(hotIn) || !usable(coldIn))
        return failed("the fluids have no properties at their inlets");

    const bool corrected = UsesPassCorrection(record, m_oneShellPass);
    const long double area = d.nSeries * d.nParallel * record.AreaUnit();
    const long double foulingSi = point.fouling * 0.001L; // m2K/W
    const long double dtMax = d.tHotIn - d.tColdIn;

    LiquidSizeInput in;
    in.typeFile = m_typeFile;
    in.sizeName = m_sizeName;
    in.hotLocation = d.hotLocation;
    in.tHotIn = d.tHotIn;
    in.tColdIn = d.tColdIn;
    in.pHotIn = d.pHotIn;
    in.pColdIn = d.pColdIn;
    in.mHot = point.mHot;
    in.mCold = point.mCold;
    in.dpMinHot = in.dpMinCold = -kInf;
    in.dpMaxHot = in.dpMaxCold = kInf;
    in.oversizeMin = -kInf;
    in.rf = point.fouling;
    in.lambdaWall = kWallConductivity;
    in.nSeries = d.nSeries;
    in.nParallel = d.nParallel;
    in.hotKey = m_hotKey;
    in.coldKey = m_coldKey;
    in.hotIn = *hotIn;
    in.coldIn = *coldIn;
    // F is applied here, from the effectiveness of one shell pass; the rating gives k alone.
    in.oneShellPass = false;

    // Capacity flows (kW/K) at the inlets start the iteration at half the largest heat.
    long double cHot = point.mHot * hotIn->heatCapacity;
    long double cCold = point.mCold * coldIn->heatCapacity;
    long double q = 0.5L * std::min(cHot, cCold) * dtMax;
    RatingMemo memo;
    HeatLoadSteps steps(true);
    for (int it = 1; it <= maxIterations; ++it) {
        const long double tHotOut = d.tHotIn - q / cHot;
        const long double tColdOut = d.tColdIn + q / cCold;
        const auto hotMean = m_props->LiquidProps(m_hotKey, d.pHotIn, meanTemperature(d.tHotIn, tHotOut));
        const auto coldMean =
            m_props->LiquidProps(m_coldKey, d.pColdIn, meanTemperature(d.tColdIn, tColdOut));
        if (!usable(hotMean) || !usable(coldMean))
            return failed("the fluids have no properties at the temperatures reached", it);
        in.q = q;
        in.tHotOut = tHotOut;
        in.tColdOut = tColdOut;
        in.lmtd = Lmtd(d.tHotIn, d.tColdIn, tHotOut, tColdOut);
        in.hotMean = *hotMean;
        in.coldMean = *coldMean;
        // The outlet rows give only the outlet connections' velocities: set at the solution.
        in.hotOut = *hotMean;
        in.coldOut = *coldMean;
        std::string refusal;
        auto rating = RateLiquidSize(RatedRecord{record, m_valuesPositive}, in, *m_props, memo, &refusal);
        if (!rating)
            return failed("the size cannot be rated at these flows and temperatures (a Reynolds number "
                          "outside its catalogue ranges or a property out of reach)" +
                              (refusal.empty() ? std::string() : ": " + refusal),
                          it);
        const long double kClean = rating->OHTCClean;
        const long double kFouled = 1.0L / (1.0L / kClean + foulingSi);
        cHot = point.mHot * hotMean->heatCapacity;
        cCold = point.mCold * coldMean->heatCapacity;
        const long double cMin = std::min(cHot, cCold);
        const long double cr = cMin / std::max(cHot, cCold);
        const long double ntu = kFouled * area * 0.001L / cMin;
        const long double eff =
            corrected ? EffectivenessOneShell(ntu, cr) : EffectivenessCounterCurrent(ntu, cr);
        const long double qNew = eff * cMin * dtMax;
        if (!(qNew > 0) || !std::isfinite(qNew))
            return failed("the heat load has no finite value at these flows", it);
        if (std::fabs(qNew - q) > kSimulationTolerance * qNew) {
            // Short of the largest heat, so both ends keep a temperature difference.
            q = std::min(steps.next(q, qNew), cMin * dtMax * (1.0L - 1e-12L));
            continue;
        }
        q = qNew;

        SimulationResult r;
        r.ok = true;
        r.iterations = it;
        r.q = q;
        r.tHotIn = d.tHotIn;
        r.tColdIn = d.tColdIn;
        r.tHotOut = d.tHotIn - q / cHot;
        r.tColdOut = d.tColdIn + q / cCold;
        r.mHot = point.mHot;
        r.mCold = point.mCold;
        r.kClean = kClean;
        r.kFouled = kFouled;
        r.area = area;
        r.lmtd = Lmtd(r.tHotIn, r.tColdIn, r.tHotOut, r.tColdOut);
        if (corrected) {
            const auto f = PassCorrectionOneShell(r.tHotIn, r.tColdIn, r.tHotOut, r.tColdOut);
            // Outlets one shell pass reaches always have a real F; should rounding at the
            // asymptote of a very large area lose it, F is what the heat load says it is.
            r.correction = f ? *f : q / (kFouled * area * 0.001L * r.lmtd);
            r.temperatureCross = !f || *f < kMinPassCorrection;
        }
        r.ntu = ntu;
        r.effectiveness = eff;
        r.residual = std::fabs(q - kFouled * area * 0.001L * r.correction * r.lmtd) / q;
        r.rating = std::move(*rating);
        r.rating.LMTD = r.correction * r.lmtd;
        r.rating.OHTCFouled = kFouled;
        r.rating.FoulingFactor = point.fouling;
        r.rating.Oversize = 0;
        r.rating.NTUHS = (r.tHotIn - r.tHotOut) / r.rating.LMTD;
        r.rating.NTUCS = (r.tColdOut - r.tColdIn) / r.rating.LMTD;
        r.rating.Tubular = static_cast<std::uint8_t>(m_tubular ? 1 : 0);
        const bool hotInTubes = d.hotLocation == FlowLocation::Tubes;
        const Side hotSide = hotInTubes ? Side::Tube : Side::Shell;
        const Side coldSide = hotInTubes ? Side::Shell : Side::Tube;
        const auto hotOut = m_props->LiquidProps(m_hotKey, d.pHotIn, r.tHotOut);
        const auto coldOut = m_props->LiquidProps(m_coldKey, d.pColdIn, r.tColdOut);
        if (!usable(hotOut) || !usable(coldOut))
            return failed("the fluids have no properties at the outlet temperatures", it);
        r.rating.OutVelConHS = Velocity(point.mHot / d.nParallel, record.ConnArea(hotSide), hotOut->density);
        r.rating.OutVelConCS =
            Velocity(point.mCold / d.nParallel, record.ConnArea(coldSide), coldOut->density);
        r.laminarHot = laminar(record, hotSide, r.rating.ReynoldsHS);
        r.laminarCold = laminar(record, coldSide, r.rating.ReynoldsCS);
        return r;
    }
    return failed("the heat load did not settle within " + std::to_string(maxIterations) + " iterations",
                  maxIterations);
}

SimulationResult SizeSimulator::simulateCondensing(const SimulationPoint& point, int maxIterations)
{
    const Duty& d = m_duty;
    const TSizeRecord& record = *m_record;
    // The vapor enters saturated at its inlet pressure.
    const long double tSatIn = m_props->SaturationTemperature(m_hotKey, d.pHotIn);
    if (!(tSatIn > d.tColdIn))
        return failed("the vapor's saturation temperature at its inlet pressure is not above the cold inlet: "
                      "nothing condenses");
    const auto vapor = m_props->VaporProps(m_hotKey, tSatIn);
    const auto rhoVapor = VaporDensity(m_fluids, m_hotKey, kVaporsTmp, tSatIn, d.pHotIn);
    const auto coldIn = m_props->LiquidProps(m_coldKey, d.pColdIn, d.tColdIn);
    if (!vapor || !(vapor->latentHeat > 0) || !rhoVapor || !usable(coldIn))
        return failed("the fluids have no properties at their inlets");

    const long double area = d.nSeries * d.nParallel * record.AreaUnit();
    const long double foulingSi = point.fouling * 0.001L;

    CondensingSizeInput in;
    in.typeFile = m_typeFile;
    in.sizeName = m_sizeName;
    in.hotLocation = d.hotLocation;
    in.tHotIn = tSatIn;
    in.tColdIn = d.tColdIn;
    in.pHotIn = d.pHotIn;
    in.pColdIn = d.pColdIn;
    in.mCold = point.mCold;
    in.dpMinCold = -kInf;
    in.dpMaxCold = kInf;
    in.oversizeMin = -kInf;
    in.rf = point.fouling;
    in.lambdaWall = kWallConductivity;
    in.rhoVapor = *rhoVapor;
    in.vapor = *vapor;
    in.coldIn = *coldIn;
    in.nSeries = d.nSeries;
    in.nParallel = d.nParallel;
    in.vaporKey = m_hotKey;
    in.coldKey = m_coldKey;
    in.tubular = m_tubular;

    long double cCold = point.mCold * coldIn->heatCapacity;
    long double tCond = tSatIn; // condensing (and condensate) temperature at the outlet
    long double q = 0.5L * cCold * (tSatIn - d.tColdIn);
    RatingMemo memo;
    HeatLoadSteps steps(false);
    for (int it = 1; it <= maxIterations; ++it) {
        const long double tColdOut = d.tColdIn + q / cCold;
        if (!(tColdOut < tSatIn)) { // more heat than the vapor gives at its inlet saturation
            q = steps.tooMuch(q);
            continue;
        }
        const auto coldMean =
            m_props->LiquidProps(m_coldKey, d.pColdIn, meanTemperature(d.tColdIn, tColdOut));
        const auto coldOut = m_props->LiquidProps(m_coldKey, d.pColdIn, tColdOut);
        const auto condensate = m_props->LiquidProps(m_condensateKey, d.pHotIn, tCond);
        const auto steam = SteamFactors(m_fluids, tCond);
        if (!usable(coldMean) || !usable(coldOut) || !usable(condensate) || !steam)
            return failed("the fluids have no properties at the temperatures reached", it);
        // The vapor gives its latent heat and the condensate cools to the outlet's saturation.
        const long double perKg = vapor->latentHeat + condensate->heatCapacity * (tSatIn - tCond);
        in.mHot = q / perKg;
        in.q = q;
        in.tHotOut = tCond;
        in.tColdOut = tColdOut;
        in.lmtd = LmtdCondensing(tSatIn, d.tColdIn, tCond, tColdOut);
        in.coldMean = *coldMean;
        in.coldOut = *coldOut;
        in.condensate = *condensate;
        in.steam = *steam;
        std::string refusal;
        auto rating = RateCondensingSize(RatedRecord{record, m_valuesPositive}, in, *m_props, memo, &refusal);
        if (!rating && refusal.empty())
            return failed("the size cannot be rated at these flows and temperatures (a Reynolds number "
                          "outside its catalogue ranges or a property out of reach)",
                          it);
        const long double pOut = rating ? std::max(d.pHotIn - rating->PressDropHS, 0.0L) : 0.0L;
        const long double tCondNew =
            rating ? std::min(tSatIn, m_props->SaturationTemperature(m_hotKey, pOut)) : d.tColdIn;
        if (!rating || !(tCondNew > tColdOut)) {
            // This much heat takes so much vapor that its pressure drop leaves no temperature
            // difference: less heat (less vapor, less drop; at no heat the vapor condenses at its
            // inlet saturation).
            q = steps.tooMuch(q);
            continue;
        }
        const long double kClean = rating->OHTCClean;
        const long double kFouled = 1.0L / (1.0L / kClean + foulingSi);
        cCold = point.mCold * coldMean->heatCapacity;
        const long double ntu = kFouled * area * 0.001L / cCold;
        const long double eff = 1.0L - std::exp(-ntu);
        const long double qNew = eff * cCold * (tCondNew - d.tColdIn);
        if (!(qNew > 0) || !std::isfinite(qNew))
            return failed("the heat load has no finite value at these flows", it);
        const bool converged =
            std::fabs(qNew - q) <= kSimulationTolerance * qNew && std::fabs(tCondNew - tCond) <= 1e-9L;
        tCond = tCondNew;
        if (!converged) {
            q = steps.next(q, qNew);
            continue;
        }
        q = qNew;

        SimulationResult r;
        r.ok = true;
        r.iterations = it;
        r.q = q;
        r.tHotIn = tSatIn;
        r.tHotOut = tCond;
        r.tColdIn = d.tColdIn;
        r.tColdOut = d.tColdIn + q / cCold;
        r.mHot = q / perKg;
        r.mCold = point.mCold;
        r.kClean = kClean;
        r.kFouled = kFouled;
        r.area = area;
        // The vapor side condenses at one temperature, the outlet's saturation.
        r.lmtd = LmtdCondensing(tCond, r.tColdIn, tCond, r.tColdOut);
        r.ntu = ntu;
        r.effectiveness = eff;
        r.residual = std::fabs(q - kFouled * area * 0.001L * r.lmtd) / q;
        r.rating = std::move(*rating);
        r.rating.LMTD = r.lmtd;
        r.rating.OHTCFouled = kFouled;
        r.rating.FoulingFactor = point.fouling;
        r.rating.Oversize = 0;
        r.rating.NTUHS = 0;
        r.rating.NTUCS = (r.tColdOut - r.tColdIn) / r.lmtd;
        r.rating.Tubular = static_cast<std::uint8_t>(m_tubular ? 1 : 0);
        r.rating.SaturationDropHS = std::max(
            tSatIn - m_props->SaturationTemperature(m_hotKey, d.pHotIn - r.rating.PressDropHS), 0.0L);
        r.saturationFall = VaporPressureDropWarning(r.rating);
        const bool vaporInTubes = d.hotLocation == FlowLocation::Tubes;
        r.laminarHot = laminar(record, vaporInTubes ? Side::Tube : Side::Shell, r.rating.ReynoldsHS);
        r.laminarCold = laminar(record, vaporInTubes ? Side::Shell : Side::Tube, r.rating.ReynoldsCS);
        return r;
    }
    return failed("the heat load did not settle within " + std::to_string(maxIterations) + " iterations",
                  maxIterations);
}

PartLoadTable PartLoad(SizeSimulator& simulator, const Duty& duty, VariedFlow varied,
                       std::span<const long double> loads)
{
    PartLoadTable table;
    table.varied = varied;
    const bool condensing = duty.hotSide == HotSideKind::Condensing;
    if (condensing && varied == VariedFlow::Hot) {
        table.error = "a condenser's vapor flow follows from its heat load: only the cold flow can vary";
        return table;
    }
    for (long double load : loads) {
        if (!(load > 0) || !std::isfinite(load)) {
            table.error = "a load point must be a number above 0";
            return table;
        }
    }
    const bool hot = !condensing && varied != VariedFlow::Cold;
    const bool cold = condensing || varied != VariedFlow::Hot;
    // A condenser's vapor flow is found, never given: its points carry none.
    const long double mHot = condensing ? 0.0L : duty.mHot;
    for (long double load : loads) {
        PartLoadRow row;
        row.load = load;
        row.point = {hot ? mHot * load / 100.0L : mHot, cold ? duty.mCold * load / 100.0L : duty.mCold,
                     duty.fouling};
        row.result = simulator.Simulate(row.point);
        table.rows.push_back(std::move(row));
    }
    for (auto kind : {PartLoadRow::Kind::DesignClean, PartLoadRow::Kind::DesignFouled}) {
        PartLoadRow row;
        row.kind = kind;
        row.point = {mHot, duty.mCold, kind == PartLoadRow::Kind::DesignClean ? 0.0L : duty.fouling};
        row.result = simulator.Simulate(row.point);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace velor
