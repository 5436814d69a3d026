// The fluid checks of a duty before a run.
#include "core/engine/dutycheck.h"

#include "core/fluids/properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velor {

namespace {

// `liquid` refers to the duty's own string, so a `LiquidSide` must not outlive the `Duty` it came
// from.
struct LiquidSide
{
    DutySide side;
    const std::string& liquid;
    long double tIn;
    long double tOut;
    long double p;
};

std::vector<LiquidSide> liquidSides(const Duty& d)
{
    std::vector<LiquidSide> sides;
    // The hot side counts only when it is a liquid, while the cold side is always taken as a
    // liquid. Hot comes before cold, which sets the order of `outside`.
    if (d.hotSide == HotSideKind::Liquid)
        sides.push_back({DutySide::Hot, d.hotFluid, d.tHotIn, d.tHotOut, d.pHotIn});
    sides.push_back({DutySide::Cold, d.coldFluid, d.tColdIn, d.tColdOut, d.pColdIn});
    return sides;
}

// The boiling point (deg.C) of a liquid at p (kPa): the saturation temperature of the vapor of
// the database whose condensate it is; empty for a liquid that is no vapor's condensate.
std::optional<long double> boilingPoint(const FluidFiles& fluids, const std::string& liquid, long double p)
{
    const std::int32_t key = fluids.LiquidKey(liquid, kLiquidsDat);
    // A key of 0 or less means the liquid is not in the liquids database, so it has no boiling
    // point.
    if (key <= 0)
        return std::nullopt;
    const TVaporRec vapor = fluids.ReadVaporByCondensate(key, kVaporsDat);
    // The vapor also needs property rows, since its saturation temperature is read from them.
    if (vapor.key <= 0 || fluids.VaporRecords(vapor.key, kPropVaporsDat).empty())
        return std::nullopt;
    const long double t = Saturation(fluids, vapor.name, false, kPropVaporsDat, kVaporsDat, p);
    // A non-finite saturation temperature is treated as no boiling point, so no boiling mark is
    // set.
    if (!std::isfinite(t))
        return std::nullopt;
    return t;
}

} // namespace

std::optional<std::pair<long double, long double>> LiquidTableRange(const FluidFiles& fluids,
                                                                    const std::string& liquid, long double p)
{
    // The ends an evaluation far below and far above every row runs into.
    const long double far = std::numeric_limits<long double>::max();
    std::optional<long double> first, last;
    // The low evaluation gives the first-row temperature; if several `TemperatureLow` limits come
    // back, the last one wins.
    for (const TableLimit& l : LiquidTableLimits(fluids, liquid, kPropLiquidsTmp, kLiquidsTmp, -far, p))
        if (l.kind == TableLimit::Kind::TemperatureLow)
            first = l.value;
    for (const TableLimit& l : LiquidTableLimits(fluids, liquid, kPropLiquidsTmp, kLiquidsTmp, far, p))
        if (l.kind == TableLimit::Kind::TemperatureHigh)
            last = l.value;
    // If either end is missing there is no range, and the caller skips the table check for that
    // side.
    if (!first || !last)
        return std::nullopt;
    return std::pair{*first, *last};
}

DutyCheck CheckDuty(const Duty& duty, bool selectionEmpty, const FluidFiles& fluids)
{
    DutyCheck check;
    // The overload without fluids gives the base mark; the fluid checks below build on it.
    check.mark = CheckDuty(duty, selectionEmpty);
    const bool orderWrong = check.mark == CheckMark::ColdOutlet || check.mark == CheckMark::ColdInlet ||
                            check.mark == CheckMark::HotOutlet || check.mark == CheckMark::HotInlet ||
                            check.mark == CheckMark::HotPressure || check.mark == CheckMark::ColdPressure;
    // Temperature-order and pressure marks are returned unchanged. Any other base mark may be
    // replaced by a boiling mark below.
    if (orderWrong)
        return check;
    for (const LiquidSide& s : liquidSides(duty)) {
        const auto tBoil = boilingPoint(fluids, s.liquid, s.p);
        // Equality counts as boiling: with tBoil 100, tIn 80 and tOut 100 the side is marked.
        const long double hottest = std::max(s.tIn, s.tOut);
        if (tBoil && hottest >= *tBoil) {
            check.mark = s.side == DutySide::Hot ? CheckMark::HotBoiling : CheckMark::ColdBoiling;
            check.boiling = BoilingSide{s.side, s.liquid, s.p, *tBoil, hottest};
            // The first boiling side ends the check, so `outside` stays empty.
            return check;
        }
    }
    for (const LiquidSide& s : liquidSides(duty)) {
        const auto range = LiquidTableRange(fluids, s.liquid, s.p);
        if (!range)
            continue;
        for (const bool inlet : {true, false}) {
            const long double t = inlet ? s.tIn : s.tOut;
            // The table ends themselves count as inside; only temperatures strictly beyond them
            // are recorded.
            if (t < range->first || t > range->second)
                check.outside.push_back({s.side, inlet, s.liquid, t, range->first, range->second});
        }
    }
    return check;
}

std::optional<BalanceMismatch> CheckHeatBalance(const FluidFiles& fluids, const Duty& d)
{
    const auto meanHeatCapacity = [&fluids](std::int32_t key, long double tIn, long double tOut,
                                            long double p) {
        // The heat capacity is taken at the mean of the two temperatures: for 20 to 60 deg.C it is
        // evaluated at 40.
        return LiquidProperty(fluids, "", true, key, true, kPropLiquidsTmp, kLiquidsTmp, (tIn + tOut) / 2, p);
    };
    long double hHot = 0; // kJ/kg
    if (d.hotSide == HotSideKind::Liquid) {
        const std::int32_t key = fluids.LiquidKey(d.hotFluid, kLiquidsTmp);
        if (key <= 0)
            return std::nullopt;
        // `fabs` makes the direction of the temperature change irrelevant.
        hHot = meanHeatCapacity(key, d.tHotIn, d.tHotOut, d.pHotIn) * std::fabs(d.tHotIn - d.tHotOut);
    } else {
        const std::int32_t vapor = fluids.VaporKey(d.hotFluid, kVaporsTmp);
        // A condensing side is evaluated through its vapor's condensate in the working copy; with
        // no condensate the balance cannot be evaluated.
        const std::int32_t condensate = vapor > 0 ? fluids.ReadVapor(vapor, kVaporsTmp).condensateKey : 0;
        if (condensate <= 0)
            return std::nullopt;
        // The vapor property evaluated at the hot inlet temperature is added to the condensate's
        // sensible heat.
        hHot = meanHeatCapacity(condensate, d.tHotIn, d.tHotOut, d.pHotIn) * std::fabs(d.tHotIn - d.tHotOut) +
               VaporProperty(fluids, d.hotFluid, false, kPropVaporsTmp, kVaporsTmp, d.tHotIn);
    }
    const std::int32_t coldKey = fluids.LiquidKey(d.coldFluid, kLiquidsTmp);
    if (coldKey <= 0)
        return std::nullopt;
    const long double hCold =
        meanHeatCapacity(coldKey, d.tColdIn, d.tColdOut, d.pColdIn) * std::fabs(d.tColdOut - d.tColdIn);
    const std::pair<DutySide, long double> sides[] = {{DutySide::Hot, d.mHot * hHot},
                                                      {DutySide::Cold, d.mCold * hCold}};
    for (const auto& [side, heat] : sides)
        if (!(std::fabs(heat - d.q) <= kHeatBalanceTolerance * std::fabs(d.q)))
            return BalanceMismatch{side, d.q, heat};
    return std::nullopt;
}

} // namespace velor
