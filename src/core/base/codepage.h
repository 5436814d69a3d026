// Conversion between the single-byte Windows code pages of the data files and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velor {

/// The single-byte code pages the data files may be written in.
enum class CodePage
{
    Windows1250, ///< Central European (Polish, Czech, ...)
    Windows1251, ///< Cyrillic (Russian, Bulgarian, ...)
    Windows1252, ///< Western European (English, German, ...)
};

/// Converts single-byte text in `codePage` to UTF-8. Every byte maps to one character; bytes
/// the code page leaves undefined map to the C1 control of the same value, so nothing is lost.
std::string toUtf8(std::string_view bytes, CodePage codePage);

/// Converts UTF-8 text to `codePage`. Characters the code page cannot hold, and malformed
/// UTF-8 sequences, become '?'; the fields where the user types such text refuse those
/// characters first (`codePageHoldsText`).
std::string fromUtf8(std::string_view text, CodePage codePage);

/// The code page Windows uses for a locale such as "pl_PL.UTF-8", "ru", "cs-CZ" or "C":
/// 1250 for Central European languages, 1251 for Cyrillic ones, 1252 for all others.
CodePage codePageForLocale(std::string_view localeName);

/// Whether `codePage` holds the character `ch` (ASCII and the 128 characters of its upper half).
bool codePageHolds(char32_t ch, CodePage codePage);
/// Whether every character of the UTF-8 `text` is held by `codePage` (so that `fromUtf8`
/// replaces nothing); false for malformed UTF-8.
bool codePageHoldsText(std::string_view text, CodePage codePage);

/// "1250", "1251" or "1252": how the settings store and the command line name a code page.
std::string_view codePageNumber(CodePage codePage);
/// The code page named "1250", "cp1250", "Windows-1250" (any letter case) and so on; nullopt for
/// any other text.
std::optional<CodePage> parseCodePage(std::string_view text);

/// The locale name that governs character handling: the first non-empty of LC_ALL, LC_CTYPE and
/// LANG; empty when none is set.
std::string processLocaleName();

/// The single-byte code page a locale name itself implies ("pl_PL.ISO-8859-2", "ru_RU.CP1251",
/// or a name without a character set such as "pl_PL", whose default character set is single
/// byte), mapped by `codePageForLocale`. nullopt for a locale that says nothing about the
/// user's language in bytes: empty, "C", "POSIX" or any UTF-8 locale.
std::optional<CodePage> singleByteLocaleCodePage(std::string_view localeName);

/// The code page of the user's single-byte files (projects, customers, persons, fluid names).
/// The program and velor-cli set it once from the user's settings (`setSystemCodePage`); until
/// then it is the one the process locale implies (`singleByteLocaleCodePage`), else
/// Windows-1252.
CodePage systemCodePage();
void setSystemCodePage(CodePage codePage);

} // namespace velor
