// The in-memory settings store and the typed group access objects.
#include "core/settings/settings.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace velor {
namespace {

// Lower-cases the ASCII letters A to Z only. Every other byte passes unchanged, including the
// bytes of non-ASCII text, so all case-insensitive matching in these files covers only A–Z.
char foldChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Returns a copy folded one byte at a time through foldChar.
std::string fold(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = foldChar(c);
    return out;
}

// Builds the map key of MemorySettingsStore. Every '/' in the group becomes '\\', so both
// separators reach the same entry. Example: ("Settings/Fonts", "Defaults", "ScrFName") gives
// "settings\\fonts\ndefaults\nscrfname". Only the group is rewritten; a '/' in a section or name
// stays as it is.
std::string memoryKey(std::string_view group, std::string_view section, std::string_view name)
{
    std::string key = fold(group);
    for (char& c : key)
        if (c == '/')
            c = '\\';
    return key + '\n' + fold(section) + '\n' + fold(name);
}

// Strips only spaces and tabs at both ends. Other whitespace, such as '\r' or '\n', stays and
// makes the parsers below reject the text.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool equalNoCase(std::string_view a, std::string_view b)
{
    // Unequal lengths fail at once; otherwise each byte pair is compared after foldChar.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldChar(a[i]) != foldChar(b[i]))
            return false;
    return true;
}

std::optional<int> parseStoredInteger(std::string_view text)
{
    // Example: " +42\t" gives 42, while "42px", "3.5" and blank text give nullopt.
    text = trimBlanks(text);
    // One leading '+' is dropped because from_chars accepts no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    // Parsing into long long first lets text just past the int range, such as "3000000000", be
    // rejected by the range check below.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> parseStoredFloat(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    // Only plain decimal text is a stored float (no "inf", "nan" or hex forms). Earlier versions
    // wrote the user's decimal separator, so one comma without a point is read as the point.
    std::string copy(text);
    // The comma is swapped only when it is the only one and there is no point. "3,5" becomes
    // "3.5", while "1,234.5" or "1,2,3" keep their commas and then fail the character check.
    if (copy.find(',') != std::string::npos && copy.find('.') == std::string::npos &&
        copy.find(',') == copy.rfind(','))
        copy[copy.find(',')] = '.';
    for (char c : copy)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    const char* first = copy.data();
    const char* last = copy.data() + copy.size();
    // from_chars rejects a leading '+', so one is skipped here. Text too large for a double, such
    // as "1e400", fails through ec.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string storedFloatText(double value)
{
    // The shortest of 15..17 significant digits that reads back as the same double; the point is
    // always '.', whatever the locale.
    char buffer[40];
    std::size_t length = 0;
    // Tries 15, then 16, then 17 significant digits, and stops at the first text whose parse
    // equals value. For example, 0.1 stops at 15 digits as "0.1". If no earlier width matches, the
    // 17-digit text is what stays in buffer; a failed to_chars leaves length 0.
    for (int digits = 15; digits <= 17; ++digits) {
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        length = ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0;
        double back = 0;
        (void)std::from_chars(buffer, buffer + length, back);
        if (back == value)
            break;
    }
    return std::string(buffer, length);
}

// ---- MemorySettingsStore

std::optional<std::string> MemorySettingsStore::value(std::string_view group, std::string_view section,
                                                      std::string_view name) const
{
    // Lookups go through memoryKey, so any letter case or either separator finds the same entry. A
    // miss creates nothing.
    const auto it = m_values.find(memoryKey(group, section, name));
    if (it == m_values.end())
        return std::nullopt;
    return it->second.text;
}

void MemorySettingsStore::setValue(std::string_view group, std::string_view section, std::string_view name,
                                   std::string_view text)
{
    // Counts every call, including calls that store the same text again.
    ++m_writes;
    // try_emplace leaves an existing Entry in place, so its name keeps the spelling of the first
    // write; only the text is replaced.
    const auto [it, inserted] =
        m_values.try_emplace(memoryKey(group, section, name), Entry{std::string(name), {}});
    it->second.text = std::string(text);
    (void)inserted;
}

std::vector<std::string> MemorySettingsStore::valueNames(std::string_view group,
                                                         std::string_view section) const
{
    // An empty name leaves the prefix ending in '\n', so only this exact section matches:
    // "Default" cannot pick up entries of "Defaults". The map is sorted by folded key, so names
    // come back ordered by their lower-cased form, each in its first-written spelling.
    const std::string prefix = memoryKey(group, section, "");
    std::vector<std::string> names;
    for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->second.name);
    return names;
}

// ---- SettingsGroup

SettingsGroup::SettingsGroup(SettingsStore& store, SettingsGroupId id, std::filesystem::path programRoot)
    : m_store(&store), m_id(id), m_programRoot(std::move(programRoot))
{
}

std::string_view SettingsGroup::path() const
{
    return settingsGroupPath(m_id);
}

int SettingsGroup::ReadInteger(std::string_view section, std::string_view name, int defaultValue) const
{
    const auto text = m_store->value(path(), section, name);
    if (!text)
        return defaultValue;
    // A text that is present but unparsable, such as "abc" or "3.5", also yields defaultValue.
    return parseStoredInteger(*text).value_or(defaultValue);
}

void SettingsGroup::WriteInteger(std::string_view section, std::string_view name, int value)
{
    m_store->setValue(path(), section, name, std::to_string(value));
}

std::string SettingsGroup::ReadString(std::string_view section, std::string_view name,
                                      std::string_view defaultValue) const
{
    auto text = m_store->value(path(), section, name);
    return text ? std::move(*text) : std::string(defaultValue);
}

void SettingsGroup::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    m_store->setValue(path(), section, name, value);
}

double SettingsGroup::ReadFloat(std::string_view section, std::string_view name, double defaultValue) const
{
    const auto text = m_store->value(path(), section, name);
    if (!text)
        return defaultValue;
    return parseStoredFloat(*text).value_or(defaultValue);
}

void SettingsGroup::WriteFloat(std::string_view section, std::string_view name, double value)
{
    // A value that is not a number is never stored (it would read back as the default anyway);
    // the stored value stays.
    if (!std::isfinite(value))
        return;
    m_store->setValue(path(), section, name, storedFloatText(value));
}

std::string SettingsGroup::defaultText(const SettingKey& key) const
{
    // Dynamic defaults take precedence over the table's fixed values. The folder defaults give ""
    // when no program root was given; otherwise they give the root joined with "Projects" or
    // "Reports" as native path text.
    switch (key.dynamicDefault) {
    case DynamicDefault::ProjectsFolder:
        return m_programRoot.empty() ? std::string() : (m_programRoot / "Projects").string();
    case DynamicDefault::ReportsFolder:
        return m_programRoot.empty() ? std::string() : (m_programRoot / "Reports").string();
    case DynamicDefault::ScreenCharset: {
        // Gives the stored ScrFCharset, or its table default, read through this group's path.
        // Every table key with this dynamic default belongs to the Fonts group, so that path is
        // Settings\\Fonts.
        const SettingKey* screen = findSettingKey(SettingsGroupId::Fonts, "ScrFCharset");
        return std::to_string(ReadInteger(kDefaultsSection, screen->name, screen->intDefault));
    }
    case DynamicDefault::None:
        break;
    }
    // With no dynamic default, the text follows the key type: integers through to_string, floats
    // through storedFloatText, strings as the table text.
    switch (key.type) {
    case SettingType::Integer:
        return std::to_string(key.intDefault);
    case SettingType::Float:
        return storedFloatText(key.floatDefault);
    case SettingType::String:
        break;
    }
    return std::string(key.textDefault);
}

int SettingsGroup::integer(std::string_view name) const
{
    const SettingKey* key = findSettingKey(m_id, name);
    // A name missing from this group's table gives 0 without touching the store.
    if (!key)
        return 0;
    // Only a dynamic default needs its text parsed. Example: MainProgFCharset is not stored and
    // ScrFCharset is stored as "204", so the fallback is 204. A default text that will not parse
    // falls back to intDefault.
    const int fallback = key->dynamicDefault == DynamicDefault::None
                             ? key->intDefault
                             : parseStoredInteger(defaultText(*key)).value_or(key->intDefault);
    return ReadInteger(kDefaultsSection, key->name, fallback);
}

std::string SettingsGroup::string(std::string_view name)
{
    const SettingKey* key = findSettingKey(m_id, name);
    if (!key)
        return {};
    // The default is computed before the lookup, even when a stored value ends up being returned.
    const std::string fallback = defaultText(*key);
    auto text = m_store->value(path(), kDefaultsSection, key->name);
    // For a write-back key, an empty stored text counts as missing. For any other key, an empty
    // text is returned unchanged.
    if (text && !(key->writeBack && text->empty()))
        return std::move(*text);
    // This write is why string() is not const. For Language, a missing or empty value is stored as
    // "English" and returned.
    if (key->writeBack)
        WriteString(kDefaultsSection, key->name, fallback);
    return fallback;
}

double SettingsGroup::real(std::string_view name) const
{
    const SettingKey* key = findSettingKey(m_id, name);
    if (!key)
        return 0.0;
    // The table's floatDefault is used directly; dynamicDefault is not consulted here.
    return ReadFloat(kDefaultsSection, key->name, key->floatDefault);
}

bool SettingsGroup::contains(std::string_view name) const
{
    // The name goes to the store unchanged, without a table lookup, so names outside the key table
    // can be tested as well.
    return m_store->value(path(), kDefaultsSection, name).has_value();
}

// ---- Settings

Settings::Settings(SettingsStore& store, ProgramFolder programFolder)
    : m_store(&store), m_folder(std::move(programFolder))
{
    // One object per group, appended in allSettingsGroups() order. group() indexes this vector by
    // the id's numeric value, so it finds the right object only while that list runs in numeric id
    // order.
    m_groups.reserve(kSettingsGroupCount);
    for (SettingsGroupId id : allSettingsGroups())
        m_groups.emplace_back(store, id, m_folder.userRoot());
}

std::string Settings::language() const
{
    // An empty value names no folder; it reads like a missing one.
    std::string name = group(SettingsGroupId::Language).ReadString(kDefaultsSection, "Language", "English");
    // Unlike ensureLanguage, nothing is written here; a missing value and an empty one both come
    // back as "English".
    return name.empty() ? std::string("English") : name;
}

std::string Settings::ensureLanguage()
{
    // Goes through string(), so the write-back rule of the Language key applies and this call may
    // store a value.
    return group(SettingsGroupId::Language).string("Language");
}

} // namespace velor
