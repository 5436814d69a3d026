// Fuzz target of the settings store's text: every key of the key table gets a text from the
// input, and the typed reads (numbers, decimals, fonts, the last duty, the language) must give
// usable values whatever was stored. The stored-number parsers are also checked on their own.
#include "core/base/numtext.h"
#include "core/settings/settings.h"
#include "core/settings/settings_display.h"
#include "core/workflow/lastduty.h"
#include "fuzzsupport.h"

#include <string>

using namespace velor;
using velor::fuzz::isFinite;

namespace {

// The parsers of stored and typed numbers on one text.
void checkNumberText(const std::string& text)
{
    if (const auto i = parseStoredInteger(text))
        FUZZ_CHECK(parseStoredInteger(std::to_string(*i)) == i);
    if (const auto f = parseStoredFloat(text)) {
        FUZZ_CHECK(std::isfinite(*f));
        // The stored form of a float reads back as the same float.
        FUZZ_CHECK(parseStoredFloat(storedFloatText(*f)) == f);
    }
    for (const char separator : {'.', ','})
        if (const auto n = parseNumber(text, separator)) {
            FUZZ_CHECK(isFinite(*n));
            FUZZ_CHECK(parseNumber(formatGeneral(*n, 21, separator), separator).has_value());
        }
    (void)settingsGroupFromPath(text);
    (void)precisionGroupOf(text);
    bool bold = false;
    bool italic = false;
    parseFontStyle(text, bold, italic);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    MemorySettingsStore store;
    Settings settings(store, ProgramFolder(fuzz::scratchFolder()));
    // Each key of the table, in table order, gets the next text of the input.
    for (const SettingKey& key : allSettingKeys()) {
        if (in.left() == 0)
            break;
        const std::string text = in.text(40);
        checkNumberText(text);
        store.setValue(settingsGroupPath(key.group), kDefaultsSection, key.name, text);
    }
    for (const SettingKey& key : allSettingKeys()) {
        SettingsGroup& group = settings.group(key.group);
        switch (key.type) {
        case SettingType::Integer:
            (void)group.integer(key.name);
            break;
        case SettingType::Float:
            FUZZ_CHECK(std::isfinite(group.real(key.name)));
            break;
        case SettingType::String:
            (void)group.string(key.name);
            break;
        }
        if (const auto precision = precisionGroupOf(key.name)) {
            const int d = decimals(settings, key.name);
            FUZZ_CHECK(d >= 0 && d <= kMaxDecimals);
        }
    }
    for (const LastDuty duty = readLastDuty(settings); const long double v : duty.values)
        FUZZ_CHECK(isFinite(v));
    for (const FontSlotDef& slot : fontSlots()) {
        (void)storedSlotFont(settings, slot.slot);
        (void)effectiveSlotFont(settings, slot.slot);
    }
    (void)screenFont(settings);
    (void)settings.language();
    return 0;
}
