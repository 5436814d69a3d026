// Thermal primitives of the rating engine: log-mean temperature differences, velocity, Reynolds
// and Prandtl numbers, the two pressure-drop terms and the condensing film coefficient.
#pragma once

#include "core/fluids/properties.h"

#include <optional>

namespace velor {

/// Log-mean temperature difference of a counter-flow liquid duty, K (temperatures in deg.C).
/// Differences that agree to 15 significant digits count as equal (the result is then dt2);
/// 0 when a difference is not positive.
long double Lmtd(long double tHotIn, long double tColdIn, long double tHotOut, long double tColdOut);

/// Log-mean temperature difference of a condensing duty, K (temperatures in deg.C). Like `Lmtd`,
/// but the log-mean is taken of the larger over the smaller difference.
long double LmtdCondensing(long double tHotIn, long double tColdIn, long double tHotOut,
                           long double tColdOut);

/// Smallest correction factor F with which a one-shell-pass exchanger is still designed: below it
/// a small error in the outlet temperatures moves F steeply (the usual design limit).
inline constexpr long double kMinPassCorrection = 0.75L;

/// The correction factor F of the log-mean temperature difference of an exchanger with one shell
/// pass and an even number of tube passes (1-2N), from the four temperatures (deg.C) of a duty
/// whose hot side cools and cold side warms: R = (tHotIn - tHotOut) / (tColdOut - tColdIn),
/// P = (tColdOut - tColdIn) / (tHotIn - tColdIn), with the limit of R = 1. Empty when no real F
/// exists: one shell pass cannot reach those outlet temperatures at any area.
std::optional<long double> PassCorrectionOneShell(long double tHotIn, long double tColdIn,
                                                  long double tHotOut, long double tColdOut);

/// Mean flow velocity, m/s: m (kg/s) / (area (m2) * rho (kg/m3)).
long double Velocity(long double m, long double area, long double rho);

/// Reynolds number w * d * rho / mu with w = Velocity(m, area, rho); d in m, mu in Ns/m2.
long double Reynolds(long double m, long double area, long double d, long double mu, long double rho);

/// Prandtl number mu * cp * 1000 / lambda; mu in Ns/m2, lambda in W/mK, cp in kJ/kgK.
long double Prandtl(long double mu, long double lambda, long double cp);

/// Friction pressure drop, kPa: factor * k * m^2 / (refArea^2 * re^n * rho); m in kg/s, refArea in
/// m2, rho in kg/m3, factor/k/n from the size catalogue.
long double FrictionDrop(long double m, long double factor, long double re, long double n, long double k,
                         long double refArea, long double rho);
/// The same drop with re^n given (`reToN`), for a caller that holds ln re already.
long double FrictionDropWith(long double m, long double factor, long double reToN, long double k,
                             long double refArea, long double rho);

/// Pressure drop of a connection, kPa: zeta * rho * w^2 / 2 with w = Velocity(m, area, rho).
long double ConnectionDrop(long double m, long double area, long double zeta, long double rho);

/// The general power x^y = e^(y ln x) for x > 0 (Reynolds and Prandtl numbers, viscosity ratios).
long double Power(long double x, long double y);

/// The same power from ln x: e^(y lnX), so one logarithm serves several powers of one base;
/// `PowerFromLog(std::log(x), y)` is `Power(x, y)` to the last bit.
long double PowerFromLog(long double lnX, long double y);

/// `Power(x, y)` remembered for the last base and its first few exponents. A run's bulk Prandtl
/// numbers meet the same few exponents in almost every size's correlation; the values are those
/// of `Power` to the last bit.
class PowerMemo
{
public:
    long double operator()(long double x, long double y);

private:
    static constexpr int kExponents = 4;
    long double m_x = 0;
    long double m_lnX = 0;
    bool m_valid = false;
    int m_count = 0;
    long double m_y[kExponents] = {};
    long double m_value[kExponents] = {};
};

/// Film coefficient of a condensing vapor, W/m2K: max(e^f2 * G^f1, e^f4 * G^f3) with the mass flux
/// G = m (kg/s) / area (m2) and the factors f1 ... f4 of the steam-factor row at the condensate
/// temperature.
long double CondensingCoefficient(const TSteamFactorRow& factors, long double m, long double area);

} // namespace velor
