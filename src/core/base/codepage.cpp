// Conversion between the single-byte Windows code pages of the data files and UTF-8.
#include "core/base/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace velor {
namespace {

#include "core/base/codepage_tables.inc"

// Converts text between UTF-8 and three single-byte Windows code pages. Each code page is a table
// of the 128 characters its bytes 0x80 to 0xFF stand for, and bytes below 0x80 pass through as
// ASCII. highHalf picks the table. toUtf8 maps each byte through it and encodes the result with
// appendUtf8, while fromUtf8 and codePageHoldsText walk UTF-8 with nextCodePoint and search the
// table, where the index found gives the byte. The remaining functions decide which page applies:
// from a locale name, from typed text such as "cp1250", or from the override that
// setSystemCodePage stores and systemCodePage prefers.
const char16_t* highHalf(CodePage codePage)
{
    switch (codePage) {
    case CodePage::Windows1250:
        return kCp1250High;
    case CodePage::Windows1251:
        return kCp1251High;
    case CodePage::Windows1252:
        break;
    }
    return kCp1252High;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed input yields nullopt and
// advances by one byte.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i)
{
    // Precondition: i < text.size(). The lead byte's high bits give the number of continuation
    // bytes and which of its low bits belong to the code point. For C3 A9, extra is 1, cp starts
    // at 3 and becomes (3 << 6) | 0x29 = 0xE9, and i advances by 2.
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
        // A byte that is not 10xxxxxx ends the sequence early. Only the lead byte is consumed, so
        // the next call decodes the following byte afresh.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return out;
}

std::optional<CodePage>& overrideCodePage()
{
    static std::optional<CodePage> value;
    return value;
}

} // namespace

std::string toUtf8(std::string_view bytes, CodePage codePage)
{
    const char16_t* high = highHalf(codePage);
    std::string out;
    // A lower bound: bytes below 0x80 give one UTF-8 byte and the others two or three, since the
    // table's 16-bit values never reach appendUtf8's four-byte branch.
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        appendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(high[b - 0x80]));
    }
    return out;
}

std::string fromUtf8(std::string_view text, CodePage codePage)
{
    const char16_t* high = highHalf(codePage);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto cp = nextCodePoint(text, i);
        if (!cp) {
            out.push_back('?');
            continue;
        }
        if (*cp < 0x80) {
            out.push_back(static_cast<char>(*cp));
            continue;
        }
        // Linear search of the 128 entries; a match at index 0x69 gives the byte 0xE9. The search
        // runs on the char16_t-truncated value, so its hit is trusted only for code points up to
        // 0xFFFF.
        const auto* end = high + 128;
        const auto* hit = std::find(high, end, static_cast<char16_t>(*cp));
        out.push_back(*cp <= 0xFFFF && hit != end ? static_cast<char>(0x80 + (hit - high)) : '?');
    }
    return out;
}

CodePage codePageForLocale(std::string_view localeName)
{
    // Language part: letters before the first '_', '-', '.' or '@'.
    const auto cut = localeName.find_first_of("_-.@");
    // "pl_PL.UTF-8" cuts at '_' to "pl" and gives Windows-1250, and "RU" lowers to "ru" and gives
    // Windows-1251. With no separator, find_first_of returns npos and substr keeps the whole name.
    const std::string lang = lowerAscii(localeName.substr(0, cut));
    static constexpr std::array central{"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs", "sh"};
    static constexpr std::array cyrillic{"ru", "bg", "uk", "be", "mk", "sr", "kk", "ky", "tt", "mn"};
    if (std::find(central.begin(), central.end(), lang) != central.end())
        return CodePage::Windows1250;
    if (std::find(cyrillic.begin(), cyrillic.end(), lang) != cyrillic.end())
        return CodePage::Windows1251;
    return CodePage::Windows1252;
}

bool codePageHolds(char32_t ch, CodePage codePage)
{
    if (ch < 0x80)
        return true;
    if (ch > 0xFFFF)
        return false;
    const char16_t* high = highHalf(codePage);
    return std::find(high, high + 128, static_cast<char16_t>(ch)) != high + 128;
}

bool codePageHoldsText(std::string_view text, CodePage codePage)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto cp = nextCodePoint(text, i);
        if (!cp || !codePageHolds(*cp, codePage))
            return false;
    }
    return true;
}

std::string_view codePageNumber(CodePage codePage)
{
    switch (codePage) {
    case CodePage::Windows1250:
        return "1250";
    case CodePage::Windows1251:
        return "1251";
    case CodePage::Windows1252:
        break;
    }
    return "1252";
}

std::optional<CodePage> parseCodePage(std::string_view text)
{
    std::string lower = lowerAscii(text);
    // "windows-" must come before "windows", else "windows-1250" would leave "-1250". Only the
    // first matching prefix is removed, so "cp1251" becomes "1251".
    for (std::string_view prefix : {"windows-", "windows", "cp"})
        if (lower.starts_with(prefix)) {
            lower.erase(0, prefix.size());
            break;
        }
    for (CodePage page : {CodePage::Windows1250, CodePage::Windows1251, CodePage::Windows1252})
        if (lower == codePageNumber(page))
            return page;
    return std::nullopt;
}

std::string processLocaleName()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return {};
}

std::optional<CodePage> singleByteLocaleCodePage(std::string_view localeName)
{
    if (localeName.empty() || localeName == "C" || localeName == "POSIX" || localeName.starts_with("C."))
        return std::nullopt;
    // The character set follows the '.', up to a '@' modifier.
    if (const auto dot = localeName.find('.'); dot != std::string_view::npos) {
        // Takes the text between '.' and '@', or up to the end when there is no '@', because the
        // npos-based length overruns and substr clamps it. "pl_PL.UTF-8@euro" gives "UTF-8",
        // lowered and stripped of '-' to "utf8", hence nullopt.
        std::string charset = lowerAscii(localeName.substr(dot + 1, localeName.find('@', dot) - dot - 1));
        std::erase(charset, '-');
        if (charset == "utf8")
            return std::nullopt;
    }
    return codePageForLocale(localeName);
}

CodePage systemCodePage()
{
    if (overrideCodePage())
        return *overrideCodePage();
    // Reads the environment again on every call until an override is set. A locale that implies
    // nothing gives Windows-1252.
    return singleByteLocaleCodePage(processLocaleName()).value_or(CodePage::Windows1252);
}

void setSystemCodePage(CodePage codePage)
{
    overrideCodePage() = codePage;
}

} // namespace velor
