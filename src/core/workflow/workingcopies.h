// The fluid working copies of the chosen fluids: the liquid working files hold the hot and the
// cold liquid and the vapor's condensate, the vapor working files hold the vapor. Property lookups
// of the heat balance read these copies only.
#pragma once

#include "core/fluids/fluidfiles.h"

#include <string>

namespace velor {

class WorkingCopies
{
public:
    explicit WorkingCopies(FluidFiles& files) : m_files(&files) {}

    FluidFiles& files() const { return *m_files; }

    // Each step returns its first failure (a fluid file that cannot be read or written); the
    // steps of a step are all taken.
    /// Adds the hot and the cold liquid (once when they are the same; an empty name is skipped).
    Status copyLiquids(const std::string& hot, const std::string& cold);
    /// Adds the condensate liquid of a vapor of the vapor working files.
    Status copyCondensateOf(const std::string& vapor);
    /// Adds a vapor with its saturation rows.
    Status copyVapor(const std::string& vapor);
    /// Empties the liquid or the vapor working files.
    Status clearLiquids();
    Status clearVapors();
    /// Builds all four working files again: hot and cold liquid, the vapor and its condensate.
    Status rebuild(const std::string& hotLiquid, const std::string& coldLiquid, const std::string& vapor);

    /// The vapors of the vapor working files.
    TTableS vaporNames() const;
    /// True when `name` names a vapor of the working copy that has saturation rows.
    bool vaporHasRows(const std::string& name) const;
    /// The key of a liquid or a vapor in the fluid database (the master files); 0 when it holds
    /// none of that name.
    std::int32_t databaseLiquidKey(const std::string& name) const;
    std::int32_t databaseVaporKey(const std::string& name) const;

private:
    FluidFiles* m_files;
};

} // namespace velor
