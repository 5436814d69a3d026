// Property rows for the rating engine, from the working-copy files or from their records in memory.
#include "core/engine/properties.h"

#include "core/engine/primitives.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velor {

// Asks the file lookup for a one-point table at t and pressure p and keeps its first row, so every
// call reads the working copy again.
std::optional<TLiquidRow> LiquidProps(const FluidFiles& files, std::int32_t liquidKey, long double p,
                                      long double t)
{
    const TTableAllPropL rows = LiquidTable(files, liquidKey, kPropLiquidsTmp, t, t, 1, p);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<TVaporRow> VaporProps(const FluidFiles& files, std::int32_t vaporKey, long double t)
{
    return VaporRow(files, vaporKey, kPropVaporsTmp, t);
}

// The steam-factor row at t is read from the file first; the film coefficient itself comes from
// the primitives overload.
std::optional<long double> CondensingCoefficient(const FluidFiles& files, long double t, long double m,
                                                 long double area)
{
    const auto factors = SteamFactors(files, t);
    if (!factors)
        return std::nullopt;
    return CondensingCoefficient(*factors, m, area);
}

// Each of these three calls forwards to the file-reading functions with the files held by
// reference, so the FluidFiles object must outlive this source.
std::optional<TLiquidRow> FilePropertySource::LiquidProps(std::int32_t liquidKey, long double p,
                                                          long double t)
{
    return velor::LiquidProps(m_files, liquidKey, p, t);
}

std::optional<TVaporRow> FilePropertySource::VaporProps(std::int32_t vaporKey, long double t)
{
    return velor::VaporProps(m_files, vaporKey, t);
}

// A new SaturationLine is built for every call, reading the vapor's records each time, unlike the
// cached source, which keeps one per key.
long double FilePropertySource::SaturationTemperature(std::int32_t vaporKey, long double p)
{
    return SaturationLine(m_files, vaporKey).condensingTemperatureAt(p);
}

namespace {

// The four stored values (density, heat capacity, conductivity, viscosity) of the first record
// at exactly (t, p), as the file lookup finds them.
std::array<long double, 4> storedLiquidValues(const TTablePropL& records, long double t, long double p)
{
    // Exact comparisons: the first record wins when several share (t, p), and a t or p that is not
    // a number matches nothing and yields all zeros.
    for (const TLiquidPropRec& r : records)
        if (r.temperature == t && r.pressure == p)
            return {r.density, r.heatCapacity, r.conductivity, r.viscosity};
    return {0, 0, 0, 0};
}

// The five stored values (pressure, latent heat, heat capacity, conductivity, viscosity) of the
// first record at exactly t.
std::array<long double, 5> storedVaporValues(const TTablePropV& records, long double t)
{
    for (const TVaporPropRec& r : records)
        if (r.temperature == t)
            return {r.pressure, r.latentHeat, r.heatCapacity, r.conductivity, r.viscosity};
    return {0, 0, 0, 0, 0};
}

// Every component uses the same x and the same two bracketing abscissae, so the whole row is
// interpolated at one point.
template<std::size_t N>
std::array<long double, N> interpolateAll(long double x, long double xa, const std::array<long double, N>& ya,
                                          long double xb, const std::array<long double, N>& yb)
{
    std::array<long double, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Interpolate(x, xa, ya[i], xb, yb[i]);
    return out;
}

// A bracket as `TBracket` reads it: a bound equal to the "absent" value counts as no bound, so
// such a bracket is neither exact nor interior.
bool exactAt(const TBracketPosition& b, const SearchTable& table)
{
    // An Exact bracket counts only when its stored bound is a real entry and not the "absent"
    // value.
    return b.kind == TBracketPosition::Exact && table[b.lo] != kAbsentValue;
}

bool interiorAt(const TBracketPosition& b, const SearchTable& table)
{
    return b.kind == TBracketPosition::Interior && table[b.lo] != kAbsentValue && table[b.hi] != kAbsentValue;
}

// Tables built from one decoded working copy, shared between runs while the FluidFiles objects
// hand out that same decoded file (they hand out a new one whenever the file has changed); the
// entry holds the file, so its address names it for as long as the entry lives.
template<typename Tables, typename Source>
class SharedTables
{
public:
    // The lock is held only for the search and the store; building runs unlocked, so two callers
    // that miss the same pair at once each build and store their own tables. The returned pointer
    // keeps the tables alive after the entry is replaced.
    template<typename Build>
    std::shared_ptr<const Tables> get(const std::shared_ptr<const Source>& source, std::int32_t key,
                                      Build build)
    {
        {
            const std::lock_guard lock(m_mutex);
            for (const Entry& e : m_entries)
                if (e.source == source && e.key == key)
                    return e.tables;
        }
        auto tables = std::make_shared<const Tables>(build(*source, key));
        const std::lock_guard lock(m_mutex);
        // Round-robin replacement: the ninth distinct (source, key) pair overwrites the slot of
        // the first, whether or not that one is still in use.
        m_entries[m_next] = Entry{source, key, tables};
        m_next = (m_next + 1) % m_entries.size();
        return tables;
    }

private:
    struct Entry
    {
        std::shared_ptr<const Source> source;
        std::int32_t key = 0;
        std::shared_ptr<const Tables> tables;
    };
    std::mutex m_mutex;
    std::array<Entry, 8> m_entries{};
    std::size_t m_next = 0;
};

// Keeps only the key's records, then builds one isobar per distinct pressure, each with its
// temperatures sorted and, beside each temperature, the values the file lookup would find there.
CachedPropertySource::LiquidTables buildLiquidTables(const TTablePropL& file, std::int32_t key)
{
    using Tables = CachedPropertySource::LiquidTables;
    TTablePropL records;
    for (const TLiquidPropRec& r : file)
        if (r.key == key)
            records.push_back(r);
    TTableProp points;
    points.reserve(records.size());
    for (const TLiquidPropRec& r : records)
        points.push_back({r.temperature, r.pressure});
    Tables tables;
    // Sorting and then removing repeats leaves each pressure once, in ascending order.
    tables.pressures = SearchTable(UniquePressures(SortByPressure(std::move(points))));
    const TTableF& pressures = tables.pressures.values();
    for (long double pressure : pressures) {
        TTableF temperatures;
        for (const TLiquidPropRec& r : records)
            if (r.pressure == pressure)
                temperatures.push_back(r.temperature);
        CachedPropertySource::Isobar isobar;
        isobar.temperatures = SearchTable(SortValues(std::move(temperatures)));
        // Repeated temperatures on one isobar all get the values of the first matching record.
        for (long double t : isobar.temperatures.values())
            isobar.values.push_back(storedLiquidValues(records, t, pressure));
        tables.isobars.push_back(std::move(isobar));
    }
    // The isobar a pressure finds is the first one with an equal pressure (none for a pressure
    // that is not a number); off its temperatures a lookup finds the record at the "absent" value.
    for (long double pressure : pressures) {
        // Because the pressures are unique, a pressure finds its own position. A pressure that is
        // not a number compares unequal to itself, so it keeps -1; for example, {100, NaN} gives
        // isobarOf {0, -1}.
        int found = -1;
        for (std::size_t i = 0; i < pressures.size() && found < 0; ++i)
            if (pressures[i] == pressure)
                found = static_cast<int>(i);
        tables.isobarOf.push_back(found);
        // The values of the record stored at the "absent" temperature for this pressure, or zeros
        // when there is none; onIsobar returns them whenever t gives no usable bracket.
        tables.off.push_back(storedLiquidValues(records, kAbsentValue, pressure));
    }
    return tables;
}

// One table over temperature only; repeated temperatures keep the values of their first record.
CachedPropertySource::VaporTables buildVaporTables(const TTablePropV& file, std::int32_t key)
{
    TTablePropV records;
    for (const TVaporPropRec& r : file)
        if (r.key == key)
            records.push_back(r);
    TTableF temperatures;
    for (const TVaporPropRec& r : records)
        temperatures.push_back(r.temperature);
    CachedPropertySource::VaporTables tables;
    tables.temperatures = SearchTable(SortValues(std::move(temperatures)));
    for (long double t : tables.temperatures.values())
        tables.values.push_back(storedVaporValues(records, t));
    return tables;
}

// The values of one isobar at t: interpolated between the bracketing points, or the stored
// point's values (the isobar's nearest end outside its range).
CachedPropertySource::LiquidValues onIsobar(const CachedPropertySource::LiquidTables& tables,
                                            std::size_t pressure, long double t)
{
    // Pressures with no isobar go straight to the off values; otherwise an interior bracket
    // interpolates, an exact one returns the stored point, and anything else falls back to the off
    // values.
    const int index = tables.isobarOf[pressure];
    if (index < 0)
        return tables.off[pressure];
    const CachedPropertySource::Isobar& isobar = tables.isobars[static_cast<std::size_t>(index)];
    const TBracketPosition tb = isobar.temperatures.bracket(t);
    if (interiorAt(tb, isobar.temperatures))
        return interpolateAll(t, isobar.temperatures[tb.lo], isobar.values[tb.lo], isobar.temperatures[tb.hi],
                              isobar.values[tb.hi]);
    if (exactAt(tb, isobar.temperatures))
        return isobar.values[tb.lo];
    return tables.off[pressure];
}

} // namespace

// Halving is allowed only when no value is NaN and the values are already ascending; otherwise
// bracket hands every search to BracketPosition.
SearchTable::SearchTable(TTableF values) : m_values(std::move(values))
{
    m_ascending =
        std::none_of(m_values.begin(), m_values.end(), [](long double v) { return std::isnan(v); }) &&
        std::is_sorted(m_values.begin(), m_values.end());
}

// Equal values resolve to the first of their run. With {10, 20, 20, 30}: x = 5 gives Exact 0; x =
// 20 gives Exact 1; x = 25 lower-bounds to 3, so Interior with lo 1 and hi 3; x = 35 gives Exact
// 3.
TBracketPosition SearchTable::bracket(long double x) const
{
    const std::size_t n = m_values.size();
    if (!m_ascending || std::isnan(x) || n == 0)
        return BracketPosition(m_values, x);
    auto firstOfRun = [this](std::size_t i) {
        while (i > 0 && m_values[i - 1] == m_values[i])
            --i;
        return i;
    };
    // Below the first value, and in a one-value table, the result is the first entry, the nearest
    // end.
    if (n == 1 || x <= m_values[0])
        return {TBracketPosition::Exact, 0, 0};
    if (x >= m_values[n - 1])
        return {TBracketPosition::Exact, firstOfRun(n - 1), 0};
    // values[0] < x < values[n - 1]: the first value not below x is at 1 ... n - 1.
    const auto i =
        static_cast<std::size_t>(std::lower_bound(m_values.begin(), m_values.end(), x) - m_values.begin());
    if (m_values[i] == x)
        return {TBracketPosition::Exact, i, 0};
    return {TBracketPosition::Interior, firstOfRun(i - 1), i};
}

// Each key is looked up in this instance's map first and then in the process-wide store; the
// reference stays valid while this instance holds the pointer in its map.
const CachedPropertySource::LiquidTables& CachedPropertySource::liquid(std::int32_t key)
{
    static SharedTables<LiquidTables, TTablePropL> shared;
    auto it = m_liquids.find(key);
    if (it == m_liquids.end())
        it = m_liquids
                 .emplace(key,
                          shared.get(m_files.SharedLiquidPropFile(kPropLiquidsTmp), key, buildLiquidTables))
                 .first;
    return *it->second;
}

const CachedPropertySource::VaporTables& CachedPropertySource::vapor(std::int32_t key)
{
    static SharedTables<VaporTables, TTablePropV> shared;
    auto it = m_vapors.find(key);
    if (it == m_vapors.end())
        it = m_vapors
                 .emplace(key, shared.get(m_files.SharedVaporPropFile(kPropVaporsTmp), key, buildVaporTables))
                 .first;
    return *it->second;
}

// Two brackets: the pressure picks one isobar or interpolates between two, each evaluated at t. A
// pressure with no usable bracket gives an empty result, not zeros.
std::optional<TLiquidRow> CachedPropertySource::LiquidProps(std::int32_t liquidKey, long double p,
                                                            long double t)
{
    const LiquidTables& tables = liquid(liquidKey);
    const TBracketPosition pb = tables.pressures.bracket(p);
    LiquidValues v{};
    if (interiorAt(pb, tables.pressures))
        v = interpolateAll(p, tables.pressures[pb.lo], onIsobar(tables, pb.lo, t), tables.pressures[pb.hi],
                           onIsobar(tables, pb.hi, t));
    else if (exactAt(pb, tables.pressures))
        v = onIsobar(tables, pb.lo, t);
    else
        return std::nullopt;
    return TLiquidRow{t, v[0], v[1], v[2], v[3]};
}

// Same scheme on the vapor's single temperature table; the row's temperature is the requested t,
// not a stored one.
std::optional<TVaporRow> CachedPropertySource::VaporProps(std::int32_t vaporKey, long double t)
{
    const VaporTables& tables = vapor(vaporKey);
    const TBracketPosition tb = tables.temperatures.bracket(t);
    VaporValues v{};
    if (interiorAt(tb, tables.temperatures))
        v = interpolateAll(t, tables.temperatures[tb.lo], tables.values[tb.lo], tables.temperatures[tb.hi],
                           tables.values[tb.hi]);
    else if (exactAt(tb, tables.temperatures))
        v = tables.values[tb.lo];
    else
        return std::nullopt;
    return TVaporRow{t, v[0], v[1], v[2], v[3], v[4]};
}

// operator[] inserts an empty pointer for a new key, which is then filled once, so later calls
// with that key skip the file read.
long double CachedPropertySource::SaturationTemperature(std::int32_t vaporKey, long double p)
{
    auto& line = m_saturation[vaporKey];
    if (!line)
        line = std::make_shared<const SaturationLine>(m_files, vaporKey);
    return line->condensingTemperatureAt(p);
}

// Pressures and temperatures stay side by side in the order of the stable sort, so records with
// equal pressures keep their file order and the bracket reads the first of them.
SaturationLine::SaturationLine(const FluidFiles& files, std::int32_t vaporKey)
{
    // Sorted as the saturation lookup sorts the vapor's records: a stable sort by pressure.
    TTableProp points;
    for (const TVaporPropRec& r : files.VaporRecords(vaporKey, kPropVaporsTmp))
        points.push_back({r.temperature, r.pressure});
    TTableF pressures;
    for (const TPropPoint& point : SortByPressure(std::move(points))) {
        pressures.push_back(point.pressure);
        m_temperatures.push_back(point.temperature);
    }
    m_pressures = SearchTable(std::move(pressures));
}

// A p that is not a number fails the comparison and goes on to temperatureAt, like any pressure at
// or above the first.
long double SaturationLine::condensingTemperatureAt(long double p) const
{
    if (m_pressures.values().empty() || p < m_pressures[0])
        return 0;
    return temperatureAt(p);
}

// Above the table the bracket reports Exact at the last run, so the last temperature is returned;
// only a bracket of neither kind gives 0.
long double SaturationLine::temperatureAt(long double p) const
{
    const TBracketPosition b = m_pressures.bracket(p);
    if (b.kind == TBracketPosition::Interior)
        return Interpolate(p, m_pressures[b.lo], m_temperatures[b.lo], m_pressures[b.hi],
                           m_temperatures[b.hi]);
    if (b.kind == TBracketPosition::Exact)
        return m_temperatures[b.lo];
    return 0;
}

} // namespace velor
