// The last duty of the Parameters page in the settings store ("Data"): the hot-side page, the
// tube/shell arrangement and the values that have a "Data" key (flows are not stored).
#pragma once

#include "core/settings/settings.h"
#include "core/workflow/heatbalance.h"

#include <array>

namespace velor {

struct LastDuty
{
    HotSideKind hotSide = HotSideKind::Liquid;
    FlowLocation hotLocation = FlowLocation::Tubes;
    /// Base values of the fields with a "Data" key; the other fields are not stored.
    std::array<long double, kDutyFieldCount> values{};
};

LastDuty readLastDuty(const Settings& settings);
void storeLastDuty(Settings& settings, const LastDuty& duty);

} // namespace velor
