// Build-time generator of the delivered fluid database: reads the CSV sources of data/fluids and
// writes Liquids.dat, PropLiquids.dat, Vapors.dat, PropVapors.dat and SteamF.dat with the core's
// record encoders. Refuses sources that the program would misread or silently drop.
#include "core/base/codepage.h"
#include "core/base/numtext.h"
#include "core/base/recordfile.h"
#include "core/base/result.h"
#include "core/fluids/fluidrecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace velor;

namespace {

// The delivered names are plain ASCII, so every code page stores the same bytes.
constexpr CodePage kDataCodePage = CodePage::Windows1252;

/// One CSV source: its header and data lines split at commas (names hold no commas).
struct CsvFile
{
    fs::path path;
    std::vector<std::vector<std::string>> rows;
    // Parallel to rows: lineNumbers[i] is the 1-based source line of rows[i], because skipped
    // blank lines and the header make indices and lines differ.
    std::vector<std::size_t> lineNumbers;
};

// No quoting: "a,,b" gives {"a","","b"}, and a trailing comma adds an empty last field.
std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// `row` indexes rows, not lines; the result reads "path:line: what".
Error errorAt(const CsvFile& file, std::size_t row, const std::string& what)
{
    return Error{file.path.string() + ":" + std::to_string(file.lineNumbers[row]) + ": " + what};
}

/// Reads a CSV source whose first line must be exactly `header`; every data line must have as
/// many fields as the header.
Result<CsvFile> readCsv(const fs::path& path, const std::vector<std::string>& header)
{
    // Binary mode keeps any CR, which is then stripped by hand, so CRLF and LF sources read the
    // same on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{path.string() + ": cannot be read"};
    CsvFile file{path, {}, {}};
    std::string line;
    std::size_t lineNumber = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        auto fields = splitLine(line);
        if (!headerSeen) {
            // The header must match field for field, including order and spacing.
            if (fields != header)
                return Error{path.string() + ": unexpected header \"" + line + "\""};
            headerSeen = true;
            continue;
        }
        // An extra or missing comma fails the whole file.
        if (fields.size() != header.size())
            return Error{path.string() + ":" + std::to_string(lineNumber) + ": expected " +
                         std::to_string(header.size()) + " fields"};
        file.rows.push_back(std::move(fields));
        file.lineNumbers.push_back(lineNumber);
    }
    // A file with only blank lines is an error; a header with no data lines yields zero rows.
    if (!headerSeen)
        return Error{path.string() + ": empty file"};
    return file;
}

Result<long double> number(const CsvFile& file, std::size_t row, std::size_t column)
{
    const auto value = parseNumber(file.rows[row][column]);
    if (!value)
        return errorAt(file, row, "\"" + file.rows[row][column] + "\" is not a number");
    return *value;
}

/// A property value: finite and strictly positive, or the program's writers would drop the row.
Result<long double> positive(const CsvFile& file, std::size_t row, std::size_t column)
{
    auto value = number(file, row, column);
    // !(v > 0) rejects zero, negatives and NaN. A parse failure passes through unchanged.
    if (value && !(*value > 0))
        return errorAt(file, row, "value " + file.rows[row][column] + " is not positive");
    return value;
}

Result<std::int32_t> key(const CsvFile& file, std::size_t row, std::size_t column)
{
    const auto value = number(file, row, column);
    if (!value)
        return value.error();
    // The range and integral check make the cast exact: "7" gives 7, while "0", "3.5" and
    // "2147483648" are rejected.
    if (*value < 1 || *value > 2147483647.0L || std::floor(*value) != *value)
        return errorAt(file, row, "key " + file.rows[row][column] + " is not a positive integer");
    return static_cast<std::int32_t>(*value);
}

Result<std::string> fluidName(const CsvFile& file, std::size_t row, std::size_t column)
{
    const std::string& name = file.rows[row][column];
    // Only printable ASCII 0x20 to 0x7E is allowed, so the fixed code page stores each name byte
    // for byte.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (name.empty() || name.size() > kFluidNameCapacity || !ascii)
        return errorAt(file, row, "name \"" + name + "\" is empty, too long or not plain ASCII");
    return name;
}

// Column layouts of the sources.
const std::vector<std::string> kLiquidListHeader{"key", "name", "solution", "concentration_pct"};
const std::vector<std::string> kLiquidRowHeader{
    "key", "t_degC", "p_kPa", "density_kg_m3", "cp_kJ_kgK", "conductivity_W_mK", "viscosity_Pa_s"};
const std::vector<std::string> kVaporListHeader{"key",     "condensate_key", "name", "molar_mass_kg_kmol",
                                                "tc_degC", "pc_kPa"};
const std::vector<std::string> kVaporRowHeader{
    "key", "t_degC", "psat_kPa", "latent_heat_kJ_kg", "cp_kJ_kgK", "conductivity_W_mK", "viscosity_Pa_s"};
const std::vector<std::string> kSteamFactorHeader{"row", "t_degC", "f1", "f2", "f3", "f4"};

/// Sources whose names start with `prefix`, in name order.
std::vector<fs::path> sourcesStartingWith(const fs::path& folder, const std::string& prefix)
{
    // Not recursive. Sorting fixes the order, because directory iteration order is unspecified and
    // row order reaches the output files.
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(prefix) && name.ends_with(".csv"))
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// The records of the five files, in the order they are written.
struct FluidDatabase
{
    std::vector<TLiquidRec> liquids;
    std::vector<TLiquidPropRec> liquidRows;
    std::vector<TVaporRec> vapors;
    std::vector<TVaporPropRec> vaporRows;
    std::vector<TSteamFactorRec> steamFactors;
};

/// Reads the property rows of every source starting with `prefix`: a key of `keys` (the fluids
/// of `listName`), a temperature, then five positive values stored in `fields` in column order.
template<typename Rec>
Status readPropertyRows(const fs::path& folder, const std::string& prefix,
                        const std::vector<std::string>& header, const std::set<std::int32_t>& keys,
                        const std::string& listName, const std::array<long double Rec::*, 5>& fields,
                        std::vector<Rec>& out)
{
    // Files are read in name order and rows in file order. Column 2 goes to fields[0], which is
    // pressure for liquids and saturation pressure for vapours. Temperature may be any number,
    // while the five values must be positive.
    for (const auto& path : sourcesStartingWith(folder, prefix)) {
        auto file = readCsv(path, header);
        if (!file)
            return file.error();
        for (std::size_t r = 0; r < file->rows.size(); ++r) {
            Rec rec;
            auto k = key(*file, r, 0);
            if (!k)
                return k.error();
            if (!keys.contains(*k))
                return errorAt(*file, r, "key not in " + listName);
            auto t = number(*file, r, 1);
            if (!t)
                return t.error();
            for (std::size_t f = 0; f < fields.size(); ++f) {
                auto v = positive(*file, r, f + 2);
                if (!v)
                    return v.error();
                // Assigns through the member pointer, so one loop serves both record types.
                rec.*fields[f] = *v;
            }
            rec.key = *k;
            rec.temperature = *t;
            out.push_back(rec);
        }
    }
    return Status::success();
}

// Checks run in this order: key, name, concentration number, flag, then the fit between flag and
// concentration. Flag 1 needs 0 < c < 100, and flag 0 needs c exactly 0: "1,30" passes but "0,30"
// fails.
Status readLiquids(const fs::path& folder, FluidDatabase& db)
{
    auto list = readCsv(folder / "liquids.csv", kLiquidListHeader);
    if (!list)
        return list.error();
    std::set<std::int32_t> keys;
    std::set<std::string> names;
    for (std::size_t r = 0; r < list->rows.size(); ++r) {
        TLiquidRec rec;
        auto k = key(*list, r, 0);
        auto name = fluidName(*list, r, 1);
        auto c = number(*list, r, 3);
        if (!k)
            return k.error();
        if (!name)
            return name.error();
        if (!c)
            return c.error();
        const std::string& flag = list->rows[r][2];
        if (flag != "0" && flag != "1")
            return errorAt(*list, r, "solution flag must be 0 or 1");
        rec.key = *k;
        rec.name = *name;
        rec.waterSolution = flag == "1";
        rec.concentration = *c;
        if (rec.waterSolution ? !(rec.concentration > 0 && rec.concentration < 100) : rec.concentration != 0)
            return errorAt(*list, r, "concentration does not fit the solution flag");
        // insert(...).second is false for an existing entry, so a repeated key or name is
        // rejected.
        if (!keys.insert(rec.key).second || !names.insert(rec.name).second)
            return errorAt(*list, r, "duplicate key or name");
        db.liquids.push_back(std::move(rec));
    }
    // Case-sensitive: "water" does not satisfy this.
    if (!names.contains("Water"))
        return Error{"liquids.csv: the liquid \"Water\" is missing"};

    // Runs after the list so that `keys` is complete and rows can be checked against it.
    return readPropertyRows(folder, "liquid_rows_", kLiquidRowHeader, keys, "liquids.csv",
                            {&TLiquidPropRec::pressure, &TLiquidPropRec::density,
                             &TLiquidPropRec::heatCapacity, &TLiquidPropRec::conductivity,
                             &TLiquidPropRec::viscosity},
                            db.liquidRows);
}

Status readVapors(const fs::path& folder, FluidDatabase& db)
{
    auto list = readCsv(folder / "vapors.csv", kVaporListHeader);
    if (!list)
        return list.error();
    // Depends on db.liquids already being filled, so readLiquids must run before this.
    std::set<std::int32_t> liquidKeys;
    for (const auto& liquid : db.liquids)
        liquidKeys.insert(liquid.key);
    std::set<std::int32_t> keys;
    std::set<std::string> names;
    for (std::size_t r = 0; r < list->rows.size(); ++r) {
        TVaporRec rec;
        auto k = key(*list, r, 0);
        auto condensate = key(*list, r, 1);
        auto name = fluidName(*list, r, 2);
        auto m = positive(*list, r, 3);
        auto tc = number(*list, r, 4);
        auto pc = positive(*list, r, 5);
        if (!k)
            return k.error();
        if (!condensate)
            return condensate.error();
        if (!name)
            return name.error();
        if (!m)
            return m.error();
        if (!tc)
            return tc.error();
        if (!pc)
            return pc.error();
        // The condensate must name a liquid already read.
        if (!liquidKeys.contains(*condensate))
            return errorAt(*list, r, "condensate key not in liquids.csv");
        if (!keys.insert(*k).second || !names.insert(*name).second)
            return errorAt(*list, r, "duplicate key or name");
        rec.key = *k;
        rec.condensateKey = *condensate;
        rec.name = *name;
        rec.molecularWeight = *m;
        rec.criticalTemperature = *tc;
        rec.criticalPressure = *pc;
        db.vapors.push_back(std::move(rec));
    }

    return readPropertyRows(folder, "vapor_rows_", kVaporRowHeader, keys, "vapors.csv",
                            {&TVaporPropRec::pressure, &TVaporPropRec::latentHeat,
                             &TVaporPropRec::heatCapacity, &TVaporPropRec::conductivity,
                             &TVaporPropRec::viscosity},
                            db.vaporRows);
}

Status readSteamFactors(const fs::path& folder, FluidDatabase& db)
{
    auto file = readCsv(folder / "steam_factors.csv", kSteamFactorHeader);
    if (!file)
        return file.error();
    for (std::size_t r = 0; r < file->rows.size(); ++r) {
        TSteamFactorRec rec;
        // key() makes the index a positive integer, but uniqueness is not checked. The factors may
        // be any numbers, including zero or negative.
        auto index = key(*file, r, 0);
        auto t = number(*file, r, 1);
        if (!index)
            return index.error();
        if (!t)
            return t.error();
        rec.index = *index;
        rec.temperature = *t;
        for (std::size_t f = 0; f < 4; ++f) {
            auto v = number(*file, r, f + 2);
            if (!v)
                return v.error();
            rec.factors[f] = *v;
        }
        // Strictly increasing in file order: 100 followed by 100 fails.
        if (!db.steamFactors.empty() && !(rec.temperature > db.steamFactors.back().temperature))
            return errorAt(*file, r, "temperatures must increase");
        db.steamFactors.push_back(rec);
    }
    if (db.steamFactors.empty())
        return Error{"steam_factors.csv: no rows"};
    return Status::success();
}

/// Every fluid has rows, and each isobar (each saturation line) has strictly increasing
/// temperatures, so that no table has a repeated point the exact lookups would shadow.
template<typename Row, typename List>
Status checkTables(const std::vector<Row>& rows, const List& list, const char* what, bool byPressure)
{
    // A table is (key, pressure) for liquid isobars and (key, 0) for vapour saturation lines. Rows
    // of different isobars may interleave; only each table's own sequence must rise. Key 3 at
    // 101.325 kPa with t 20 then 40, followed by 500 kPa at t 20, passes.
    std::map<std::pair<std::int32_t, long double>, long double> lastT;
    std::set<std::int32_t> withRows;
    for (const auto& row : rows) {
        const auto table = std::make_pair(row.key, byPressure ? row.pressure : 0.0L);
        const auto last = lastT.find(table);
        if (last != lastT.end() && !(row.temperature > last->second))
            return Error{std::string(what) + ": temperatures of key " + std::to_string(row.key) +
                         " do not increase at " + formatGeneral(row.temperature)};
        lastT[table] = row.temperature;
        withRows.insert(row.key);
    }
    // Every listed fluid needs at least one row, or lookups for it would find nothing.
    for (const auto& fluid : list)
        if (!withRows.contains(fluid.key))
            return Error{std::string(what) + ": \"" + fluid.name + "\" has no rows"};
    return Status::success();
}

Result<FluidDatabase> readDatabase(const fs::path& folder)
{
    FluidDatabase db;
    // The order is required: readVapors checks condensate keys against the liquids read by
    // readLiquids.
    for (auto step : {readLiquids, readVapors, readSteamFactors}) {
        if (auto status = step(folder, db); !status)
            return status.error();
    }
    // Lists in key order, property rows grouped by key in key order (stable within a key).
    std::stable_sort(db.liquids.begin(), db.liquids.end(), [](auto& a, auto& b) { return a.key < b.key; });
    std::stable_sort(db.vapors.begin(), db.vapors.end(), [](auto& a, auto& b) { return a.key < b.key; });
    std::stable_sort(db.liquidRows.begin(), db.liquidRows.end(),
                     [](auto& a, auto& b) { return a.key < b.key; });
    std::stable_sort(db.vaporRows.begin(), db.vaporRows.end(),
                     [](auto& a, auto& b) { return a.key < b.key; });
    if (auto status = checkTables(db.liquidRows, db.liquids, "liquid rows", true); !status)
        return status.error();
    if (auto status = checkTables(db.vaporRows, db.vapors, "vapor rows", false); !status)
        return status.error();
    return db;
}

Status writeDatabase(const FluidDatabase& db, const fs::path& out)
{
    std::error_code ec;
    // The error-code form does not throw, and an existing folder is not an error.
    fs::create_directories(out, ec);
    if (ec)
        return Error{out.string() + ": " + ec.message()};
    // All five files are encoded before any is written. Writing stops at the first failed
    // replaceFile, leaving the files already replaced in place.
    const std::pair<const char*, Bytes> files[] = {
        {"Liquids.dat", encodeLiquidRecs(db.liquids, kDataCodePage)},
        {"PropLiquids.dat", encodeLiquidPropRecs(db.liquidRows)},
        {"Vapors.dat", encodeVaporRecs(db.vapors, kDataCodePage)},
        {"PropVapors.dat", encodeVaporPropRecs(db.vaporRows)},
        {"SteamF.dat", encodeSteamFactorRecs(db.steamFactors)},
    };
    for (const auto& [name, bytes] : files) {
        if (auto status = replaceFile(out / name, bytes); !status)
            return status;
    }
    return Status::success();
}

} // namespace

// Returns 2 for bad usage and 1 for any source or write error. Reading and validation finish
// before anything is written, so rejected sources leave the output folder untouched.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <source folder data/fluids> <output folder Fluids>\n";
        return 2;
    }
    auto db = readDatabase(argv[1]);
    if (!db) {
        std::cerr << "fluid data: " << db.error().message << "\n";
        return 1;
    }
    if (auto status = writeDatabase(*db, argv[2]); !status) {
        std::cerr << "fluid data: " << status.error().message << "\n";
        return 1;
    }
    std::cout << "fluid data: " << db->liquids.size() << " liquids (" << db->liquidRows.size() << " rows), "
              << db->vapors.size() << " vapors (" << db->vaporRows.size() << " rows), "
              << db->steamFactors.size() << " steam-factor rows\n";
    return 0;
}
