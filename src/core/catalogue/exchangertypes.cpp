// The table of the 30 exchanger types in their fixed order.
#include "core/catalogue/exchangertypes.h"

#include <array>

namespace velor {
namespace {

using F = ExchangerFamily;
using S = SheetLayout;

// Fixed order: PG55 and PG55-2 come after PH90-2. Columns: code, file, family, tree node, rated
// for a liquid hot side, rated for a condensing one, ticked for a condensing duty, vapor in the
// shell, technical data sheet.
constexpr std::array<ExchangerType, kExchangerTypeCount> kTypes{{
    {"M", "M.dat", F::ShellAndTube, true, true, false, false, false, S::ShellAndTube},
    {"GT", "GT.dat", F::ShellAndTube, false, false, true, true, true, S::None},
    {"GV", "GV.dat", F::ShellAndTube, false, true, false, false, false, S::None},
    {"ND", "ND.dat", F::ShellAndCoil, true, true, true, true, false, S::ShellAndTube},
    {"T", "T.dat", F::ShellAndCoil, true, true, true, false, false, S::ShellAndTube},
    {"TD", "TD.dat", F::ShellAndCoil, true, true, true, false, false, S::ShellAndTube},
    {"TW", "TW.dat", F::ShellAndCoil, true, true, true, true, false, S::ShellAndTube},
    {"TWD", "TWD.dat", F::ShellAndCoil, true, true, true, true, false, S::ShellAndTube},
    {"RUV", "RUV.dat", F::ShellAndCoil, true, true, true, false, false, S::ShellAndTube},
    {"RUV D", "RUVD.dat", F::ShellAndCoil, true, true, true, false, false, S::ShellAndTube},
    {"RUV W", "RUVW.dat", F::ShellAndCoil, true, true, true, true, false, S::ShellAndTube},
    {"RUV WD", "RUVWD.dat", F::ShellAndCoil, true, true, true, true, false, S::ShellAndTube},
    {"E12", "E12.dat", F::Plate, false, true, false, false, false, S::SinglePlate},
    {"E57", "E57.dat", F::Plate, false, true, false, false, false, S::SinglePlate},
    {"PF10", "PF10.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PF10-2", "PF10-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PF20", "PF20.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PF20-2", "PF20-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PF30", "PF30.dat", F::BrazedPlate, true, true, true, false, false, S::SinglePlate},
    {"PF30-2", "PF30-2.dat", F::BrazedPlate, true, true, true, false, false, S::TwoPassPlate},
    {"PG25", "PG25.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PG25-2", "PG25-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PG40", "PG40.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PG40-2", "PG40-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PH90", "PH90.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PH90-2", "PH90-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PG55", "PG55.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PG55-2", "PG55-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
    {"PH150", "PH150.dat", F::BrazedPlate, true, true, false, false, false, S::SinglePlate},
    {"PH150-2", "PH150-2.dat", F::BrazedPlate, true, true, false, false, false, S::TwoPassPlate},
}};

} // namespace

// Returns a view over the static table, so it stays valid for the whole run and always lists the
// types in table order.
std::span<const ExchangerType> exchangerTypes()
{
    return kTypes;
}

const ExchangerType* findExchangerType(std::string_view code)
{
    // Linear scan with exact comparison, so "RUVD" finds nothing; only "RUV D" matches that row.
    for (const ExchangerType& t : kTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

const ExchangerType* findExchangerTypeByFile(std::string_view file)
{
    // Matches the file column instead of the code, e.g. "RUVD.dat" gives the type coded "RUV D"; a
    // spaced name such as "RUV D.dat" finds nothing.
    for (const ExchangerType& t : kTypes)
        if (t.file == file)
            return &t;
    return nullptr;
}

std::optional<int> exchangerTypeIndex(std::string_view code)
{
    // The position in the table is the type's rank in the fixed order, e.g. "PG55" gives 26
    // because it comes after PH90-2 (25).
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i].code == code)
            return static_cast<int>(i);
    return std::nullopt;
}

int tubularFlag(ExchangerFamily family)
{
    // Plate and BrazedPlate both give 0, so E12 and E57 count as non-tubular like the brazed
    // types.
    return family == ExchangerFamily::ShellAndTube || family == ExchangerFamily::ShellAndCoil ? 1 : 0;
}

std::string_view familyCaption(ExchangerFamily family)
{
    // Plate deliberately breaks out of the switch to the empty return, as does any value outside
    // the four enumerators.
    switch (family) {
    case ExchangerFamily::ShellAndTube:
        return "Shell & Tube";
    case ExchangerFamily::ShellAndCoil:
        return "Shell & Coil";
    case ExchangerFamily::BrazedPlate:
        return "Brazed Plate";
    case ExchangerFamily::Plate:
        break;
    }
    return {};
}

std::string catalogueFileName(std::string_view code)
{
    // Only spaces are dropped and the code is not checked against the table: "RUV WD" gives
    // "RUVWD.dat", matching the file column, while an empty code gives ".dat".
    std::string name;
    for (char c : code)
        if (c != ' ')
            name += c;
    return name + ".dat";
}

} // namespace velor
