// The working conditions the technical-data variants of a size are chosen for: the duty's six
// values as the technical data compare them (temperatures in deg.C, pressures in bar).
#pragma once

#include "core/catalogue/catalogue.h"
#include "core/workflow/heatbalance.h"

#include <optional>
#include <string>

namespace velor {

/// The technical-data size of a node of the type tree: its size name and the type file of its type.
struct TechDataSize
{
    std::string size;     ///< the node's text
    std::string typeFile; ///< the parent's type code without spaces + ".dat" ("RUV WD" -> "RUVWD.dat")
};

/// The technical-data size of a tree node: a node without children whose text is not a type code
/// and whose parent is a type node; nullopt for any other node.
std::optional<TechDataSize> techDataSizeOfNode(const TypeTree& tree, int id);

/// The duty's working conditions: the hot inlet and outlet temperatures of the active hot side
/// (a liquid, or the condenser's inlet and condensate temperatures), the cold inlet and outlet
/// temperatures, and both inlet pressures (the condenser pressure for a condensing hot side)
/// converted from kPa to bar.
LimitDuty techDataDuty(const HeatBalance& balance);

/// `TechDataForDuty` of the size for the balance's working conditions.
THERecList techDataForBalance(const ProgramFolder& folder, std::string_view sizeName,
                              const HeatBalance& balance);

} // namespace velor
