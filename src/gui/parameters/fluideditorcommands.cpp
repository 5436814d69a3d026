// The ways from the Parameters page into the fluid editors, and what follows their closing: the
// fluid lists and working copies are rebuilt from the edited database before the next calculation.
#include "core/fluids/properties.h"
#include "gui/fluideditors/liquidphysprop.h"
#include "gui/fluideditors/vaporphysprop.h"
#include "gui/parameters/parameterspanel.h"

#include <algorithm>

namespace velor {

void ParametersPanel::openLiquidEditor(const std::string& name, long double pressure, bool parametersActive)
{
    bool vaporOpened = false;
    {
        TLiquidPhysProp dialog(m_settings, m_files, this);
        dialog.translate(loadScreenTexts(m_settings, "Liquid.dat"));
        dialog.Create(name, pressure, 0);
        dialog.exec();
        vaporOpened = dialog.vaporEditorOpened();
    }
    // The vapor editor opened from the liquid editor replaced the vapor working copies too.
    if (vaporOpened)
        m_balance->VaporEditorClosed(false);
    // Both sides are checked: a deleted liquid may have been chosen on either side.
    m_balance->LiquidEditorClosed(FluidList::LiquidHot, false);
    m_balance->LiquidEditorClosed(FluidList::LiquidCold, parametersActive);
}

void ParametersPanel::btnLiquidHSClick()
{
    openLiquidEditor(m_balance->liquidHot(), m_balance->value(DutyField::InletPressHSide), true);
}

void ParametersPanel::btnLiquidCSClick()
{
    openLiquidEditor(m_balance->liquidCold(), m_balance->value(DutyField::InletPressCSide), true);
}

void ParametersPanel::tbFluidsClick(bool parametersActive)
{
    std::string name;
    long double pressure = 0;
    const std::vector<TLiquidRec> liquids = m_files.ReadLiquidList(kLiquidsDat);
    if (!liquids.empty()) {
        name = liquids.front().name;
        const TTableF pressures = SortValues(m_files.LiquidPressures(liquids.front().key, kPropLiquidsDat));
        if (!pressures.empty())
            pressure = pressures.front();
    }
    openLiquidEditor(name, pressure, parametersActive);
}

void ParametersPanel::btnVaporHSClick()
{
    {
        TVaporPhysProp dialog(m_settings, m_files, this);
        dialog.translate(loadScreenTexts(m_settings, "Vapor.dat"));
        dialog.Create(m_balance->vapor(), 0, false);
        dialog.exec();
    }
    m_balance->VaporEditorClosed(true);
}

} // namespace velor
