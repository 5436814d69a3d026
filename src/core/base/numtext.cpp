// Number text helpers.
#include "core/base/numtext.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velor {

// Number text is made with std::to_chars, which never follows the C library's locale: a
// program started under a comma-decimal locale writes the same stored and compared texts.
std::string formatFixed(long double value, int decimals, char separator)
{
    // Turns long double values into text and back without the C library's locale, taking the
    // decimal separator as a parameter. formatFixed writes a set number of decimals, and
    // formatReadable searches for enough decimals before calling it. formatGeneral writes up to a
    // number of significant digits, which equalAsText compares at 15. parseNumber accepts only a
    // narrow typed form and rebuilds it with '.' for std::from_chars.
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF");
    // The largest long double has 4933 integer digits.
    std::string text(5000 + static_cast<std::size_t>(decimals), '\0');
    const auto [end, ec] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    // A failed conversion leaves the text empty. A negative value that rounds to zero, such as
    // -0.004 with two decimals giving "-0.00", holds only '-', '0' and '.', so its sign is
    // dropped.
    text.resize(ec == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (separator != '.')
        for (char& c : text)
            if (c == '.')
                c = separator;
    return text;
}

std::string formatReadable(long double value, int decimals, char separator)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(value) || value == 0)
        return formatFixed(value, decimals, separator);
    constexpr long double kLargestRoundingShare = 0.05L;
    constexpr int kMostDecimals = 30;
    int places = decimals;
    // Tries each count of places from decimals up to 30 and stops at the first whose rounding is
    // not zero and moves the value by at most 5 %. For 0.058 with no decimals, 0 places fails
    // (rounds to 0) and 1 place fails (0.1, off by 0.042). 2 places succeeds (0.06, off by 0.002,
    // within 0.0029).
    for (; places < kMostDecimals; ++places) {
        const long double step = std::pow(10.0L, -places);
        const long double rounded = std::round(value / step) * step;
        if (rounded != 0 && std::fabs(rounded - value) <= kLargestRoundingShare * std::fabs(value))
            break;
    }
    return formatFixed(value, places, separator);
}

std::string formatGeneral(long double value, int significantDigits, char separator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    if (significantDigits < 1)
        significantDigits = 1;
    if (significantDigits > 40)
        significantDigits = 40;
    char buffer[96];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20".
    if (const auto e = text.find('e'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.erase(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // Negative zero prints as "-0"; folding it keeps 0 and -0 equal as text.
    if (text == "-0")
        text = "0";
    if (separator != '.')
        for (char& c : text)
            if (c == '.')
                c = separator;
    return text;
}

bool equalAsText(long double a, long double b)
{
    return formatGeneral(a) == formatGeneral(b);
}

std::optional<long double> parseNumber(std::string_view text, char separator)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::string s;
    s.reserve(text.size());
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken here and applied after conversion, so from_chars, which reads no '+', sees
    // only digits, '.' and the exponent. "1,5E3" with separator ',' becomes "1.5e3" and reads as
    // 1500.
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            s.push_back(c);
        } else if (c == separator && !point) {
            point = true;
            s.push_back('.');
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        s.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            s.push_back(text[i++]);
        const std::size_t start = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            s.push_back(text[i]);
        // The exponent needs at least one digit and must end the text, so "1e" and "1e5x" are
        // refused.
        if (i == start || i != text.size())
            return std::nullopt;
    }
    long double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // An exponent beyond long double's range, such as "1e99999", makes from_chars report an error,
    // giving nullopt rather than infinity.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace velor
