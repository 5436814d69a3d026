// Property evaluation: brackets, sorts, two-stage liquid interpolation, vapor and steam tables,
// vapor density and mixing with water, over small fixtures written in each test.
#include "core/fluids/properties.h"
#include "fluidtestutil.h"

#include <cmath>

namespace velor {
namespace {

// Every FluidFiles in this fixture reads and writes with this one code page, so names written in
// SetUp are read back with the same encoding.
constexpr CodePage kCp = CodePage::Windows1252;

// Temperature must match exactly, and each property must be within 1e-12 of the expected value
// relative to its size; an expected value of 0 leaves no tolerance, so it must match exactly.
void expectRowNear(const TLiquidRow& actual, const TLiquidRow& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.temperature, expected.temperature);
    EXPECT_NEAR(actual.density, expected.density, 1e-12 * std::fabs(expected.density));
    EXPECT_NEAR(actual.heatCapacity, expected.heatCapacity, 1e-12 * std::fabs(expected.heatCapacity));
    EXPECT_NEAR(actual.conductivity, expected.conductivity, 1e-12 * std::fabs(expected.conductivity));
    EXPECT_NEAR(actual.viscosity, expected.viscosity, 1e-12 * std::fabs(expected.viscosity));
}

// The cases pin down Bracket: an empty table gives all three absent; a single entry is Exact for
// any x; x outside the table clamps Exact to the nearer end (0 gives 1, 9 gives 4); x on a stored
// value is Exact; x between values gives Lo and Hi with Exact absent, also past a duplicated 2 in
// {1, 2, 2, 4}.
TEST(TableHelpers, Bracket)
{
    constexpr long double A = kAbsentValue;
    const struct
    {
        TTableF table;
        long double x, lo, hi, exact;
    } cases[] = {
        {{}, 5, A, A, A},           {{3}, 100, A, A, 3},     {{1, 2, 4}, 0, A, A, 1},
        {{1, 2, 4}, 1, A, A, 1},    {{1, 2, 4}, 9, A, A, 4}, {{1, 2, 4}, 4, A, A, 4},
        {{1, 2, 4}, 2, A, A, 2},    {{1, 2, 4}, 3, 2, 4, A}, {{1, 2, 4}, 1.5L, 1, 2, A},
        {{1, 2, 2, 4}, 3, 2, 4, A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const TBracket b = Bracket(c.table, c.x);
        EXPECT_EQ(b.Lo, c.lo);
        EXPECT_EQ(b.Hi, c.hi);
        EXPECT_EQ(b.Exact, c.exact);
    }
    EXPECT_TRUE(Bracket({}, 1).isEmpty());
    EXPECT_TRUE(Bracket({1, 2}, 1.5L).isInterior());
    // x = 3 lies halfway between 2 and 4, so the result lies halfway between 10 and 20; at x = 2
    // it is exactly the first value.
    EXPECT_EQ(Interpolate(3, 2, 10, 4, 20), 15);
    EXPECT_EQ(Interpolate(2, 2, 10, 4, 20), 10);
}

// SortValues keeps duplicates, UniqueValues keeps one of each, and SortByPressure keeps the input
// order of entries with equal pressure.
TEST(TableHelpers, SortsAreStableAndUniqueKeepsFirsts)
{
    EXPECT_EQ(SortValues({3, 1, 2, 1}), (TTableF{1, 1, 2, 3}));
    EXPECT_EQ(UniqueValues({1, 1, 2, 3, 3}), (TTableF{1, 2, 3}));
    EXPECT_TRUE(UniqueValues({}).empty());
    const TTableProp sorted = SortByPressure({{1, 300}, {2, 100}, {3, 300}, {4, 100}});
    EXPECT_EQ(sorted, (TTableProp{{2, 100}, {4, 100}, {1, 300}, {3, 300}}));
    EXPECT_EQ(UniquePressures(sorted), (TTableF{100, 300}));

    // Two rows share temperature 50; densities 1 then 3 show that they keep their input order
    // after the row at 20.
    const TTableAllPropL l = SortRowsL({{50, 1, 0, 0, 0}, {20, 2, 0, 0, 0}, {50, 3, 0, 0, 0}});
    EXPECT_EQ(l[0].density, 2);
    EXPECT_EQ(l[1].density, 1);
    EXPECT_EQ(l[2].density, 3);
    // The second field is the one compared as pressure here, so the two rows at 50 again keep
    // their order, 2 before 3 at the end.
    const TTableAllPropV v = SortRowsV({{50, 1, 0, 0, 0, 0}, {20, 2, 0, 0, 0, 0}, {50, 3, 0, 0, 0, 0}});
    EXPECT_EQ(v[0].pressure, 2);
    EXPECT_EQ(v[2].pressure, 3);
}

// "Alpha" and "alpha" compare equal ignoring case and stay in input order; each case is sorted
// with its own code page.
TEST(TableHelpers, SortNamesIgnoresCaseInTheUsersCodePage)
{
    const struct
    {
        CodePage codePage;
        TTableS in, out;
    } cases[] = {
        {CodePage::Windows1252, {"beta", "Alpha", "alpha", "Gamma"}, {"Alpha", "alpha", "beta", "Gamma"}},
        // Accented letters sort by their lower-cased code-page byte (É/é = 0xE9, after z).
        {CodePage::Windows1252,
         {"Zeta",
          "\xC3\x89"
          "clair",
          "\xC3\xA9"
          "clair",
          "eta"},
         {"eta", "Zeta",
          "\xC3\x89"
          "clair",
          "\xC3\xA9"
          "clair"}},
        // Cyrillic "Вода", "апельсин", "Бета" in Windows-1251.
        {CodePage::Windows1251,
         {"\xD0\x92\xD0\xBE\xD0\xB4\xD0\xB0", "\xD0\xB0\xD0\xBF", "\xD0\x91\xD0\xB5"},
         {"\xD0\xB0\xD0\xBF", "\xD0\x91\xD0\xB5", "\xD0\x92\xD0\xBE\xD0\xB4\xD0\xB0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortNames(c.in, c.codePage), c.out);
}

class PropertiesTest : public test::FluidFolderTest
{
protected:
    // Builds the working-copy files that every test below reads: liquid property rows, liquid and
    // vapor name records, and vapor saturation rows.
    void SetUp() override
    {
        test::FluidFolderTest::SetUp();
        // The liquid records go in out of order and mixed between keys, so every lookup has to
        // sort and group them itself.
        FluidFiles f(dir, kCp);
        // Liquid 1: isobar 100 kPa over 20..80 deg.C and 300 kPa over 20..100 deg.C, interleaved.
        // Liquid 2: a single point. Liquid 5: water.
        ASSERT_TRUE(f.AppendLiquidRecords({{1, 50, 300, 1000, 4.15L, 0.63L, 0.0009L},
                                           {1, 80, 100, 970, 4.2L, 0.66L, 0.0004L},
                                           {2, 40, 500, 800, 2.0L, 0.15L, 0.02L},
                                           {1, 20, 100, 1000, 4.0L, 0.60L, 0.0010L},
                                           {1, 100, 300, 960, 4.25L, 0.67L, 0.0003L},
                                           {1, 50, 100, 990, 4.1L, 0.62L, 0.0008L},
                                           {1, 20, 300, 1010, 4.05L, 0.61L, 0.0011L},
                                           {5, 20, 100, 1000, 4.2L, 0.6L, 0.001L},
                                           {5, 40, 100, 990, 4.2L, 0.6L, 0.001L}},
                                          kPropLiquidsTmp));
        // Liquid 2 has property rows but no name record, so only a lookup by key reaches it.
        ASSERT_TRUE(f.AppendLiquid({1, "Oil", false, 0}, kLiquidsTmp));
        ASSERT_TRUE(f.AppendLiquid({5, "Water", false, 0}, kLiquidsTmp));
        // Vapor 1 links to liquid 5; vapor 2 gets no saturation rows; vapor 3 has usable critical
        // data; vapor 4 has zero critical values.
        ASSERT_TRUE(f.AppendVapor({1, 5, "Steam", 18, 374, 22064}, kVaporsTmp));
        ASSERT_TRUE(f.AppendVapor({2, 0, "Empty", 17, 132, 11333}, kVaporsTmp));
        ASSERT_TRUE(f.AppendVapor({3, 0, "Example", 18, 300, 4000}, kVaporsTmp));
        ASSERT_TRUE(f.AppendVapor({4, 0, "No critical data", 18, 0, 0}, kVaporsTmp));
        // Only vapor 1 gets saturation rows, written with 120 deg.C before 100 deg.C.
        ASSERT_TRUE(f.AppendVaporRecords(
            {{1, 120, 198.5L, 2200, 2.2L, 0.027L, 1.3e-5L}, {1, 100, 101.3L, 2250, 2.0L, 0.025L, 1.2e-5L}},
            kPropVaporsTmp));
    }
    // Each call opens a new FluidFiles over the same folder, so every test reads what is on disk.
    FluidFiles files() const { return FluidFiles(dir, kCp); }
};

// Worked case at 35 deg.C and 200 kPa: 100 kPa gives 995 (halfway from 1000 to 990), 300 kPa gives
// 1005, and halfway between the isobars gives 1000. At 90 deg.C the 100 kPa isobar clamps to 970
// while 300 kPa gives 968, so the mean is 969. Pressures outside the isobars take the nearer
// isobar instead of extrapolating.
TEST_F(PropertiesTest, LiquidPointInterpolatesAlongEachIsobarThenAcrossPressure)
{
    // Isobar 100 kPa: rho 1000, 990, 970 at 20, 50, 80 deg.C; isobar 300 kPa: 1010, 1000, 960 at
    // 20, 50, 100 deg.C.
    const struct
    {
        const char* what;
        long double t, p;
        TLiquidRow row;
    } cases[] = {
        {"between isobars, inside both", 35, 200, {35, 1000, 4.075L, 0.615L, 0.00095L}},
        {"below the lowest isobar", 35, 50, {35, 995, 4.05L, 0.61L, 0.0009L}},
        {"above the highest isobar", 35, 400, {35, 1005, 4.1L, 0.62L, 0.001L}},
        {"below an isobar's range", 10, 100, {10, 1000, 4.0L, 0.60L, 0.0010L}},
        {"on a stored point", 50, 100, {50, 990, 4.1L, 0.62L, 0.0008L}},
        {"isobars clamp separately", 90, 200, {90, 969, 4.215L, 0.661L, 0.00041L}},
        {"above both ranges", 120, 300, {120, 960, 4.25L, 0.67L, 0.0003L}},
    };
    const FluidFiles f = files();
    for (const auto& c : cases) {
        // A start equal to the end gives exactly one row at that temperature.
        const TTableAllPropL rows = LiquidTable(f, 1, kPropLiquidsTmp, c.t, c.t, 1, c.p);
        ASSERT_EQ(rows.size(), 1u) << c.what;
        expectRowNear(rows[0], c.row, c.what);
    }
    // A single-point isobar gives that point everywhere.
    for (long double t : {-40.0L, 40.0L, 300.0L})
        expectRowNear(LiquidTable(f, 2, kPropLiquidsTmp, t, t, 1, 100)[0], {t, 800, 2.0L, 0.15L, 0.02L},
                      "single");
}

TEST_F(PropertiesTest, LiquidTablesAndSingleProperties)
{
    const FluidFiles f = files();
    // From 20 to 80 in steps of 30 gives rows at 20, 50 and 80; the end point is included.
    const TTableAllPropL rows = LiquidTable(f, 1, kPropLiquidsTmp, 20, 80, 30, 100);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].temperature, 80);
    EXPECT_EQ(rows[2].density, 970);
    // A start above the end, a zero step or an unknown key each give an empty table.
    EXPECT_TRUE(LiquidTable(f, 1, kPropLiquidsTmp, 50, 40, 1, 100).empty());
    EXPECT_TRUE(LiquidTable(f, 1, kPropLiquidsTmp, 20, 80, 0, 100).empty());
    EXPECT_TRUE(LiquidTable(f, 9, kPropLiquidsTmp, 20, 80, 10, 100).empty());
    // Rows at 0, 0.5, 1, 1.5 and 2.
    EXPECT_EQ(LiquidTable(f, 1, kPropLiquidsTmp, 0, 2, 0.5L, 100).size(), 5u);
    // A step that no longer changes t ends the table instead of looping for ever.
    EXPECT_EQ(LiquidTable(f, 1, kPropLiquidsTmp, 1e30L, 2e30L, 1, 100).size(), 1u);
    // An infinite end behaves like the case above: the first step leaves t unchanged, so only one
    // row comes back.
    EXPECT_EQ(LiquidTable(f, 1, kPropLiquidsTmp, 1e30L, INFINITY, 1, 100).size(), 1u);

    // Rows come back in the order asked, not sorted; 10 deg.C takes the density of the first point
    // but keeps temperature 10.
    const TTableAllPropL at = LiquidTableAt(f, 1, kPropLiquidsTmp, {80, 10, 35}, 100);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0].density, 970);
    EXPECT_EQ(at[1].density, 1000);
    EXPECT_EQ(at[1].temperature, 10);
    EXPECT_NEAR(at[2].density, 995, 1e-12);
    EXPECT_TRUE(LiquidTableAt(f, 9, kPropLiquidsTmp, {20}, 100).empty());

    // The first flag selects heat capacity (4.075) over density (1000) at the same point as the
    // first interpolation case.
    EXPECT_NEAR(LiquidProperty(f, "Oil", true, 0, false, kPropLiquidsTmp, kLiquidsTmp, 35, 200), 4.075L,
                1e-15);
    EXPECT_NEAR(LiquidProperty(f, "Oil", false, 0, false, kPropLiquidsTmp, kLiquidsTmp, 35, 200), 1000,
                1e-12);
    // With the flag before the file names set, the key 2 is used and the empty name ignored, which
    // reaches the unnamed single-point liquid.
    EXPECT_EQ(LiquidProperty(f, "", false, 2, true, kPropLiquidsTmp, kLiquidsTmp, 0, 0), 800);
    // An unknown name or an unknown key gives 0, not an error.
    EXPECT_EQ(LiquidProperty(f, "Glycol", false, 0, false, kPropLiquidsTmp, kLiquidsTmp, 35, 200), 0);
    EXPECT_EQ(LiquidProperty(f, "", true, 9, true, kPropLiquidsTmp, kLiquidsTmp, 35, 200), 0);
}

TEST_F(PropertiesTest, VaporSaturationLine)
{
    const FluidFiles f = files();
    // 110 deg.C is halfway between the stored 100 and 120 rows, so pressure is (101.3 + 198.5) / 2
    // = 149.9 and latent heat (2250 + 2200) / 2 = 2225.
    const auto mid = VaporRow(f, 1, kPropVaporsTmp, 110);
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->temperature, 110);
    EXPECT_NEAR(mid->pressure, 149.9L, 1e-12);
    EXPECT_NEAR(mid->latentHeat, 2225, 1e-12);
    EXPECT_NEAR(mid->heatCapacity, 2.1L, 1e-15);
    EXPECT_NEAR(mid->conductivity, 0.026L, 1e-15);
    EXPECT_NEAR(mid->viscosity, 1.25e-5L, 1e-18);
    // Below the stored range the 100 deg.C row is returned whole, with only the temperature kept
    // as asked.
    EXPECT_EQ(*VaporRow(f, 1, kPropVaporsTmp, 90), (TVaporRow{90, 101.3L, 2250, 2.0L, 0.025L, 1.2e-5L}));
    EXPECT_FALSE(VaporRow(f, 2, kPropVaporsTmp, 100)); // no rows: no value

    // The flag selects heat capacity (true) or latent heat (false); 200 deg.C clamps to the 120
    // deg.C value 2.2.
    EXPECT_NEAR(VaporProperty(f, "Steam", false, kPropVaporsTmp, kVaporsTmp, 110), 2225, 1e-12);
    EXPECT_NEAR(VaporProperty(f, "Steam", true, kPropVaporsTmp, kVaporsTmp, 110), 2.1L, 1e-15);
    EXPECT_EQ(VaporProperty(f, "Steam", true, kPropVaporsTmp, kVaporsTmp, 200), 2.2L);
    EXPECT_EQ(VaporProperty(f, "Empty", false, kPropVaporsTmp, kVaporsTmp, 110), 0);
    // Name lookup is case-sensitive: "steam" finds nothing and gives 0.
    EXPECT_EQ(VaporProperty(f, "steam", false, kPropVaporsTmp, kVaporsTmp, 110), 0);

    // true maps temperature to pressure and false maps pressure back to temperature; a pressure of
    // 50, below the lowest 101.3, clamps to 100 deg.C.
    EXPECT_NEAR(Saturation(f, "Steam", true, kPropVaporsTmp, kVaporsTmp, 110), 149.9L, 1e-12);
    EXPECT_NEAR(Saturation(f, "Steam", false, kPropVaporsTmp, kVaporsTmp, 149.9L), 110, 1e-12);
    EXPECT_EQ(Saturation(f, "Steam", false, kPropVaporsTmp, kVaporsTmp, 50), 100);
    EXPECT_EQ(Saturation(f, "Empty", true, kPropVaporsTmp, kVaporsTmp, 100), 0);
}

TEST_F(PropertiesTest, SteamFactors)
{
    FluidFiles f = files();
    // Until the factor records are appended, there is no table to read and no value comes back.
    EXPECT_FALSE(SteamFactors(f, 75)); // no table: no value
    ASSERT_TRUE(f.AppendSteamFactorRecords({{1, 100, {2, 4, 6, 8}}, {2, 50, {1, 2, 3, 4}}}));
    // 75 is halfway between the records at 50 and 100, so each factor is the mean of the two: (1 +
    // 2) / 2 = 1.5, and so on.
    EXPECT_EQ(*SteamFactors(f, 75), (TSteamFactorRow{75, {1.5L, 3, 4.5L, 6}}));
    EXPECT_EQ(*SteamFactors(f, 20), (TSteamFactorRow{20, {1, 2, 3, 4}}));
    EXPECT_EQ(*SteamFactors(f, 100), (TSteamFactorRow{100, {2, 4, 6, 8}}));
}

TEST_F(PropertiesTest, CompressibilityAndVaporDensity)
{
    EXPECT_NEAR(Compressibility(100, 4000, 100, 300), 0.984942L, 5e-7);
    // A first argument of 0 gives exactly 1.
    EXPECT_EQ(Compressibility(0, 4000, 100, 300), 1);
    const FluidFiles f = files();
    const auto rho = VaporDensity(f, 3, kVaporsTmp, 100, 100);
    ASSERT_TRUE(rho);
    EXPECT_NEAR(*rho, 0.577773L, 5e-7);
    EXPECT_FALSE(VaporDensity(f, 8, kVaporsTmp, 100, 100));  // not in the list
    EXPECT_FALSE(VaporDensity(f, 4, kVaporsTmp, 100, 100));  // no critical pressure
    EXPECT_FALSE(VaporDensity(f, 3, kVaporsTmp, -273, 100)); // absolute zero
}

TEST_F(PropertiesTest, MixWithWater)
{
    const FluidFiles f = files();
    // At 30 percent: density 0.3 * 1100 + 0.7 * 1000 = 1030, heat capacity 0.3 * 2.5 + 0.7 * 4.2 =
    // 3.69, and viscosity mixes in log10, giving 10^(0.3 * -2 + 0.7 * -3) = 10^-2.7.
    const auto mixed = MixWithWater(f, {{20, 1100, 2.5L, 0.25L, 0.01L}}, 5, kPropLiquidsTmp, 100, 30);
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->size(), 1u);
    expectRowNear((*mixed)[0], {20, 1030, 3.69L, 0.54792L, std::pow(10.0L, -2.7L)}, "30 %");
    EXPECT_NEAR((*mixed)[0].viscosity, 0.00199526L, 5e-9);

    const TTableAllPropL liquid{{30, 1100, 2.5L, 0.25L, 0.01L}, {40, 1090, 2.6L, 0.26L, 0.008L}};
    const auto none = MixWithWater(f, liquid, 5, kPropLiquidsTmp, 100, 0);
    ASSERT_TRUE(none);
    // At 0 percent the row is water at 30 deg.C, interpolated between its 20 and 40 rows.
    expectRowNear((*none)[0], {30, 995, 4.2L, 0.6L, 0.001L}, "c = 0 gives water");
    const auto all = MixWithWater(f, liquid, 5, kPropLiquidsTmp, 100, 100);
    ASSERT_TRUE(all);
    expectRowNear((*all)[1], liquid[1], "c = 100 gives the liquid");

    EXPECT_FALSE(MixWithWater(f, liquid, 9, kPropLiquidsTmp, 100, 30)); // no water rows: no value
    // An empty liquid table gives an empty result, not no value, even though key 9 has no water
    // rows.
    const auto empty = MixWithWater(f, {}, 9, kPropLiquidsTmp, 100, 30);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

} // namespace
} // namespace velor

namespace velor {
namespace {

TEST_F(PropertiesTest, EvaluationsSeeEveryChangeOfTheFiles)
{
    const FluidFiles reader = files();
    // Re-evaluates on every call through the same reader object, so any state it keeps between
    // reads would show here.
    auto density = [&] { return LiquidTable(reader, 2, kPropLiquidsTmp, 40, 40, 1, 500).at(0).density; };
    ASSERT_EQ(density(), 800);

    // Rewritten through another object, at once and with the same file size.
    FluidFiles writer = files();
    for (long double rho : {801.0L, 802.0L, 803.0L}) {
        // Each rewrite keeps the file the same size, so the reader must notice the change by
        // something other than size.
        ASSERT_TRUE(writer.WriteLiquidRows(2, {{40, rho, 2.0L, 0.15L, 0.02L}}, 500, true, kPropLiquidsTmp));
        EXPECT_EQ(density(), rho);
    }
    // Replaced behind the program's back, again with the same size.
    TTablePropL recs = reader.ReadLiquidPropFile(kPropLiquidsTmp);
    for (auto& r : recs)
        if (r.key == 2)
            r.density = 900;
    // Writes the encoded records straight to disk, bypassing FluidFiles.
    writeBytes("PropLiquids.tmp", encodeLiquidPropRecs(recs));
    EXPECT_EQ(density(), 900);
    // Deleted: no rows.
    ASSERT_TRUE(writer.DeleteFluidFile(kPropLiquidsTmp));
    EXPECT_TRUE(LiquidTable(reader, 2, kPropLiquidsTmp, 40, 40, 1, 500).empty());
    // A vapor lookup on the deleted file also gives no value.
    EXPECT_FALSE(VaporRow(reader, 1, kPropLiquidsTmp, 100));
}

} // namespace
} // namespace velor

namespace velor {
namespace {

TEST_F(PropertiesTest, GarbageFilesAreEvaluatedWithoutFault)
{
    // Random bytes give keys, NaNs, infinities and unnormals; every evaluation must stay in bounds.
    std::uint32_t seed = 12345;
    auto garbage = [&](std::size_t n) {
        Bytes b(n);
        for (auto& byte : b) {
            // Advances the seed and takes its top byte, so every round is the same from the fixed
            // start seed 12345.
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        // Small keys so that the records are found.
        for (std::size_t i = 0; i + 4 <= n; i += 64)
            putInt32(b.data() + i, static_cast<std::int32_t>(b[i] % 3));
        return b;
    };
    // Whatever the files hold, a property that comes back for a finite temperature is finite:
    // a reader never lets a NaN or an infinity through to the balance or the rating.
    auto finiteRow = [](const TLiquidRow& r) {
        return std::isfinite(r.density) && std::isfinite(r.heatCapacity) && std::isfinite(r.conductivity) &&
               std::isfinite(r.viscosity);
    };
    auto finiteVapor = [](const std::optional<TVaporRow>& r) {
        return !r || (std::isfinite(r->temperature) && std::isfinite(r->pressure) &&
                      std::isfinite(r->latentHeat) && std::isfinite(r->heatCapacity) &&
                      std::isfinite(r->conductivity) && std::isfinite(r->viscosity));
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The extra 17, 5 and 3 bytes make file sizes that are not a multiple of the 64-byte
        // stride used for the keys.
        writeBytes("PropLiquids.tmp", garbage(64 * 40 + 17));
        writeBytes("PropVapors.tmp", garbage(64 * 40 + 5));
        writeBytes("SteamF.dat", garbage(54 * 10 + 3));
        const FluidFiles f = files();
        for (std::int32_t key = 0; key < 3; ++key) {
            for (const TLiquidRow& r : LiquidTable(f, key, kPropLiquidsTmp, -50, 300, 25, 300))
                EXPECT_TRUE(finiteRow(r) && std::isfinite(r.temperature));
            // NaN and infinite temperatures and a NaN pressure must still give one row per
            // temperature or none.
            const TTableAllPropL at = LiquidTableAt(f, key, kPropLiquidsTmp, {NAN, 20, INFINITY}, NAN);
            EXPECT_TRUE(at.empty() || at.size() == 3u); // one row per temperature asked, or none
            EXPECT_TRUE(finiteVapor(VaporRow(f, key, kPropVaporsTmp, 100)));
            (void)VaporRow(f, key, kPropVaporsTmp, NAN);
            if (const auto mix =
                    MixWithWater(f, {{20, 1000, 4, 0.6L, 0.001L}}, key, kPropLiquidsTmp, 100, 30)) {
                for (const TLiquidRow& r : *mix)
                    EXPECT_TRUE(finiteRow(r));
            }
        }
        // When the factor file parses at all, every factor returned must be finite.
        if (const auto steam = SteamFactors(f, 100)) {
            for (const long double factor : steam->factors)
                EXPECT_TRUE(std::isfinite(factor));
        }
        // Lookups by name must also return finite numbers on these files.
        EXPECT_TRUE(std::isfinite(Saturation(f, "Steam", false, kPropVaporsTmp, kVaporsTmp, 150)));
        EXPECT_TRUE(std::isfinite(VaporProperty(f, "Steam", true, kPropVaporsTmp, kVaporsTmp, 150)));
    }
}

} // namespace
} // namespace velor
