// The fluid drop-down lists of the Parameters page.
#include "core/workflow/fluidlists.h"

#include "core/fluids/properties.h"

#include <algorithm>

namespace velor {

std::string_view storedFluidKey(FluidList list)
{
    // VaporHot, and any value not listed, maps to "VaporHS".
    switch (list) {
    case FluidList::LiquidHot:
        return "LiquidHS";
    case FluidList::LiquidCold:
        return "LiquidCS";
    case FluidList::VaporHot:
        break;
    }
    return "VaporHS";
}

void FluidLists::changed(FluidList list)
{
    // With no handler set, changes go unreported.
    if (onChanged)
        onChanged(list);
}

void FluidLists::restore()
{
    SettingsGroup& fluids = m_settings->group(SettingsGroupId::UnitsFluids);
    // Each table is sorted once, and both liquid lists receive the same sorted liquid table.
    const TTableS liquids = SortNames(m_files->LiquidNames(kLiquidsDat), m_files->codePage());
    const TTableS vapors = SortNames(m_files->VaporNames(kVaporsDat), m_files->codePage());
    auto fill = [&](FluidList list, const TTableS& names) {
        FluidChoice& c = choice(list);
        c.names = names;
        const std::string stored = fluids.string(storedFluidKey(list));
        const auto it = std::find(names.begin(), names.end(), stored);
        // Unlike `dropDown`, a stored name that is not found leaves the list with no selection
        // instead of selecting the first entry.
        c.selected = it != names.end() ? static_cast<int>(it - names.begin()) : -1;
        // `changed` fires once for each list, in the order hot liquid, cold liquid, vapor.
        changed(list);
    };
    fill(FluidList::LiquidHot, liquids);
    fill(FluidList::LiquidCold, liquids);
    fill(FluidList::VaporHot, vapors);
}

bool FluidLists::dropDown(FluidList list)
{
    const bool isVapor = list == FluidList::VaporHot;
    TTableS names = isVapor ? m_files->VaporNames(kVaporsDat) : m_files->LiquidNames(kLiquidsDat);
    // An empty database list returns early: the entries and selection are kept and no change is
    // reported.
    if (names.empty())
        return false;
    // The old name is read before the refill, so the return value compares the old and new
    // selections by name.
    const std::string before = selectedName(list);
    const std::string stored = m_settings->group(SettingsGroupId::UnitsFluids).string(storedFluidKey(list));
    FluidChoice& c = choice(list);
    c.names = SortNames(std::move(names), m_files->codePage());
    const auto it = std::find(c.names.begin(), c.names.end(), stored);
    // If the stored name is missing, the first entry is selected. The list is known to be
    // non-empty at this point.
    c.selected = it != c.names.end() ? static_cast<int>(it - c.names.begin()) : (c.names.empty() ? -1 : 0);
    changed(list);
    return selectedName(list) != before;
}

bool FluidLists::select(FluidList list, int index)
{
    FluidChoice& c = choice(list);
    if (index < 0 || index >= static_cast<int>(c.names.size()))
        return false;
    c.selected = index;
    // The stored name is updated at once, so a later `restore` or `dropDown` finds this choice
    // again.
    m_settings->group(SettingsGroupId::UnitsFluids)
        .WriteString(kDefaultsSection, storedFluidKey(list), c.selectedName());
    return true;
}

void FluidLists::addVapors(const TTableS& work)
{
    if (work.empty())
        return;
    FluidChoice& c = choice(FluidList::VaporHot);
    // New vapors are appended after the existing ones, unsorted. Names already present, and
    // repeats within `work`, are skipped.
    for (const std::string& name : work)
        if (std::find(c.names.begin(), c.names.end(), name) == c.names.end())
            c.names.push_back(name);
    const std::string stored = m_settings->group(SettingsGroupId::UnitsFluids).string("VaporHS");
    const auto it = std::find(c.names.begin(), c.names.end(), stored);
    // The fallback to 0 is always valid, because `work` was non-empty and every name in it is now
    // in the list.
    c.selected = it != c.names.end() ? static_cast<int>(it - c.names.begin()) : 0;
    changed(FluidList::VaporHot);
}

void FluidLists::clearSelection(FluidList list)
{
    // The entries stay and only the selection is dropped, so `selectedName` returns empty from now
    // on.
    choice(list).selected = -1;
    changed(list);
}

} // namespace velor
