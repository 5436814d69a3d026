// Number text: formatting, 15-digit text equality and parsing of typed numbers.
#include "core/base/numtext.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

// Rounding follows the asked decimals with the chosen separator. A result that rounds to zero is
// written without a minus sign, and a negative count gives no decimals.
TEST(NumText, FormatsFixed)
{
    EXPECT_EQ(formatFixed(12.345L, 1), "12.3");
    EXPECT_EQ(formatFixed(20.0L, 2, ','), "20,00");
    EXPECT_EQ(formatFixed(-0.001L, 2), "0.00");
    EXPECT_EQ(formatFixed(-10000000000.0L, 0), "-10000000000");
    EXPECT_EQ(formatFixed(2.5L, -3), "2");
}

// Decimals are added when the asked ones would show a nonzero value as zero or move it by more
// than five percent. 0.836 at 0 decimals would be 1, about 20 % off, so it becomes 0.8. 19.6 shown
// as 20 is 2 % off and stays.
TEST(NumText, ReadableFormNeverShowsANonzeroValueAsZeroNorRoundsItByMoreThanFivePercent)
{
    struct Case
    {
        long double value;
        int decimals;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {0.836L, 0, '.', "0.8"},          // not "1"
        {0.058L, 0, '.', "0.06"},         // not "0"
        {0.31L, 0, ',', "0,3"},           // NTU
        {1.8L, 0, '.', "1.8"},            // Prandtl, not "2"
        {0.0000123L, 4, '.', "0.000012"}, // steam viscosity in Ns/m2
        {-0.004L, 2, '.', "-0.004"},
        {123.456L, 2, ',', "123,46"}, // enough decimals: unchanged
        {19.6L, 0, '.', "20"},        // 2 % off: unchanged
        {0.0L, 2, '.', "0.00"},       // a true zero stays as asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatReadable(c.value, c.decimals, c.separator), c.text) << static_cast<double>(c.value);
}

// viaUnits differs from 101.325 only in its last bits, so the two agree once each is written to 15
// significant digits. A difference inside those digits still counts.
TEST(NumText, GeneralFormAndTextEquality)
{
    EXPECT_EQ(formatGeneral(5), "5");
    EXPECT_EQ(formatGeneral(101.325L), "101.325");
    EXPECT_EQ(formatGeneral(1e20L), "1E20");
    EXPECT_EQ(formatGeneral(1.5e-7L), "1.5E-7");
    EXPECT_EQ(formatGeneral(0.05L, 15, ','), "0,05");
    const long double viaUnits = 1.01325L * 100000.0L / 1000.0L; // 101.325 computed, last bits differ
    EXPECT_TRUE(equalAsText(viaUnits, 101.325L));
    EXPECT_FALSE(equalAsText(101.325L, 101.3251L));
}

// Only the given separator is taken as the decimal mark, so "12.5" fails under ','. Spaces around
// the number and a leading sign are allowed. Text with no digit, a dangling exponent, inf or nan,
// an overflowing exponent, hex and a second separator give no value.
TEST(NumText, ParsesTypedNumbers)
{
    struct Case
    {
        const char* text;
        char separator;
        std::optional<long double> expected;
    };
    const Case cases[] = {
        {"12.5", '.', 12.5L},        {"12,5", ',', 12.5L},         {" -3 ", '.', -3.0L},
        {"+7", '.', 7.0L},           {"1E3", '.', 1000.0L},        {"2,5e-1", ',', 0.25L},
        {".5", '.', 0.5L},           {"12.5", ',', std::nullopt},  {"", '.', std::nullopt},
        {"-", '.', std::nullopt},    {"1e", '.', std::nullopt},    {"abc", '.', std::nullopt},
        {"inf", '.', std::nullopt},  {"nan", '.', std::nullopt},   {"1e99999", '.', std::nullopt},
        {"0x10", '.', std::nullopt}, {"1.2.3", '.', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumber(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace velor
