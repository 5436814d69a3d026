// What the duty's fluids say before a run: a liquid that boils at its side's pressure, a liquid
// temperature beyond its property table, and a heat load that the flows do not carry.
#pragma once

#include "core/engine/run.h"
#include "core/fluids/fluidfiles.h"

#include <optional>
#include <string>
#include <vector>

namespace velor {

/// The side of a duty.
enum class DutySide
{
    Hot,
    Cold,
};

/// A liquid side whose inlet or outlet temperature reaches the liquid's boiling point at the
/// side's inlet pressure: the liquid would be rated as a liquid where it is vapor.
struct BoilingSide
{
    DutySide side = DutySide::Hot;
    std::string liquid;
    long double pressure = 0;    // kPa, the side's inlet pressure
    long double tBoiling = 0;    // deg.C, saturation temperature at that pressure
    long double temperature = 0; // deg.C, the side's highest temperature
};

/// A liquid temperature outside the rows of its liquid's table at the side's pressure: its
/// properties are those of the table's nearest end (a glycol below its freezing row, say).
struct OutsideTable
{
    DutySide side = DutySide::Hot;
    bool inlet = true; // the inlet temperature, else the outlet
    std::string liquid;
    long double temperature = 0; // deg.C
    long double tFirst = 0;      // deg.C, the table's first row
    long double tLast = 0;       // deg.C, the table's last row
};

/// The check of the Calculate command with the duty's fluids: `CheckDuty`'s temperature,
/// pressure, heat-load and selection marks, with a boiling liquid side marked between the
/// pressures and the heat load; and the liquid temperatures beyond their tables, to be told to
/// the user before the run (they do not refuse it).
struct DutyCheck
{
    CheckMark mark = CheckMark::None;
    std::optional<BoilingSide> boiling; // set for CheckMark::HotBoiling and ColdBoiling
    std::vector<OutsideTable> outside;  // inlet before outlet, hot side before cold
};

/// Checks `duty` with the fluid database of `fluids`: a liquid is known to boil when it is the
/// condensate of a vapor of the database (water of saturated steam), at that vapor's saturation
/// temperature at the side's inlet pressure; the liquids' tables are those of the working copies.
DutyCheck CheckDuty(const Duty& duty, bool selectionEmpty, const FluidFiles& fluids);

/// The temperature range (deg.C) a liquid's table covers at pressure p (kPa) in the working
/// copies, where no property is taken from a table's end (`LiquidTableLimits`): the overlap of
/// the isobars the pressure lies between, or of the one it meets. Empty when the liquid has no rows.
std::optional<std::pair<long double, long double>> LiquidTableRange(const FluidFiles& fluids,
                                                                    const std::string& liquid, long double p);

/// A side whose heat, mass flow times its specific duty (the heat balance of the Parameters
/// page), disagrees with the heat load.
struct BalanceMismatch
{
    DutySide side = DutySide::Hot;
    long double heatLoad = 0; // kW, the duty's
    long double sideHeat = 0; // kW, what the side's mass flow carries between its temperatures
};

/// Share of the heat load by which a side's heat may differ from it.
inline constexpr long double kHeatBalanceTolerance = 0.01L;

/// The first side (hot, then cold) whose heat m * h differs from the heat load by more than
/// `kHeatBalanceTolerance` of it; h is the liquid's mean heat capacity times the temperature
/// change, for a condensing side the condensate's plus the vapor's latent heat, from the working
/// copies. Empty when both sides agree or a side's fluid cannot be evaluated.
std::optional<BalanceMismatch> CheckHeatBalance(const FluidFiles& fluids, const Duty& duty);

} // namespace velor
