// Settings store: defaults without side effects, case-insensitive names, typed reads, the key
// table, the decimals lookup and the font slots.
#include "core/base/numtext.h"
#include "core/settings/settings.h"
#include "core/settings/settings_display.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace velor {
namespace {

// The group table and the key table are checked against each other. Each group path is distinct,
// and a lowercased, forward-slash spelling of any path maps back to its group. Looking up each key
// by its own name returns the very row from that group's span.
TEST(SettingsTable, GroupsAndKeysAreConsistent)
{
    // The figure pins the number of groups, so adding or removing a group makes this fail until it
    // is updated.
    EXPECT_EQ(allSettingsGroups().size(), 21u);
    std::set<std::string> paths;
    std::size_t keyCount = 0;
    for (SettingsGroupId id : allSettingsGroups()) {
        // insert(...).second is false when a path repeats, and the streamed path then names the
        // duplicate.
        EXPECT_TRUE(paths.insert(std::string(settingsGroupPath(id))).second) << settingsGroupPath(id);
        // A group is found by its path in any letter case and with '/' for '\'.
        std::string other(settingsGroupPath(id));
        for (char& c : other)
            c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(settingsGroupFromPath(other), id) << other;
        const auto keys = settingKeys(id);
        keyCount += keys.size();
        for (const SettingKey& k : keys) {
            EXPECT_EQ(k.group, id);
            // Addresses are compared, not names: if two keys of a group differed only in letter
            // case, the lookup would return the same row for both and one comparison would fail.
            EXPECT_EQ(findSettingKey(id, k.name), &k) << k.name; // names unique without case
        }
    }
    // settingKeys() spans cover the whole table only if the table is grouped in order.
    EXPECT_EQ(keyCount, allSettingKeys().size());
    // A group may have no keys at all; its span is then empty, not a slice of a neighbouring
    // group's keys.
    EXPECT_TRUE(settingKeys(SettingsGroupId::UnitsFluidsTable).empty());
    // An unknown path under a known prefix gives no group.
    EXPECT_FALSE(settingsGroupFromPath("Units\\Nowhere"));
}

// Every key of the table is read through a fresh in-memory store, and neither the typed reads nor
// the default lookup may leave anything in it.
TEST(SettingsStore, MissingValuesGiveDefaultsAndCreateNothing)
{
    MemorySettingsStore store;
    Settings settings(store, ProgramFolder("/opt/velor"));
    for (const SettingKey& k : allSettingKeys()) {
        // Write-back keys are left out because reading them stores their default, which would make
        // the store non-empty; a later test covers them.
        if (k.writeBack)
            continue;
        SettingsGroup& g = settings.group(k.group);
        switch (k.type) {
        case SettingType::Integer:
            // An integer key whose default is computed at run time has no fixed intDefault to
            // compare with, so only the fixed ones are checked here.
            if (k.dynamicDefault == DynamicDefault::None) {
                EXPECT_EQ(g.integer(k.name), k.intDefault) << k.name;
            }
            // With an explicit fallback, a missing value gives the caller's -7, not the row's
            // default.
            EXPECT_EQ(g.ReadInteger(kDefaultsSection, k.name, -7), -7) << k.name;
            break;
        case SettingType::Float:
            EXPECT_EQ(g.real(k.name), k.floatDefault) << k.name;
            break;
        case SettingType::String:
            // String defaults can depend on the program folder, so they are compared with what
            // defaultText builds for the row rather than with a table field.
            EXPECT_EQ(g.string(k.name), g.defaultText(k)) << k.name;
            break;
        }
    }
    // rootExists being false shows that reading did not even create the store's root.
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.writeCount(), 0u);
    EXPECT_FALSE(store.rootExists());

    // A few defaults spelled out, so that a wrong table row shows.
    EXPECT_EQ(settings.group(SettingsGroupId::UnitsInput).integer("InletVolumeFlow_HotSide"), 2);
    EXPECT_EQ(settings.group(SettingsGroupId::PrintUnits).integer("PressPrintUnit"), 3);
    EXPECT_EQ(settings.group(SettingsGroupId::Data).real("Capacity"), 200.0);
    EXPECT_EQ(settings.group(SettingsGroupId::Data).real("OutTempHS"), 75.0);
    EXPECT_EQ(settings.group(SettingsGroupId::Data).real("ActiveTubesS"), 1.0);
    // Both path defaults are built from the ProgramFolder given to the constructor: "/opt/velor"
    // plus "Projects" or "Reports".
    EXPECT_EQ(settings.group(SettingsGroupId::Project).string("Path"), "/opt/velor/Projects");
    EXPECT_EQ(settings.group(SettingsGroupId::Report).string("Path"), "/opt/velor/Reports");
    EXPECT_EQ(settings.group(SettingsGroupId::PrintContact).string("Contact"), "Poland");
    // The spelled-out reads must also have left the store untouched.
    EXPECT_EQ(store.size(), 0u);
}

// Section and value names are matched without case in reads and writes, and the store keeps the
// spelling of the first write.
TEST(SettingsStore, NamesAreMatchedWithoutRegardToCase)
{
    MemorySettingsStore store;
    Settings settings(store);
    SettingsGroup& calc = settings.group(SettingsGroupId::DecimalsCalc);
    calc.WriteInteger("Defaults", "NTUCalc", 3);
    EXPECT_EQ(calc.ReadInteger("Defaults", "NtuCalc", 0), 3);
    EXPECT_EQ(calc.ReadInteger("DEFAULTS", "ntucalc", 0), 3);
    EXPECT_EQ(calc.integer("NtuCalc"), 3);
    // The store's own lookup also ignores case and takes '/' in the group path, as the mixed
    // spellings here show.
    EXPECT_EQ(store.value("settings/decimalpoint/CALCULATIONS", "defaults", "NTUCALC"), "3");

    // A write under another spelling changes the same value and keeps the first spelling.
    calc.WriteInteger("Defaults", "ntucalc", 5);
    // size() counts stored values, so still having one shows the lowercase write did not create a
    // second entry.
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(store.valueNames("Settings\\DecimalPoint\\Calculations", "Defaults"),
              std::vector<std::string>{"NTUCalc"});
    EXPECT_EQ(calc.integer("NTUCalc"), 5);
}

// Each text is stored as a string and then read three ways. ReadInteger and ReadFloat give the
// caller's default when they cannot turn the whole text into a finite value of that type.
// ReadString always returns the text unchanged.
TEST(SettingsStore, UnreadableValuesGiveTheDefault)
{
    MemorySettingsStore store;
    Settings settings(store);
    SettingsGroup& g = settings.group(SettingsGroupId::Data);
    struct Case
    {
        const char* text;
        std::optional<int> integer;
        std::optional<double> real;
    };
    // Surrounding blanks and a plus sign are accepted, but fractions and exponents are accepted
    // only by the float read. Trailing letters, hex, nan, inf and "1e400", which overflows a
    // double, give the default. One comma reads as a decimal point; two commas, or a point
    // together with a comma, do not.
    const Case cases[] = {
        {"12", 12, 12.0},
        {" -3 ", -3, -3.0},
        {"+7", 7, 7.0},
        {"2.5", std::nullopt, 2.5},
        {"1e-3", std::nullopt, 0.001},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0},
        {"-2147483648", -2147483647 - 1, -2147483648.0},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, 1.5}, // written by earlier versions under a comma-decimal locale
        {"1,5,0", std::nullopt, std::nullopt},
        {"1.000,5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        g.WriteString("Defaults", "Value", c.text);
        // For example, "2147483648" is one past the int range, so ReadInteger gives -99 while
        // ReadFloat still gives 2147483648.0.
        EXPECT_EQ(g.ReadInteger("Defaults", "Value", -99), c.integer.value_or(-99)) << '"' << c.text << '"';
        EXPECT_EQ(g.ReadFloat("Defaults", "Value", -99.0), c.real.value_or(-99.0)) << '"' << c.text << '"';
        EXPECT_EQ(g.ReadString("Defaults", "Value", "x"), c.text);
    }
}

// Floats are written in a form that reads back to the same double, and whole numbers get no
// fraction part, so 200.0 is stored as "200".
TEST(SettingsStore, FloatsRoundTripExactly)
{
    MemorySettingsStore store;
    Settings settings(store);
    SettingsGroup& g = settings.group(SettingsGroupId::Data);
    for (double v : {0.0, 200.0, 0.1, 1.0 / 3.0, -273.15, 1e-300, 6.02214076e23, 0.0002}) {
        g.WriteFloat("Defaults", "Capacity", v);
        // When a value fails to round-trip, the streamed text shows the form that was stored.
        EXPECT_EQ(g.real("Capacity"), v) << *store.value("Data", "Defaults", "Capacity");
    }
    g.WriteFloat("Defaults", "Capacity", 200.0);
    EXPECT_EQ(store.value("Data", "Defaults", "Capacity"), "200");
    // A value that is not a number is not stored: the stored one stays.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        g.WriteFloat("Defaults", "Capacity", v);
        EXPECT_EQ(store.value("Data", "Defaults", "Capacity"), "200") << v;
    }
}

// Switches the C library to Polish (decimal comma) for one test, with the locale made by
// localedef in the build folder; inactive where that locale could not be made.
class CommaLocale
{
public:
    // LOCPATH points the C library's locale lookup at a "locales" folder beside the parent of
    // VELOR_RUNTIME_DIR; it must be set before setlocale so that the lookup uses it.
    CommaLocale()
    {
        ::setenv("LOCPATH", (std::filesystem::path(VELOR_RUNTIME_DIR).parent_path() / "locales").c_str(), 1);
        // setlocale returns null when the locale cannot be loaded, which leaves the object
        // inactive and makes the test skip.
        m_active = std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr;
    }
    // The "C" locale is restored whether or not the switch succeeded, so later tests in the same
    // process see a decimal point again.
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

// With the C library writing a decimal comma, stored numbers are still written with a point, and
// both a point and a comma read back as the same value.
TEST(SettingsStore, StoredNumbersDoNotFollowTheLocale)
{
    const CommaLocale polish;
    if (!polish.active())
        GTEST_SKIP() << "no comma-decimal locale (localedef pl_PL) in the build folder";
    char probe[16];
    // Formatting 0.5 shows the locale really took effect; without a comma here, the checks below
    // could pass only because the locale never changed. ASSERT ends the test at that point.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5"); // the C library does write a comma now

    MemorySettingsStore store;
    Settings settings(store);
    SettingsGroup& g = settings.group(SettingsGroupId::Data);
    g.WriteFloat("Defaults", "Capacity", 0.1);
    EXPECT_EQ(store.value("Data", "Defaults", "Capacity"), "0.1");
    EXPECT_EQ(g.real("Capacity"), 0.1);
    // A stored comma form reads as the same 0.1, matching the "1,5" case of the unreadable-values
    // test.
    g.WriteString("Defaults", "Capacity", "0,1");
    EXPECT_EQ(g.real("Capacity"), 0.1);
    // The number texts compared and written by the core keep the point too.
    EXPECT_EQ(formatGeneral(101.325L), "101.325");
    EXPECT_EQ(formatFixed(1.5L, 2), "1.50");
    // The separator argument gives a comma on request, whatever the locale.
    EXPECT_EQ(formatFixed(1.5L, 2, ','), "1,50");
    EXPECT_EQ(parseNumber("2.5"), 2.5L);
}

// Reading a write-back key that has nothing stored, or an empty string, stores the default under
// the table's spelling of the name. Reading a stored non-empty value writes nothing.
TEST(SettingsStore, OnlyWriteBackKeysAreCreatedOnReading)
{
    MemorySettingsStore store;
    Settings settings(store);
    SettingsGroup& fluids = settings.group(SettingsGroupId::UnitsFluids);

    EXPECT_EQ(fluids.string("LiquidHS"), "Water");
    EXPECT_EQ(store.value("Units\\Fluids", "Defaults", "LiquidHS"), "Water");
    // The lowercase request still stores the value under "VaporHS", so a new entry takes the
    // table's spelling, not the caller's.
    EXPECT_EQ(fluids.string("vaporhs"), "Saturated steam");
    EXPECT_EQ(store.value("Units\\Fluids", "Defaults", "VaporHS"), "Saturated steam");

    fluids.WriteString("Defaults", "LiquidCS", ""); // an empty name is put right as well
    EXPECT_EQ(fluids.string("LiquidCS"), "Water");
    EXPECT_EQ(store.value("Units\\Fluids", "Defaults", "LiquidCS"), "Water");

    fluids.WriteString("Defaults", "LiquidHS", "Glycol 30%");
    const std::size_t writes = store.writeCount();
    EXPECT_EQ(fluids.string("LiquidHS"), "Glycol 30%");
    // An unchanged writeCount shows that reading an existing value does not rewrite it.
    EXPECT_EQ(store.writeCount(), writes);

    SettingsGroup& device = settings.group(SettingsGroupId::Device);
    EXPECT_EQ(device.string("HotSide"), "Tubes");
    EXPECT_EQ(device.string("ColdSide"), "Shell");
    EXPECT_EQ(device.string("AutoCalc"), "Yes");
    // Three reads leave exactly three values in the device group, one per key.
    EXPECT_EQ(store.valueNames("Settings\\Device", "Defaults").size(), 3u);

    // Not a write-back key: read, not stored.
    EXPECT_EQ(settings.group(SettingsGroupId::WindowState).string("WindowState"), "Normal");
    EXPECT_FALSE(store.value("Settings\\WindowState", "Defaults", "WindowState"));

    // The language: plain reads never write, the start-up read stores "English".
    EXPECT_EQ(settings.language(), "English");
    EXPECT_FALSE(store.value("Settings\\Language", "Defaults", "Language"));
    // Unlike language(), ensureLanguage both returns the language and stores it.
    EXPECT_EQ(settings.ensureLanguage(), "English");
    EXPECT_EQ(store.value("Settings\\Language", "Defaults", "Language"), "English");
}

// Each precision group has an option key. With option 1, every quantity of the group uses the
// group's "All" value; with option 2, each quantity uses its own value. A result above
// kMaxDecimals is held at that limit, and a negative one becomes 0.
TEST(SettingsDecimals, OptionAllOverridesEveryQuantity)
{
    MemorySettingsStore store;
    Settings settings(store);
    const char* calcKeys[] = {"CapacityCalc", "TempCalc",     "PressCalc",    "DropPressCalc", "FlowCalc",
                              "OversurfCalc", "FoulFactCalc", "HTACalc",      "OHTCCalc",      "AlphaCalc",
                              "ReynNoCalc",   "NussNoCalc",   "VelocityCalc", "NTUCalc"};
    // The defaults pair with calcKeys by index, so a key added to one array needs its default
    // added at the same place in the other.
    const int calcDefaults[] = {2, 2, 2, 2, 6, 0, 0, 1, 2, 2, 0, 0, 2, 0};

    // Fresh store: "Custom", each quantity's own default.
    for (std::size_t i = 0; i < std::size(calcKeys); ++i)
        EXPECT_EQ(decimals(settings, calcKeys[i]), calcDefaults[i]) << calcKeys[i];

    SettingsGroup& calc = settings.group(SettingsGroupId::DecimalsCalc);
    calc.WriteInteger("Defaults", "OptionCalc", 1);
    calc.WriteInteger("Defaults", "AllCalc", 4);
    // FlowCalc's own value is set while option 1 is active, so the loop shows "All" overriding it.
    calc.WriteInteger("Defaults", "FlowCalc", 5);
    for (const char* key : calcKeys)
        EXPECT_EQ(decimals(settings, key), 4) << key;
    // The other groups are not affected.
    EXPECT_EQ(decimals(settings, "DensityFluids"), 4);
    EXPECT_EQ(decimals(settings, "PressPrint"), 1);

    calc.WriteInteger("Defaults", "OptionCalc", 2);
    // Option 2 brings back FlowCalc's stored 5 and TempCalc's default 2; "All" is then ignored.
    EXPECT_EQ(decimals(settings, "FlowCalc"), 5);
    EXPECT_EQ(decimals(settings, "TempCalc"), 2);

    // Print group with "All" = 3; values outside 0-6 are used as stored.
    SettingsGroup& print = settings.group(SettingsGroupId::DecimalsPrint);
    print.WriteInteger("Defaults", "OptionPrint", 1);
    print.WriteInteger("Defaults", "AllPrint", 3);
    for (const char* key : {"TempPrint", "PressPrint", "LengthPrint", "AreaPrint", "VolPrint", "WeightPrint"})
        EXPECT_EQ(decimals(settings, key), 3) << key;
    print.WriteInteger("Defaults", "AllPrint", 9);
    EXPECT_EQ(decimals(settings, "AreaPrint"), 9);
    // Beyond what the Precision dialog offers (0..18): held there, never thousands of digits.
    print.WriteInteger("Defaults", "AllPrint", 2147483647);
    EXPECT_EQ(decimals(settings, "AreaPrint"), kMaxDecimals);
    // A negative count comes out as 0.
    print.WriteInteger("Defaults", "AllPrint", -5);
    EXPECT_EQ(decimals(settings, "AreaPrint"), 0);

    // "All" with its default when only the option is stored.
    SettingsGroup& fluids = settings.group(SettingsGroupId::DecimalsFluids);
    fluids.WriteInteger("Defaults", "OptionFluids", 1);
    // DensityFluids now reads 2 from the group's "All" default, no longer its own 4 seen before
    // the option was set.
    EXPECT_EQ(decimals(settings, "DensityFluids"), 2);

    // A key name, matched without case, maps to its precision group. "Capacity" is not a precision
    // key, and the fluids-table group has no precision group.
    EXPECT_EQ(precisionGroupOf("ntucalc"), PrecisionGroup::Calculations);
    EXPECT_FALSE(precisionGroupOf("Capacity"));
    EXPECT_EQ(precisionGroupOf(SettingsGroupId::DecimalsPrint), PrecisionGroup::Printouts);
    EXPECT_FALSE(precisionGroupOf(SettingsGroupId::DecimalsFluidsTable));
}

// A slot stays "Automatic" until switched to "Manual". An automatic slot shows its built-in font,
// except the main-program slot, which follows the recorded screen font. Every slot takes its
// charset from the screen font, 1 when none is recorded.
TEST(SettingsFonts, AutomaticAndManualSlots)
{
    MemorySettingsStore store;
    Settings settings(store);

    // Fresh store: every slot "Automatic", built-in fonts with the screen charset default 1.
    for (const FontSlotDef& def : fontSlots()) {
        EXPECT_FALSE(fontSlotManual(settings, def.slot));
        const FontSpec f = effectiveSlotFont(settings, def.slot);
        EXPECT_EQ(f.name, def.builtInName) << def.prefix;
        EXPECT_EQ(f.size, def.builtInSize) << def.prefix;
        EXPECT_EQ(f.charset, 1) << def.prefix;
    }

    recordScreenFont(settings, {"DejaVu Sans", 10, 238, false, true});
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::MainProgF),
              (FontSpec{"DejaVu Sans", 10, 238, false, true}));
    // The parameter slot stays on its built-in font but takes the screen font's charset 238.
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::ParamNF), (FontSpec{"Arial", 9, 238, false, false}));

    // "Manual" with nothing stored: the slot's defaults, the charset from the screen font.
    setFontSlotManual(settings, FontSlot::PrintTF, true);
    EXPECT_EQ(store.value("Settings\\Fonts", "Defaults", "PrintTF"), "Manual");
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::PrintTF),
              (FontSpec{"Courier New", 16, 238, false, false}));
    // A manual main-program slot stops following the screen font and falls back to the slot
    // defaults, keeping only the screen charset.
    setFontSlotManual(settings, FontSlot::MainProgF, true);
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::MainProgF),
              (FontSpec{"MS Sans Serif", 8, 238, false, false}));

    const FontSpec chosen{"Liberation Mono", 12, 204, true, true};
    // storeSlotFont writes the style as text in a value named after the slot plus "Style". A
    // manual slot then gives exactly the stored font, including its own charset 204.
    storeSlotFont(settings, FontSlot::PrintTF, chosen);
    EXPECT_EQ(store.value("Settings\\Fonts", "Defaults", "PrintTFStyle"), "fsBold..fsItalic");
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::PrintTF), chosen);
    // Turning Manual off changes only which font effectiveSlotFont picks; the stored one is not
    // erased.
    setFontSlotManual(settings, FontSlot::PrintTF, false);
    EXPECT_EQ(effectiveSlotFont(settings, FontSlot::PrintTF),
              (FontSpec{"Courier New", 16, 238, false, false}));
    EXPECT_EQ(storedSlotFont(settings, FontSlot::PrintTF), chosen); // kept for the chooser
}

// Style text is "fsBold", "fsItalic", the two joined by "..", or empty, and parseFontStyle turns
// each form back into the same pair of flags.
TEST(SettingsFonts, StyleText)
{
    struct Case
    {
        bool bold, italic;
        const char* text;
    };
    for (const Case& c : {Case{false, false, ""}, Case{false, true, "fsItalic"}, Case{true, false, "fsBold"},
                          Case{true, true, "fsBold..fsItalic"}}) {
        EXPECT_EQ(fontStyleText(c.bold, c.italic), c.text);
        // Starting from the opposite flags shows that parseFontStyle overwrites both, clearing as
        // well as setting.
        bool bold = !c.bold, italic = !c.italic;
        parseFontStyle(c.text, bold, italic);
        EXPECT_EQ(bold, c.bold) << c.text;
        EXPECT_EQ(italic, c.italic) << c.text;
    }
    bool bold = true, italic = true;
    // An unknown style word clears both flags instead of leaving them as they were.
    parseFontStyle("fsUnderline", bold, italic);
    EXPECT_FALSE(bold || italic);
}

} // namespace
} // namespace velor
