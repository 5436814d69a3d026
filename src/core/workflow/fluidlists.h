// The three fluid drop-down lists of the Parameters page (hot liquid, cold liquid, vapor): their
// entries from the fluid database, their selections and the names stored under "Units\Fluids".
#pragma once

#include "core/fluids/fluidfiles.h"
#include "core/settings/settings.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace velor {

/// Which fluid list.
enum class FluidList
{
    LiquidHot,
    LiquidCold,
    VaporHot,
};

/// The entries of a fluid drop-down list and its selection (−1: none).
struct FluidChoice
{
    TTableS names;
    int selected = -1;

    std::string selectedName() const
    {
        return selected >= 0 && selected < static_cast<int>(names.size())
                   ? names[static_cast<std::size_t>(selected)]
                   : std::string();
    }
};

class FluidLists
{
public:
    FluidLists(const FluidFiles& files, Settings& settings) : m_files(&files), m_settings(&settings) {}

    const FluidChoice& list(FluidList list) const { return m_lists[static_cast<std::size_t>(list)]; }
    std::string selectedName(FluidList l) const { return list(l).selectedName(); }
    /// Called when a list's entries or selection changed.
    std::function<void(FluidList)> onChanged;

    /// Fills the three lists from the database, sorted; a stored name the database does not hold
    /// leaves its list without a selection.
    void restore();
    /// Dropping down a list: refilled from the database, the stored name (or the first) selected.
    /// An empty database list leaves the list as it was. True when the selected name changed.
    bool dropDown(FluidList list);
    /// Selects entry `index` and stores its name; false (nothing changes) outside the list.
    bool select(FluidList list, int index);
    /// Adds the vapors of `work` that the vapor list lacks (no entry is replaced) and selects the
    /// stored vapor, or the first; an empty `work` changes nothing.
    void addVapors(const TTableS& work);
    /// A list whose fluid left the database loses its selection.
    void clearSelection(FluidList list);

private:
    FluidChoice& choice(FluidList list) { return m_lists[static_cast<std::size_t>(list)]; }
    void changed(FluidList list);

    const FluidFiles* m_files;
    Settings* m_settings;
    std::array<FluidChoice, 3> m_lists;
};

/// The "Units\Fluids" key holding a list's chosen name ("LiquidHS", "LiquidCS", "VaporHS").
std::string_view storedFluidKey(FluidList list);

} // namespace velor
