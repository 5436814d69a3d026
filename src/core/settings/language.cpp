// Language files, the language folders and menu, the switch of language and the font rule.
#include "core/settings/language.h"

#include "core/base/recordfile.h"
#include "core/settings/settings_display.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace velor {
namespace {

// Offsets inside one 406-byte record: the key follows the 4-byte integer, and the text follows the
// key's 201 bytes (length byte plus 200 characters), so 4 + 201 = 205 and 205 + 201 = 406 =
// kLanguageRecordSize.
constexpr std::size_t kKeyOffset = 4;
constexpr std::size_t kTextOffset = 205;

// A language name from the store becomes one path component: anything else names no folder.
bool plainFolderName(std::string_view name)
{
    // Empty, "." and ".." would resolve to the Language folder itself or to its parent rather than
    // to one sub-folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 4 keeps the NUL character in the set; a plain literal would end at it.
    // Slashes, backslashes, NUL and colons are all refused.
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

// Only ASCII letters change, so bytes of UTF-8 names in other scripts pass through untouched and
// the result does not depend on the C locale.
std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One slot's font as writeFontSet stores it.
struct FontSetEntry
{
    FontSlot slot;
    std::string_view name;
    int size; // points
};

// The names and sizes both font sets give the slots; they differ only in the main-program font.
constexpr std::array<FontSetEntry, 6> kWesternSlots{{
    {FontSlot::MainProgF, "MS Sans Serif", 8},
    {FontSlot::PrintTF, "Courier New", 16},
    {FontSlot::SectTF, "Courier New", 10},
    {FontSlot::ParamNF, "Arial", 9},
    {FontSlot::DataUnitsF, "Courier New", 9},
    {FontSlot::HeatExchTF, "Courier New", 20},
}};
// Used by applyCyrillicFontRule for a Cyrillic stored language; kWesternSlots for any other.
constexpr std::array<FontSetEntry, 6> kCyrillicSlots{{
    {FontSlot::MainProgF, "Arial", 8},
    {FontSlot::PrintTF, "Courier New", 16},
    {FontSlot::SectTF, "Courier New", 10},
    {FontSlot::ParamNF, "Arial", 9},
    {FontSlot::DataUnitsF, "Courier New", 9},
    {FontSlot::HeatExchTF, "Courier New", 20},
}};

// Writes into the Defaults section of the Fonts group: the screen font name, a fixed screen size
// of 8 and `charset`. Then, for each slot with prefix P, it writes the mode under P itself and the
// charset, name and size under P + "Charset", P + "Name" and P + "Size". Every slot gets the same
// charset.
void writeFontSet(Settings& settings, std::string_view screenName, int charset, bool manual,
                  const std::array<FontSetEntry, 6>& slots)
{
    SettingsGroup& g = settings.group(SettingsGroupId::Fonts);
    g.WriteString(kDefaultsSection, "ScrFName", screenName);
    g.WriteInteger(kDefaultsSection, "ScrFSize", 8);
    g.WriteInteger(kDefaultsSection, "ScrFCharset", charset);
    for (const FontSetEntry& e : slots) {
        const std::string prefix(fontSlotDef(e.slot).prefix);
        // The Cyrillic set is written as manual and the Western set as automatic (see the calls in
        // applyCyrillicFontRule).
        g.WriteString(kDefaultsSection, prefix, manual ? kFontModeManual : kFontModeAutomatic);
        g.WriteInteger(kDefaultsSection, prefix + "Charset", charset);
        g.WriteString(kDefaultsSection, prefix + "Name", e.name);
        g.WriteInteger(kDefaultsSection, prefix + "Size", e.size);
    }
}

// One row of kLocaleIds, searched by localeIdForLocaleName.
struct LocaleIdDef
{
    std::string_view language;  // ISO 639-1
    std::string_view territory; // ISO 3166-1 alpha-2; empty: the language's main identifier
    unsigned id;
};

// Windows language identifiers of the common languages; the first row of a language is its
// main territory.
constexpr LocaleIdDef kLocaleIds[] = {
    {"bg", "", 0x0402},   {"cs", "", 0x0405},   {"da", "", 0x0406},   {"de", "", 0x0407},
    {"de", "AT", 0x0C07}, {"de", "CH", 0x0807}, {"el", "", 0x0408},   {"en", "", 0x0409},
    {"en", "GB", 0x0809}, {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409},
    {"en", "IE", 0x1809}, {"es", "", 0x0C0A},   {"es", "MX", 0x080A}, {"et", "", 0x0425},
    {"fi", "", 0x040B},   {"fr", "", 0x040C},   {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C},
    {"fr", "CH", 0x100C}, {"hr", "", 0x041A},   {"hu", "", 0x040E},   {"it", "", 0x0410},
    {"ja", "", 0x0411},   {"ko", "", 0x0412},   {"lt", "", 0x0427},   {"lv", "", 0x0426},
    {"nb", "", 0x0414},   {"nl", "", 0x0413},   {"nl", "BE", 0x0813}, {"pl", "", 0x0415},
    {"pt", "", 0x0816},   {"pt", "BR", 0x0416}, {"ro", "", 0x0418},   {"ru", "", 0x0419},
    {"sk", "", 0x041B},   {"sl", "", 0x0424},   {"sr", "", 0x081A},   {"sv", "", 0x041D},
    {"tr", "", 0x041F},   {"uk", "", 0x0422},   {"zh", "", 0x0804},   {"zh", "TW", 0x0404},
    {"be", "", 0x0423},
};

constexpr unsigned kLocaleInvariant = 0x007F;
constexpr unsigned kLocaleWithoutId = 0x1000;

// Eight zero-padded uppercase hex digits: 0x0419 gives "00000419", which matches the literals
// applyCyrillicFontRule compares with.
std::string hexId(unsigned id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", id);
    return buffer;
}

} // namespace

// ---- records and lists

LanguageRecord decodeLanguageRecord(const std::uint8_t* at, CodePage codePage)
{
    // The caller must supply kLanguageRecordSize readable bytes; each string is limited to
    // kLanguageStringCapacity.
    LanguageRecord r;
    r.unused = getInt32(at);
    r.key = getShortString(at + kKeyOffset, kLanguageStringCapacity, codePage);
    r.text = getShortString(at + kTextOffset, kLanguageStringCapacity, codePage);
    return r;
}

// The exact mirror of decodeLanguageRecord, with the same offsets and capacity, so a record that
// is encoded and then decoded keeps its strings up to the cut.
void encodeLanguageRecord(const LanguageRecord& record, std::uint8_t* at, CodePage codePage)
{
    putInt32(at, record.unused);
    putShortString(at + kKeyOffset, kLanguageStringCapacity, record.key, codePage);
    putShortString(at + kTextOffset, kLanguageStringCapacity, record.text, codePage);
}

// Bounds-checked: any k at or past the end gives nullopt instead of reading out of range.
std::optional<std::string> TListNames::text(std::size_t k) const
{
    if (k >= m_entries.size())
        return std::nullopt;
    return m_entries[k].text;
}

// An entry that exists but has an empty text returns the empty text, not `builtIn`.
std::string TListNames::textOr(std::size_t k, std::string_view builtIn) const
{
    return k < m_entries.size() ? m_entries[k].text : std::string(builtIn);
}

std::optional<std::string> TListNames::key(std::size_t k) const
{
    if (k >= m_entries.size())
        return std::nullopt;
    return m_entries[k].key;
}

// A linear scan in file order, so with duplicate keys the first entry wins.
std::optional<std::string> TListNames::textForKey(std::string_view key) const
{
    for (const Entry& e : m_entries)
        if (e.key == key)
            return e.text;
    return std::nullopt;
}

// The same first-match rule as textForKey, applied to texts.
std::optional<std::string> TListNames::keyForText(std::string_view text) const
{
    for (const Entry& e : m_entries)
        if (e.text == text)
            return e.key;
    return std::nullopt;
}

bool isCyrillicLanguage(std::string_view language)
{
    // An exact, case-sensitive match of only two names, while knownLanguageCodePage ignores case
    // and gives Windows-1251 to more languages. "Ukrainian" therefore gets the Cyrillic code page
    // but not the Cyrillic font set.
    return language == "Bulgarian" || language == "Russian";
}

namespace {

// The code page of a language the program knows; nullopt for any other.
std::optional<CodePage> knownLanguageCodePage(std::string_view language)
{
    static constexpr std::string_view kCyrillic[] = {"Bulgarian",  "Russian", "Ukrainian",
                                                     "Belarusian", "Serbian", "Macedonian"};
    static constexpr std::string_view kCentral[] = {"Polish",    "Czech",    "Slovak",   "Hungarian",
                                                    "Slovenian", "Croatian", "Romanian", "Albanian"};
    static constexpr std::string_view kWestern[] = {"English", "German",     "French",  "Spanish",
                                                    "Italian", "Portuguese", "Dutch",   "Danish",
                                                    "Swedish", "Norwegian",  "Finnish", "Icelandic"};
    // Matches ignore case through equalNoCase. No name appears in more than one list, so the order
    // of the checks does not change the result.
    const auto in = [language](const auto& names) {
        return std::any_of(std::begin(names), std::end(names),
                           [language](std::string_view n) { return equalNoCase(n, language); });
    };
    if (in(kCyrillic))
        return CodePage::Windows1251;
    if (in(kCentral))
        return CodePage::Windows1250;
    if (in(kWestern))
        return CodePage::Windows1252;
    return std::nullopt;
}

} // namespace

CodePage languageCodePage(std::string_view language)
{
    // Falls back to the system code page, whereas defaultUserCodePage falls back to Windows-1252.
    return knownLanguageCodePage(language).value_or(systemCodePage());
}

CodePage defaultUserCodePage(std::string_view language, std::string_view localeName)
{
    // A code page implied by the locale takes precedence over the language's own code page.
    if (const auto fromLocale = singleByteLocaleCodePage(localeName))
        return *fromLocale;
    return knownLanguageCodePage(language).value_or(CodePage::Windows1252);
}

std::optional<CodePage> storedUserCodePage(const Settings& settings)
{
    // The empty default makes a missing entry read the same as the empty value that
    // storeUserCodePage writes for nullopt.
    return parseCodePage(
        settings.group(SettingsGroupId::Language).ReadString(kDefaultsSection, "CodePage", ""));
}

CodePage userCodePage(const Settings& settings, std::string_view localeName)
{
    // value_or evaluates defaultUserCodePage even when a stored value exists.
    return storedUserCodePage(settings).value_or(defaultUserCodePage(settings.language(), localeName));
}

void storeUserCodePage(Settings& settings, std::optional<CodePage> codePage)
{
    // Writing "" for nullopt clears the choice, so the next read falls back to the default.
    settings.group(SettingsGroupId::Language)
        .WriteString(kDefaultsSection, "CodePage", codePage ? std::string(codePageNumber(*codePage)) : "");
}

// Records lie back to back at i * 406. A 1000-byte file gives 2 entries, and its trailing 188
// bytes are not read.
TListNames parseLanguageFile(const Bytes& data, CodePage codePage)
{
    std::vector<TListNames::Entry> entries;
    const std::size_t count = recordCount(data, kLanguageRecordSize);
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        LanguageRecord r = decodeLanguageRecord(data.data() + i * kLanguageRecordSize, codePage);
        entries.push_back({std::move(r.key), std::move(r.text)});
    }
    return TListNames(std::move(entries));
}

std::filesystem::path languageFilePath(const ProgramFolder& folder, std::string_view language,
                                       std::string_view fileName)
{
    // No checks are made here; loadLanguageFile and userManualAvailable test the components with
    // plainFolderName first.
    return folder.language() / std::filesystem::path(std::string(language)) /
           std::filesystem::path(std::string(fileName));
}

TListNames loadLanguageFile(const ProgramFolder& folder, std::string_view language, std::string_view fileName)
{
    // An invalid folder, an unsafe name or an unreadable file each give an empty list, so callers
    // keep their built-in texts.
    if (!folder.valid() || !plainFolderName(language) || !plainFolderName(fileName))
        return {};
    const auto data = readWholeFile(languageFilePath(folder, language, fileName));
    if (!data)
        return {};
    // Decoded with the code page of the language folder, not the user's code page.
    return parseLanguageFile(*data, languageCodePage(language));
}

Status checkLanguageFiles(const ProgramFolder& folder, std::string_view language)
{
    // With no usable folder or name there is nothing to check, so the result is success.
    if (!folder.valid() || !plainFolderName(language))
        return Status::success();
    std::error_code ec;
    std::filesystem::directory_iterator entry(
        folder.language() / std::filesystem::path(std::string(language)), ec);
    std::vector<std::filesystem::path> files;
    // Listing stops at the first error from the constructor or from increment, and the files found
    // so far are still checked.
    for (const std::filesystem::directory_iterator end; !ec && entry != end; entry.increment(ec))
        files.push_back(entry->path());
    // Sorting makes "the first unreadable file" follow path order rather than the order the file
    // system happens to list entries in.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string extension = file.extension().string();
        // The cast to unsigned char keeps std::tolower defined for bytes above 127.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Only ".dat" files, in any letter case, are checked. A file removed after the listing
        // fails exists() and is skipped.
        if (extension == ".dat" && std::filesystem::exists(file, ec))
            if (Status readable = checkReadable(file); !readable)
                return readable;
    }
    return Status::success();
}

TListNames LoadLanguageFile(const Settings& settings, std::string_view fileName)
{
    return loadLanguageFile(settings.programFolder(), settings.language(), fileName);
}

TListNames loadScreenTexts(const Settings& settings, std::string_view fileName)
{
    // Both conditions leave the screen with its built-in English texts.
    if (settings.language() == kDefaultLanguage || languageFolders(settings.programFolder()).empty())
        return {};
    return LoadLanguageFile(settings, fileName);
}

std::vector<std::string> languageFolders(const ProgramFolder& folder)
{
    std::vector<std::string> names;
    if (!folder.valid())
        return names;
    std::error_code ec;
    // A Language folder that is missing or cannot be opened gives an empty list.
    std::filesystem::directory_iterator it(folder.language(), ec);
    if (ec)
        return names;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        // A separate error code keeps a type error on one entry from ending the listing; that
        // entry simply counts as not being a folder.
        std::error_code typeError;
        if (it->is_directory(typeError))
            names.push_back(it->path().filename().string());
    }
    return names;
}

// ---- menu and switch

std::optional<std::vector<LanguageMenuItem>> buildLanguageMenu(const Settings& settings)
{
    std::vector<std::string> folders = languageFolders(settings.programFolder());
    if (folders.empty())
        return std::nullopt;
    // stable_sort keeps folders that differ only in letter case in the order the file system
    // listed them.
    std::stable_sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        return lowerAscii(a) < lowerAscii(b);
    });
    const std::string stored = settings.language();
    // The current language's Lang.dat is loaded once and serves as the fallback caption for every
    // folder.
    const TListNames names = LoadLanguageFile(settings, "Lang.dat");
    std::vector<LanguageMenuItem> items;
    items.reserve(folders.size());
    for (std::string& folder : folders) {
        LanguageMenuItem item;
        // Each language by its own name ("Polski", "Русский"), so that a user finds it whatever
        // language the program speaks now; the current language's name for it, or the folder
        // name, when its folder does not name itself.
        const auto ownName =
            loadLanguageFile(settings.programFolder(), folder, "Lang.dat").textForKey(folder);
        // An empty own name falls through to the fallback. A fallback entry that exists but is
        // empty is used as it stands.
        item.caption = ownName && !ownName->empty() ? *ownName : names.textForKey(folder).value_or(folder);
        // An exact, case-sensitive comparison with the stored language, done before the folder
        // name is moved out on the next line.
        item.checked = folder == stored;
        item.folder = std::move(folder);
        items.push_back(std::move(item));
    }
    return items;
}

bool userManualAvailable(const Settings& settings)
{
    std::error_code ec;
    // The && means an unsafe stored name never reaches the file system. The error_code overload
    // returns false on failure instead of throwing.
    return plainFolderName(settings.language()) &&
           std::filesystem::is_regular_file(userManualPath(settings), ec);
}

std::filesystem::path userManualPath(const Settings& settings)
{
    return languageFilePath(settings.programFolder(), settings.language(), "Manual.pdf");
}

LanguageSwitch switchLanguage(Settings& settings, const LanguageMenuItem& clicked,
                              const std::optional<std::string>& localeId)
{
    LanguageSwitch result;
    result.oldLanguage = settings.language();
    // The item carries its folder, so the choice holds also when the old language's Lang.dat is
    // missing or has no entry for the clicked display name.
    result.newLanguage = clicked.folder;
    // The language is written before the font rule and the manual check, because both read
    // settings.language(). It is written even when it is unchanged.
    settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", result.newLanguage);
    // The comparison is exact, so "polish" and "Polish" count as a change and run the font rule.
    result.changed = result.newLanguage != result.oldLanguage;
    if (result.changed)
        result.fonts = applyCyrillicFontRule(settings, localeId);
    result.manualAvailable = userManualAvailable(settings);
    return result;
}

std::optional<std::string> technicalDataLanguageName(const Settings& settings)
{
    // Always reads the Polish folder's Lang.dat, whatever the current language, and uses the
    // stored language as the key.
    return loadLanguageFile(settings.programFolder(), "Polish", "Lang.dat").textForKey(settings.language());
}

// ---- font rule

FontRuleOutcome applyCyrillicFontRule(Settings& settings, const std::optional<std::string>& localeId)
{
    // These are the ids kLocaleIds gives "bg" and "ru". The comparison is exact, so the ids must
    // be uppercase with eight digits, as hexId produces.
    if (!localeId || *localeId == "00000402" || *localeId == "00000419")
        return FontRuleOutcome::Unchanged;
    const SettingsGroup& g = settings.group(SettingsGroupId::Fonts);
    // A missing screen charset reads as Western.
    const int screen = g.ReadInteger(kDefaultsSection, "ScrFCharset", kCharsetWestern);
    if (!isCyrillicLanguage(settings.language())) {
        // `western` means the Western set must be written. It starts true for a Cyrillic screen
        // charset and becomes true for any slot whose charset is Cyrillic or does not parse; a
        // missing entry reads as "".
        bool western = screen == kCharsetCyrillic;
        for (const FontSlotDef& def : fontSlots()) {
            const auto text = g.ReadString(kDefaultsSection, std::string(def.prefix) + "Charset", "");
            const auto charset = parseStoredInteger(text);
            if (!charset || *charset == kCharsetCyrillic)
                western = true;
        }
        // A non-Cyrillic screen and all slots parsed as non-Cyrillic leave the settings untouched.
        if (!western)
            return FontRuleOutcome::Unchanged;
        writeFontSet(settings, "MS Sans Serif", kCharsetWestern, false, kWesternSlots);
        return FontRuleOutcome::WesternWritten;
    }
    // For a Cyrillic language only the screen charset is tested; slot charsets are not read.
    if (screen == kCharsetCyrillic)
        return FontRuleOutcome::Unchanged;
    writeFontSet(settings, "Arial", kCharsetCyrillic, true, kCyrillicSlots);
    return FontRuleOutcome::CyrillicWritten;
}

std::optional<std::string> localeIdForLocaleName(std::string_view localeName)
{
    // Drops the codeset and the modifier: "ru_RU.UTF-8" gives "ru_RU" and "sr@latin" gives "sr". A
    // name such as ".UTF-8" becomes empty and gives nullopt.
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty())
        return std::nullopt;
    if (name == "C" || name == "POSIX")
        return hexId(kLocaleInvariant);
    const std::size_t sep = name.find_first_of("_-");
    // The language is lowercased and the territory uppercased (ASCII only), so "EN_gb" matches the
    // row {"en", "GB"}.
    const std::string language = lowerAscii(name.substr(0, sep));
    std::string territory;
    if (sep != std::string_view::npos)
        for (char c : name.substr(sep + 1))
            territory += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    // The first row without a territory is remembered as the fallback, and an exact territory
    // match returns at once. For "en_GB", the row {"en", ""} sets main and {"en", "GB"} returns
    // "00000809". For "ru_UA" only {"ru", ""} matches, giving "00000419". For an unknown language
    // such as "xx", the result is "00001000".
    const LocaleIdDef* main = nullptr;
    for (const LocaleIdDef& d : kLocaleIds) {
        if (d.language != language)
            continue;
        if (!territory.empty() && d.territory == territory)
            return hexId(d.id);
        if (d.territory.empty() && !main)
            main = &d;
    }
    return hexId(main ? main->id : kLocaleWithoutId);
}

} // namespace velor
