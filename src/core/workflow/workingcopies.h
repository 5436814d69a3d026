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

    /// Adds the hot and the cold liquid (once when they are the same; an empty name is skipped).
    void copyLiquids(const std::string& hot, const std::string& cold);
    /// Adds the condensate liquid of a vapor of the vapor working files.
    void copyCondensateOf(const std::string& vapor);
    /// Adds a vapor with its saturation rows.
    void copyVapor(const std::string& vapor);
    /// Empties the liquid or the vapor working files.
    void clearLiquids();
    void clearVapors();
    /// Builds all four working files again: hot and cold liquid, the vapor and its condensate.
    void rebuild(const std::string& hotLiquid, const std::string& coldLiquid, const std::string& vapor);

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
