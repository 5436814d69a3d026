// The calculation run: the temperature check, distribution and duty filter, the liquid and
// condensing runs on a small catalogue and fluid folder, and the sorts of the result list.
#include "core/catalogue/catalogue.h"
#include "core/engine/run.h"
#include "sizefixture.h"
#include "support/tempfolder.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace velor {
namespace {

namespace fs = std::filesystem;
using enginetest::makeRecord;

// A liquid-to-liquid duty: hot water cooled from 90 to 60 and cold water warmed from 20 to 50 at
// equal mass flows of 0.8, so each side spans 30 K. Both inlet pressures are 100 and both
// pressure-drop limits are 1000. The rating tests and the pressure checks below start from it.
Duty liquidDuty()
{
    Duty d;
    d.hotFluid = "Hot water";
    d.coldFluid = "Cold water";
    d.q = 100;
    d.tHotIn = 90;
    d.tHotOut = 60;
    d.pHotIn = 100;
    d.mHot = 0.8L;
    d.dpMaxHot = 1000;
    d.tColdIn = 20;
    d.tColdOut = 50;
    d.pColdIn = 100;
    d.mCold = 0.8L;
    d.dpMaxCold = 1000;
    d.oversizeMin = -1000;
    return d;
}

// Starts from the liquid duty, so the cold side keeps its pressure, flow and drop limit. The hot
// side becomes condensing vapor at 120 with condensate leaving at 100.
Duty condensingDuty()
{
    Duty d = liquidDuty();
    d.hotSide = HotSideKind::Condensing;
    d.hotFluid = "Steam";
    d.tHotIn = 120;
    d.tHotOut = 100;
    d.pHotIn = 250; // the fixture vapor's saturation pressure at 120 deg.C
    d.mHot = 0.05L;
    // The hot mass flow of 0.05 divided by 1.1 gives about 0.04545 m3/s, the inlet volume flow the
    // vapor connection check in the condensing test relies on.
    d.volumeFlowHotIn = 0.05L / 1.1L;
    d.dpMaxHot = 0;
    d.tColdIn = 40;
    d.tColdOut = 80;
    return d;
}

// Each case sets only the heat load, the hot side kind and the four temperatures on a default
// duty, so the expected mark shows which check fails first. The consistent case returns None, so
// the default pressures pass. A NaN hot inlet is reported as ColdOutlet, so the cold outlet
// comparison already fails on NaN. Equal hot temperatures are refused for a liquid but accepted
// for condensing.
TEST(CheckDuty, MarksTheFirstWrongGroup)
{
    struct Case
    {
        const char* what;
        HotSideKind kind;
        long double tHotIn, tHotOut, tColdIn, tColdOut;
        bool empty;
        CheckMark mark;
    };
    const auto L = HotSideKind::Liquid;
    const auto C = HotSideKind::Condensing;
    const Case cases[] = {
        {"consistent", L, 90, 60, 20, 50, false, CheckMark::None},
        {"no sizes", L, 90, 60, 20, 50, true, CheckMark::Selection},
        {"cold does not warm", L, 90, 60, 50, 50, false, CheckMark::ColdOutlet},
        {"cold outlet above hot inlet", L, 90, 60, 20, 95, false, CheckMark::ColdOutlet},
        {"cold inlet above hot outlet", L, 90, 60, 65, 80, false, CheckMark::ColdInlet},
        {"hot does not cool (liquid)", L, 90, 90, 20, 50, false, CheckMark::HotOutlet},
        {"hot warms", L, 60, 90, 20, 50, false, CheckMark::HotOutlet},
        {"equal vapor and condensate temperatures", C, 100, 100, 20, 50, false, CheckMark::None},
        {"condensate above vapor", C, 100, 101, 20, 50, false, CheckMark::HotOutlet},
        {"temperature not a number", L, NAN, 60, 20, 50, false, CheckMark::ColdOutlet},
    };
    // SCOPED_TRACE tags any failure with the case label, so a failing row can be identified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Duty d;
        d.q = 200;
        d.hotSide = c.kind;
        d.tHotIn = c.tHotIn;
        d.tHotOut = c.tHotOut;
        d.tColdIn = c.tColdIn;
        d.tColdOut = c.tColdOut;
        EXPECT_EQ(CheckDuty(d, c.empty), c.mark);
    }

    // Inlet pressures are absolute: below zero (a gauge value typed as absolute) is refused,
    // hot side first, after the temperatures and before the selection.
    Duty d = liquidDuty();
    // With an empty selection this still returns HotPressure, so pressures are checked before the
    // selection.
    d.pHotIn = -50;
    EXPECT_EQ(CheckDuty(d, true), CheckMark::HotPressure);
    d.pHotIn = 100;
    // Even a slightly negative absolute pressure is refused. NaN is refused too, and exactly zero
    // passes.
    d.pColdIn = -0.001L;
    EXPECT_EQ(CheckDuty(d, false), CheckMark::ColdPressure);
    d.pColdIn = NAN;
    EXPECT_EQ(CheckDuty(d, false), CheckMark::ColdPressure);
    d.pColdIn = 0;
    EXPECT_EQ(CheckDuty(d, false), CheckMark::None);
    // The cold outlet now exceeds the hot inlet and the hot pressure is negative as well.
    // ColdOutlet wins, so temperatures come before pressures.
    d.tColdOut = d.tHotIn + 1;
    d.pHotIn = -1;
    EXPECT_EQ(CheckDuty(d, false), CheckMark::ColdOutlet);
    // A duty without heat load (a flow of zero) is empty: said before the selection, after the
    // temperatures.
    for (long double q : {0.0L, -5.0L, static_cast<long double>(NAN)}) {
        // For a zero, negative or NaN load with good temperatures, HeatLoad is reported even with
        // an empty selection. When the cold outlet is 95, above the hot inlet of 90, ColdOutlet
        // wins instead.
        Duty empty;
        empty.tHotIn = 90;
        empty.tHotOut = 60;
        empty.tColdIn = 20;
        empty.tColdOut = 50;
        empty.q = q;
        EXPECT_EQ(CheckDuty(empty, true), CheckMark::HeatLoad) << static_cast<double>(q);
        empty.tColdOut = 95;
        EXPECT_EQ(CheckDuty(empty, false), CheckMark::ColdOutlet);
    }
}

// The lookup result is dereferenced without a check, so callers must pass only type codes the
// lookup knows.
std::size_t typeIndex(std::string_view code)
{
    return static_cast<std::size_t>(*exchangerTypeIndex(code));
}

TEST(CalculationRun, DistributesToTheFirstTypeAndFiltersByDuty)
{
    TypeLists names;
    names[typeIndex("M")] = {"A", "B"};
    names[typeIndex("GT")] = {"G"};
    names[typeIndex("PF20")] = {"F"};
    names[typeIndex("PF30")] = {"P", "A"};
    // Each name goes to the first type, in type order, whose list holds it. "A" lands in M rather
    // than PF30, and "unknown" is dropped. The duplicate "A" is kept twice. Within a type, the
    // selection order is preserved.
    const TypeLists lists = DistributeSizes({"P", "A", "unknown", "G", "F", "B", "A"}, names);
    EXPECT_EQ(lists[typeIndex("M")], (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(lists[typeIndex("PF30")], (std::vector<std::string>{"P"}));
    EXPECT_EQ(lists[typeIndex("GT")], (std::vector<std::string>{"G"}));

    TypeLists liquid = lists;
    // The liquid filter empties GT and leaves PF20 and M untouched.
    ApplyDutyFilter(liquid, HotSideKind::Liquid);
    EXPECT_TRUE(liquid[typeIndex("GT")].empty());
    EXPECT_EQ(liquid[typeIndex("PF20")].size(), 1u);
    EXPECT_EQ(liquid[typeIndex("M")].size(), 3u);

    TypeLists condensing = lists;
    // The condensing filter keeps GT and PF30 and empties PF20 and M.
    ApplyDutyFilter(condensing, HotSideKind::Condensing);
    EXPECT_EQ(condensing[typeIndex("GT")].size(), 1u);
    EXPECT_EQ(condensing[typeIndex("PF30")].size(), 1u);
    EXPECT_TRUE(condensing[typeIndex("PF20")].empty());
    EXPECT_TRUE(condensing[typeIndex("M")].empty());
    // Each type code here survives the condensing filter when it is the only non-empty list.
    for (std::string_view kept :
         {"GT", "ND", "T", "TD", "TW", "TWD", "RUV", "RUV D", "RUV W", "RUV WD", "PF30", "PF30-2"}) {
        TypeLists one;
        one[typeIndex(kept)] = {"x"};
        ApplyDutyFilter(one, HotSideKind::Condensing);
        EXPECT_FALSE(allEmpty(one)) << kept;
    }
}

// A program folder with two water-like liquids, a steam-like vapor condensing to one of them,
// steam factors, a connection table and a few type files.
class RunFolder : public ::testing::Test
{
protected:
    // The fluid files are written as working copies (the Tmp names). The setup adds three liquids
    // and three vapors, vapor rows every 20 degrees from 20 to 200, steam factor rows every 10
    // degrees from 20 to 250, three connection sizes and four type files.
    void SetUp() override
    {
        root = temp.path();
        fs::create_directories(root / "Fluids");
        folder = ProgramFolder(root);
        files.emplace(folder.fluids(), CodePage::Windows1252);
        writeLiquid(1, "Hot water", 0);
        // Cold water differs from hot water only by a viscosity column raised by 0.0001.
        writeLiquid(2, "Cold water", 0.0001L);
        writeLiquid(3, "Condensate", 0);
        // The second field links the vapor to liquid 3 as its condensate. The next two vapors each
        // lack one part: condensate key 0, or critical pressure 0.
        ASSERT_TRUE(files->AppendVapor({7, 3, "Steam", 18.015L, 374, 22064}, kVaporsTmp));
        ASSERT_TRUE(files->AppendVapor({8, 0, "No condensate", 18.015L, 374, 22064}, kVaporsTmp));
        ASSERT_TRUE(files->AppendVapor({9, 3, "No critical pressure", 18.015L, 374, 0}, kVaporsTmp));
        TTablePropV vapor;
        for (int key : {7, 8, 9})
            for (int t = 20; t <= 200; t += 20)
                vapor.push_back({key, static_cast<long double>(t), 2.0L * t + 10, 2300 - 2.0L * t, 2.0L,
                                 0.02L + 0.0001L * t, 1e-5L + 2e-8L * t});
        ASSERT_TRUE(files->AppendVaporRecords(vapor, kPropVaporsTmp));
        std::vector<TSteamFactorRec> steam;
        for (int t = 20; t <= 250; t += 10)
            steam.push_back(
                {t, static_cast<long double>(t), {-1.0L / 3, 9.0L + 0.004L * t, 0.8L, 6.3L - 0.003L * t}});
        ASSERT_TRUE(files->AppendSteamFactorRecords(steam));
        // The last value is a flow area in m2. For example, 0.04545 / 1.05554e-3 gives about 43
        // m/s in DN32.
        ASSERT_TRUE(writeDiameters(
            folder, {{1, "DN20", 3.969013e-04L}, {2, "DN25", 6.096100e-04L}, {3, "DN32", 1.05554e-3L}}));

        // M's "A" gets area unit 4, which the liquid test reads back as the first result's Area.
        // PF30's "P" gets 1.
        TSizeRecord big = makeRecord("A");
        big.value(SizeValue::AreaUnit) = 4;
        ASSERT_TRUE(writeTypeFile(folder, "M.dat", {makeRecord("M-1"), big, makeRecord("M-3")}));
        ASSERT_TRUE(writeTypeFile(folder, "GT.dat", {makeRecord("G")}));
        ASSERT_TRUE(writeTypeFile(folder, "PF20.dat", {makeRecord("F")}));
        TSizeRecord small = makeRecord("P");
        small.value(SizeValue::AreaUnit) = 1;
        ASSERT_TRUE(writeTypeFile(folder, "PF30.dat", {small, makeRecord("A")}));
    }

    // Each liquid gets rows from 0 to 200 in steps of 10, at pressures 100 and 500. The second
    // column falls by 0.4 per degree and by 0.001 per pressure unit; for example, it is 975.9 at
    // 60 degrees and pressure 100.
    void writeLiquid(std::int32_t key, const std::string& name, long double viscosityShift)
    {
        ASSERT_TRUE(files->AppendLiquid({key, name, false, 0}, kLiquidsTmp));
        for (long double p : {100.0L, 500.0L}) {
            TTableAllPropL rows;
            for (int t = 0; t <= 200; t += 10)
                rows.push_back({static_cast<long double>(t), 1000 - 0.4L * t - 0.001L * p,
                                4.18L + 0.0005L * t, 0.58L + 0.001L * t,
                                0.0018L * std::exp(-0.02L * t) + viscosityShift});
            ASSERT_TRUE(files->WriteLiquidRows(key, rows, p, false, kPropLiquidsTmp));
        }
    }

    // Each result becomes "size@typefile/tubular", so a single vector comparison checks order,
    // type file and tubular flag together.
    std::vector<std::string> names(const std::vector<TResultTypeB>& results)
    {
        std::vector<std::string> out;
        for (const auto& r : results)
            out.push_back(r.SizeName + "@" + r.TypeFile + "/" + std::to_string(r.Tubular));
        return out;
    }

    test::TempFolder temp{"velor-engine-run"};
    fs::path root;
    ProgramFolder folder;
    // Held as an optional so it can be emplaced in SetUp, after the Fluids folder exists.
    std::optional<FluidFiles> files;
};

// ASSERT_EQ returns before indexing if the sizes differ. Every real field listed in
// kResultRealFields is then compared for exact equality through its member pointer.
void expectIdentical(const std::vector<TResultTypeB>& a, const std::vector<TResultTypeB>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].SizeName, b[i].SizeName);
        for (const ResultRealField& f : kResultRealFields)
            EXPECT_EQ(a[i].*f.member, b[i].*f.member) << a[i].SizeName << " " << f.name;
    }
}

TEST_F(RunFolder, LiquidRunRatesInTypeOrderAndDropsGt)
{
    // The order is mixed on purpose. The results follow type order, and within M they follow
    // selection order: A, M-3, M-1.
    const std::vector<std::string> selected{"P", "G", "A", "unknown", "F", "M-3", "M-1"};
    std::vector<std::string> progress;
    RunOptions options;
    // Each progress call records type, size and its step out of that type's total. The steps
    // restart at 1 for every type.
    options.progress = [&](const RunProgress& p) {
        progress.push_back(std::string(p.typeCode) + ":" + std::string(p.sizeName) + ":" +
                           std::to_string(p.step) + "/" + std::to_string(p.stepsOfType));
    };
    const CalculationOutcome out = Calculate(folder, *files, liquidDuty(), selected, options);
    EXPECT_FALSE(out.noTypes);
    // A liquid duty picks no vapor connection.
    EXPECT_EQ(out.vaporConnection, "");
    // "A" exists in M and PF30 and is rated as a size of M; GT is not rated for a liquid duty.
    EXPECT_EQ(names(out.results), (std::vector<std::string>{"A@M.dat/1", "M-3@M.dat/1", "M-1@M.dat/1",
                                                            "F@PF20.dat/0", "P@PF30.dat/0"}));
    EXPECT_EQ(progress,
              (std::vector<std::string>{"M:A:1/3", "M:M-3:2/3", "M:M-1:3/3", "PF20:F:1/1", "PF30:P:1/1"}));
    for (const auto& r : out.results)
        EXPECT_TRUE(allFinite(r));
    EXPECT_EQ(out.results[0].Area, 4);

    // Reading every record and property row from the files gives the very same figures.
    RunOptions scans;
    // With fileScans, records and rows are read from the files instead. The figures must match
    // exactly, not only within a tolerance.
    scans.fileScans = true;
    expectIdentical(Calculate(folder, *files, liquidDuty(), selected, scans).results, out.results);

    // Hot liquid missing from the working copy: no results; only GT selected: no type to rate.
    Duty unknown = liquidDuty();
    unknown.hotFluid = "Glycol";
    EXPECT_TRUE(Calculate(folder, *files, unknown, selected).results.empty());
    // The liquid filter removes GT, the only type selected, so noTypes is set.
    EXPECT_TRUE(Calculate(folder, *files, liquidDuty(), {"G"}).noTypes);
}

TEST_F(RunFolder, CondensingRunKeepsGtAndPf30)
{
    const std::vector<std::string> selected{"P", "G", "A", "F"};
    // "A" is assigned to M before PF30, and M is then filtered out, so PF30's own "A" is never
    // rated. "F" is dropped together with PF20.
    const CalculationOutcome out = Calculate(folder, *files, condensingDuty(), selected);
    // M and PF20 are not condensers; GT and PF30 are.
    EXPECT_EQ(names(out.results), (std::vector<std::string>{"G@GT.dat/1", "P@PF30.dat/0"}));
    EXPECT_EQ(out.vaporConnection, "DN32"); // 0.04545 m3/s: 114 m/s in DN20, 75 in DN25, 43 in DN32
    for (const auto& r : out.results) {
        EXPECT_TRUE(allFinite(r));
        EXPECT_LT(r.Oversize, 100);
        EXPECT_GT(r.VapVelConHS, 0);
    }
    RunOptions scans;
    scans.fileScans = true;
    expectIdentical(Calculate(folder, *files, condensingDuty(), selected, scans).results, out.results);

    // A vapor without condensate, or without critical pressure, cannot be rated.
    for (const char* vapor : {"No condensate", "No critical pressure", "Unknown"}) {
        Duty d = condensingDuty();
        d.hotFluid = vapor;
        EXPECT_TRUE(Calculate(folder, *files, d, selected).results.empty()) << vapor;
    }
}

TEST_F(RunFolder, WorkingCopiesFollowTheChosenFluids)
{
    // Masters: the working copies of the fixture become the delivered files.
    for (auto [tmp, dat] : {std::pair{kLiquidsTmp, kLiquidsDat}, std::pair{kPropLiquidsTmp, kPropLiquidsDat},
                            std::pair{kVaporsTmp, kVaporsDat}, std::pair{kPropVaporsTmp, kPropVaporsDat}})
        fs::rename(files->pathOf(tmp), files->pathOf(dat));

    // An empty return means nothing was missing. The working liquid list then holds exactly the
    // hot and cold fluids, in that order.
    EXPECT_TRUE(PrepareWorkingCopies(*files, liquidDuty()).empty());
    EXPECT_EQ(files->LiquidNames(kLiquidsTmp), (TTableS{"Hot water", "Cold water"}));

    // Condensing: the cold liquid, then the vapor with its condensate joining the liquids.
    EXPECT_TRUE(PrepareWorkingCopies(*files, condensingDuty()).empty());
    EXPECT_EQ(files->LiquidNames(kLiquidsTmp), (TTableS{"Cold water", "Condensate"}));
    EXPECT_EQ(files->VaporNames(kVaporsTmp), (TTableS{"Steam"}));
    const std::vector<std::string> selected{"P", "G"};
    EXPECT_EQ(Calculate(folder, *files, condensingDuty(), selected).results.size(), 2u);

    Duty missing = condensingDuty();
    missing.hotFluid = "No condensate";
    // A vapor without condensate and an unknown vapor each give one entry. After the unknown
    // vapor, the vapor working copy holds no names.
    EXPECT_EQ(PrepareWorkingCopies(*files, missing).size(), 1u);
    missing.hotFluid = "Unknown";
    EXPECT_EQ(PrepareWorkingCopies(*files, missing).size(), 1u);
    EXPECT_TRUE(files->VaporNames(kVaporsTmp).empty());
}

// The index order returned shows the sort. false sorts descending and true ascending, and ties
// keep their original order. For example, oversize 30 at indices 1 and 4 stays as 1, 4. With all
// clean values equal to 100, the order is unchanged. A count of 3 sorts only the first three
// entries: 10, 30, 10 ascending gives 0, 2, 1.
TEST(ResultSort, StableExchangeSortKeepsTiesInRatingOrder)
{
    std::vector<TResultTypeB> results(5);
    const long double oversize[] = {10, 30, 10, 20, 30};
    const long double area[] = {5, 4, 3, 2, 1};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].SizeName = "S" + std::to_string(i);
        results[i].Oversize = oversize[i];
        results[i].Area = area[i];
        results[i].OHTCClean = 100;
        results[i].OHTCFouled = static_cast<long double>(i);
    }
    using Order = std::vector<std::size_t>;
    EXPECT_EQ(SortResults(results, 5, SortKey::Oversize, false), (Order{1, 4, 3, 0, 2}));
    EXPECT_EQ(SortResults(results, 5, SortKey::Oversize, true), (Order{0, 2, 3, 1, 4}));
    EXPECT_EQ(SortResults(results, 5, SortKey::Area, true), (Order{4, 3, 2, 1, 0}));
    EXPECT_EQ(SortResults(results, 5, SortKey::Clean, false), (Order{0, 1, 2, 3, 4}));
    EXPECT_EQ(SortResults(results, 5, SortKey::Fouled, false), (Order{4, 3, 2, 1, 0}));
    EXPECT_EQ(SortResults(results, 3, SortKey::Oversize, true), (Order{0, 2, 1}));

    const std::vector<std::string> lines{"B", "A", "B", "C"};
    // "B" appears at indices 0 and 2, and the answer is 2. A name that is absent gives 0.
    EXPECT_EQ(lineToSelect(lines, "B"), 2u);
    EXPECT_EQ(lineToSelect(lines, "Z"), 0u);
}

TEST(ResultSort, DoubleClickDisplayIsUnrated)
{
    TypeLists names;
    names[typeIndex("RUV")] = {"R 1"};
    names[typeIndex("PF30")] = {"R 1", "P"};
    // "R 1" is listed under both RUV and PF30 and resolves to RUV.dat. The fouling factor passes
    // through, and Area stays 0 because nothing is rated. A size found in no type gives an empty
    // type file.
    const TResultTypeB r = UnratedDisplay("R 1", 0.2L, names);
    EXPECT_EQ(r.TypeFile, "RUV.dat");
    EXPECT_EQ(r.FoulingFactor, 0.2L);
    EXPECT_EQ(r.Tubular, 1);
    EXPECT_EQ(r.Area, 0);
    EXPECT_EQ(UnratedDisplay("nowhere", 0, names).TypeFile, "");
}

} // namespace
} // namespace velor
