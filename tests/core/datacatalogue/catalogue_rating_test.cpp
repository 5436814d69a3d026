// The delivered catalogue rated end to end with the delivered fluids: the program's default duty
// and further reference duties over every size, so that a change of the data or of the rating that
// leaves the program selecting nothing useful fails here.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "core/engine/properties.h"
#include "core/engine/run.h"
#include "core/fluids/fluidfiles.h"
#include "core/fluids/properties.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velor {
namespace {

namespace fs = std::filesystem;
constexpr CodePage kCodePage = CodePage::Windows1252;

/// Qualifying sizes of one type for one duty, with the ranges of their figures.
struct TypeOutcome
{
    int qualifying = 0;
    int rated = 0;
    double oversizeMin = 1e300, oversizeMax = -1e300; // percent
    double uMin = 1e300, uMax = -1e300;               // W/m2K, clean
    double dpHotMax = 0, dpColdMax = 0;               // kPa
};

/// A copy of the shipped catalogue and fluids in a fresh folder, with the working copies of the
/// fluids the duties use.
class ShippedProgram : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_temp = std::make_unique<test::TempFolder>("velor-catalogue-rating");
        s_root = s_temp->path();
        const fs::path shipped(VELOR_RUNTIME_DIR);
        for (const char* folder : {"HeatExch", "Fluids"}) {
            fs::create_directories(s_root / folder);
            for (const auto& entry : fs::directory_iterator(shipped / folder))
                if (entry.path().extension() == ".dat")
                    fs::copy_file(entry.path(), s_root / folder / entry.path().filename());
        }
        FluidFiles fluids(s_root / "Fluids", kCodePage);
        for (const char* liquid : {"Water", "Ethylene glycol 30%"})
            ASSERT_TRUE(fluids.CopyLiquidToWork(liquid).ok());
        ASSERT_TRUE(fluids.CopyVaporToWork("Saturated steam").ok());
    }
    static void TearDownTestSuite() { s_temp.reset(); }

    static ProgramFolder folder() { return ProgramFolder(s_root); }
    static FluidFiles fluids() { return FluidFiles(s_root / "Fluids", kCodePage); }

    /// A liquid duty with both flows from the heat balance at the mean temperatures.
    static Duty liquidDuty(double q, const char* hot, double tHotIn, double tHotOut, double tColdIn,
                           double tColdOut, double dpMaxHot, double dpMaxCold)
    {
        const FluidFiles f = fluids();
        Duty d;
        d.hotSide = HotSideKind::Liquid;
        d.hotFluid = hot;
        d.coldFluid = "Water";
        d.q = q;
        d.tHotIn = tHotIn;
        d.tHotOut = tHotOut;
        d.tColdIn = tColdIn;
        d.tColdOut = tColdOut;
        d.pHotIn = d.pColdIn = 100;
        d.dpMaxHot = dpMaxHot;
        d.dpMaxCold = dpMaxCold;
        const auto hotRow = LiquidProps(f, f.LiquidKey(hot, kLiquidsTmp), d.pHotIn, (tHotIn + tHotOut) / 2);
        const auto coldRow =
            LiquidProps(f, f.LiquidKey("Water", kLiquidsTmp), d.pColdIn, (tColdIn + tColdOut) / 2);
        EXPECT_TRUE(hotRow && coldRow);
        if (hotRow && coldRow) {
            d.mHot = d.q / (hotRow->heatCapacity * (tHotIn - tHotOut));
            d.mCold = d.q / (coldRow->heatCapacity * (tColdOut - tColdIn));
        }
        return d;
    }

    /// Saturated steam condensing at tHotIn and leaving as condensate at tHotOut, water heated.
    static Duty condensingDuty(double q, double tHotIn, double tHotOut, double tColdIn, double tColdOut,
                               FlowLocation vapor)
    {
        const FluidFiles f = fluids();
        Duty d;
        d.hotSide = HotSideKind::Condensing;
        d.hotFluid = "Saturated steam";
        d.coldFluid = "Water";
        d.q = q;
        d.tHotIn = tHotIn;
        d.tHotOut = tHotOut;
        d.tColdIn = tColdIn;
        d.tColdOut = tColdOut;
        d.pColdIn = 100;
        d.dpMaxHot = 0;
        d.dpMaxCold = 25;
        d.hotLocation = vapor;
        const auto vaporKey = f.FindVapor("Saturated steam", kVaporsTmp);
        EXPECT_TRUE(vaporKey.has_value());
        if (!vaporKey)
            return d;
        const auto sat = VaporProps(f, vaporKey->key, tHotIn);
        const auto cond = LiquidProps(f, vaporKey->condensateKey, 100, (tHotIn + tHotOut) / 2);
        const auto cold = LiquidProps(f, f.LiquidKey("Water", kLiquidsTmp), 100, (tColdIn + tColdOut) / 2);
        EXPECT_TRUE(sat && cond && cold);
        if (sat && cond && cold) {
            d.pHotIn = sat->pressure;
            d.mHot = q / (sat->latentHeat + cond->heatCapacity * (tHotIn - tHotOut));
            d.mCold = q / (cold->heatCapacity * (tColdOut - tColdIn));
            const auto rho = VaporDensity(f, vaporKey->key, kVaporsTmp, tHotIn, d.pHotIn);
            d.volumeFlowHotIn = rho ? d.mHot / *rho : 0;
        }
        return d;
    }

    /// Rates `selected` (every size of every type when empty) and gathers the outcome per type code.
    static std::map<std::string, TypeOutcome> rate(const Duty& duty, std::vector<std::string> selected = {})
    {
        const TypeLists names = ReadTypeNames(folder());
        if (selected.empty())
            for (const auto& list : names)
                selected.insert(selected.end(), list.begin(), list.end());
        std::map<std::string, TypeOutcome> out;
        TypeLists rated = DistributeSizes(selected, names);
        ApplyDutyFilter(rated, duty.hotSide);
        const auto types = exchangerTypes();
        for (std::size_t t = 0; t < types.size(); ++t)
            if (!rated[t].empty())
                out[std::string(types[t].code)].rated = static_cast<int>(rated[t].size());
        const FluidFiles f = fluids();
        for (const TResultTypeB& r : Calculate(folder(), f, duty, selected).results) {
            const ExchangerType* type = findExchangerTypeByFile(r.TypeFile);
            if (!type) {
                ADD_FAILURE() << "result of unknown type file " << r.TypeFile;
                continue;
            }
            TypeOutcome& o = out[std::string(type->code)];
            ++o.qualifying;
            o.oversizeMin = std::min(o.oversizeMin, static_cast<double>(r.Oversize));
            o.oversizeMax = std::max(o.oversizeMax, static_cast<double>(r.Oversize));
            o.uMin = std::min(o.uMin, static_cast<double>(r.OHTCClean));
            o.uMax = std::max(o.uMax, static_cast<double>(r.OHTCClean));
            o.dpHotMax = std::max(o.dpHotMax, static_cast<double>(r.PressDropHS));
            o.dpColdMax = std::max(o.dpColdMax, static_cast<double>(r.PressDropCS));
        }
        return out;
    }

    /// The rating table of a duty, for the log of the test run.
    static void print(const char* duty, const std::map<std::string, TypeOutcome>& outcome)
    {
        std::printf("%s\n", duty);
        for (const ExchangerType& type : exchangerTypes()) {
            const auto it = outcome.find(std::string(type.code));
            if (it == outcome.end())
                continue;
            const TypeOutcome& o = it->second;
            if (o.qualifying == 0)
                std::printf("  %-8s %2d/%-2d\n", it->first.c_str(), o.qualifying, o.rated);
            else
                std::printf(
                    "  %-8s %2d/%-2d oversize %6.0f..%-6.0f%% U %5.0f..%-5.0f dp max %5.1f / %5.1f kPa\n",
                    it->first.c_str(), o.qualifying, o.rated, o.oversizeMin, o.oversizeMax, o.uMin, o.uMax,
                    o.dpHotMax, o.dpColdMax);
        }
    }

    static int qualifying(const std::map<std::string, TypeOutcome>& outcome,
                          std::initializer_list<const char*> types)
    {
        int n = 0;
        for (const char* t : types)
            if (const auto it = outcome.find(t); it != outcome.end())
                n += it->second.qualifying;
        return n;
    }

    static inline std::unique_ptr<test::TempFolder> s_temp;
    static inline fs::path s_root;
};

const std::initializer_list<const char*> kBrazedPlates = {
    "PF10", "PF10-2", "PF20", "PF20-2", "PF30", "PF30-2", "PG25",  "PG25-2",
    "PG40", "PG40-2", "PH90", "PH90-2", "PG55", "PG55-2", "PH150", "PH150-2"};
const std::initializer_list<const char*> kLiquidCoils = {"T",   "TD",    "TW",    "TWD",
                                                         "RUV", "RUV D", "RUV W", "RUV WD"};
const std::initializer_list<const char*> kSteamTypes = {"ND", "TW", "TWD", "RUV W", "RUV WD"};

/// Every qualifying size lies in a believable band of overall coefficients and inside the windows.
void expectBelievable(const std::map<std::string, TypeOutcome>& outcome, double uLow, double uHigh,
                      double dpHot, double dpCold)
{
    for (const auto& [code, o] : outcome) {
        if (o.qualifying == 0)
            continue;
        EXPECT_GE(o.uMin, uLow) << code;
        EXPECT_LE(o.uMax, uHigh) << code;
        EXPECT_GE(o.oversizeMin, 0.0) << code;
        EXPECT_LE(o.dpHotMax, dpHot) << code;
        EXPECT_LE(o.dpColdMax, dpCold) << code;
    }
}

TEST_F(ShippedProgram, DefaultDutySelectsPlatesShellAndTubeAndCoilsWithBelievableFigures)
{
    // 200 kW, water 120 -> 75 deg.C against water 70 -> 90 deg.C, at most 25 kPa on each side.
    // The cold outlet lies above the hot outlet: one shell pass with several tube passes cannot
    // get there (P = 0.40, R = 2.25 has no correction factor F), so no M or GV size fits.
    const auto outcome = rate(liquidDuty(200, "Water", 120, 75, 70, 90, 25, 25));
    print("200 kW water 120->75 / water 70->90, 25/25 kPa", outcome);
    EXPECT_GE(qualifying(outcome, kBrazedPlates), 30);
    EXPECT_EQ(qualifying(outcome, {"M", "GV"}), 0);
    EXPECT_GE(qualifying(outcome, kLiquidCoils), 10);
    expectBelievable(outcome, 100, 7000, 25, 25);
    // Well-loaded plates reach the water/water band of brazed plates, coils theirs.
    EXPECT_GE(outcome.at("PG40").uMax, 3500);
    EXPECT_GE(outcome.at("RUV D").uMax, 1200);
    // Without the cross (cold water 40 -> 60 deg.C) the tubes reach theirs, with F = 0.87.
    const auto uncrossed = rate(liquidDuty(200, "Water", 120, 75, 40, 60, 25, 25));
    print("200 kW water 120->75 / water 40->60, 25/25 kPa", uncrossed);
    EXPECT_GE(qualifying(uncrossed, {"M"}), 4);
    EXPECT_GE(uncrossed.at("M").uMax, 1500);
}

TEST_F(ShippedProgram, EveryLiquidTypeQualifiesForOneOfTheWaterAndGlycolDuties)
{
    const std::pair<const char*, Duty> duties[] = {
        {"50 kW water 70->40 / water 10->55, 25/25 kPa", liquidDuty(50, "Water", 70, 40, 10, 55, 25, 25)},
        {"20 kW water 70->40 / water 10->55, 25/25 kPa", liquidDuty(20, "Water", 70, 40, 10, 55, 25, 25)},
        {"1 MW water 90->60 / water 50->70, 50/50 kPa", liquidDuty(1000, "Water", 90, 60, 50, 70, 50, 50)},
        {"50 kW water 90->50 / water 10->40, 25/25 kPa", liquidDuty(50, "Water", 90, 50, 10, 40, 25, 25)},
        {"100 kW ethylene glycol 30% 40->30 / water 20->30, 40/40 kPa",
         liquidDuty(100, "Ethylene glycol 30%", 40, 30, 20, 30, 40, 40)},
    };
    std::map<std::string, int> anyDuty;
    for (const auto& [name, duty] : duties) {
        const auto outcome = rate(duty);
        print(name, outcome);
        expectBelievable(outcome, 40, 7500, duty.dpMaxHot, duty.dpMaxCold);
        for (const auto& [code, o] : outcome)
            anyDuty[code] += o.qualifying;
        if (duty.q >= 1000) {
            EXPECT_GE(qualifying(outcome, kBrazedPlates), 10);
        } else {
            EXPECT_GE(qualifying(outcome, kBrazedPlates), 20) << name;
        }
    }
    for (const ExchangerType& type : exchangerTypes())
        if (type.code != "GT") {
            EXPECT_GT(anyDuty[std::string(type.code)], 0) << type.code;
        }
}

TEST_F(ShippedProgram, SteamCondensesInTheSteamCoilsAndInGtWithBelievableFigures)
{
    std::vector<std::string> inCoils = {"RUV 26.480", "RUV D 26.480"};
    for (const char* file : {"ND.dat", "TW.dat", "TWD.dat", "RUVW.dat", "RUVWD.dat"})
        for (auto& n : SizeNames(folder(), file, kCodePage))
            inCoils.push_back(n);

    // 200 kW, steam 150 deg.C to condensate 90 deg.C, water 70 -> 90 deg.C.
    const auto large = rate(condensingDuty(200, 150, 90, 70, 90, FlowLocation::Tubes), inCoils);
    print("200 kW steam 150->90 in the coil / water 70->90, 25 kPa", large);
    for (const char* type : kSteamTypes)
        EXPECT_GE(qualifying(large, {type}), 1) << type;
    expectBelievable(large, 800, 4000, 1e9, 25);

    // 60 kW, steam 120 -> 100 deg.C, water 40 -> 80 deg.C: the steam-rated liquid coils qualify.
    const auto small = rate(condensingDuty(60, 120, 100, 40, 80, FlowLocation::Tubes), inCoils);
    print("60 kW steam 120->100 in the coil / water 40->80, 25 kPa", small);
    EXPECT_EQ(qualifying(small, {"RUV"}), 1);
    EXPECT_EQ(qualifying(small, {"RUV D"}), 1);
    EXPECT_GE(qualifying(small, kSteamTypes), 20);
    expectBelievable(small, 300, 4000, 1e9, 25);

    // The horizontal condenser with the steam in the shell.
    const auto shell = rate(condensingDuty(200, 150, 90, 70, 90, FlowLocation::Shell),
                            SizeNames(folder(), "GT.dat", kCodePage));
    print("200 kW steam 150->90 in the shell / water 70->90, 25 kPa", shell);
    EXPECT_GE(qualifying(shell, {"GT"}), 4);
    expectBelievable(shell, 500, 4000, 1e9, 25);
}

TEST_F(ShippedProgram, ReferenceRatingsOfSingleSizes)
{
    const Duty d1 = liquidDuty(200, "Water", 120, 75, 70, 90, 25, 25);
    const Duty d3 = liquidDuty(1000, "Water", 90, 60, 50, 70, 50, 50);
    const Duty d4 = liquidDuty(100, "Ethylene glycol 30%", 40, 30, 20, 30, 40, 40);
    const Duty d5 = condensingDuty(200, 150, 90, 70, 90, FlowLocation::Tubes);
    const Duty d7 = condensingDuty(60, 120, 100, 40, 80, FlowLocation::Tubes);
    const Duty d6 = condensingDuty(200, 150, 90, 70, 90, FlowLocation::Shell);
    const struct
    {
        const Duty* duty;
        const char* size;
        double oversize, uClean, dpHot, dpCold; // %, W/m2K, kPa, kPa
    } cases[] = {
        {&d1, "PG40-40", 25.4, 4394, 1.87, 10.52},
        {&d1, "PG40-2-80", 155.8, 4368, 3.73, 20.10},
        // M 20.3000-4 on d4 (P = 0.5, R = 1) with F = 0.802; the condensers in the tubes with the
        // coefficient on the outside area and at the saturation temperature of their outlet.
        {&d4, "M 20.3000-4", 58.7, 1562, 33.15, 7.97},
        {&d1, "RUV D 50.1200", 35.3, 1318, 4.58, 0.16},
        {&d1, "E12-61", 14.7, 2294, 0.37, 1.64},
        {&d3, "PH90-100", 77.6, 5113, 10.21, 23.32},
        {&d4, "PG40-60", 63.7, 2622, 6.81, 5.53},
        {&d5, "TW 40.1200", 33.0, 2364, 8.88, 0.61},
        {&d7, "RUV 26.480", 4.56, 931, 2.09, 0.03},
        {&d6, "GT 20.2000", 64.5, 2081, 0.18, 1.30},
    };
    // 1 % on oversize and U, 2 % on the pressure drops, never finer than the reference's last digit.
    auto near = [](long double actual, double expected, double relative, double digit) {
        return std::fabs(static_cast<double>(actual) - expected) <=
               std::max(relative * std::fabs(expected), digit);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto results = Calculate(folder(), fluids(), *c.duty, {c.size}).results;
        ASSERT_EQ(results.size(), 1u);
        const TResultTypeB& r = results[0];
        EXPECT_TRUE(near(r.Oversize, c.oversize, 0.01, 0.05)) << static_cast<double>(r.Oversize);
        EXPECT_TRUE(near(r.OHTCClean, c.uClean, 0.01, 0.5)) << static_cast<double>(r.OHTCClean);
        EXPECT_TRUE(near(r.PressDropHS, c.dpHot, 0.02, 0.005)) << static_cast<double>(r.PressDropHS);
        EXPECT_TRUE(near(r.PressDropCS, c.dpCold, 0.02, 0.005)) << static_cast<double>(r.PressDropCS);
    }
}

// The tube-side film coefficient of a tubular size is referred to the outside tube surface, the
// area AreaUnit stands for, so that U = 1/(1/alpha_tube + 1/alpha_shell + wall/lambda) applies to
// AreaUnit. By hand for M 20.2000-4 on the default hot side (water in the tubes; the cold water
// 40 -> 60 deg.C, so one shell pass reaches the outlets): Gnielinski's
// coefficient on the inside surface, alpha_i = Nu_G lambda / di, times di/do. Without the area rule
// the engine's coefficient is alpha_i itself, 20 % more (do/di = 12/10).
TEST_F(ShippedProgram, TubeSideFilmCoefficientIsReferredToTheOutsideSurface)
{
    const Duty d = liquidDuty(200, "Water", 120, 75, 40, 60, 25, 25);
    const auto results = Calculate(folder(), fluids(), d, {"M 20.2000-4"}).results;
    ASSERT_EQ(results.size(), 1u);
    const TResultTypeB& r = results[0];
    const TSizeRecord size = ReadSize(folder(), "M.dat", "M 20.2000-4", kCodePage);
    const double di = static_cast<double>(size.DhTube());
    const double dOut = di + 2 * static_cast<double>(size.Wall());
    const double pathLength = static_cast<double>(size.Aux2() * size.Aux3()); // passes x length
    const FluidFiles f = fluids();
    const auto hot = LiquidProps(f, f.LiquidKey("Water", kLiquidsTmp), d.pHotIn, (d.tHotIn + d.tHotOut) / 2);
    ASSERT_TRUE(hot.has_value());
    const double re = static_cast<double>(r.ReynoldsHS);
    const double pr = static_cast<double>(r.PrandtlHS);
    ASSERT_GT(re, 1e4); // turbulent: Gnielinski holds
    const double xi = std::pow(0.79 * std::log(re) - 1.64, -2);
    const double nuInside = (xi / 8) * (re - 1000) * pr /
                            (1 + 12.7 * std::sqrt(xi / 8) * (std::pow(pr, 2.0 / 3) - 1)) *
                            (1 + std::pow(di / pathLength, 2.0 / 3));
    const double alphaOutside = nuInside * static_cast<double>(hot->conductivity) / di * (di / dOut);
    // The power-law fit and the wall-viscosity correction stay within a few per cent.
    EXPECT_NEAR(static_cast<double>(r.AlphaHS) / alphaOutside, 1.0, 0.04);
    const double wall = static_cast<double>(size.Wall()) / 15.0; // stainless steel, W/mK
    EXPECT_NEAR(static_cast<double>(r.OHTCClean),
                1.0 / (1.0 / static_cast<double>(r.AlphaHS) + 1.0 / static_cast<double>(r.AlphaCS) + wall),
                0.02 * static_cast<double>(r.OHTCClean));
}

// Laminar flow in plain tubes develops anew in every pass and never falls below the fully
// developed Nusselt number 3.66 (on the inside surface): the floor itself below the first Reynolds
// limit, Sieder-Tate per pass above it: GV 60.4000 (four passes of 4 m; at Re 1832 the whole 16 m
// path gave Nu 2.65, at Re 60 the earlier fit 2.88) and M 40.4000-8.
TEST_F(ShippedProgram, LaminarTubeFlowKeepsTheFullyDevelopedFloor)
{
    for (const auto& [file, name] : {std::pair{"GV.dat", "GV 60.4000"}, std::pair{"M.dat", "M 40.4000-8"}}) {
        SCOPED_TRACE(name);
        const TSizeRecord size = ReadSize(folder(), file, name, kCodePage);
        ASSERT_GT(size.Id, 0);
        const long double toInside = (size.DhTube() + 2 * size.Wall()) / size.DhTube();
        for (const double re : {0.5, 60.0, 150.0, 999.0, 1000.0, 1500.0, 1832.0, 2299.0})
            for (const double pr : {1.5, 3.0, 7.0, 50.0}) {
                // A Reynolds number equal to a range limit takes the lower range.
                const int range = re <= size.ReHt(Side::Tube, 1) ? 1 : 2;
                const long double nu = size.HtC(range, Side::Tube) *
                                       std::pow(re, size.HtA(range, Side::Tube)) *
                                       std::pow(pr, size.HtB(range, Side::Tube)) * toInside;
                EXPECT_GE(static_cast<double>(nu), 3.66 * (1 - 1e-9)) << "Re " << re << " Pr " << pr;
            }
    }
}

// Steam at 300 kPa in the coils: a size whose steam side loses a good part of the inlet pressure
// is rated at its outlet's saturation temperature and, when it still fits, carries the warning; a
// size with a small drop does not.
TEST_F(ShippedProgram, CondensersWithALargeSteamSideDropAreFlagged)
{
    // 200 kW of saturated steam at 133.5 deg.C (300 kPa) condensing, water 70 -> 90 deg.C.
    const Duty d = condensingDuty(200, 133.5, 133.5, 70, 90, FlowLocation::Tubes);
    EXPECT_NEAR(static_cast<double>(d.pHotIn), 300, 5);
    const auto results = Calculate(folder(), fluids(), d, {"RUV W 26.640", "TW 60.2000"}).results;
    const TResultTypeB* small = nullptr;
    const TResultTypeB* large = nullptr;
    for (const TResultTypeB& r : results)
        (r.SizeName == "RUV W 26.640" ? small : large) = &r;
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(small->PressDropHS, 50);
    EXPECT_GT(small->SaturationDropHS, 0.1L * small->LMTD);
    EXPECT_TRUE(VaporPressureDropWarning(*small));
    EXPECT_LT(large->PressDropHS, 10);
    EXPECT_FALSE(VaporPressureDropWarning(*large));
}

// What the type tree refuses for a duty is not rated: T coils do not take steam, a plate does
// not take a liquid above its working limits, and a name listed twice is rated once.
TEST_F(ShippedProgram, OnlySizesTheTypeTreeAdmitsAreRated)
{
    const Duty steam = condensingDuty(200, 133.5, 90, 70, 90, FlowLocation::Tubes);
    const SelectionDuty sd = selectionDutyOf(steam);
    const SizeAdmission a =
        AdmitSizes(folder(), sd, {"T 26.960", "TW 40.1200", "TW 40.1200", "no such size", "PG40-40"});
    EXPECT_EQ(a.admitted, (std::vector<std::string>{"TW 40.1200"}));
    ASSERT_EQ(a.refused.size(), 3u);
    EXPECT_EQ(a.refused[0].name, "T 26.960");
    EXPECT_EQ(a.refused[1].name, "no such size");
    EXPECT_EQ(a.refused[2].name, "PG40-40");

    // The whole catalogue for steam in the tubes: nothing of T, TD, RUV (but its two steam-rated
    // sizes), GT or PF30 is admitted.
    const TypeLists names = ReadTypeNames(folder());
    std::vector<std::string> all;
    for (const auto& list : names)
        all.insert(all.end(), list.begin(), list.end());
    const SizeAdmission whole = AdmitSizes(folder(), sd, all);
    for (const std::string& n : whole.admitted) {
        const ExchangerType* type = findSizeType(folder(), n, kCodePage);
        ASSERT_NE(type, nullptr);
        const std::string code(type->code);
        EXPECT_TRUE(code == "ND" || code == "TW" || code == "TWD" || code == "RUV W" || code == "RUV WD" ||
                    n == "RUV 26.480" || n == "RUV D 26.480")
            << n;
    }
    EXPECT_GT(whole.admitted.size(), 30u);
}

} // namespace
} // namespace velor
