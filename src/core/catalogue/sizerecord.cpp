// Size record codec, value names and side-addressed accessors.
#include "core/catalogue/sizerecord.h"

#include <array>
#include <cassert>

namespace velor {
namespace {

// The Id is a 4-byte integer at offset 0; the name follows at 4 as a length byte plus 50
// characters, ending at 54, so the reals begin at 55 (sizeValueOffset(0)) and 55 + 87·10 = 925
// bytes.
constexpr std::size_t kIdOffset = 0;
constexpr std::size_t kNameOffset = 4;

std::size_t idx(SizeValue v)
{
    return static_cast<std::size_t>(v);
}

// Interleaved pairs (tube at even, shell at odd offset from the first tube value).
std::size_t sided(SizeValue firstTube, Side side, int k)
{
    // Worked example: sided(ReDpTube1, Shell, 2) = 10 + 2·1 + 1 = 13, which is ReDpShell2 in the
    // enum.
    return idx(firstTube) + 2 * static_cast<std::size_t>(k - 1) + static_cast<std::size_t>(side);
}

// Fills every index 0 … 86 exactly once: the fixed names 0–9, ReDp 10–15, DpFactor 16–17, DpK and
// DpExp 18–33, Zeta 34–35, DpArea 36, Aux4 37, heat transfer 38–77, ReHt 78–85, AreaUnit 86.
std::array<std::string, kSizeValueCount> buildNames()
{
    std::array<std::string, kSizeValueCount> n;
    const char* fixed[] = {"Aux1", "DhTube",       "Wall",          "DhShell",      "Aux2",
                           "Aux3", "FlowAreaTube", "FlowAreaShell", "ConnAreaTube", "ConnAreaShell"};
    for (std::size_t i = 0; i < 10; ++i)
        n[i] = fixed[i];
    const char* sides[] = {"Tube", "Shell"};
    for (int k = 1; k <= 3; ++k)
        for (int s = 0; s < 2; ++s)
            n[sided(SizeValue::ReDpTube1, Side(s), k)] = std::string("ReDp") + sides[s] + std::to_string(k);
    n[idx(SizeValue::DpFactorTube)] = "DpFactorTube";
    n[idx(SizeValue::DpFactorShell)] = "DpFactorShell";
    for (int k = 1; k <= 4; ++k)
        for (int s = 0; s < 2; ++s) {
            // DpK and DpExp use the same tube/shell interleaving over four ranges, so DpKShell4
            // lands at 18 + 6 + 1 = 25.
            n[sided(SizeValue::DpKTube1, Side(s), k)] = std::string("DpK") + sides[s] + std::to_string(k);
            n[sided(SizeValue::DpExpTube1, Side(s), k)] = std::string("DpExp") + sides[s] + std::to_string(k);
        }
    n[idx(SizeValue::ZetaTube)] = "ZetaTube";
    n[idx(SizeValue::ZetaShell)] = "ZetaShell";
    n[idx(SizeValue::DpArea)] = "DpArea";
    n[idx(SizeValue::Aux4)] = "Aux4";
    const char* coef[] = {"HtA", "HtB", "HtC", "HtD"};
    for (int r = 1; r <= kHeatTransferRanges; ++r)
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 4; ++c)
                n[heatTransferIndex(r, Side(s), HtCoefficient(c))] =
                    std::string(coef[c]) + sides[s] + std::to_string(r);
    for (int k = 1; k <= 4; ++k) {
        // Unlike the other pairs, the heat-transfer limits are not interleaved: all four tube
        // limits (78–81) come before the four shell limits (82–85).
        n[idx(SizeValue::ReHtTube1) + static_cast<std::size_t>(k - 1)] = "ReHtTube" + std::to_string(k);
        n[idx(SizeValue::ReHtShell1) + static_cast<std::size_t>(k - 1)] = "ReHtShell" + std::to_string(k);
    }
    n[idx(SizeValue::AreaUnit)] = "AreaUnit";
    return n;
}

} // namespace

std::string_view sizeValueName(std::size_t k)
{
    // Built once on the first call; indices past 86 get an empty view instead of reaching the
    // array.
    static const std::array<std::string, kSizeValueCount> names = buildNames();
    return k < names.size() ? std::string_view(names[k]) : std::string_view();
}

long double TSizeRecord::Dh(Side side) const
{
    return value(side == Side::Tube ? SizeValue::DhTube : SizeValue::DhShell);
}

long double TSizeRecord::FlowArea(Side side) const
{
    return value(side == Side::Tube ? SizeValue::FlowAreaTube : SizeValue::FlowAreaShell);
}

long double TSizeRecord::ConnArea(Side side) const
{
    return value(side == Side::Tube ? SizeValue::ConnAreaTube : SizeValue::ConnAreaShell);
}

long double TSizeRecord::DpFactor(Side side) const
{
    return value(side == Side::Tube ? SizeValue::DpFactorTube : SizeValue::DpFactorShell);
}

long double TSizeRecord::Zeta(Side side) const
{
    return value(side == Side::Tube ? SizeValue::ZetaTube : SizeValue::ZetaShell);
}

long double TSizeRecord::ReDp(Side side, int k) const
{
    // Three limits separate the four friction ranges, so k runs from 1 to 3.
    assert(k >= 1 && k <= kPressureDropRanges - 1);
    return Values.at(sided(SizeValue::ReDpTube1, side, k));
}

long double TSizeRecord::DpK(Side side, int range) const
{
    assert(range >= 1 && range <= kPressureDropRanges);
    return Values.at(sided(SizeValue::DpKTube1, side, range));
}

long double TSizeRecord::DpExp(Side side, int range) const
{
    assert(range >= 1 && range <= kPressureDropRanges);
    return Values.at(sided(SizeValue::DpExpTube1, side, range));
}

long double TSizeRecord::ReHt(Side side, int k) const
{
    assert(k >= 1 && k <= kHeatTransferRanges - 1);
    // The shell limits start at their own block, e.g. ReHt(Shell, 2) = 82 + 1 = 83.
    const SizeValue first = side == Side::Tube ? SizeValue::ReHtTube1 : SizeValue::ReHtShell1;
    return Values.at(idx(first) + static_cast<std::size_t>(k - 1));
}

bool TSizeRecord::ratingValuesPositive() const
{
    // Stops at the first failing value, so a notFound record, which is all zeros, fails at index
    // 0.
    for (std::size_t k = 0; k < kSizeValueCount; ++k) {
        if (k >= idx(SizeValue::ReHtTube1) && k <= idx(SizeValue::ReHtShell4))
            continue; // the heat-transfer Reynolds limits are not checked
        // Written as !(x > 0) so that zero, negatives and NaN all fail.
        if (!(Values[k] > 0))
            return false;
    }
    return true;
}

TSizeRecord TSizeRecord::notFound()
{
    // Default members already leave Name empty and all 87 values 0; only Id is set.
    TSizeRecord r;
    r.Id = -1;
    return r;
}

TSizeRecord decodeSizeRecord(const std::uint8_t* at, CodePage codePage)
{
    TSizeRecord r;
    r.Id = getInt32(at + kIdOffset);
    r.Name = getShortString(at + kNameOffset, kSizeNameCapacity, codePage);
    for (std::size_t k = 0; k < kSizeValueCount; ++k)
        r.Values[k] = getExtended(at + sizeValueOffset(k));
    return r;
}

Bytes encodeSizeRecord(const TSizeRecord& record, CodePage codePage)
{
    // The buffer starts zeroed, so name bytes past the stored length stay 0 and the record is
    // always exactly 925 bytes.
    Bytes b(kSizeRecordSize, 0);
    putInt32(b.data() + kIdOffset, record.Id);
    putShortString(b.data() + kNameOffset, kSizeNameCapacity, record.Name, codePage);
    for (std::size_t k = 0; k < kSizeValueCount; ++k)
        putExtended(b.data() + sizeValueOffset(k), record.Values[k]);
    return b;
}

} // namespace velor
