// What one installed size does away from its design point: its outlet temperatures and heat load
// at given inlet temperatures, flows and fouling, and a part-load table over scaled flows.
#pragma once

#include "core/base/programfolder.h"
#include "core/catalogue/sizerecord.h"
#include "core/engine/properties.h"
#include "core/engine/result.h"
#include "core/engine/run.h"
#include "core/engine/sizetable.h"
#include "core/fluids/fluidfiles.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velor {

/// Relative change of the heat load between two iterates at which a simulation has converged.
inline constexpr long double kSimulationTolerance = 1e-9L;
/// Most iterates a simulation takes before it gives up.
inline constexpr int kMaxSimulationIterations = 100;

/// The operating point of a simulation: the flows and the fouling that differ from the design.
struct SimulationPoint
{
    long double mHot = 0;    // kg/s, hot liquid, total (not used for a condensing hot side)
    long double mCold = 0;   // kg/s, total
    long double fouling = 0; // m2K/kW
};

/// Effectiveness of a counter-current exchanger at `ntu` and capacity ratio `cr` (0 ... 1).
long double EffectivenessCounterCurrent(long double ntu, long double cr);
/// Effectiveness of an exchanger with one shell pass and an even number of tube passes.
long double EffectivenessOneShell(long double ntu, long double cr);

/// What the size does at an operating point. Temperatures deg.C, heat kW, coefficients W/m2K.
struct SimulationResult
{
    bool ok = false;
    std::string failure; // why there is no result, in plain words
    int iterations = 0;  // iterates the heat load took to converge
    long double q = 0;
    long double tHotIn = 0, tHotOut = 0, tColdIn = 0, tColdOut = 0;
    long double mHot = 0;  // kg/s; for a condensing hot side the condensed flow
    long double mCold = 0; // kg/s
    long double kClean = 0;
    long double kFouled = 0;
    long double area = 0;          // m2, all units
    long double lmtd = 0;          // K, counter-current log-mean of the four temperatures
    long double correction = 1;    // F of one shell pass, 1 where the rating uses none
    long double ntu = 0;           // kFouled * area / smaller capacity flow
    long double effectiveness = 0; // q over the largest heat the smaller capacity flow could take
    long double residual = 0;      // |q - kFouled * area * F * lmtd| / q
    /// The rating's values at the simulated temperatures: pressure drops, velocities, Reynolds,
    /// Prandtl and Nusselt numbers, film coefficients, LMTD (with F), the overall coefficients,
    /// the fouling used and, for a condenser, the saturation fall. Its oversize is 0.
    TResultTypeB rating;
    bool laminarHot = false;       // the hot side's Reynolds number lies in the lowest friction range
    bool laminarCold = false;      // the same on the cold side
    bool temperatureCross = false; // one shell pass: F below the design limit at these outlets
    bool saturationFall = false;   // a condenser's vapor-side drop lowers its saturation too far
};

/// One size of a duty's catalogue, ready to be simulated at many operating points: its record,
/// the fluids' property tables and the duty's inlets held in memory. The fluid working copies
/// must hold the duty's fluids (`PrepareWorkingCopies`).
class SizeSimulator
{
public:
    /// `duty` gives the fluids, inlet temperatures and pressures, units in series and parallel,
    /// the hot side's place and kind; a condensing vapor enters saturated at its inlet pressure.
    SizeSimulator(const ProgramFolder& folder, const FluidFiles& fluids, const Duty& duty,
                  const std::string& sizeName);
    ~SizeSimulator();
    SizeSimulator(const SizeSimulator&) = delete;
    SizeSimulator& operator=(const SizeSimulator&) = delete;

    /// Empty when the size can be simulated; otherwise why not (unknown size, a type not rated
    /// for the hot side, a fluid missing from the working copies).
    const std::string& error() const { return m_error; }
    const std::string& typeFile() const { return m_typeFile; }

    /// Solves the heat load with both heat balances and Q = k * A * F * LMTD, the properties
    /// and film coefficients at each iterate's temperatures.
    SimulationResult Simulate(const SimulationPoint& point, int maxIterations = kMaxSimulationIterations);

private:
    SimulationResult simulateLiquid(const SimulationPoint& point, int maxIterations);
    SimulationResult simulateCondensing(const SimulationPoint& point, int maxIterations);

    const FluidFiles& m_fluids;
    Duty m_duty;
    std::string m_sizeName;
    std::string m_typeFile;
    std::string m_error;
    bool m_oneShellPass = false;
    bool m_tubular = false;
    std::shared_ptr<const SizeTable> m_table;
    const TSizeRecord* m_record = nullptr;
    bool m_valuesPositive = false;
    std::unique_ptr<PropertySource> m_props;
    std::int32_t m_hotKey = 0;        // hot liquid, or the vapor
    std::int32_t m_coldKey = 0;       // cold liquid
    std::int32_t m_condensateKey = 0; // the vapor's condensate
};

/// Which flow a part-load table scales.
enum class VariedFlow
{
    Hot,
    Cold,
    Both,
};

/// The load points a part-load table uses unless told otherwise, percent of the design flow.
inline constexpr long double kDefaultLoads[] = {100, 75, 50, 25, 10};

/// One line of a part-load table.
struct PartLoadRow
{
    enum class Kind
    {
        Load,        // a load point, the duty's fouling
        DesignClean, // the design flows, no fouling
        DesignFouled // the design flows, the duty's fouling
    };
    Kind kind = Kind::Load;
    long double load = 100; // percent of the design flow of the varied side(s)
    SimulationPoint point;
    SimulationResult result;
};

/// The part-load table of a size: each load point with the varied flow(s) scaled, then the design
/// flows clean and with the duty's fouling. A condenser's vapor flow follows from its heat load,
/// so only its cold flow can vary (`Both` scales that alone); `Hot` gives an empty table with the
/// reason in `error`. A load point must be a finite number above 0.
struct PartLoadTable
{
    std::string error;
    VariedFlow varied = VariedFlow::Both;
    std::vector<PartLoadRow> rows;
};
PartLoadTable PartLoad(SizeSimulator& simulator, const Duty& duty, VariedFlow varied,
                       std::span<const long double> loads);

} // namespace velor
