// The fluid working copies of the chosen fluids.
#include "core/workflow/workingcopies.h"

namespace velor {

void WorkingCopies::copyLiquids(const std::string& hot, const std::string& cold)
{
    if (!hot.empty())
        (void)m_files->CopyLiquidToWork(hot);
    if (!cold.empty() && cold != hot)
        (void)m_files->CopyLiquidToWork(cold);
}

void WorkingCopies::copyCondensateOf(const std::string& vapor)
{
    if (vapor.empty())
        return;
    const TVaporRec rec = m_files->ReadVapor(m_files->VaporKey(vapor, kVaporsTmp), kVaporsTmp);
    if (rec.key <= 0 || rec.condensateKey <= 0)
        return;
    const TLiquidRec liquid = m_files->ReadLiquid(rec.condensateKey, kLiquidsDat);
    if (liquid.key > 0)
        (void)m_files->CopyLiquidToWork(liquid.name);
}

void WorkingCopies::copyVapor(const std::string& vapor)
{
    (void)m_files->CopyVaporToWork(vapor);
}

void WorkingCopies::clearLiquids()
{
    (void)m_files->DeleteFluidFile(kLiquidsTmp);
    (void)m_files->DeleteFluidFile(kPropLiquidsTmp);
}

void WorkingCopies::clearVapors()
{
    (void)m_files->DeleteFluidFile(kVaporsTmp);
    (void)m_files->DeleteFluidFile(kPropVaporsTmp);
}

void WorkingCopies::rebuild(const std::string& hotLiquid, const std::string& coldLiquid,
                            const std::string& vapor)
{
    for (std::string_view file : {kLiquidsTmp, kPropLiquidsTmp, kVaporsTmp, kPropVaporsTmp})
        (void)m_files->DeleteFluidFile(file);
    copyLiquids(hotLiquid, coldLiquid);
    if (!vapor.empty())
        copyVapor(vapor);
    copyCondensateOf(vapor);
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
