// The working conditions the technical-data variants of a size are chosen for.
#include "core/techdata/techdataduty.h"

#include "core/units/units.h"

namespace velor {

namespace {
// Index of "bar" in the pressure list (kPa, MPa, Pa, bar, ...), so convertFromBase turns a
// pressure kept in kPa into bar.
constexpr int kPressureBar = 3; // "bar" in the pressure unit list
}

// A size is a leaf whose own text is not an exchanger type and whose parent is a Type node naming
// a known exchanger type; an id out of range, a root, a node with children or a type node itself
// gives nullopt.
std::optional<TechDataSize> techDataSizeOfNode(const TypeTree& tree, int id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= tree.size())
        return std::nullopt;
    const TypeTreeNode& node = tree.node(id);
    if (!node.children.empty() || node.parent < 0 || findExchangerType(node.text))
        return std::nullopt;
    const TypeTreeNode& parent = tree.node(node.parent);
    if (parent.kind != TreeNodeKind::Type || !findExchangerType(parent.text))
        return std::nullopt;
    return TechDataSize{node.text, catalogueFileName(parent.text)};
}

LimitDuty techDataDuty(const HeatBalance& b)
{
    // Any hot side other than Liquid reads the VC fields for its inlet and outlet temperatures and
    // its inlet pressure; the cold side always reads the same fields.
    const bool liquid = b.hotSide() == HotSideKind::Liquid;
    LimitDuty duty;
    duty.tHotIn = b.value(liquid ? DutyField::InletTempHSide : DutyField::InletTempHSideVC);
    duty.tHotOut = b.value(liquid ? DutyField::OutletTempHSide : DutyField::OutletTempHSideVC);
    duty.tColdIn = b.value(DutyField::InletTempCSide);
    duty.tColdOut = b.value(DutyField::OutletTempCSide);
    duty.pHotBar =
        convertFromBase(Quantity::Pressure, kPressureBar,
                        b.value(liquid ? DutyField::InletPressHSide : DutyField::InletPressHSideVC));
    duty.pColdBar = convertFromBase(Quantity::Pressure, kPressureBar, b.value(DutyField::InletPressCSide));
    return duty;
}

THERecList techDataForBalance(const ProgramFolder& folder, std::string_view sizeName,
                              const HeatBalance& balance)
{
    const LimitDuty d = techDataDuty(balance);
    return TechDataForDuty(folder, sizeName, d.tHotIn, d.tHotOut, d.tColdIn, d.tColdOut, d.pHotBar,
                           d.pColdBar);
}

} // namespace velor
