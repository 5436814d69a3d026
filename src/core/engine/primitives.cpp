// Thermal primitives of the rating engine.
#include "core/engine/primitives.h"

#include "core/base/numtext.h"

#include <cmath>

namespace velor {

namespace {

// Log-mean of two positive differences with a != b: (a - b) / ln(a / b), always positive.
long double logMean(long double a, long double b)
{
    return std::fabs((a - b) / std::log(a / b));
}

} // namespace

long double Lmtd(long double tHotIn, long double tColdIn, long double tHotOut, long double tColdOut)
{
    const long double dt1 = tHotIn - tColdOut;
    const long double dt2 = tHotOut - tColdIn;
    // A balanced exchanger (dt1 = dt2 up to rounding noise) must not divide 0 by ln(1).
    if (equalAsText(dt1, dt2))
        return dt2;
    // Both ends need a positive difference: with dt1 <= 0 the logarithm is undefined.
    if (dt2 > 0 && dt1 > 0)
        return logMean(dt1, dt2);
    return 0;
}

long double LmtdCondensing(long double tHotIn, long double tColdIn, long double tHotOut, long double tColdOut)
{
    const long double dt1 = tHotIn - tColdOut;
    const long double dt2 = tHotOut - tColdIn;
    if (equalAsText(dt1, dt2))
        return dt2;
    // A crossed duty (a difference <= 0) has no log-mean; two negative differences would
    // otherwise give a positive, meaningless value.
    if (dt1 <= 0 || dt2 <= 0)
        return 0;
    if (dt2 < dt1)
        return logMean(dt1, dt2);
    if (dt2 > dt1)
        return logMean(dt2, dt1);
    return 0;
}

std::optional<long double> PassCorrectionOneShell(long double tHotIn, long double tColdIn,
                                                  long double tHotOut, long double tColdOut)
{
    const long double hotChange = tHotIn - tHotOut;
    const long double coldChange = tColdOut - tColdIn;
    const long double span = tHotIn - tColdIn;
    if (!(hotChange > 0) || !(coldChange > 0) || !(span > 0))
        return std::nullopt;
    const long double r = hotChange / coldChange;
    const long double p = coldChange / span;
    const long double s = std::sqrt(r * r + 1.0L);
    // Both logarithms need positive arguments; where the second one's denominator reaches zero
    // the required area is infinite, beyond it the outlet temperatures cannot be reached.
    const long double outer = 2.0L - p * (r + 1.0L + s);
    if (!(outer > 0))
        return std::nullopt;
    const long double denominator = std::log((2.0L - p * (r + 1.0L - s)) / outer);
    long double numerator = 0;
    if (std::fabs(r - 1.0L) < 1e-9L) {
        // R = 1: (1 - P) / (1 - PR) tends to 1 and the quotient ln(...) / (R - 1) to P / (1 - P).
        if (!(p < 1))
            return std::nullopt;
        numerator = s * p / (1.0L - p);
    } else {
        const long double ratio = (1.0L - p) / (1.0L - p * r);
        if (!(ratio > 0))
            return std::nullopt;
        numerator = s * std::log(ratio) / (r - 1.0L);
    }
    const long double f = numerator / denominator;
    if (!std::isfinite(f) || !(f > 0))
        return std::nullopt;
    return f;
}

long double Power(long double x, long double y)
{
    // Through the exponential, as the condensing coefficient is written; with extended precision
    // it is accurate far beyond the digits the results carry, and several times faster than powl.
    return PowerFromLog(std::log(x), y);
}

long double PowerFromLog(long double lnX, long double y)
{
    return std::exp(y * lnX);
}

long double PowerMemo::operator()(long double x, long double y)
{
    // Exact comparisons: a base or exponent that is not a number is never found, and a value is
    // only reused for the very same arguments.
    if (!m_valid || !(x == m_x)) {
        m_x = x;
        m_lnX = std::log(x);
        m_valid = true;
        m_count = 0;
    }
    for (int i = 0; i < m_count; ++i)
        if (m_y[i] == y)
            return m_value[i];
    const long double value = PowerFromLog(m_lnX, y);
    if (m_count < kExponents) {
        m_y[m_count] = y;
        m_value[m_count] = value;
        ++m_count;
    }
    return value;
}

long double Velocity(long double m, long double area, long double rho)
{
    return m / (area * rho);
}

long double Reynolds(long double m, long double area, long double d, long double mu, long double rho)
{
    const long double w = Velocity(m, area, rho);
    return w * d * rho / mu;
}

long double Prandtl(long double mu, long double lambda, long double cp)
{
    return mu * cp * 1000.0L / lambda;
}

long double FrictionDrop(long double m, long double factor, long double re, long double n, long double k,
                         long double refArea, long double rho)
{
    return FrictionDropWith(m, factor, Power(re, n), k, refArea, rho);
}

long double FrictionDropWith(long double m, long double factor, long double reToN, long double k,
                             long double refArea, long double rho)
{
    return factor * k * m * m / (refArea * refArea * reToN * rho);
}

long double ConnectionDrop(long double m, long double area, long double zeta, long double rho)
{
    const long double w = Velocity(m, area, rho);
    return zeta * rho * w * w / 2.0L;
}

long double CondensingCoefficient(const TSteamFactorRow& factors, long double m, long double area)
{
    const auto& f = factors.factors;
    const long double g = m / area;
    const long double lnG = std::log(g);
    const long double a = std::exp(lnG * f[0] + f[1]); // gravity-controlled film
    const long double b = std::exp(lnG * f[2] + f[3]); // shear-controlled film
    return b > a ? b : a;
}

} // namespace velor
