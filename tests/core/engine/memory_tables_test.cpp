// The tables a run holds in memory: the bracket search over ascending tables, the type files kept
// between runs and the first record of a size name.
#include "core/catalogue/catalogue.h"
#include "core/engine/primitives.h"
#include "core/engine/properties.h"
#include "core/engine/sizetable.h"
#include "sizefixture.h"
#include "support/tempfolder.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace velor {
namespace {

namespace fs = std::filesystem;
using enginetest::makeRecord;

// The halving search finds every position the linear search of BracketPosition finds: ends,
// exact hits inside runs of equal values, the gaps between them, values that are not numbers and
// tables that are not ascending numbers.
TEST(SearchTable, FindsThePositionsOfTheLinearSearch)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    const TTableF tables[] = {
        {},
        {5},
        {0, 10, 20, 30},
        {0, 10, 10, 10, 20, 20, 30, 30},
        {-0.0L, 0.0L, 1},
        {kAbsentValue, 0, 10},
        {1, nan, 3},  // not ascending numbers: searched linearly
        {30, 20, 10}, // not ascending
    };
    const long double xs[] = {-inf, -1000000, -1, -0.0L, 0, 5, 10, 15, 20, 25, 30, 31, inf, nan};
    for (const TTableF& values : tables) {
        const SearchTable table(values);
        for (long double x : xs) {
            const TBracketPosition want = BracketPosition(values, x);
            const TBracketPosition got = table.bracket(x);
            SCOPED_TRACE(::testing::Message() << "table of " << values.size() << ", x = " << x);
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.lo, want.lo);
            EXPECT_EQ(got.hi, want.hi);
        }
    }
}

// Remembered powers are Power's values to the last bit, for a base met again, a new base, more
// exponents than are kept, and arguments that are not numbers or signed zeros.
TEST(PowerMemo, GivesPowersToTheLastBit)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double calls[][2] = {
        {3.7L, 1.0L / 3}, {3.7L, 1.0L / 3}, {3.7L, 0.4L},     {3.7L, 0.5L}, {3.7L, 0.6L}, {3.7L, 0.7L},
        {3.7L, 0.7L},     {3.7L, 1.0L / 3}, {2.2L, 1.0L / 3}, {3.7L, 0.4L}, {0.0L, 0.0L}, {-0.0L, -0.0L},
        {nan, 1},         {nan, 1},         {5, nan},         {5, nan},     {1e5L, 0.8L}, {1e5L, 0.8L}};
    PowerMemo memo;
    for (const auto& [x, y] : calls) {
        const long double want = Power(x, y);
        const long double got = memo(x, y);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << x << "^" << y;
        else
            EXPECT_EQ(got, want) << x << "^" << y;
        EXPECT_EQ(PowerFromLog(std::log(x), y) == want, !std::isnan(want)) << x << "^" << y;
    }
}

class SizeTableFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(temp.path() / "HeatExch");
        folder = ProgramFolder(temp.path());
        path = typeFilePath(folder, "M.dat");
    }
    // Backdates the type file, as an installed catalogue written long before the run.
    void settle()
    {
        std::error_code ec;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
        ASSERT_FALSE(ec);
    }

    test::TempFolder temp{"velor-engine-sizetable"};
    ProgramFolder folder;
    fs::path path;
};

// A name listed twice gives its first record wherever the search starts, as ReadSize does; a
// record with a value the rating needs at 0 is marked.
TEST_F(SizeTableFolder, FindsTheFirstRecordOfANameFromAnyStart)
{
    TSizeRecord first = makeRecord("B");
    first.value(SizeValue::AreaUnit) = 7;
    TSizeRecord zero = makeRecord("C");
    zero.value(SizeValue::Wall) = 0;
    ASSERT_TRUE(writeTypeFile(folder, "M.dat", {makeRecord("A"), first, zero, makeRecord("B")}));
    const auto table = LoadSizeTable(path);
    ASSERT_EQ(table->records().size(), 4u);
    for (std::size_t start = 0; start < 5; ++start) {
        std::size_t cursor = start;
        const TSizeRecord* b = table->find("B", cursor);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->AreaUnit(), 7) << "search from " << start;
        EXPECT_EQ(b->AreaUnit(), ReadSize(folder, "M.dat", "B").AreaUnit());
    }
    std::size_t cursor = 0;
    EXPECT_EQ(table->find("missing", cursor), nullptr);
    EXPECT_TRUE(table->valuesPositive(*table->find("A", cursor)));
    EXPECT_FALSE(table->valuesPositive(*table->find("C", cursor)));
}

// A settled file is read once and kept; a new version is read again, and so is a file written
// moments ago, even when its size and time would not tell.
TEST_F(SizeTableFolder, KeepsASettledFileUntilItChanges)
{
    ASSERT_TRUE(writeTypeFile(folder, "M.dat", {makeRecord("A")}));
    EXPECT_NE(LoadSizeTable(path), LoadSizeTable(path)); // fresh: read every time
    settle();
    const auto kept = LoadSizeTable(path);
    EXPECT_EQ(LoadSizeTable(path), kept);

    ASSERT_TRUE(writeTypeFile(folder, "M.dat", {makeRecord("B")}));
    const auto changed = LoadSizeTable(path);
    ASSERT_EQ(changed->records().size(), 1u);
    EXPECT_EQ(changed->records()[0].Name, "B");

    std::error_code ec;
    fs::remove(path, ec);
    EXPECT_TRUE(LoadSizeTable(path)->records().empty());
}

} // namespace
} // namespace velor
