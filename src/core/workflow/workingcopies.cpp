// The fluid working copies of the chosen fluids.
#include "core/workflow/workingcopies.h"

namespace velor {

Status WorkingCopies::copyLiquids(const std::string& hot, const std::string& cold)
{
    // first starts default-constructed. Each result goes through keepFirstFailure, so a failed hot
    // copy does not stop the cold one.
    Status first;
    if (!hot.empty())
        keepFirstFailure(first, m_files->CopyLiquidToWork(hot));
    // When hot and cold name the same liquid, it is copied once.
    if (!cold.empty() && cold != hot)
        keepFirstFailure(first, m_files->CopyLiquidToWork(cold));
    return first;
}

Status WorkingCopies::copyCondensateOf(const std::string& vapor)
{
    // An empty vapor name copies nothing and reports success.
    if (vapor.empty())
        return Status::success();
    // The vapor is looked up in the vapor working file, so it has to be copied there before its
    // condensate can be found.
    const TVaporRec rec = m_files->ReadVapor(m_files->VaporKey(vapor, kVaporsTmp), kVaporsTmp);
    // A vapor missing from the working file, or one without a condensate key, adds nothing and
    // still reports success.
    if (rec.key <= 0 || rec.condensateKey <= 0)
        return Status::success();
    // The condensate is read from the liquid database and copied by its name.
    const TLiquidRec liquid = m_files->ReadLiquid(rec.condensateKey, kLiquidsDat);
    if (liquid.key > 0)
        return m_files->CopyLiquidToWork(liquid.name);
    return Status::success();
}

Status WorkingCopies::copyVapor(const std::string& vapor)
{
    return m_files->CopyVaporToWork(vapor);
}

Status WorkingCopies::clearLiquids()
{
    Status first = m_files->DeleteFluidFile(kLiquidsTmp);
    // The second delete still runs when the first one fails.
    keepFirstFailure(first, m_files->DeleteFluidFile(kPropLiquidsTmp));
    return first;
}

Status WorkingCopies::clearVapors()
{
    Status first = m_files->DeleteFluidFile(kVaporsTmp);
    keepFirstFailure(first, m_files->DeleteFluidFile(kPropVaporsTmp));
    return first;
}

Status WorkingCopies::rebuild(const std::string& hotLiquid, const std::string& coldLiquid,
                              const std::string& vapor)
{
    Status first;
    // All four working files are deleted, and each delete is attempted whatever the earlier ones
    // returned.
    for (std::string_view file : {kLiquidsTmp, kPropLiquidsTmp, kVaporsTmp, kPropVaporsTmp})
        keepFirstFailure(first, m_files->DeleteFluidFile(file));
    keepFirstFailure(first, copyLiquids(hotLiquid, coldLiquid));
    if (!vapor.empty())
        keepFirstFailure(first, copyVapor(vapor));
    // This runs after copyVapor because it reads the vapor working file; with an empty vapor it
    // returns success.
    keepFirstFailure(first, copyCondensateOf(vapor));
    return first;
}

TTableS WorkingCopies::vaporNames() const
{
    return m_files->VaporNames(kVaporsTmp);
}

bool WorkingCopies::vaporHasRows(const std::string& name) const
{
    if (name.empty())
        return false;
    const std::int32_t key = m_files->VaporKey(name, kVaporsTmp);
    // The rows are only looked up for a key above 0.
    return key > 0 && !m_files->VaporRows(key, kPropVaporsTmp).empty();
}

std::int32_t WorkingCopies::databaseLiquidKey(const std::string& name) const
{
    return m_files->LiquidKey(name, kLiquidsDat);
}

std::int32_t WorkingCopies::databaseVaporKey(const std::string& name) const
{
    return m_files->VaporKey(name, kVaporsDat);
}

} // namespace velor
