// Fluid file operations: lookups, key allocation, writers, safe rewrites and working copies.
#include "core/fluids/fluidfiles.h"
#include "fluidtestutil.h"

#include <cmath>
#include <limits>

namespace velor {
namespace {

// The same code page is used for the encode helpers and for every FluidFiles object, so names
// written by the fixtures decode back unchanged.
constexpr CodePage kCp = CodePage::Windows1252;

class FluidFilesTest : public test::FluidFolderTest
{
protected:
    // Each call builds a fresh object over the fixture folder. State such as the current vapor
    // belongs to one object, so the tests that depend on it keep a single f.
    FluidFiles files() const { return FluidFiles(dir, kCp); }
    // Builds a plain liquid: the flag is false and the trailing real is 0, the form that
    // ReadPlainLiquid accepts.
    static TLiquidRec liquid(std::int32_t key, const char* name) { return {key, name, false, 0}; }
    // Only the key, temperature, pressure and first value change between rows. The other three
    // values are fixed, so the lookups below can show which column they return.
    static TLiquidPropRec prop(std::int32_t key, long double t, long double p, long double rho = 1000)
    {
        return {key, t, p, rho, 4.2L, 0.6L, 0.001L};
    }
};

TEST_F(FluidFilesTest, ListLookupsTakeTheFirstWholeRecordAndCompareNamesExactly)
{
    // Key 3 and key 4 share the name "Water" and key 9 differs only in case. The lookups must
    // therefore pick the first match and must not fold case.
    Bytes list = encodeLiquidRecs(
        {liquid(3, "Water"), liquid(9, "water"), liquid(4, "Water"), {5, "Brine", true, 25}}, kCp);
    // A liquid record's fields run past byte 116, so these 60 bytes cannot make a whole record.
    // Reads ignore them, which is why only four names come back.
    list.insert(list.end(), 60, 0x11); // a trailing partial record
    writeBytes("Liquids.tmp", list);
    const FluidFiles f = files();

    EXPECT_EQ(f.LiquidNames("Liquids.tmp"), (TTableS{"Water", "water", "Water", "Brine"}));
    // Both key 3 and key 4 match, and the file-order first match, key 3, wins.
    EXPECT_EQ(f.FindLiquid("Water", "Liquids.tmp"), 3);
    EXPECT_EQ(f.LiquidKey("water", "Liquids.tmp"), 9);
    // LiquidKey reports a miss as 0, while FindLiquid reports one as an empty optional.
    EXPECT_EQ(f.LiquidKey("WATER", "Liquids.tmp"), 0);
    EXPECT_FALSE(f.FindLiquid("Oil", "Liquids.tmp").has_value());
    EXPECT_EQ(f.ReadLiquid(4, "Liquids.tmp"), liquid(4, "Water"));
    EXPECT_EQ(f.ReadLiquid(77, "Liquids.tmp"), TLiquidRec{});
    EXPECT_EQ(f.ReadPlainLiquid("Water", "Liquids.tmp"), liquid(3, "Water"));
    EXPECT_EQ(f.ReadPlainLiquid("Brine", "Liquids.tmp"), TLiquidRec{}); // a water solution
    // The greatest stored key is 9, so the next one is 10. The trailing partial bytes add no key.
    EXPECT_EQ(f.NewLiquidKey("Liquids.tmp"), 10);
    // When the file is missing, there are no keys, so the first new key is 1.
    EXPECT_EQ(f.NewLiquidKey("Missing.dat"), 1);
    EXPECT_TRUE(f.LiquidNames("Missing.dat").empty());

    // Without a folder nothing is read and nothing can be written.
    FluidFiles none{std::filesystem::path{}, kCp};
    // An empty path gives no folder, so reads return nothing and writers fail instead of writing
    // beside the process.
    EXPECT_TRUE(none.LiquidNames("Liquids.tmp").empty());
    EXPECT_FALSE(none.AppendLiquid(liquid(1, "Water"), "Liquids.tmp"));
}

// A key above the greatest 32-bit key does not exist: the new key is the smallest unused one.
TEST_F(FluidFilesTest, NewKeyAfterTheGreatestKeyIsTheSmallestUnusedOne)
{
    // Each case lists the stored keys and the key both NewLiquidKey and NewVaporKey must return.
    constexpr std::int32_t greatest = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        std::vector<std::int32_t> keys;
        std::int32_t expected;
    } cases[] = {
        {{greatest - 1}, greatest},         {{greatest}, 1},
        {{1, 2, greatest, 4}, 3},           {{-5, 0, greatest, 1, 2, 3}, 4},
        {{greatest, 2, 1, 1, greatest}, 3},
    };
    for (const auto& c : cases) {
        std::vector<TLiquidRec> liquids;
        std::vector<TVaporRec> vapors;
        for (const std::int32_t key : c.keys) {
            // Both lists use the same keys, so the liquid and vapor allocators must agree on every
            // case.
            liquids.push_back({key, "L" + std::to_string(key), false, 0});
            vapors.push_back({key, 0, "V" + std::to_string(key), 18, 374, 22064});
        }
        writeBytes("Liquids.tmp", encodeLiquidRecs(liquids, kCp));
        writeBytes("Vapors.tmp", encodeVaporRecs(vapors, kCp));
        const FluidFiles f = files();
        // The key count in the failure message tells the cases apart.
        EXPECT_EQ(f.NewLiquidKey("Liquids.tmp"), c.expected) << c.keys.size() << " keys";
        EXPECT_EQ(f.NewVaporKey("Vapors.tmp"), c.expected) << c.keys.size() << " keys";
    }
}

TEST_F(FluidFilesTest, WriteLiquidCreatesAppendsAndReplacesByKey)
{
    FluidFiles f = files();
    // With replace set and no file present, the record is written to a new file rather than
    // dropped.
    ASSERT_TRUE(f.WriteLiquid(liquid(1, "Water"), true, "Liquids.dat")); // missing file: created
    ASSERT_TRUE(f.WriteLiquid(liquid(2, "Oil"), false, "Liquids.dat"));
    ASSERT_TRUE(f.WriteLiquid(liquid(2, "Oil B"), false, "Liquids.dat"));
    // A replace with key 2 changes only the first record of that key ("Oil" becomes "Oil A"). The
    // later "Oil B" is left as it is.
    ASSERT_TRUE(f.WriteLiquid({2, "Oil A", true, 30}, true, "Liquids.dat")); // first record of key 2 only
    EXPECT_EQ(f.ReadLiquidList("Liquids.dat"),
              (std::vector<TLiquidRec>{liquid(1, "Water"), {2, "Oil A", true, 30}, liquid(2, "Oil B")}));

    // The bytes are taken before the call, so the check can show that a replace of an absent key
    // leaves the file untouched.
    const Bytes before = bytesOf("Liquids.dat");
    ASSERT_TRUE(f.WriteLiquid(liquid(8, "Glycol"), true, "Liquids.dat")); // key not present
    EXPECT_EQ(bytesOf("Liquids.dat"), before);

    // The delete removes every record with key 2, both "Oil A" and "Oil B".
    ASSERT_TRUE(f.DeleteLiquid(2, "Liquids.dat"));
    EXPECT_EQ(f.LiquidNames("Liquids.dat"), (TTableS{"Water"}));
    // The rewrite leaves no backup file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "OldLiquids.dat"));
}

TEST_F(FluidFilesTest, AppendAfterATruncatedRecordStaysAligned)
{
    FluidFiles f = files();
    Bytes list = encodeLiquidRecs({liquid(1, "Water")}, kCp);
    // The 40 filler bytes stand for an append that was cut off partway through a record.
    list.resize(list.size() + 40, 0x5A); // an earlier append that was cut short
    writeBytes("Liquids.dat", list);
    ASSERT_TRUE(f.AppendLiquid(liquid(2, "Oil"), "Liquids.dat"));
    // The file now holds exactly two whole records. The new record begins right after the last
    // whole one, and the 40 stray bytes are gone.
    EXPECT_EQ(bytesOf("Liquids.dat").size(), 2 * kLiquidRecSize);
    EXPECT_EQ(f.LiquidNames("Liquids.dat"), (TTableS{"Water", "Oil"}));
}

TEST_F(FluidFilesTest, VaporWritesZeroTheCondensateAndTrackTheCurrentVapor)
{
    FluidFiles f = files();
    const TVaporRec steam{4, 7, "Steam", 18.015L, 373.946L, 22064};
    ASSERT_TRUE(f.WriteVapor(steam, false, "Vapors.dat"));
    // Appending through WriteVapor stores condensate key 0 even though the record carries 7.
    // Writing also makes this vapor the current one.
    EXPECT_EQ(f.ReadVapor(4, "Vapors.dat").condensateKey, 0);
    EXPECT_EQ(f.CurrentVapor().key, 4);

    // Replacing keeps the given condensate key; a missing key writes nothing and keeps the current vapor.
    ASSERT_TRUE(f.WriteVapor({4, 7, "Steam", 18, 374, 22064}, true, "Vapors.dat"));
    // A replace stores the condensate key given in the record, here 7.
    EXPECT_EQ(f.ReadVapor(4, "Vapors.dat").condensateKey, 7);
    // Key 6 is not in the file, so with replace set nothing is written and the current vapor stays
    // at key 4.
    ASSERT_TRUE(f.WriteVapor({6, 0, "Ammonia", 17, 132, 11333}, true, "Vapors.dat"));
    EXPECT_EQ(f.VaporNames("Vapors.dat"), (TTableS{"Steam"}));
    EXPECT_EQ(f.CurrentVapor().key, 4);

    // AppendVapor stores the record unchanged; SetVaporLink changes only the condensate bytes.
    ASSERT_TRUE(f.AppendVapor({6, 9, "Ammonia", 17, 132, 11333}, "Vapors.dat"));
    Bytes before = bytesOf("Vapors.dat");
    // Byte 28 of the second record lies past the 7 characters of "Ammonia", which follow the
    // length byte at 8. It must come through SetVaporLink unchanged.
    before[kVaporRecSize + 8 + 20] = 0x77; // a non-significant byte past the name must survive
    writeBytes("Vapors.dat", before);
    ASSERT_TRUE(f.SetVaporLink(6, 12, "Vapors.dat"));
    Bytes after = bytesOf("Vapors.dat");
    // Bytes 4 to 7 of a vapor record hold the condensate key. Putting the old 9 back must give
    // exactly the bytes from before the call.
    EXPECT_EQ(getInt32(after.data() + kVaporRecSize + 4), 12);
    putInt32(after.data() + kVaporRecSize + 4, 9);
    EXPECT_EQ(after, before);
    // Linking the vapor also updates the current vapor's copy of the condensate key.
    EXPECT_EQ(f.CurrentVapor().condensateKey, 12);

    EXPECT_EQ(f.FindVapor("Ammonia", "Vapors.dat")->condensateKey, 12);
    EXPECT_EQ(f.VaporKey("ammonia", "Vapors.dat"), 0);
    // The lookup by condensate key finds key 6 through the link set above. An unknown condensate
    // key gives an empty record.
    EXPECT_EQ(f.ReadVaporByCondensate(12, "Vapors.dat").key, 6);
    EXPECT_EQ(f.ReadVaporByCondensate(99, "Vapors.dat"), TVaporRec{});
    // The greatest vapor key is 6, so the next key is 7.
    EXPECT_EQ(f.NewVaporKey("Vapors.dat"), 7);

    // No file: SetVaporLink does nothing and creates nothing.
    ASSERT_TRUE(f.SetVaporLink(6, 1, "Vapors.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Vapors.tmp"));
}

TEST_F(FluidFilesTest, LiquidRowsAtMatchesPressureAsTextWhileExactLookupsMiss)
{
    FluidFiles f = files();
    ASSERT_TRUE(f.AppendLiquidRecords({prop(1, 20, 101.325L, 998), prop(1, 40, 101.325L, 992),
                                       prop(2, 20, 101.325L, 700), prop(1, 20, 500, 999)},
                                      "PropLiquids.tmp"));
    // 101.325 after a unit conversion that differs in the last bits.
    const long double converted = std::nextafter(101.325L, 200.0L);
    ASSERT_NE(converted, 101.325L);

    // Key 1 has two rows at 101.325, at 20 and 40 degrees. The key 2 row and the 500 kPa row are
    // left out, and file order is kept.
    const TTableAllPropL rows = f.LiquidRowsAt(1, converted, "PropLiquids.tmp");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].density, 998);
    EXPECT_EQ(rows[1].temperature, 40);
    // These lookups compare the pressure exactly, so the shifted value finds nothing.
    EXPECT_FALSE(f.HasLiquidPressure(1, converted, "PropLiquids.tmp"));
    EXPECT_TRUE(f.LiquidTemperaturesAt(1, converted, "PropLiquids.tmp").empty());
    EXPECT_TRUE(f.LiquidValuesAt(1, 20, converted, "PropLiquids.tmp").empty());

    EXPECT_TRUE(f.HasLiquidPressure(1, 101.325L, "PropLiquids.tmp"));
    EXPECT_EQ(f.LiquidTemperaturesAt(1, 101.325L, "PropLiquids.tmp"), (TTableF{20, 40}));
    // The values come back in stored order after the temperature and pressure: the rho argument,
    // then the three fixed values.
    EXPECT_EQ(f.LiquidValuesAt(1, 20, 500, "PropLiquids.tmp"), (TTableF{999, 4.2L, 0.6L, 0.001L}));
    // Passing true returns the value after density, 4.2. Passing false returns the density.
    EXPECT_EQ(f.LiquidValueAt(1, true, 20, 500, "PropLiquids.tmp"), 4.2L);
    EXPECT_EQ(f.LiquidValueAt(1, false, 20, 500, "PropLiquids.tmp"), 999);
    // No row exists at 30 degrees, and a miss is reported as 0.
    EXPECT_EQ(f.LiquidValueAt(1, false, 30, 500, "PropLiquids.tmp"), 0);
    // Pressures are listed in file order with duplicates kept, one entry per row of key 1.
    EXPECT_EQ(f.LiquidPressures(1, "PropLiquids.tmp"), (TTableF{101.325L, 101.325L, 500}));
    EXPECT_EQ(f.LiquidTemperatures(1, "PropLiquids.tmp"), (TTableF{20, 40, 20}));
    EXPECT_EQ(f.LiquidPoints(2, "PropLiquids.tmp"), (TTableProp{{20, 101.325L}}));
    EXPECT_EQ(f.LiquidRecords(2, "PropLiquids.tmp"), (TTablePropL{prop(2, 20, 101.325L, 700)}));
}

TEST_F(FluidFilesTest, RowWritersDropNonPositiveValuesAndReplaceOnlyTheirIsobar)
{
    FluidFiles f = files();
    const TTableAllPropL rows{{10, 1000, 4.2L, 0.6L, 0.0013L},
                              {20, 998, 4.18L, 0.6L, 0}, // viscosity 0: skipped
                              {-5, 1001, 4.2L, 0.57L, 0.0015L}};
    // A pressure of 0 writes nothing but still returns success.
    ASSERT_TRUE(f.WriteLiquidRows(1, rows, 0, false, "PropLiquids.dat")); // p = 0: nothing
    EXPECT_TRUE(f.LiquidRecords(1, "PropLiquids.dat").empty());
    ASSERT_TRUE(f.WriteLiquidRows(1, rows, 100, false, "PropLiquids.dat"));
    ASSERT_TRUE(f.WriteLiquidRows(1, rows, 300, false, "PropLiquids.dat"));
    ASSERT_TRUE(f.WriteLiquidRows(2, rows, 100, false, "PropLiquids.dat"));
    // The 20-degree row has viscosity 0 and is dropped. The -5-degree temperature is kept, so the
    // positivity check covers values, not temperature.
    EXPECT_EQ(f.LiquidTemperaturesAt(1, 100, "PropLiquids.dat"), (TTableF{10, -5}));

    // Replacing key 1 at 100 kPa keeps its 300 kPa rows and key 2; new rows go to the end.
    ASSERT_TRUE(f.WriteLiquidRows(1, {{50, 988, 4.18L, 0.64L, 0.00055L}}, 100, true, "PropLiquids.dat"));
    // The old 100 kPa rows of key 1 are removed, its 300 kPa rows keep their place, and the new
    // row goes at the end.
    EXPECT_EQ(f.LiquidPoints(1, "PropLiquids.dat"), (TTableProp{{10, 300}, {-5, 300}, {50, 100}}));
    EXPECT_EQ(f.LiquidTemperatures(2, "PropLiquids.dat"), (TTableF{10, -5}));
    EXPECT_FALSE(std::filesystem::exists(dir / "OldPropLiquids.dat"));

    // With the flag true, only the rows of key 1 at 300 kPa go.
    ASSERT_TRUE(f.DeleteLiquidRows(1, true, 300, "PropLiquids.dat"));
    EXPECT_EQ(f.LiquidPoints(1, "PropLiquids.dat"), (TTableProp{{50, 100}}));
    // With the flag false, every row of key 2 goes whatever its pressure, so the 0 passed as
    // pressure is not used.
    ASSERT_TRUE(f.DeleteLiquidRows(2, false, 0, "PropLiquids.dat"));
    EXPECT_TRUE(f.LiquidRecords(2, "PropLiquids.dat").empty());
    EXPECT_EQ(f.LiquidRecords(1, "PropLiquids.dat").size(), 1u);
}

TEST_F(FluidFilesTest, VaporRowsBelongToTheCurrentVapor)
{
    FluidFiles f = files();
    const TTableAllPropV rows{{100, 101.4L, 2257, 2.08L, 0.025L, 1.2e-5L},
                              {110, 143.4L, 2230, 2.13L, 0.026L, 0}, // viscosity 0: skipped
                              {120, 198.7L, 2203, 2.18L, 0.027L, 1.3e-5L}};
    // Without a current vapor there is no key to file the rows under, so the call fails before any
    // file is created.
    EXPECT_FALSE(f.WriteVaporRows(rows, false, "PropVapors.dat")); // no current vapor yet
    EXPECT_FALSE(std::filesystem::exists(dir / "PropVapors.dat"));

    f.SetCurrentVapor({1, 0, "Steam"});
    ASSERT_TRUE(f.WriteVaporRows(rows, false, "PropVapors.dat"));
    f.SetCurrentVapor({2, 0, "Other"});
    // The same rows are filed again under key 2, the vapor now current.
    ASSERT_TRUE(f.WriteVaporRows(rows, false, "PropVapors.dat"));
    // The replace affects only key 2, which is current, and leaves key 2 with one row. Key 1 keeps
    // its two rows.
    ASSERT_TRUE(f.WriteVaporRows({rows[0]}, true, "PropVapors.dat"));
    // Passing true returns temperatures and passing false returns the second stored column. The
    // 110-degree row was dropped for its zero viscosity.
    EXPECT_EQ(f.VaporColumn(1, true, "PropVapors.dat"), (TTableF{100, 120}));
    EXPECT_EQ(f.VaporColumn(2, false, "PropVapors.dat"), (TTableF{101.4L}));
    EXPECT_EQ(f.VaporRows(1, "PropVapors.dat"), (TTableAllPropV{rows[0], rows[2]}));
    EXPECT_EQ(f.VaporRecords(2, "PropVapors.dat").size(), 1u);
    // The four values come first and the second column comes last.
    EXPECT_EQ(f.VaporValuesAt(1, 120, "PropVapors.dat"), (TTableF{2203, 2.18L, 0.027L, 1.3e-5L, 198.7L}));
    EXPECT_TRUE(f.VaporValuesAt(1, 110, "PropVapors.dat").empty());
    EXPECT_EQ(f.VaporValueAt(1, false, 100, "PropVapors.dat"), 2257);
    EXPECT_EQ(f.VaporValueAt(1, true, 100, "PropVapors.dat"), 2.08L);
    // With true, the temperature 120 gives the stored 198.7. With false, the lookup runs the other
    // way, from 198.7 back to 120.
    EXPECT_EQ(f.SaturationValueAt(1, true, 120, "PropVapors.dat"), 198.7L);
    EXPECT_EQ(f.SaturationValueAt(1, false, 198.7L, "PropVapors.dat"), 120);
    // There is no exact match for 199, so the result is 0.
    EXPECT_EQ(f.SaturationValueAt(1, false, 199, "PropVapors.dat"), 0);
}

TEST_F(FluidFilesTest, FailedReplacementLeavesTheFileIntactAndWritesNoRows)
{
    FluidFiles f = files();
    ASSERT_TRUE(f.AppendLiquid(liquid(1, "Water"), "Liquids.dat"));
    ASSERT_TRUE(f.AppendLiquid(liquid(2, "Oil"), "Liquids.dat"));
    ASSERT_TRUE(f.AppendLiquidRecords({prop(1, 20, 100), prop(1, 40, 100)}, "PropLiquids.dat"));
    f.SetCurrentVapor({1, 0, "Steam"});
    ASSERT_TRUE(f.WriteVaporRows({{100, 101.4L, 2257, 2.08L, 0.025L, 1.2e-5L}}, false, "PropVapors.dat"));
    // These snapshots must still match after every call below has failed.
    const Bytes list = bytesOf("Liquids.dat");
    const Bytes props = bytesOf("PropLiquids.dat");
    const Bytes vapors = bytesOf("PropVapors.dat");

    // The switch is not tied to f, so it must be turned off again below. Otherwise later tests
    // would see writes fail too.
    detail::setReplaceFailureForTesting(true);
    EXPECT_FALSE(f.DeleteLiquid(2, "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquid(liquid(2, "Oil B"), true, "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquidRows(1, {{60, 983, 4.18L, 0.65L, 0.00047L}}, 100, true, "PropLiquids.dat"));
    EXPECT_FALSE(f.DeleteLiquidRows(1, false, 0, "PropLiquids.dat"));
    EXPECT_FALSE(f.WriteVaporRows({{110, 143.4L, 2230, 2.13L, 0.026L, 1.25e-5L}}, true, "PropVapors.dat"));
    // Appends fail the same way and leave no part of their rows (as on a full disk).
    EXPECT_FALSE(f.AppendLiquid(liquid(3, "Glycol"), "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquid(liquid(3, "Glycol"), false, "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquidRows(1, {{60, 983, 4.18L, 0.65L, 0.00047L}, {80, 972, 4.19L, 0.67L, 0.00035L}},
                                   100, false, "PropLiquids.dat"));
    EXPECT_FALSE(f.AppendLiquidRecords({prop(2, 20, 100)}, "PropLiquids.dat"));
    EXPECT_FALSE(f.WriteVaporRows({{110, 143.4L, 2230, 2.13L, 0.026L, 1.25e-5L}}, false, "PropVapors.dat"));
    detail::setReplaceFailureForTesting(false);

    EXPECT_EQ(bytesOf("Liquids.dat"), list);
    EXPECT_EQ(bytesOf("PropLiquids.dat"), props);
    EXPECT_EQ(bytesOf("PropVapors.dat"), vapors);
}

TEST_F(FluidFilesTest, UnwritableFileIsAnError)
{
    FluidFiles f = files();
    // A folder in the file's place cannot be opened as a file, whatever the user's rights.
    std::filesystem::create_directories(dir / "Liquids.dat");
    // Every writer fails when a folder sits where the file should be.
    EXPECT_FALSE(f.AppendLiquid(liquid(1, "Water"), "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquid(liquid(1, "Water"), true, "Liquids.dat"));
    EXPECT_FALSE(f.DeleteLiquid(1, "Liquids.dat"));
    // A read of the folder yields no names.
    EXPECT_TRUE(f.LiquidNames("Liquids.dat").empty());
}

// A master the user made read-only is refused by every writer and keeps its bytes.
TEST_F(FluidFilesTest, ReadOnlyFileIsRefusedByEveryWriter)
{
    FluidFiles f = files();
    ASSERT_TRUE(f.AppendLiquid(liquid(1, "Water"), "Liquids.dat"));
    ASSERT_TRUE(f.AppendLiquidRecords({prop(1, 20, 100)}, "PropLiquids.dat"));
    f.SetCurrentVapor({1, 0, "Steam"});
    ASSERT_TRUE(f.WriteVaporRows({{100, 101.4L, 2257, 2.08L, 0.025L, 1.2e-5L}}, false, "PropVapors.dat"));
    // Only the owner write bit is cleared, so the files can still be read for the byte checks.
    for (const char* file : {"Liquids.dat", "PropLiquids.dat", "PropVapors.dat"})
        std::filesystem::permissions(dir / file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    const Bytes list = bytesOf("Liquids.dat");
    const Bytes props = bytesOf("PropLiquids.dat");
    const Bytes vapors = bytesOf("PropVapors.dat");

    EXPECT_FALSE(f.AppendLiquid(liquid(2, "Oil"), "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquid(liquid(1, "Water B"), true, "Liquids.dat"));
    EXPECT_FALSE(f.DeleteLiquid(1, "Liquids.dat"));
    EXPECT_FALSE(f.WriteLiquidRows(1, {{60, 983, 4.18L, 0.65L, 0.00047L}}, 100, false, "PropLiquids.dat"));
    EXPECT_FALSE(f.WriteLiquidRows(1, {{60, 983, 4.18L, 0.65L, 0.00047L}}, 100, true, "PropLiquids.dat"));
    EXPECT_FALSE(f.DeleteLiquidRows(1, false, 0, "PropLiquids.dat"));
    EXPECT_FALSE(f.WriteVaporRows({{110, 143.4L, 2230, 2.13L, 0.026L, 1.25e-5L}}, true, "PropVapors.dat"));
    EXPECT_EQ(bytesOf("Liquids.dat"), list);
    EXPECT_EQ(bytesOf("PropLiquids.dat"), props);
    EXPECT_EQ(bytesOf("PropVapors.dat"), vapors);
}

// A record holding a NaN or an infinity is damaged: every read leaves it out, RefusedRecords
// counts it and the problem names the file; the good records keep their order.
TEST_F(FluidFilesTest, RecordsHoldingANonFiniteValueAreRefusedAndCounted)
{
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    // The second liquid holds a NaN in its trailing real.
    writeBytes("Liquids.dat", encodeLiquidRecs({liquid(1, "Water"), {2, "Brine", true, nan}}, kCp));
    writeBytes("Vapors.dat",
               encodeVaporRecs({{1, 0, "Steam", 18, 374, 22064}, {2, 0, "R1", 18, inf, 1}}, kCp));
    writeBytes("PropLiquids.dat",
               encodeLiquidPropRecs({prop(1, 20, 100), prop(1, 40, 100, nan), prop(1, 60, 100),
                                     prop(1, inf, 100), prop(1, 80, -inf)}));
    writeBytes("PropVapors.dat", encodeVaporPropRecs({{1, 100, 101.4L, 2257, 2.08L, 0.025L, 1.2e-5L},
                                                      {1, 110, 143.4L, nan, 2.13L, 0.026L, 1.25e-5L}}));
    writeBytes("SteamF.dat", encodeSteamFactorRecs({{1, 100, {1, 2, 3, 4}}, {2, 50, {5, inf, 7, 8}}}));
    const FluidFiles f = files();

    const struct
    {
        const char* file;
        std::size_t refused;
    } cases[] = {{"Liquids.dat", 1},    {"Vapors.dat", 1}, {"PropLiquids.dat", 3},
                 {"PropVapors.dat", 1}, {"SteamF.dat", 1}, {"Missing.dat", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(f.RefusedRecords(c.file), c.refused);
        const Status problem = f.RefusedRecordsProblem(c.file);
        // A problem is reported exactly when at least one record was refused.
        EXPECT_EQ(problem.ok(), c.refused == 0);
        if (!problem.ok()) {
            // The message names the full path in the folder, built the same way
            // refusedRecordsMessage builds it.
            EXPECT_EQ(problem.error().message, refusedRecordsMessage(c.refused, dir / c.file));
        }
    }
    EXPECT_EQ(f.LiquidNames("Liquids.dat"), (TTableS{"Water"}));
    EXPECT_EQ(f.VaporNames("Vapors.dat"), (TTableS{"Steam"}));
    // The good rows at 20 and 60 keep their file order around the refused ones.
    EXPECT_EQ(f.LiquidTemperatures(1, "PropLiquids.dat"), (TTableF{20, 60}));
    EXPECT_EQ(f.VaporColumn(1, true, "PropVapors.dat"), (TTableF{100}));
    // The steam record holding an infinity is left out.
    EXPECT_EQ(f.SteamTemperatures(), (TTableF{100}));

    // The writers never store one: a row with an infinite value is skipped like a zero one.
    FluidFiles w = files();
    // Both rows hold an infinity and are skipped.
    ASSERT_TRUE(w.WriteLiquidRows(3, {{10, 1000, 4.2L, 0.6L, inf}, {inf, 1000, 4.2L, 0.6L, 0.001L}}, 100,
                                  false, "PropLiquids.dat"));
    EXPECT_TRUE(w.LiquidRecords(3, "PropLiquids.dat").empty());
    // The count is still 3, the damaged rows already in the file, so the writer added no refused
    // record.
    EXPECT_EQ(w.RefusedRecords("PropLiquids.dat"), 3u);
}

TEST_F(FluidFilesTest, WorkingCopiesCopyOnceAndByteForByte)
{
    FluidFiles f = files();
    Bytes master = encodeLiquidRecs({liquid(1, "Water"), liquid(5, "Oil")}, kCp);
    // Byte 14 of the second record lies past "Oil", whose characters sit at 5 to 7. It must reach
    // the working copy as stored.
    master[kLiquidRecSize + 4 + 10] = 0x3C; // non-significant byte after "Oil": copied as stored
    writeBytes("Liquids.dat", master);
    ASSERT_TRUE(
        f.AppendLiquidRecords({prop(5, 20, 100), prop(1, 20, 100), prop(5, 40, 100)}, "PropLiquids.dat"));

    ASSERT_TRUE(f.CopyLiquidToWork("Oil"));
    // Only the second master record, "Oil", is copied, byte for byte.
    EXPECT_EQ(bytesOf("Liquids.tmp"), Bytes(master.begin() + kLiquidRecSize, master.end()));
    // Only key 5's property rows are copied, in file order, so the key 1 row between them is
    // skipped.
    EXPECT_EQ(f.LiquidRecords(5, "PropLiquids.tmp"), (TTablePropL{prop(5, 20, 100), prop(5, 40, 100)}));
    // An unknown name still counts as success.
    ASSERT_TRUE(f.CopyLiquidToWork("Nothing")); // unknown name: nothing copied
    EXPECT_EQ(f.LiquidNames("Liquids.tmp"), (TTableS{"Oil"}));

    // Already in the working copy: nothing is copied, even after the master changed.
    ASSERT_TRUE(f.AppendLiquidRecords({prop(5, 60, 100)}, "PropLiquids.dat"));
    ASSERT_TRUE(f.CopyLiquidToWork("Oil"));
    // The third row added to the master is not copied, because "Oil" is already in the working
    // copy.
    EXPECT_EQ(f.LiquidRecords(5, "PropLiquids.tmp").size(), 2u);

    ASSERT_TRUE(f.AppendVapor({3, 1, "Steam", 18, 374, 22064}, "Vapors.dat"));
    f.SetCurrentVapor({3, 1, "Steam"});
    ASSERT_TRUE(f.WriteVaporRows({{100, 101.4L, 2257, 2.08L, 0.025L, 1.2e-5L}}, false, "PropVapors.dat"));
    ASSERT_TRUE(f.CopyVaporToWork("Steam"));
    // Steam is the only vapor and holds all the rows, so both working files equal the masters byte
    // for byte.
    EXPECT_EQ(bytesOf("Vapors.tmp"), bytesOf("Vapors.dat"));
    EXPECT_EQ(bytesOf("PropVapors.tmp"), bytesOf("PropVapors.dat"));

    ASSERT_TRUE(f.DeleteFluidFile("Liquids.tmp"));
    // Deleting a file that is already gone still succeeds.
    ASSERT_TRUE(f.DeleteFluidFile("Liquids.tmp")); // already gone: nothing to do
    EXPECT_FALSE(std::filesystem::exists(dir / "Liquids.tmp"));
}

TEST_F(FluidFilesTest, SteamFactorTable)
{
    FluidFiles f = files();
    ASSERT_TRUE(
        f.AppendSteamFactorRecords({{1, 100, {1, 2, 3, 4}}, {2, 50, {5, 6, 7, 8}}, {3, 100, {9, 9, 9, 9}}}));
    // The temperatures keep file order and duplicates.
    EXPECT_EQ(f.SteamTemperatures(), (TTableF{100, 50, 100}));
    // At 100 degrees the first record's factors are returned. The later record with the same
    // temperature is not used.
    EXPECT_EQ(f.SteamFactorsAt(100), (TTableF{1, 2, 3, 4}));
    // The match is exact, so 75 degrees finds nothing even though it lies between 50 and 100.
    EXPECT_TRUE(f.SteamFactorsAt(75).empty());
}

} // namespace
} // namespace velor
