// OLE Automation dates of the project file.
#include "core/project/projectdate.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace velor {
namespace {

// 24 · 60 · 60 · 1000 = 86,400,000; it is used to turn a millisecond time of day into a fraction
// of a day and back.
constexpr std::int64_t kMsPerDay = 86'400'000;
// OLE day 0 (30 Dec 1899) counted from 1 Jan 1970.
constexpr std::int64_t kOleEpochFromUnix = -25569;
// 1 Jan 100 and 31 Dec 9999 as OLE days: the range the date type covers.
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958465.999999;

// Days since 1 Jan 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Jan and Feb are counted as the last months of the previous year, so the year starts on 1
    // March and a leap day falls at its end. Example: 15 Feb 2000 is handled as year 1999.
    y -= m <= 2;
    // Floor division by 400, so negative years fall into the era below zero rather than into era
    // 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. Example: m = 3, d = 1 gives (153·0 + 2)/5 + 0 = 0, and
    // m = 1 gives month index 10.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 shifts the count from 1 March of year 0 to 1 Jan 1970. Traced for 1 Jan 1970: era 4,
    // yoe 369, doy 306, doe 135080, and 4·146097 + 135080 − 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil. It uses the same March-based year and the same 719468 shift.
void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // (m <= 2) moves Jan and Feb back from the March-based year into their calendar year.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

} // namespace

double oleDateFromCivil(const CivilDateTime& t)
{
    // Subtracting −25569 adds 25569 days, so 1 Jan 1970 becomes OLE day 25569 and 30 Dec 1899
    // becomes day 0.
    const std::int64_t days =
        daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) -
        kOleEpochFromUnix;
    const std::int64_t ms = ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
    const double fraction = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    // Day 0 and later days add the time of day. Earlier days subtract it, so 28 Dec 1899 18:00
    // gives −2 − 0.75 = −2.75.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

std::optional<CivilDateTime> civilFromOleDate(double oleDate)
{
    // The extra day below kMinOleDate lets through times of day on 1 Jan 100: −657434.5 truncates
    // to day −657434. Any value whose whole part lies one day further down is caught by the year
    // check.
    if (!std::isfinite(oleDate) || oleDate < kMinOleDate - 1 || oleDate > kMaxOleDate)
        return std::nullopt;
    double whole = 0;
    // modf truncates toward zero, mirroring oleDateFromCivil. −1.25 gives whole −1 and fraction
    // 0.25, that is 29 Dec 1899 at 06:00.
    const double fraction = std::fabs(std::modf(oleDate, &whole));
    auto days = static_cast<std::int64_t>(whole);
    auto ms = static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(kMsPerDay)));
    if (ms >= kMsPerDay) { // rounding carried the time to the next midnight
        ms -= kMsPerDay;
        days += 1; // the next calendar day, whichever side of day 0 we are on
    }
    CivilDateTime t;
    civilFromDays(days + kOleEpochFromUnix, t.year, t.month, t.day);
    // Catches the day before 1 Jan 100 that the numeric bound above still admits.
    if (t.year < 100 || t.year > 9999)
        return std::nullopt;
    t.millisecond = static_cast<int>(ms % 1000);
    const auto seconds = ms / 1000;
    t.second = static_cast<int>(seconds % 60);
    t.minute = static_cast<int>(seconds / 60 % 60);
    // After the carry, ms < kMsPerDay, so hour stays within 0..23.
    t.hour = static_cast<int>(seconds / 3600);
    return t;
}

std::string formatCivil(const CivilDateTime& t)
{
    // 32 bytes hold the 19 characters of four-digit years and two-digit fields; snprintf truncates
    // anything wider to the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

} // namespace velor
