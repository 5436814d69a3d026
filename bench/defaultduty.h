// The duty every speed goal is measured on: the default duty of the settings store.
#pragma once

#include "core/engine/run.h"
#include "core/fluids/properties.h"

namespace velor::bench {

/// Water 120 -> 75 deg.C at 300 kPa against water 70 -> 90 deg.C at 100 kPa, 200 kW, pressure drops up to
/// 25 kPa; the working copies of `f` rebuilt for it and the mass flows from each side's balance.
inline Duty defaultDuty(FluidFiles& f)
{
    Duty d;
    d.hotFluid = "Water";
    d.coldFluid = "Water";
    d.q = 200;
    d.tHotIn = 120;
    d.tHotOut = 75;
    d.pHotIn = 300;
    d.dpMaxHot = 25;
    d.tColdIn = 70;
    d.tColdOut = 90;
    d.pColdIn = 100;
    d.dpMaxCold = 25;
    PrepareWorkingCopies(f, d);
    auto cp = [&f](long double t, long double p) {
        return LiquidProperty(f, "Water", true, 0, false, kPropLiquidsTmp, kLiquidsTmp, t, p);
    };
    d.mHot = d.q / (cp((d.tHotIn + d.tHotOut) / 2, d.pHotIn) * (d.tHotIn - d.tHotOut));
    d.mCold = d.q / (cp((d.tColdIn + d.tColdOut) / 2, d.pColdIn) * (d.tColdOut - d.tColdIn));
    return d;
}

} // namespace velor::bench
