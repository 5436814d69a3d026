// End-to-end ratings on the shipped fluid database and catalogue (built beside the programs):
// reference duties and sizes with their expected oversize, clean coefficient and pressure drops.
#include "core/engine/primitives.h"
#include "core/engine/run.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velor {
namespace {

namespace fs = std::filesystem;

class ShippedData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        if (!fs::exists(shipped / "HeatExch" / "M.dat") || !fs::exists(shipped / "Fluids" / "Liquids.dat"))
            GTEST_SKIP() << "the shipped catalogue and fluids are not built";
        // A private copy: the run rebuilds the working copies in its own fluid folder.
        root = temp.path();
        for (const char* sub : {"Fluids", "HeatExch"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive);
        folder = ProgramFolder(root);
        files.emplace(folder.fluids());
    }
    test::TempFolder temp{"velor-engine-shipped"};

    // A liquid duty with both mass flows from the heat balance (heat capacity at the mean
    // temperature and the inlet pressure of each side), hot side in the tubes, windows 0 ... dpMax.
    Duty liquid(const char* hot, long double tHotIn, long double tHotOut, long double tColdIn,
                long double tColdOut, long double q, long double dpMax)
    {
        Duty d;
        d.hotFluid = hot;
        d.coldFluid = "Water";
        d.q = q;
        d.tHotIn = tHotIn;
        d.tHotOut = tHotOut;
        d.tColdIn = tColdIn;
        d.tColdOut = tColdOut;
        d.pHotIn = 100;
        d.pColdIn = 100;
        d.dpMaxHot = dpMax;
        d.dpMaxCold = dpMax;
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        d.mHot = q / (cp(d.hotFluid, 0, (tHotIn + tHotOut) / 2, 100) * (tHotIn - tHotOut));
        d.mCold = q / (cp("Water", 0, (tColdIn + tColdOut) / 2, 100) * (tColdOut - tColdIn));
        return d;
    }

    // Saturated steam condensing from tHotIn (at its saturation pressure) to tHotOut.
    Duty condensing(long double tHotIn, long double tHotOut, long double tColdIn, long double tColdOut,
                    long double q, FlowLocation vapor)
    {
        Duty d = liquid("Water", tHotIn, tHotOut, tColdIn, tColdOut, q, 25);
        d.hotSide = HotSideKind::Condensing;
        d.hotFluid = "Saturated steam";
        d.hotLocation = vapor;
        d.dpMaxHot = 0;
        EXPECT_TRUE(PrepareWorkingCopies(*files, d).empty());
        d.pHotIn = Saturation(*files, d.hotFluid, true, kPropVaporsTmp, kVaporsTmp, tHotIn);
        const long double r = VaporProperty(*files, d.hotFluid, false, kPropVaporsTmp, kVaporsTmp, tHotIn);
        const std::int32_t condensate =
            files->ReadVapor(files->VaporKey(d.hotFluid, kVaporsTmp), kVaporsTmp).condensateKey;
        d.mHot = q / (cp("", condensate, (tHotIn + tHotOut) / 2, d.pHotIn) * (tHotIn - tHotOut) + r);
        return d;
    }

    long double cp(const std::string& name, std::int32_t key, long double t, long double p)
    {
        return LiquidProperty(*files, name, true, key, key > 0, kPropLiquidsTmp, kLiquidsTmp, t, p);
    }

    fs::path root;
    ProgramFolder folder;
    std::optional<FluidFiles> files;
};

TEST_F(ShippedData, ReferenceRatings)
{
    struct Case
    {
        const char* duty;
        const char* size;
        long double oversize, clean, dpHot, dpCold;
    };
    // The tubular sizes' figures have the tube-side film coefficient referred to the outside tube
    // surface, the area of AreaUnit (before: to the inside surface, M 20.3000-4 89.2 % / 2141,
    // RUV D 50.1200 42.3 % / 1387, GT 20.2000 67.2 % / 2253), steam condensing in the tubes as
    // well (before: TW 40.1200 34.9 % / 2415, RUV 26.480 7.6 % / 958), each condenser at the
    // saturation temperature of its outlet pressure. M 20.3000-4 has one shell pass and four tube
    // passes: D4 (P = 0.5, R = 1) is rated with F = 0.8023 on the LMTD of 10 K.
    const Case cases[] = {
        {"D1", "PG40-40", 25.4L, 4394, 1.87L, 10.52L},     {"D1", "PG40-2-80", 155.8L, 4368, 3.73L, 20.10L},
        {"D4", "M 20.3000-4", 58.7L, 1562, 33.15L, 7.97L}, {"D1", "RUV D 50.1200", 35.3L, 1318, 4.58L, 0.16L},
        {"D1", "E12-61", 14.7L, 2294, 0.37L, 1.64L},       {"D3", "PH90-100", 77.6L, 5113, 10.21L, 23.32L},
        {"D4", "PG40-60", 63.7L, 2622, 6.81L, 5.53L},      {"D5", "TW 40.1200", 33.0L, 2364, 8.88L, 0.61L},
        {"D7", "RUV 26.480", 4.56L, 931, 2.09L, 0.03L},    {"D6", "GT 20.2000", 64.5L, 2081, 0.18L, 1.30L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.duty) + " " + c.size);
        const std::string duty = c.duty;
        Duty d;
        if (duty == "D1")
            d = liquid("Water", 120, 75, 70, 90, 200, 25);
        else if (duty == "D3")
            d = liquid("Water", 90, 60, 50, 70, 1000, 50);
        else if (duty == "D4")
            d = liquid("Ethylene glycol 30%", 40, 30, 20, 30, 100, 40);
        else if (duty == "D5")
            d = condensing(150, 90, 70, 90, 200, FlowLocation::Tubes);
        else if (duty == "D6")
            d = condensing(150, 90, 70, 90, 200, FlowLocation::Shell);
        else
            d = condensing(120, 100, 40, 80, 60, FlowLocation::Tubes);
        const auto results = Calculate(folder, *files, d, {c.size}).results;
        ASSERT_EQ(results.size(), 1u);
        const TResultTypeB& r = results.front();
        auto near = [](long double actual, long double expected, long double relative, long double absolute) {
            return std::fabs(actual - expected) <= std::max(relative * std::fabs(expected), absolute);
        };
        // The reference figures are rounded: oversize and U to 1 %, drops to 2 % (or their last digit).
        EXPECT_TRUE(near(r.Oversize, c.oversize, 0.01L, 0.05L)) << r.Oversize;
        EXPECT_TRUE(near(r.OHTCClean, c.clean, 0.01L, 0.5L)) << r.OHTCClean;
        EXPECT_TRUE(near(r.PressDropHS, c.dpHot, 0.02L, 0.005L)) << r.PressDropHS;
        EXPECT_TRUE(near(r.PressDropCS, c.dpCold, 0.02L, 0.005L)) << r.PressDropCS;
        EXPECT_TRUE(allFinite(r));
        if (std::string(c.size) == "M 20.3000-4") {
            EXPECT_NEAR(r.LMTD, 10 * 0.8022781617244773L, 1e-9);
        }
    }
}

TEST_F(ShippedData, OneShellPassSizesAcrossATemperatureCrossAreRefusedWithTheReason)
{
    // 120 -> 75 against 70 -> 90: P = 0.40, R = 2.25, beyond one shell pass.
    const Duty d = liquid("Water", 120, 75, 70, 90, 200, 25);
    const std::vector<std::string> sizes{"M 10.1000-2", "M 20.3000-4", "M 40.4000-8", "GV 25.3000",
                                         "PG40-40"};
    const CalculationOutcome out = Calculate(folder, *files, d, sizes);
    ASSERT_EQ(out.results.size(), 1u);
    EXPECT_EQ(out.results.front().SizeName, "PG40-40");
    ASSERT_EQ(out.refused.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(out.refused[i].name, sizes[i]);
        EXPECT_EQ(out.refused[i].reason,
                  "one shell pass cannot reach these outlet temperatures (F has no real "
                  "value at P = 0.40, R = 2.25)");
    }
}

TEST_F(ShippedData, EveryListedSizeCarriesTheDutyWhenFouled)
{
    // Whatever the correction, fouling or saturation fall, a size listed at a minimum oversizing
    // of 0 carries the heat load with its fouled coefficient over its area and its LMTD.
    struct Case
    {
        const char* what;
        Duty duty;
    };
    Duty fouledWater = liquid("Water", 90, 60, 50, 70, 300, 50);
    fouledWater.fouling = 0.15L;
    Duty fouledGlycol = liquid("Ethylene glycol 30%", 60, 40, 20, 35, 100, 25);
    fouledGlycol.fouling = 0.1L;
    Duty steam = condensing(133.5L, 133.5L, 70, 90, 200, FlowLocation::Tubes);
    steam.fouling = 0.05L;
    const Case cases[] = {{"water", fouledWater}, {"glycol", fouledGlycol}, {"steam", steam}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> all;
        for (const auto& names : ReadTypeNames(folder))
            all.insert(all.end(), names.begin(), names.end());
        ASSERT_TRUE(PrepareWorkingCopies(*files, c.duty).empty());
        const auto results = Calculate(folder, *files, c.duty, all).results;
        EXPECT_FALSE(results.empty());
        for (const TResultTypeB& r : results) {
            SCOPED_TRACE(r.SizeName);
            EXPECT_GE(r.Oversize, 0);
            EXPECT_GE(r.OHTCFouled * r.Area * r.LMTD, c.duty.q * 1000 * (1 - 1e-12L));
        }
    }
}

TEST_F(ShippedData, FouledPlatesShortOfTheRequiredCoefficientAreNotListed)
{
    // 0.1 m2K/kW on the default water duty: these plates absorb a little less, and their fouled
    // coefficient falls 0.8 ... 2.2 % short of the required one (listed before at +8 ... +10 %).
    Duty d = liquid("Water", 120, 75, 70, 90, 200, 25);
    d.fouling = 0.1L;
    const std::vector<std::string> plates{"PF30-100", "PG40-50", "PG55-30"};
    EXPECT_TRUE(Calculate(folder, *files, d, plates).results.empty());
    d.oversizeMin = -1000;
    const auto results = Calculate(folder, *files, d, plates).results;
    ASSERT_EQ(results.size(), plates.size());
    for (const TResultTypeB& r : results) {
        SCOPED_TRACE(r.SizeName);
        const long double kRequired = d.q * 1000 / (r.Area * r.LMTD);
        EXPECT_NEAR(r.OHTCFouled, 1 / (1 / r.OHTCClean + 0.0001L), 1e-9);
        EXPECT_NEAR(r.Oversize, (r.OHTCFouled / kRequired - 1) * 100, 1e-9);
        EXPECT_LT(r.Oversize, -0.5);
        EXPECT_GT(r.Oversize, -3);
    }
}

TEST_F(ShippedData, CondenserIsRatedAtTheSaturationTemperatureOfItsOutletPressure)
{
    // 300 kPa steam in the coil of TWD 21.640: its own drop lowers the saturation temperature a
    // long way, and the size is rated with what is left.
    Duty d = condensing(133.5L, 133.5L, 70, 90, 200, FlowLocation::Tubes);
    d.pHotIn = 300;
    d.oversizeMin = -1000;
    const auto results = Calculate(folder, *files, d, {"TWD 21.640"}).results;
    ASSERT_EQ(results.size(), 1u);
    const TResultTypeB& r = results.front();
    const long double tSat =
        Saturation(*files, "Saturated steam", false, kPropVaporsTmp, kVaporsTmp, 300 - r.PressDropHS);
    EXPECT_GT(r.PressDropHS, 100);
    EXPECT_LT(tSat, 120);
    EXPECT_DOUBLE_EQ(r.LMTD, LmtdCondensing(tSat, 70, tSat, 90));
    EXPECT_NEAR(r.SaturationDropHS,
                Saturation(*files, "Saturated steam", false, kPropVaporsTmp, kVaporsTmp, 300) - tSat, 1e-9);
    EXPECT_TRUE(VaporPressureDropWarning(r));
}

} // namespace
} // namespace velor
