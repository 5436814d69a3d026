// Decimals lookup of the precision groups and the font slots' Automatic/Manual rule.
#include "core/settings/settings_display.h"

#include <algorithm>
#include <array>
#include <string>

namespace velor {
namespace {

// Ties a precision group to the settings group that holds its keys, and to the names of its option
// key and its "All" key.
struct PrecisionGroupDef
{
    PrecisionGroup group;
    SettingsGroupId settingsGroup;
    std::string_view optionKey;
    std::string_view allKey;
};

// settingsGroupOf, precisionOptionKey, precisionAllKey and decimals index this array by
// PrecisionGroup value, so the entries must stay in enum order.
constexpr std::array<PrecisionGroupDef, 3> kPrecisionGroups{{
    {PrecisionGroup::Calculations, SettingsGroupId::DecimalsCalc, "OptionCalc", "AllCalc"},
    {PrecisionGroup::Fluids, SettingsGroupId::DecimalsFluids, "OptionFluids", "AllFluids"},
    {PrecisionGroup::Printouts, SettingsGroupId::DecimalsPrint, "OptionPrint", "AllPrint"},
}};

// fontSlotDef indexes this array by FontSlot value, so the entries must stay in enum order. The
// built-in name and size serve Automatic slots other than MainProgF, and they are the defaults of
// storedSlotFont.
constexpr std::array<FontSlotDef, 6> kFontSlots{{
    {FontSlot::MainProgF, "MainProgF", "MS Sans Serif", 8},
    {FontSlot::PrintTF, "PrintTF", "Courier New", 16},
    {FontSlot::SectTF, "SectTF", "Courier New", 10},
    {FontSlot::HeatExchTF, "HeatExchTF", "Courier New", 20},
    {FontSlot::ParamNF, "ParamNF", "Arial", 9},
    {FontSlot::DataUnitsF, "DataUnitsF", "Courier New", 9},
}};

const SettingsGroup& fonts(const Settings& s)
{
    return s.group(SettingsGroupId::Fonts);
}
SettingsGroup& fonts(Settings& s)
{
    return s.group(SettingsGroupId::Fonts);
}

// Builds a value name from the slot prefix: "PrintTF" with "Size" gives "PrintTFSize".
std::string slotName(const FontSlotDef& def, std::string_view suffix)
{
    return std::string(def.prefix) + std::string(suffix);
}

} // namespace

std::optional<PrecisionGroup> precisionGroupOf(std::string_view precisionKey)
{
    // The first group whose key table holds the name wins, matched without regard to case. Option
    // and "All" keys count too, so "OptionCalc" maps to Calculations.
    for (const PrecisionGroupDef& g : kPrecisionGroups)
        if (findSettingKey(g.settingsGroup, precisionKey))
            return g.group;
    return std::nullopt;
}

SettingsGroupId settingsGroupOf(PrecisionGroup group)
{
    return kPrecisionGroups[static_cast<std::size_t>(group)].settingsGroup;
}

std::optional<PrecisionGroup> precisionGroupOf(SettingsGroupId group)
{
    for (const PrecisionGroupDef& g : kPrecisionGroups)
        if (g.settingsGroup == group)
            return g.group;
    return std::nullopt;
}

std::string_view precisionOptionKey(PrecisionGroup group)
{
    return kPrecisionGroups[static_cast<std::size_t>(group)].optionKey;
}

std::string_view precisionAllKey(PrecisionGroup group)
{
    return kPrecisionGroups[static_cast<std::size_t>(group)].allKey;
}

int decimals(const Settings& settings, std::string_view precisionKey)
{
    const auto group = precisionGroupOf(precisionKey);
    // A name found in no precision table gives 0 without reading the store.
    if (!group)
        return 0;
    // Every read uses its table default. Example: OptionCalc stored as 1 and AllCalc as 3 gives 3
    // for every Calculations quantity. With nothing stored, OptionCalc reads 2, so FlowCalc gives
    // its own default of 6.
    const PrecisionGroupDef& def = kPrecisionGroups[static_cast<std::size_t>(*group)];
    const SettingsGroup& g = settings.group(def.settingsGroup);
    // A stored value beyond what the dialog offers (a hand-edited 2147483647) would make every
    // field format thousands of digits.
    const int stored =
        g.integer(def.optionKey) == kPrecisionOptionAll ? g.integer(def.allKey) : g.integer(precisionKey);
    // A stored -1 becomes 0, and a stored 40 becomes 18.
    return std::clamp(stored, 0, kMaxDecimals);
}

std::span<const FontSlotDef> fontSlots()
{
    return kFontSlots;
}

const FontSlotDef& fontSlotDef(FontSlot slot)
{
    return kFontSlots[static_cast<std::size_t>(slot)];
}

std::string_view fontStyleText(bool bold, bool italic)
{
    // These exact spellings are the stored forms that parseFontStyle reads back.
    if (bold && italic)
        return "fsBold..fsItalic";
    if (bold)
        return "fsBold";
    if (italic)
        return "fsItalic";
    return "";
}

void parseFontStyle(std::string_view text, bool& bold, bool& italic)
{
    // The comparison is exact and case-sensitive. Any other text, including "" or "fsbold", reads
    // as regular.
    bold = text == "fsBold" || text == "fsBold..fsItalic";
    italic = text == "fsItalic" || text == "fsBold..fsItalic";
}

FontSpec screenFont(const Settings& settings)
{
    const SettingsGroup& g = fonts(settings);
    FontSpec font;
    // Name and style are read with fixed defaults here, while size and charset go through the key
    // table (8 and 1 when missing).
    font.name = g.ReadString(kDefaultsSection, "ScrFName", "MS Sans Serif");
    font.size = g.integer("ScrFSize");
    font.charset = g.integer("ScrFCharset");
    parseFontStyle(g.ReadString(kDefaultsSection, "ScrFStyle", ""), font.bold, font.italic);
    return font;
}

void recordScreenFont(Settings& settings, const FontSpec& font)
{
    SettingsGroup& g = fonts(settings);
    // All four values are written on every call, whether or not they changed.
    g.WriteString(kDefaultsSection, "ScrFName", font.name);
    g.WriteInteger(kDefaultsSection, "ScrFSize", font.size);
    g.WriteInteger(kDefaultsSection, "ScrFCharset", font.charset);
    g.WriteString(kDefaultsSection, "ScrFStyle", fontStyleText(font.bold, font.italic));
}

int screenCharset(const Settings& settings)
{
    return fonts(settings).integer("ScrFCharset");
}

bool fontSlotManual(const Settings& settings, FontSlot slot)
{
    const FontSlotDef& def = fontSlotDef(slot);
    // The comparison is exact and case-sensitive, so "manual", a missing value or any other text
    // counts as Automatic.
    return fonts(settings).ReadString(kDefaultsSection, def.prefix, kFontModeAutomatic) == kFontModeManual;
}

void setFontSlotManual(Settings& settings, FontSlot slot, bool manual)
{
    fonts(settings).WriteString(kDefaultsSection, fontSlotDef(slot).prefix,
                                manual ? kFontModeManual : kFontModeAutomatic);
}

FontSpec storedSlotFont(const Settings& settings, FontSlot slot)
{
    const FontSlotDef& def = fontSlotDef(slot);
    const SettingsGroup& g = fonts(settings);
    FontSpec font;
    font.name = g.ReadString(kDefaultsSection, slotName(def, "Name"), def.builtInName);
    font.size = g.ReadInteger(kDefaultsSection, slotName(def, "Size"), def.builtInSize);
    // The charset default is the current ScrFCharset, the same value the table's ScreenCharset
    // dynamic default gives for the slot's Charset key.
    font.charset = g.ReadInteger(kDefaultsSection, slotName(def, "Charset"), screenCharset(settings));
    parseFontStyle(g.ReadString(kDefaultsSection, slotName(def, "Style"), ""), font.bold, font.italic);
    return font;
}

void storeSlotFont(Settings& settings, FontSlot slot, const FontSpec& font)
{
    const FontSlotDef& def = fontSlotDef(slot);
    SettingsGroup& g = fonts(settings);
    g.WriteString(kDefaultsSection, slotName(def, "Name"), font.name);
    g.WriteInteger(kDefaultsSection, slotName(def, "Size"), font.size);
    g.WriteInteger(kDefaultsSection, slotName(def, "Charset"), font.charset);
    g.WriteString(kDefaultsSection, slotName(def, "Style"), fontStyleText(font.bold, font.italic));
}

FontSpec effectiveSlotFont(const Settings& settings, FontSlot slot)
{
    // Manual takes precedence. Otherwise MainProgF follows the recorded screen font, and every
    // other slot takes its built-in name and size, the current screen charset, and the regular
    // style of a default FontSpec.
    if (fontSlotManual(settings, slot))
        return storedSlotFont(settings, slot);
    if (slot == FontSlot::MainProgF)
        return screenFont(settings);
    const FontSlotDef& def = fontSlotDef(slot);
    FontSpec font;
    font.name = std::string(def.builtInName);
    font.size = def.builtInSize;
    font.charset = screenCharset(settings);
    return font;
}

} // namespace velor
