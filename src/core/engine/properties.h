// The source of the fluid property rows the rating engine looks up at each size's wall
// temperatures: straight from the working-copy files, or from their records held in memory.
#pragma once

#include "core/fluids/fluidfiles.h"
#include "core/fluids/properties.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velor {

/// One liquid row (t, density, heat capacity, conductivity, viscosity) at t (deg.C) and p (kPa)
/// from "PropLiquids.tmp"; empty when the liquid has no rows.
std::optional<TLiquidRow> LiquidProps(const FluidFiles& files, std::int32_t liquidKey, long double p,
                                      long double t);

/// One saturated-vapor row at t (deg.C) from "PropVapors.tmp"; empty when the vapor has no rows.
std::optional<TVaporRow> VaporProps(const FluidFiles& files, std::int32_t vaporKey, long double t);

/// Film coefficient of a condensing vapor (W/m2K) with the steam factors at t (deg.C) of
/// "SteamF.dat"; empty when the table is empty.
std::optional<long double> CondensingCoefficient(const FluidFiles& files, long double t, long double m,
                                                 long double area);

/// Property rows of the fluids in the working copies ("PropLiquids.tmp", "PropVapors.tmp").
class PropertySource
{
public:
    virtual ~PropertySource() = default;
    /// The liquid's row at t (deg.C) and p (kPa); empty when the liquid has no rows.
    virtual std::optional<TLiquidRow> LiquidProps(std::int32_t liquidKey, long double p, long double t) = 0;
    /// The vapor's saturation row at t (deg.C); empty when the vapor has no rows.
    virtual std::optional<TVaporRow> VaporProps(std::int32_t vaporKey, long double t) = 0;
    /// The vapor's saturation temperature (deg.C) at p (kPa): its last row's above the table, 0
    /// below it, where the vapor cannot condense at all, and when the vapor has no rows.
    virtual long double SaturationTemperature(std::int32_t vaporKey, long double p) = 0;
};

/// Evaluates every row by reading the working-copy files, as each lookup of the design does.
class FilePropertySource : public PropertySource
{
public:
    explicit FilePropertySource(const FluidFiles& files) : m_files(files) {}
    std::optional<TLiquidRow> LiquidProps(std::int32_t liquidKey, long double p, long double t) override;
    std::optional<TVaporRow> VaporProps(std::int32_t vaporKey, long double t) override;
    long double SaturationTemperature(std::int32_t vaporKey, long double p) override;

private:
    const FluidFiles& m_files;
};

/// A table of ascending values searched as `BracketPosition` searches it. A table of numbers in
/// ascending order is searched by halving, which finds the same positions; any other table (one
/// holding a value that is not a number) by the same linear search.
class SearchTable
{
public:
    SearchTable() = default;
    explicit SearchTable(TTableF values);
    const TTableF& values() const { return m_values; }
    long double operator[](std::size_t i) const { return m_values[i]; }
    TBracketPosition bracket(long double x) const;

private:
    TTableF m_values;
    bool m_ascending = true;
};

class SaturationLine;

/// Reads each fluid's records from the working copies once and evaluates rows in memory with
/// the same brackets and interpolations as the file lookups, so the rows are identical. A run
/// rates many sizes, each needing rows at its own wall temperatures; this keeps a size's rating
/// free of file reads. Each table keeps, beside its sorted temperatures, the stored values the
/// file lookup would find at each of them, so a row costs two brackets and one interpolation.
/// The tables are shared between runs while the working copy they were built from is unchanged.
class CachedPropertySource : public PropertySource
{
public:
    explicit CachedPropertySource(const FluidFiles& files) : m_files(files) {}
    std::optional<TLiquidRow> LiquidProps(std::int32_t liquidKey, long double p, long double t) override;
    std::optional<TVaporRow> VaporProps(std::int32_t vaporKey, long double t) override;
    long double SaturationTemperature(std::int32_t vaporKey, long double p) override;

    using LiquidValues = std::array<long double, 4>; // density, heat capacity, conductivity, viscosity
    using VaporValues = std::array<long double, 5>;  // pressure, latent heat, heat capacity,
                                                     // conductivity, viscosity
    struct Isobar
    {
        SearchTable temperatures;         // deg.C, ascending, as the bracket search sees them
        std::vector<LiquidValues> values; // the stored values at each of those temperatures
    };
    struct LiquidTables
    {
        SearchTable pressures;         // kPa, ascending, no repeats
        std::vector<int> isobarOf;     // per pressure: its isobar in `isobars`, -1 for none
        std::vector<LiquidValues> off; // per pressure: the values a lookup off the isobar finds
        std::vector<Isobar> isobars;
    };
    struct VaporTables
    {
        SearchTable temperatures;        // deg.C, ascending
        std::vector<VaporValues> values; // the stored values at each of those temperatures
    };

private:
    const LiquidTables& liquid(std::int32_t key);
    const VaporTables& vapor(std::int32_t key);

    const FluidFiles& m_files;
    std::map<std::int32_t, std::shared_ptr<const LiquidTables>> m_liquids;
    std::map<std::int32_t, std::shared_ptr<const VaporTables>> m_vapors;
    std::map<std::int32_t, std::shared_ptr<const SaturationLine>> m_saturation;
};

/// A vapor's saturation temperature over pressure, read once from "PropVapors.tmp": the values of
/// `Saturation(files, name, false, kPropVaporsTmp, kVaporsTmp, p)` for the vapor's key without a
/// file read per lookup.
class SaturationLine
{
public:
    SaturationLine(const FluidFiles& files, std::int32_t vaporKey);
    /// deg.C at p (kPa); the nearest end outside the table; 0 when the vapor has no rows.
    long double temperatureAt(long double p) const;
    /// deg.C at p (kPa) as a condensing vapor meets it: 0 below the table's lowest pressure,
    /// where it no longer condenses above 0 deg.C; otherwise `temperatureAt`.
    long double condensingTemperatureAt(long double p) const;

private:
    SearchTable m_pressures; // kPa, ascending (stable order of the records)
    TTableF m_temperatures;  // deg.C, beside each pressure
};

} // namespace velor
