// The last duty of the Parameters page in the settings store.
#include "core/workflow/lastduty.h"

namespace velor {

LastDuty readLastDuty(const Settings& settings)
{
    const SettingsGroup& data = settings.group(SettingsGroupId::Data);
    LastDuty duty;
    // An ActivePageHS value of exactly 1 gives a condensing hot side; any other stored value gives
    // a liquid one.
    duty.hotSide = data.real("ActivePageHS") == 1 ? HotSideKind::Condensing : HotSideKind::Liquid;
    // The hot side is in the shell only when both flags read 0. storeLastDuty writes the same
    // value to both flags, so both 0 gives Shell and both 1 gives Tubes.
    const bool hotInShell = data.real("ActiveTubesS") == 0 && data.real("ActiveShellS") == 0;
    duty.hotLocation = hotInShell ? FlowLocation::Shell : FlowLocation::Tubes;
    // Fields with an empty dataKey are skipped and keep the zero from values{}.
    for (const DutyFieldInfo& info : dutyFields())
        if (!info.dataKey.empty())
            duty.values[static_cast<std::size_t>(info.field)] =
                static_cast<long double>(data.real(info.dataKey));
    return duty;
}

void storeLastDuty(Settings& settings, const LastDuty& duty)
{
    SettingsGroup& data = settings.group(SettingsGroupId::Data);
    // The hot-side page is stored as 1 for condensing and 0 for liquid, which is the test
    // readLastDuty applies.
    data.WriteFloat(kDefaultsSection, "ActivePageHS", duty.hotSide == HotSideKind::Condensing ? 1 : 0);
    const double tubes = duty.hotLocation == FlowLocation::Tubes ? 1 : 0;
    data.WriteFloat(kDefaultsSection, "ActiveTubesS", tubes);
    // ActiveShellS gets the same value as ActiveTubesS, so readLastDuty's both-zero test turns a
    // stored 0 back into Shell.
    data.WriteFloat(kDefaultsSection, "ActiveShellS", tubes);
    for (const DutyFieldInfo& info : dutyFields())
        if (!info.dataKey.empty())
            data.WriteFloat(kDefaultsSection, info.dataKey,
                            static_cast<double>(duty.values[static_cast<std::size_t>(info.field)]));
}

} // namespace velor
