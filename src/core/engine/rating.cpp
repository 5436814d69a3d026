// Rating of one catalogue size against a liquid-to-liquid or a condensing duty.
#include "core/engine/rating.h"

#include "core/base/numtext.h"

#include <algorithm>
#include <cmath>

namespace velor {

namespace {

// Friction range 1..4 of a Reynolds number; empty when the limits leave it in none.
std::optional<int> frictionRange(long double re, const TSizeRecord& r, Side side)
{
    const long double l1 = r.ReDp(side, 1), l2 = r.ReDp(side, 2), l3 = r.ReDp(side, 3);
    if (re <= l1)
        return 1;
    if (l1 < re && re <= l2)
        return 2;
    if (l2 < re && re <= l3)
        return 3;
    if (re > l3)
        return 4;
    return std::nullopt;
}

// Heat-transfer range 1..5; a Reynolds number <= 0 (no flow) lies in none.
std::optional<int> heatRange(long double re, const TSizeRecord& r, Side side)
{
    long double lower = 0;
    for (int k = 1; k <= kHeatTransferRanges - 1; ++k) {
        const long double upper = r.ReHt(side, k);
        if (lower < re && re <= upper)
            return k;
        lower = upper;
    }
    if (re > lower)
        return kHeatTransferRanges;
    return std::nullopt;
}

bool usableRow(const TLiquidRow& r)
{
    return r.density > 0 && r.heatCapacity > 0 && r.conductivity > 0 && r.viscosity > 0;
}

struct HeatTransferCoefficients
{
    long double HtA = 0, HtB = 0, HtC = 0, HtD = 0;
};

// Hydraulics of one side: per-unit flow, Reynolds number, pressure drop and the coefficients of
// the heat-transfer range the Reynolds number falls in.
struct SideFlow
{
    Side side = Side::Tube;
    long double m = 0;    // kg/s per unit
    long double re = 0;   // Reynolds number
    long double lnRe = 0; // its logarithm, for the friction and the heat-transfer correlation
    long double dp = 0;   // kPa, over all units in series
    HeatTransferCoefficients ht;
};

std::optional<SideFlow> sideFlow(const TSizeRecord& r, Side side, long double m, long double mu,
                                 long double rho, long double nSeries)
{
    SideFlow f;
    f.side = side;
    f.m = m;
    f.re = Reynolds(m, r.FlowArea(side), r.Dh(side), mu, rho);
    if (!(f.re > 0) || !std::isfinite(f.re))
        return std::nullopt;
    const auto fr = frictionRange(f.re, r, side);
    const auto hr = heatRange(f.re, r, side);
    if (!fr || !hr)
        return std::nullopt;
    f.lnRe = std::log(f.re);
    const long double friction = FrictionDropWith(
        m, r.DpFactor(side), PowerFromLog(f.lnRe, r.DpExp(side, *fr)), r.DpK(side, *fr), r.DpArea(), rho);
    const long double connection = ConnectionDrop(m, r.ConnArea(side), r.Zeta(side), rho);
    f.dp = (friction + connection) * nSeries;
    f.ht = {r.HtA(*hr, side), r.HtB(*hr, side), r.HtC(*hr, side), r.HtD(*hr, side)};
    return f;
}

bool withinWindow(long double dp, long double dpMin, long double dpMax)
{
    return dpMin <= dp && dp <= dpMax;
}

// Nusselt number without the viscosity correction: HtC * Re^HtA * Pr^HtB, the Prandtl power from
// the run's memo.
long double nusselt(const SideFlow& f, long double pr, PowerMemo& prandtlPowers)
{
    return f.ht.HtC * PowerFromLog(f.lnRe, f.ht.HtA) * prandtlPowers(pr, f.ht.HtB);
}

// Overall coefficients, fouling and oversize of a size whose film coefficients are known.
struct Overall
{
    long double kClean = 0;
    long double kService = 0;
    long double foulingUsed = 0; // m2K/W
    long double kRequired = 0;
    long double rf = 0;   // m2K/W
    bool absorbs = false; // the size can absorb the requested fouling
};

Overall overall(long double alphaA, long double alphaB, long double wallResistance, long double q,
                long double nSeries, long double nParallel, long double areaUnit, long double lmtd,
                long double rfInput)
{
    Overall o;
    o.kClean = 1.0L / (1.0L / alphaA + 1.0L / alphaB + wallResistance);
    o.kRequired = q * 1000.0L / (nSeries * nParallel * areaUnit * lmtd);
    const long double rAvailable = 1.0L / o.kRequired - 1.0L / o.kClean;
    o.rf = rfInput * 0.001L;
    o.absorbs = rAvailable >= o.rf;
    if (o.absorbs) {
        o.foulingUsed = rAvailable;
        o.kService = o.kRequired;
    } else {
        o.foulingUsed = o.rf;
        o.kService = o.kRequired * (o.kClean * rAvailable + 1.0L) / (o.kClean * o.rf + 1.0L);
    }
    return o;
}

struct WallTemperatures
{
    long double hot = 0;  // deg.C, the hot fluid's (or the vapor's) wall
    long double cold = 0; // deg.C, the cold fluid's wall
};

// Wall temperatures from one heat-flux balance per unit area between the mean temperatures: the
// hot fluid's wall is cooler than its bulk, the cold fluid's warmer. None when either is not a
// number, so the size cannot be rated.
template<typename Input>
std::optional<WallTemperatures> wallTemperatures(const Input& in, long double alphaHot, long double alphaCold,
                                                 long double wallResistance)
{
    const long double tMeanHot = (in.tHotIn + in.tHotOut) / 2.0L;
    const long double tMeanCold = (in.tColdIn + in.tColdOut) / 2.0L;
    const long double flux =
        std::fabs(tMeanHot - tMeanCold) / (1.0L / alphaHot + 1.0L / alphaCold + wallResistance);
    const WallTemperatures w{tMeanHot - flux / alphaHot, tMeanCold + flux / alphaCold};
    if (!std::isfinite(w.hot) || !std::isfinite(w.cold))
        return std::nullopt;
    return w;
}

// A size qualifies when its oversize is a number and reaches the requested minimum.
bool qualifies(long double oversize, long double oversizeMin)
{
    return std::isfinite(oversize) && !(oversizeMin > oversize);
}

// The result fields both ratings fill alike: the size, its area and the overall coefficients.
template<typename Input>
TResultTypeB sizedResult(const TSizeRecord& record, const Input& in, long double lmtd, const Overall& o,
                         long double oversize)
{
    TResultTypeB r;
    r.SizeName = in.sizeName;
    r.TypeFile = in.typeFile;
    r.Area = in.nSeries * in.nParallel * record.AreaUnit();
    r.LMTD = lmtd;
    r.OHTCClean = o.kClean;
    r.OHTCFouled = o.kService;
    r.Oversize = oversize;
    r.FoulingFactor = o.foulingUsed * 1000.0L;
    return r;
}

// Number of transfer units of a side: its temperature change over the size's log-mean; 0 for a
// side that keeps its temperature.
long double transferUnits(long double change, long double lmtd)
{
    return change == 0 ? 0.0L : change / lmtd;
}

void refuse(std::string* refusal, std::string why)
{
    if (refusal)
        *refusal = std::move(why);
}

// The log-mean of a liquid duty as this size meets it: corrected by F when one shell pass
// carries two or more tube passes; empty (with the reason) when F has no real value or lies
// below the design limit.
std::optional<long double> sizeLmtd(const TSizeRecord& record, const LiquidSizeInput& in,
                                    std::string* refusal)
{
    if (!UsesPassCorrection(record, in.oneShellPass))
        return in.lmtd;
    const auto f = PassCorrectionOneShell(in.tHotIn, in.tColdIn, in.tHotOut, in.tColdOut);
    const std::string why = "one shell pass cannot reach these outlet temperatures ";
    if (!f) {
        const long double r = (in.tHotIn - in.tHotOut) / (in.tColdOut - in.tColdIn);
        const long double p = (in.tColdOut - in.tColdIn) / (in.tHotIn - in.tColdIn);
        refuse(refusal,
               why + "(F has no real value at P = " + formatFixed(p, 2) + ", R = " + formatFixed(r, 2) + ")");
        return std::nullopt;
    }
    if (*f < kMinPassCorrection) {
        refuse(refusal,
               why + "(F = " + formatFixed(*f, 3) + ", below " + formatFixed(kMinPassCorrection, 2) + ")");
        return std::nullopt;
    }
    return in.lmtd * *f;
}

std::optional<TResultTypeB> finished(TResultTypeB r)
{
    // A result never carries a NaN or an infinity: such a size cannot be rated.
    if (!allFinite(r))
        return std::nullopt;
    return r;
}

} // namespace

bool UsesPassCorrection(const TSizeRecord& record, bool oneShellPass)
{
    return oneShellPass && record.Aux3() >= 2;
}

std::optional<TResultTypeB> RateLiquidSize(const TSizeRecord& record, const LiquidSizeInput& in,
                                           PropertySource& props, std::string* refusal)
{
    RatingMemo memo;
    return RateLiquidSize(RatedRecord{record, record.ratingValuesPositive()}, in, props, memo, refusal);
}

std::optional<TResultTypeB> RateLiquidSize(const RatedRecord& rated, const LiquidSizeInput& in,
                                           PropertySource& props, RatingMemo& memo, std::string* refusal)
{
    const TSizeRecord& record = rated.record;
    if (!rated.valuesPositive || !(in.lambdaWall > 0) || !(in.lmtd > 0))
        return std::nullopt;
    const auto lmtd = sizeLmtd(record, in, refusal);
    if (!lmtd)
        return std::nullopt;
    if (!usableRow(in.hotMean) || !usableRow(in.coldMean) || !(in.nParallel > 0))
        return std::nullopt;
    // A liquid side that keeps its temperature carries no heat: there is nothing to rate.
    if (!(std::fabs(in.tHotIn - in.tHotOut) > 0) || !(std::fabs(in.tColdOut - in.tColdIn) > 0))
        return std::nullopt;
    const bool hotInTubes = in.hotLocation == FlowLocation::Tubes;
    const Side hotSide = hotInTubes ? Side::Tube : Side::Shell;
    const Side coldSide = hotInTubes ? Side::Shell : Side::Tube;
    const TLiquidRow& h = in.hotMean;
    const TLiquidRow& c = in.coldMean;

    // Pressure drops and their windows come before any heat-transfer work.
    const auto hot = sideFlow(record, hotSide, in.mHot / in.nParallel, h.viscosity, h.density, in.nSeries);
    const auto cold = sideFlow(record, coldSide, in.mCold / in.nParallel, c.viscosity, c.density, in.nSeries);
    if (!hot || !cold)
        return std::nullopt;
    if (!withinWindow(hot->dp, in.dpMinHot, in.dpMaxHot) ||
        !withinWindow(cold->dp, in.dpMinCold, in.dpMaxCold))
        return std::nullopt;

    // First pass, without the viscosity correction.
    const long double prHot = Prandtl(h.viscosity, h.conductivity, h.heatCapacity);
    const long double prCold = Prandtl(c.viscosity, c.conductivity, c.heatCapacity);
    const long double nu0Hot = nusselt(*hot, prHot, memo.hotPrandtl);
    const long double nu0Cold = nusselt(*cold, prCold, memo.coldPrandtl);
    const long double alpha0Hot = nu0Hot * h.conductivity / record.Dh(hotSide);
    const long double alpha0Cold = nu0Cold * c.conductivity / record.Dh(coldSide);

    const long double wallResistance = record.Wall() / in.lambdaWall;
    const auto wall = wallTemperatures(in, alpha0Hot, alpha0Cold, wallResistance);
    if (!wall)
        return std::nullopt;
    const auto wallHot = props.LiquidProps(in.hotKey, in.pHotIn, wall->hot);
    const auto wallCold = props.LiquidProps(in.coldKey, in.pColdIn, wall->cold);
    if (!wallHot || !wallCold || !(wallHot->viscosity > 0) || !(wallCold->viscosity > 0))
        return std::nullopt;

    const long double nuHot = nu0Hot * Power(h.viscosity / wallHot->viscosity, hot->ht.HtD);
    const long double nuCold = nu0Cold * Power(c.viscosity / wallCold->viscosity, cold->ht.HtD);
    const long double alphaHot = nuHot * h.conductivity / record.Dh(hotSide);
    const long double alphaCold = nuCold * c.conductivity / record.Dh(coldSide);
    if (!(alphaHot > 0) || !(alphaCold > 0))
        return std::nullopt;

    const Overall o = overall(alphaHot, alphaCold, wallResistance, in.q, in.nSeries, in.nParallel,
                              record.AreaUnit(), *lmtd, in.rf);
    // A size that cannot absorb the requested fouling is measured by its fouled coefficient: its
    // margin is negative whenever that coefficient is below the required one.
    const long double oversize =
        o.absorbs ? (o.kClean / o.kRequired - 1.0L) * 100.0L : (o.kService / o.kRequired - 1.0L) * 100.0L;
    if (!qualifies(oversize, in.oversizeMin))
        return std::nullopt;

    TResultTypeB r = sizedResult(record, in, *lmtd, o, oversize);
    r.PressDropHS = hot->dp;
    r.PressDropCS = cold->dp;
    r.AlphaHS = alphaHot;
    r.AlphaCS = alphaCold;
    r.ReynoldsHS = hot->re;
    r.ReynoldsCS = cold->re;
    r.PrandtlHS = prHot;
    r.PrandtlCS = prCold;
    r.NusseltHS = nuHot;
    r.NusseltCS = nuCold;
    r.NTUHS = transferUnits(std::fabs(in.tHotIn - in.tHotOut), *lmtd);
    r.NTUCS = transferUnits(std::fabs(in.tColdOut - in.tColdIn), *lmtd);
    r.InVelConHS = Velocity(hot->m, record.ConnArea(hotSide), in.hotIn.density);
    r.OutVelConHS = Velocity(hot->m, record.ConnArea(hotSide), in.hotOut.density);
    r.VelTubeSpHS = Velocity(hot->m, record.FlowArea(hotSide), h.density);
    r.InVelConCS = Velocity(cold->m, record.ConnArea(coldSide), in.coldIn.density);
    r.OutVelConCS = Velocity(cold->m, record.ConnArea(coldSide), in.coldOut.density);
    r.VelTubeSpCS = Velocity(cold->m, record.FlowArea(coldSide), c.density);
    r.VapVelConHS = 0;
    return finished(std::move(r));
}

std::optional<TResultTypeB> RateCondensingSize(const TSizeRecord& record, const CondensingSizeInput& in,
                                               PropertySource& props, std::string* refusal)
{
    RatingMemo memo;
    return RateCondensingSize(RatedRecord{record, record.ratingValuesPositive()}, in, props, memo, refusal);
}

std::optional<TResultTypeB> RateCondensingSize(const RatedRecord& rated, const CondensingSizeInput& in,
                                               PropertySource& props, RatingMemo& memo, std::string* refusal)
{
    const TSizeRecord& record = rated.record;
    if (!rated.valuesPositive || !(in.lambdaWall > 0) || !(in.lmtd > 0))
        return std::nullopt;
    const TVaporRow& v = in.vapor;
    const TLiquidRow& c = in.coldMean;
    if (!usableRow(c) || !(v.viscosity > 0) || !(v.conductivity > 0) || !(in.rhoVapor > 0) ||
        !(in.nParallel > 0))
        return std::nullopt;
    const bool vaporInTubes = in.hotLocation == FlowLocation::Tubes;
    const Side vapSide = vaporInTubes ? Side::Tube : Side::Shell;
    const Side coldSide = vaporInTubes ? Side::Shell : Side::Tube;

    // The vapor side's drop is reported, only the cold side's is limited.
    const auto vap = sideFlow(record, vapSide, in.mHot / in.nParallel, v.viscosity, in.rhoVapor, in.nSeries);
    const auto cold = sideFlow(record, coldSide, in.mCold / in.nParallel, c.viscosity, c.density, in.nSeries);
    if (!vap || !cold)
        return std::nullopt;
    if (!withinWindow(cold->dp, in.dpMinCold, in.dpMaxCold))
        return std::nullopt;

    // The vapor side's own pressure drop lowers the saturation temperature towards the outlet:
    // the size is rated with the temperature it condenses at in the worst case.
    const long double pOut = std::max(in.pHotIn - vap->dp, 0.0L);
    const long double tSat = props.SaturationTemperature(in.vaporKey, pOut);
    const long double t1 = std::min(in.tHotIn, tSat);
    const long double lmtd = LmtdCondensing(t1, in.tColdIn, std::min(in.tHotOut, t1), in.tColdOut);
    if (!(lmtd > 0) || !std::isfinite(lmtd)) {
        refuse(refusal, vap->dp >= in.pHotIn
                            ? "the vapor side's pressure drop of " + formatFixed(vap->dp, 1) +
                                  " kPa is more than the inlet pressure of " + formatFixed(in.pHotIn, 1) +
                                  " kPa"
                            : "the vapor side's pressure drop of " + formatFixed(vap->dp, 1) +
                                  " kPa lowers the saturation temperature to " + formatFixed(tSat, 1) +
                                  " deg.C, below the cold side's temperatures");
        return std::nullopt;
    }

    // The vapor's film coefficient comes from the steam factors at the condensate temperature;
    // the catalogue correlation of the vapor side only yields the reported Nusselt number. In the
    // tubes of a tubular size it holds on the inside area; the catalogue's area is the outside.
    const long double prVap = Prandtl(v.viscosity, v.conductivity, v.heatCapacity);
    const long double insideToOutside =
        in.tubular && vapSide == Side::Tube
            ? record.Dh(Side::Tube) / (record.Dh(Side::Tube) + 2.0L * record.Wall())
            : 1.0L;
    const long double alphaVap =
        CondensingCoefficient(in.steam, vap->m, record.FlowArea(vapSide)) * insideToOutside;
    const long double prCold = Prandtl(c.viscosity, c.conductivity, c.heatCapacity);
    const long double nu0Cold = nusselt(*cold, prCold, memo.coldPrandtl);
    const long double alpha0Cold = nu0Cold * c.conductivity / record.Dh(coldSide);

    const long double wallResistance = record.Wall() / in.lambdaWall;
    const auto wall = wallTemperatures(in, alphaVap, alpha0Cold, wallResistance);
    if (!wall)
        return std::nullopt;
    const auto wallVap = props.VaporProps(in.vaporKey, wall->hot);
    const auto wallCold = props.LiquidProps(in.coldKey, in.pColdIn, wall->cold);
    if (!wallVap || !wallCold || !(wallVap->viscosity > 0) || !(wallCold->viscosity > 0))
        return std::nullopt;

    const long double nuVap =
        nusselt(*vap, prVap, memo.hotPrandtl) * Power(v.viscosity / wallVap->viscosity, vap->ht.HtD);
    const long double nuCold = nu0Cold * Power(c.viscosity / wallCold->viscosity, cold->ht.HtD);
    const long double alphaCold = nuCold * c.conductivity / record.Dh(coldSide);
    if (!(alphaVap > 0) || !(alphaCold > 0))
        return std::nullopt;

    const Overall o = overall(alphaVap, alphaCold, wallResistance, in.q, in.nSeries, in.nParallel,
                              record.AreaUnit(), lmtd, in.rf);
    // Measured against the clean coefficient, so a condenser's oversize stays below 100.
    const long double oversize = o.absorbs ? (1.0L - o.kRequired / o.kClean) * 100.0L
                                           : (1.0L - o.kRequired * o.rf - o.kRequired / o.kClean) * 100.0L;
    if (!qualifies(oversize, in.oversizeMin))
        return std::nullopt;

    const long double hotChange = std::fabs(in.tHotIn - in.tHotOut);
    TResultTypeB r = sizedResult(record, in, lmtd, o, oversize);
    r.PressDropHS = vap->dp;
    r.PressDropCS = cold->dp;
    r.AlphaHS = alphaVap;
    r.AlphaCS = alphaCold;
    r.ReynoldsHS = vap->re;
    r.ReynoldsCS = cold->re;
    r.PrandtlHS = prVap;
    r.PrandtlCS = prCold;
    r.NusseltHS = nuVap;
    r.NusseltCS = nuCold;
    r.NTUHS = transferUnits(hotChange, lmtd);
    r.NTUCS = transferUnits(std::fabs(in.tColdOut - in.tColdIn), lmtd);
    r.InVelConHS = Velocity(vap->m, record.ConnArea(vapSide), in.rhoVapor);
    r.OutVelConHS = Velocity(vap->m, record.ConnArea(vapSide), in.condensate.density);
    r.VelTubeSpHS = Velocity(vap->m, record.FlowArea(vapSide), in.rhoVapor);
    r.InVelConCS = Velocity(cold->m, record.ConnArea(coldSide), in.coldIn.density);
    r.OutVelConCS = Velocity(cold->m, record.ConnArea(coldSide), in.coldOut.density);
    r.VelTubeSpCS = Velocity(cold->m, record.FlowArea(coldSide), c.density);
    r.VapVelConHS = (in.mHot / (in.rhoVapor * in.nParallel)) / record.ConnArea(vapSide);
    return finished(std::move(r));
}

} // namespace velor
