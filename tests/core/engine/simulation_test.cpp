// Simulation of one installed size away from its design point, on the shipped fluids and catalogue.
#include "core/engine/primitives.h"
#include "core/engine/run.h"
#include "core/engine/simulation.h"
#include "support/tempfolder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace velor {
namespace {

namespace fs = std::filesystem;

// Effectiveness written out here, apart from the engine's: counter-current and one shell pass with
// an even number of tube passes.
double counterCurrent(double ntu, double cr)
{
    const double e = std::exp(-ntu * (1 - cr));
    return (1 - e) / (1 - cr * e);
}
double oneShell(double ntu, double cr)
{
    const double s = std::sqrt(1 + cr * cr);
    return 2 / (1 + cr + s * (1 + std::exp(-ntu * s)) / (1 - std::exp(-ntu * s)));
}

class Simulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        if (!fs::exists(shipped / "HeatExch" / "M.dat") || !fs::exists(shipped / "Fluids" / "Liquids.dat"))
            GTEST_SKIP() << "the shipped catalogue and fluids are not built";
        root = temp.path();
        for (const char* sub : {"Fluids", "HeatExch"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive);
        folder = ProgramFolder(root);
        files.emplace(folder.fluids());
    }
    test::TempFolder temp{"velor-simulation"};

    // Both mass flows from the heat balance at the mean temperatures, hot side in the tubes.
    Duty liquid(const char* hot, long double tHotIn, long double tHotOut, long double tColdIn,
                long double tColdOut, long double q)
    {
        Duty d;
        d.hotFluid = hot;
        d.coldFluid = "Water";
        d.q = q;
        d.tHotIn = tHotIn;
        d.tHotOut = tHotOut;
        d.tColdIn = tColdIn;
        d.tColdOut = tColdOut;
        d.pHotIn = std::string(hot) == "Water" ? 300 : 100; // the glycol's table is at 100 kPa
        d.pColdIn = 100;
        d.dpMaxHot = d.dpMaxCold = 1000;
        d.oversizeMin = -1000;
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        d.mHot = q / (cp(d.hotFluid, (tHotIn + tHotOut) / 2, d.pHotIn) * (tHotIn - tHotOut));
        d.mCold = q / (cp("Water", (tColdIn + tColdOut) / 2, d.pColdIn) * (tColdOut - tColdIn));
        return d;
    }

    // Saturated steam at tSat condensing against water tColdIn -> (design) tColdOut.
    Duty steam(long double tSat, long double tColdIn, long double tColdOut, long double q)
    {
        Duty d = liquid("Water", tSat, tSat - 1, tColdIn, tColdOut, q);
        d.hotSide = HotSideKind::Condensing;
        d.hotFluid = "Saturated steam";
        d.tHotOut = tSat;
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        d.pHotIn = Saturation(*files, d.hotFluid, true, kPropVaporsTmp, kVaporsTmp, tSat);
        return d;
    }

    long double cp(const std::string& name, long double t, long double p)
    {
        return LiquidProperty(*files, name, true, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    }

    // The size's rating of `d` at fouling `rf`; its oversize.
    long double oversize(const Duty& d, const std::string& size)
    {
        const auto results = Calculate(folder, *files, d, {size}).results;
        EXPECT_EQ(results.size(), 1u);
        return results.empty() ? 0 : results.front().Oversize;
    }

    fs::path root;
    ProgramFolder folder;
    std::optional<FluidFiles> files;
};

TEST(Effectiveness, KnownValueAndLimits)
{
    EXPECT_NEAR(counterCurrent(5, 0.7), 0.920670368605, 1e-12);
    EXPECT_NEAR(static_cast<double>(EffectivenessCounterCurrent(5, 0.7L)), 0.920670368605, 1e-12);
    EXPECT_NEAR(static_cast<double>(EffectivenessCounterCurrent(2, 1)), 2.0 / 3, 1e-12);
    EXPECT_NEAR(static_cast<double>(EffectivenessOneShell(1.5L, 0.5L)), oneShell(1.5, 0.5), 1e-12);
    // With no capacity ratio both arrangements are the condenser's 1 - e^-NTU.
    EXPECT_NEAR(static_cast<double>(EffectivenessOneShell(2, 0)), 1 - std::exp(-2.0), 1e-12);
}

TEST_F(Simulation, SizeWithNoMarginSimulatesBackToTheDesignOutlets)
{
    struct Case
    {
        const char* size;
        Duty duty;
    };
    const Case cases[] = {
        {"PG40-40", liquid("Water", 120, 75, 70, 90, 200)},
        // One shell pass, four tube passes: F = 0.80 at the design outlets.
        {"M 20.3000-4", liquid("Ethylene glycol 30%", 40, 30, 20, 30, 100)},
        {"RUV D 50.1200", liquid("Water", 120, 75, 70, 90, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The fouling factor at which the size has no margin left, by bisection on the rating.
        Duty d = c.duty;
        ASSERT_TRUE(PrepareWorkingCopies(*files, d).empty());
        long double lo = 0, hi = 1;
        ASSERT_GT(oversize(d, c.size), 0);
        for (d.fouling = hi; oversize(d, c.size) > 0; d.fouling = hi)
            hi *= 2;
        for (int i = 0; i < 200 && hi - lo > 1e-15L * hi; ++i) {
            d.fouling = (lo + hi) / 2;
            (oversize(d, c.size) > 0 ? lo : hi) = d.fouling;
        }
        // While the size absorbs the fouling its oversize is the clean margin; just past that it
        // is the fouled one, which reaches 0 at the limit.
        d.fouling = hi;
        EXPECT_NEAR(static_cast<double>(oversize(d, c.size)), 0, 1e-9);

        SizeSimulator sim(folder, *files, d, c.size);
        ASSERT_EQ(sim.error(), "");
        const SimulationResult r = sim.Simulate({d.mHot, d.mCold, d.fouling});
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_NEAR(static_cast<double>(r.tHotOut), static_cast<double>(d.tHotOut), 1e-6);
        EXPECT_NEAR(static_cast<double>(r.tColdOut), static_cast<double>(d.tColdOut), 1e-6);
        EXPECT_NEAR(static_cast<double>(r.q), static_cast<double>(d.q), 1e-6 * static_cast<double>(d.q));
        EXPECT_LE(r.iterations, 12);
    }
}

TEST_F(Simulation, OffDesignOutletsCloseBothBalancesAndTheEffectivenessRelation)
{
    struct Case
    {
        const char* size;
        Duty duty;
        long double hotLoad, coldLoad; // share of the design flow
        bool oneShellPass;
    };
    const Duty water = liquid("Water", 120, 75, 70, 90, 200);
    const Duty glycol = liquid("Ethylene glycol 30%", 40, 30, 20, 30, 100);
    const Case cases[] = {
        {"PG40-40", water, 0.5L, 1, false},     {"PG40-40", water, 1, 0.3L, false},
        {"PH90-100", water, 1.4L, 1.2L, false}, {"M 20.3000-4", glycol, 0.6L, 1, true},
        {"M 20.3000-4", glycol, 1, 0.5L, true}, {"RUV D 50.1200", water, 0.75L, 0.75L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + std::to_string(static_cast<double>(c.hotLoad)) + " " +
                     std::to_string(static_cast<double>(c.coldLoad)));
        Duty d = c.duty;
        d.fouling = 0.05L;
        ASSERT_TRUE(PrepareWorkingCopies(*files, d).empty());
        SizeSimulator sim(folder, *files, d, c.size);
        const SimulationResult r = sim.Simulate({d.mHot * c.hotLoad, d.mCold * c.coldLoad, d.fouling});
        ASSERT_TRUE(r.ok) << r.failure;
        // Heat balances with the heat capacities looked up here at the simulated mean temperatures.
        const long double cHot = r.mHot * cp(d.hotFluid, (r.tHotIn + r.tHotOut) / 2, d.pHotIn);
        const long double cCold = r.mCold * cp("Water", (r.tColdIn + r.tColdOut) / 2, d.pColdIn);
        EXPECT_NEAR(static_cast<double>(cHot * (r.tHotIn - r.tHotOut) / r.q), 1, 1e-9);
        EXPECT_NEAR(static_cast<double>(cCold * (r.tColdOut - r.tColdIn) / r.q), 1, 1e-9);
        EXPECT_LE(r.residual, 1e-9L);
        // Effectiveness against NTU = kA / Cmin.
        const double cMin = static_cast<double>(std::min(cHot, cCold));
        const double cr = cMin / static_cast<double>(std::max(cHot, cCold));
        const double ntu = static_cast<double>(r.kFouled * r.area) * 1e-3 / cMin;
        const double eff = static_cast<double>(r.q) / (cMin * static_cast<double>(r.tHotIn - r.tColdIn));
        EXPECT_NEAR(eff, c.oneShellPass ? oneShell(ntu, cr) : counterCurrent(ntu, cr), 1e-9);
        EXPECT_NEAR(static_cast<double>(r.kFouled), 1 / (1 / static_cast<double>(r.kClean) + 5e-5), 1e-9);
        // The rating's values at the simulated point.
        EXPECT_GT(r.rating.PressDropHS, 0);
        EXPECT_GT(r.rating.ReynoldsCS, 0);
        EXPECT_NEAR(static_cast<double>(r.rating.LMTD), static_cast<double>(r.correction * r.lmtd), 1e-12);
        EXPECT_EQ(r.correction < 1, c.oneShellPass);
        EXPECT_LE(r.iterations, 12);
    }
}

TEST_F(Simulation, WarningsOfTheSimulatedPoint)
{
    const Duty water = liquid("Water", 120, 75, 70, 90, 200);
    SizeSimulator plate(folder, *files, water, "PG40-40");
    // At a tenth of its flow the hot side runs in the plate's lowest friction range (Re <= 200).
    const SimulationResult slow = plate.Simulate({water.mHot * 0.1L, water.mCold, 0});
    ASSERT_TRUE(slow.ok) << slow.failure;
    EXPECT_TRUE(slow.laminarHot);
    EXPECT_FALSE(slow.laminarCold);
    const SimulationResult fast = plate.Simulate({water.mHot, water.mCold, 0});
    EXPECT_FALSE(fast.laminarHot || fast.laminarCold || fast.temperatureCross);

    // One shell pass on the water duty, rated nowhere near it: the outlets it reaches lie across
    // the temperature cross the design limit of F allows.
    SizeSimulator shell(folder, *files, water, "M 20.3000-4");
    const SimulationResult crossed = shell.Simulate({water.mHot, water.mCold, 0});
    ASSERT_TRUE(crossed.ok) << crossed.failure;
    EXPECT_TRUE(crossed.temperatureCross);
    EXPECT_LT(crossed.correction, kMinPassCorrection);
}

TEST_F(Simulation, CondenserColdOutletTendsToSaturationAsTheAreaGrows)
{
    // Steam in the shell of a coil, whose vapor side drops little.
    Duty d = steam(133.5L, 70, 90, 200);
    d.hotLocation = FlowLocation::Shell;
    long double lastGap = 1e9;
    for (long double units : {1, 2, 4, 8}) {
        SCOPED_TRACE(static_cast<double>(units));
        d.nSeries = units;
        SizeSimulator sim(folder, *files, d, "GT 20.2000");
        ASSERT_EQ(sim.error(), "");
        const SimulationResult r = sim.Simulate({0, d.mCold, 0});
        ASSERT_TRUE(r.ok) << r.failure;
        // The condensate leaves at the outlet's saturation; the vapor carries the heat load.
        EXPECT_NEAR(static_cast<double>(r.tHotIn), 133.5, 0.05);
        EXPECT_LE(r.tHotOut, r.tHotIn);
        const long double cCold = r.mCold * cp("Water", (r.tColdIn + r.tColdOut) / 2, d.pColdIn);
        EXPECT_NEAR(static_cast<double>(cCold * (r.tColdOut - r.tColdIn) / r.q), 1, 1e-9);
        EXPECT_NEAR(static_cast<double>(r.effectiveness), 1 - std::exp(-static_cast<double>(r.ntu)), 1e-12);
        EXPECT_LE(r.residual, 1e-9L);
        EXPECT_GT(r.mHot, 0);
        const long double gap = r.tHotOut - r.tColdOut;
        EXPECT_GT(gap, 0);
        EXPECT_LT(gap, lastGap);
        lastGap = gap;
        EXPECT_LE(r.iterations, 30);
    }
    EXPECT_LT(lastGap, 0.2L);
}

TEST_F(Simulation, CondensersSettleAtPartLoad)
{
    // Vapor-side drops that lower the saturation temperature by up to some 10 K: the condensing
    // temperature moves with the heat load it carries.
    Duty d = steam(133.5L, 70, 90, 200);
    d.fouling = 0.05L;
    for (const char* size : {"TW 40.1200", "RUV W 26.640", "PF30-40"}) {
        SizeSimulator sim(folder, *files, d, size);
        ASSERT_EQ(sim.error(), "") << size;
        for (long double load : {1.0L, 0.5L, 0.1L}) {
            SCOPED_TRACE(std::string(size) + " " + std::to_string(static_cast<double>(load)));
            const SimulationResult r = sim.Simulate({0, d.mCold * load, d.fouling});
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_LE(r.residual, 1e-9L);
            EXPECT_LT(r.tColdOut, r.tHotOut);
            EXPECT_LE(r.iterations, 25);
        }
    }
}

TEST_F(Simulation, FailsCleanly)
{
    const Duty water = liquid("Water", 120, 75, 70, 90, 200);
    Duty cold = water;
    cold.tColdIn = 125;
    Duty coolSteam = steam(100, 70, 90, 200);
    coolSteam.tColdIn = 101;
    struct Case
    {
        const char* what;
        Duty duty;
        const char* size;
        SimulationPoint point;
        int maxIterations;
        const char* failure; // the start of the reason
    };
    const Case cases[] = {
        {"inlets reversed", cold, "PG40-40", {water.mHot, water.mCold, 0}, 60, "the hot inlet is not above"},
        {"no flow", water, "PG40-40", {0, water.mCold, 0}, 60, "a mass flow must be"},
        {"negative fouling", water, "PG40-40", {water.mHot, water.mCold, -1}, 60, "the fouling factor"},
        {"one iterate only",
         water,
         "PG40-40",
         {water.mHot, water.mCold, 0},
         1,
         "the heat load did not settle"},
        {"unknown size", water, "PG40-999", {water.mHot, water.mCold, 0}, 60, "the size 'PG40-999' is in no"},
        {"condensing type",
         water,
         "GT 20.2000",
         {water.mHot, water.mCold, 0},
         60,
         "the GT sizes are not rated"},
        {"steam below the cold inlet",
         coolSteam,
         "TW 40.1200",
         {0, water.mCold, 0},
         60,
         "the vapor's saturation temperature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SizeSimulator sim(folder, *files, c.duty, c.size);
        const SimulationResult r = sim.Simulate(c.point, c.maxIterations);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failure.rfind(c.failure, 0), 0u) << r.failure;
        EXPECT_LE(r.iterations, c.maxIterations);
    }
}

TEST_F(Simulation, PartLoadTable)
{
    Duty d = liquid("Water", 120, 75, 70, 90, 200);
    d.fouling = 0.1L;
    SizeSimulator sim(folder, *files, d, "PG40-40");
    const PartLoadTable hot = PartLoad(sim, d, VariedFlow::Hot, kDefaultLoads);
    ASSERT_EQ(hot.error, "");
    ASSERT_EQ(hot.rows.size(), 7u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(hot.rows[i].load, kDefaultLoads[i]);
        EXPECT_NEAR(static_cast<double>(hot.rows[i].point.mHot),
                    static_cast<double>(d.mHot * kDefaultLoads[i] / 100), 1e-15);
        EXPECT_EQ(hot.rows[i].point.mCold, d.mCold);
        ASSERT_TRUE(hot.rows[i].result.ok);
        if (i > 0) { // less hot flow, less heat
            EXPECT_LT(hot.rows[i].result.q, hot.rows[i - 1].result.q);
        }
    }
    const PartLoadRow& clean = hot.rows[5];
    const PartLoadRow& fouled = hot.rows[6];
    EXPECT_EQ(clean.kind, PartLoadRow::Kind::DesignClean);
    EXPECT_EQ(clean.point.fouling, 0);
    EXPECT_EQ(fouled.kind, PartLoadRow::Kind::DesignFouled);
    EXPECT_EQ(fouled.result.q, hot.rows[0].result.q);
    // A new unit overshoots: more heat, a warmer cold outlet than when fouled.
    EXPECT_GT(clean.result.tColdOut, fouled.result.tColdOut);

    const PartLoadTable both = PartLoad(sim, d, VariedFlow::Both, std::vector<long double>{50});
    EXPECT_EQ(both.rows[0].point.mHot, d.mHot / 2);
    EXPECT_EQ(both.rows[0].point.mCold, d.mCold / 2);
    EXPECT_EQ(PartLoad(sim, d, VariedFlow::Cold, std::vector<long double>{0}).error,
              "a load point must be a number above 0");

    Duty s = steam(133.5L, 70, 90, 200);
    SizeSimulator condenser(folder, *files, s, "TW 40.1200");
    EXPECT_FALSE(PartLoad(condenser, s, VariedFlow::Hot, kDefaultLoads).error.empty());
    const PartLoadTable cold = PartLoad(condenser, s, VariedFlow::Both, std::vector<long double>{50});
    ASSERT_EQ(cold.rows.size(), 3u);
    EXPECT_EQ(cold.rows[0].point.mCold, s.mCold / 2);
    EXPECT_TRUE(cold.rows[0].result.ok) << cold.rows[0].result.failure;
}

} // namespace
} // namespace velor
