// Build-time generator of the delivered catalogue: turns the text sources of data/catalogue into the
// type files, "ParamW.dat", "DiameterP.dat" (in HeatExch) and "he.dat" (in TechData), after checking
// that the sources are complete and consistent.
#include "core/base/programfolder.h"
#include "core/base/recordfile.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "drawings.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace velor;

namespace {

/// True when the tube side of a plain-tube size never falls below the fully developed laminar
/// Nusselt number 3.66 (on the inside surface) for any Prandtl number of the fit grid: the floor
/// itself below the first Reynolds limit, the per-pass Sieder-Tate fit from there up to the
/// transition at 2300. The catalogue's tube-side coefficients are referred to the outside tube
/// surface, so the inside value is the fitted one times do/di, do = DhTube + 2 Wall.
bool keepsLaminarFloor(const TSizeRecord& rec)
{
    // Worked example of the factor: DhTube 10 and Wall 1 give toInside = (10 + 2) / 10 = 1.2, so a
    // fitted 3.1 counts as 3.72 on the inside surface and passes.
    const long double toInside = (rec.DhTube() + 2 * rec.Wall()) / rec.DhTube();
    // The first Reynolds limit of the tube side, where the fit of range 1 hands over to that of
    // range 2.
    const long double floorFrom = rec.Values[static_cast<std::size_t>(SizeValue::ReHtTube1)];
    // Nusselt number of fit range `range` at the given Reynolds and Prandtl numbers, already
    // converted to the inside surface.
    auto nu = [&](int range, long double re, long double pr) {
        return rec.HtC(range, Side::Tube) * std::pow(re, rec.HtA(range, Side::Tube)) *
               std::pow(pr, rec.HtB(range, Side::Tube)) * toInside;
    };
    // Every Prandtl number is tried with every Reynolds point, so a fit that only dips at one end
    // of the grid is still caught.
    for (const long double pr : {1.5L, 3.0L, 7.0L, 20.0L, 50.0L}) {
        // floorFrom is checked in both loops so that both fits are held to the floor at the
        // boundary they share.
        for (const long double re : {0.01L, 1.0L, 100.0L, floorFrom})
            if (nu(1, re, pr) < 3.66L * (1 - 1e-9L))
                return false;
        for (const long double re : {floorFrom, 1500.0L, 2000.0L, 2299.0L})
            if (nu(2, re, pr) < 3.66L * (1 - 1e-9L))
                return false;
    }
    // Reached only when no grid point fell below 3.66, allowing a relative rounding margin of
    // 1e-9.
    return true;
}

// Catalogue words are plain ASCII so that comparing them in upper case needs no locale.
constexpr CodePage kCatalogueCodePage = CodePage::Windows1252;
// The technical data carry Polish texts as well.
constexpr CodePage kTechDataCodePage = CodePage::Windows1250;

// The English words of ConType.dat and TechDataPrev.dat.
const std::vector<std::string> kConnectionTypes = {"External thread G",
                                                   "Internal thread G",
                                                   "External thread NPT",
                                                   "Flange",
                                                   "Solder end",
                                                   "Weld end",
                                                   "Union"};
// Surface types are matched against this list in upper case, so the spelling in the sources may
// differ in case only.
const std::vector<std::string> kSurfaceTypes = {"Corrugated plate", "Plain tube", "Coil"};

// Counts every reported problem and prints the first 50 to stderr; main refuses to write anything
// while the count is above zero.
struct Problems
{
    int count = 0;
    void operator()(const std::string& text)
    {
        // The count goes on rising past 50, so the total main prints is exact even when most
        // messages are suppressed.
        if (++count <= 50)
            std::fprintf(stderr, "catalogue data: %s\n", text.c_str());
    }
};

using Row = std::map<std::string, std::string>;

/// Rows of a comma-separated file with a header line; fields hold no commas or quotes. Every
/// column of `required` must be present.
std::optional<std::vector<Row>> readCsv(const fs::path& path, const std::vector<std::string>& required,
                                        Problems& problem)
{
    // A missing or unreadable file is reported once and yields no rows, which the callers turn
    // into an empty list.
    std::ifstream in(path);
    if (!in) {
        problem("cannot read " + path.string());
        return std::nullopt;
    }
    // std::getline drops a trailing empty field, so one is added back: "a,b," gives three cells,
    // "a", "b" and "".
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            cells.push_back(cell);
        if (!line.empty() && line.back() == ',')
            cells.emplace_back();
        return cells;
    };
    std::string line;
    // Reads the next line into `line`, with any carriage return removed; false at the end of the
    // file.
    auto next = [&]() {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r') // a checkout with Windows line ends
            line.pop_back();
        return true;
    };
    if (!next()) {
        problem(path.string() + " is empty");
        return std::nullopt;
    }
    // The header fixes the column order and count that every data line must match.
    const auto header = split(line);
    bool complete = true;
    // All missing columns are reported before giving up, not only the first.
    for (const std::string& column : required) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
            problem(path.filename().string() + " has no column " + column);
            complete = false;
        }
    }
    if (!complete)
        return std::nullopt;
    std::vector<Row> rows;
    // Starts at 1 for the header and is raised before an empty line is skipped, so reported
    // numbers are the file's own line numbers.
    int lineNo = 1;
    while (next()) {
        ++lineNo;
        if (line.empty())
            continue;
        const auto cells = split(line);
        // A line with the wrong field count is reported and dropped; the other lines are still
        // read.
        if (cells.size() != header.size()) {
            problem(path.filename().string() + " line " + std::to_string(lineNo) + ": " +
                    std::to_string(cells.size()) + " fields, expected " + std::to_string(header.size()));
            continue;
        }
        Row row;
        // Cells are keyed by column name; if a header name repeats, the later column's cell is the
        // one kept.
        for (std::size_t i = 0; i < header.size(); ++i)
            row[header[i]] = cells[i];
        rows.push_back(std::move(row));
    }
    // Contains only rows with the full field count; the problem count tells the caller whether any
    // were dropped.
    return rows;
}

/// A finite number written as text (the sources hold shortest round-trip doubles).
std::optional<long double> parseReal(const std::string& text)
{
    double value = 0;
    // from_chars takes no leading whitespace and stops at the first character it cannot use.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects an empty field, trailing text such as "1.5x", and a value that is not finite, such
    // as "inf".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return static_cast<long double>(value);
}

// True when every byte is below 0x80; an empty string counts as ASCII.
bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Only a to z are changed, so the result does not depend on the locale or the code page.
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

/// The sizes by type and by name. `sizes` points into `byType`, so a catalogue may be moved (which
/// leaves the records where they are) but not copied.
struct Catalogue
{
    // Copying is deleted because a copy's `sizes` would still point into the original's `byType`.
    Catalogue() = default;
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    Catalogue(Catalogue&&) = default;
    Catalogue& operator=(Catalogue&&) = default;

    std::vector<std::vector<TSizeRecord>> byType; // in the fixed type order
    std::map<std::string, const TSizeRecord*> sizes;
};

// Reads sizes.csv into per-type lists, checks each size and then indexes all sizes by name;
// problems are reported but the rows are still kept.
Catalogue readSizes(const fs::path& path, Problems& problem)
{
    Catalogue cat;
    // One list per type, even an empty one, so byType can be indexed by type index here and in
    // main's writing loop.
    cat.byType.resize(kExchangerTypeCount);
    std::vector<std::string> columns = {"Type", "Id", "Name"};
    for (std::size_t k = 0; k < kSizeValueCount; ++k)
        columns.emplace_back(sizeValueName(k));
    const auto rows = readCsv(path, columns, problem);
    // With no usable rows the catalogue has empty lists and no names; the problem is already
    // counted.
    if (!rows)
        return cat;
    std::set<std::string> names;
    for (const Row& row : *rows) {
        const auto typeIndex = exchangerTypeIndex(row.at("Type"));
        const std::string& name = row.at("Name");
        if (!typeIndex) {
            problem("unknown type \"" + row.at("Type") + "\" of size " + name);
            continue;
        }
        TSizeRecord rec;
        rec.Name = name;
        auto& list = cat.byType[static_cast<std::size_t>(*typeIndex)];
        // The record number is the 1-based position within its type's list: the third size of a
        // type gets Id 3, whatever its position in the file.
        rec.Id = static_cast<std::int32_t>(list.size() + 1);
        if (row.at("Id") != std::to_string(rec.Id))
            problem("size " + name + ": Id " + row.at("Id") + " is not its record number " +
                    std::to_string(rec.Id));
        if (name.empty() || name.size() > kSizeNameCapacity || !isAscii(name))
            problem("size name \"" + name + "\" is empty, too long or not plain ASCII");
        // Names must be unique over all types because `sizes` and ownerOf look sizes up by name
        // alone.
        if (!names.insert(name).second)
            problem("size name " + name + " occurs twice (names must be unique across all types)");
        for (std::size_t k = 0; k < kSizeValueCount; ++k) {
            const std::string field(sizeValueName(k));
            const auto value = parseReal(row.at(field));
            if (!value) {
                problem("size " + name + ": value " + field + " is missing or not a finite number");
                // The loop goes on after a bad value so that every bad field of the row is
                // reported, not just the first.
                continue;
            }
            rec.Values[k] = *value;
        }
        if (!rec.ratingValuesPositive())
            problem("size " + name + " has a value the rating requires to be positive that is not");
        const std::string_view typeCode = exchangerTypes()[static_cast<std::size_t>(*typeIndex)].code;
        // Only sizes of the types with codes M, GV and GT are held to the laminar floor.
        if ((typeCode == "M" || typeCode == "GV" || typeCode == "GT") && !keepsLaminarFloor(rec))
            problem("size " + name + ": the laminar tube side falls below Nu 3.66");
        list.push_back(std::move(rec));
    }
    // The name index is built only after every record has been appended, because push_back may
    // move a list's records and would leave earlier pointers dangling.
    for (int t = 0; t < kExchangerTypeCount; ++t) {
        if (cat.byType[static_cast<std::size_t>(t)].empty())
            problem("type " + std::string(exchangerTypes()[static_cast<std::size_t>(t)].code) +
                    " has no sizes");
        for (const auto& rec : cat.byType[static_cast<std::size_t>(t)])
            cat.sizes[rec.Name] = &rec;
    }
    return cat;
}

/// The size a variant or size-named record belongs to, if any.
const TSizeRecord* ownerOf(const Catalogue& cat, const std::string& recordName)
{
    // A variant name is the size name plus "." and a letter; the size name itself holds dots too.
    if (const auto it = cat.sizes.find(recordName); it != cat.sizes.end())
        return it->second;
    const auto dot = recordName.rfind('.');
    if (dot == std::string::npos)
        return nullptr;
    // The shortened name must name a size and belongsToSize must accept the pair; otherwise the
    // record has no owner.
    const auto it = cat.sizes.find(recordName.substr(0, dot));
    return it != cat.sizes.end() && belongsToSize(recordName, it->first) ? it->second : nullptr;
}

// Reads limits.csv, checks each record's ranges and owner, and requires every size to have at
// least one limits record.
TParamRecList readLimits(const fs::path& path, const Catalogue& cat, Problems& problem)
{
    TParamRecList list;
    const auto rows = readCsv(
        path,
        {"Name", "MaxTempHot", "MaxTempCold", "MinTempHot", "MinTempCold", "MaxPressHot", "MaxPressCold"},
        problem);
    if (!rows)
        return list;
    std::set<std::string> covered;
    for (const Row& row : *rows) {
        TParamRec rec;
        rec.Name = row.at("Name");
        // Pointers and column names are parallel arrays: entry i of one is filled from the column
        // named by entry i of the other.
        long double* fields[] = {&rec.MaxTempHot,  &rec.MaxTempCold, &rec.MinTempHot,
                                 &rec.MinTempCold, &rec.MaxPressHot, &rec.MaxPressCold};
        const char* names[] = {"MaxTempHot",  "MaxTempCold", "MinTempHot",
                               "MinTempCold", "MaxPressHot", "MaxPressCold"};
        for (int i = 0; i < 6; ++i) {
            const auto value = parseReal(row.at(names[i]));
            // A field that fails to parse keeps the record's default value; the reported problem
            // stops main from writing it.
            if (!value)
                problem("limits of " + rec.Name + ": " + names[i] + " is not a number");
            else
                *fields[i] = *value;
        }
        // A maximum equal to its minimum is accepted, while pressures must be strictly positive.
        if (rec.MaxTempHot < rec.MinTempHot || rec.MaxTempCold < rec.MinTempCold || rec.MaxPressHot <= 0 ||
            rec.MaxPressCold <= 0)
            problem("limits of " + rec.Name + " admit no duty");
        const TSizeRecord* owner = ownerOf(cat, rec.Name);
        if (!owner)
            problem("working limits " + rec.Name + " belong to no size");
        else
            covered.insert(owner->Name);
        list.push_back(std::move(rec));
    }
    // Sizes with no limits record are reported here, after every row has been read.
    for (const auto& [name, rec] : cat.sizes)
        if (!covered.count(name))
            problem("size " + name + " has no working limits");
    return list;
}

// Reads diameters.csv; the record Id is the 1-based row position, and areas must rise strictly
// from row to row.
std::vector<TDiamRec> readDiameters(const fs::path& path, Problems& problem)
{
    std::vector<TDiamRec> list;
    const auto rows = readCsv(path, {"Name", "Area"}, problem);
    if (!rows)
        return list;
    for (const Row& row : *rows) {
        TDiamRec rec;
        rec.Id = static_cast<std::int32_t>(list.size() + 1);
        rec.Name = row.at("Name");
        const auto area = parseReal(row.at("Area"));
        if (!area || *area <= 0)
            problem("connection " + rec.Name + " has no positive area");
        else
            rec.Area = *area;
        // Each area is compared with the row just before it, so an equal area is reported as well
        // as a smaller one.
        if (!list.empty() && rec.Area <= list.back().Area)
            problem("connection " + rec.Name + " is not larger than the one before it");
        list.push_back(std::move(rec));
    }
    return list;
}

// A missing or non-string key reads as an empty string.
std::string text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().toStdString();
}

// A missing or non-number key reads as 0, which the positivity checks below then reject where they
// apply.
long double real(const QJsonObject& o, const char* key)
{
    return static_cast<long double>(o.value(QLatin1String(key)).toDouble());
}

// Reads techdata.json, an array of objects, and checks each record against the listed words, its
// owning size and its working-limit record.
THERecList readTechData(const fs::path& path, const Catalogue& cat, const TParamRecList& limits,
                        Problems& problem)
{
    THERecList list;
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        problem("cannot read " + path.string());
        return list;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // The file must parse as a JSON array; anything else stops the read with the parser's message.
    if (!doc.isArray()) {
        problem(path.filename().string() + ": " + error.errorString().toStdString());
        return list;
    }
    // The pointers point into `limits`, which is not changed while they are in use; a later record
    // with the same name replaces an earlier one.
    std::map<std::string, const TParamRec*> limitByName;
    for (const auto& l : limits)
        limitByName[l.Name] = &l;
    std::map<std::string, int> standards;
    std::set<std::string> connWords, surfaceWords;
    for (const auto& w : kConnectionTypes)
        connWords.insert(upper(w));
    for (const auto& w : kSurfaceTypes)
        surfaceWords.insert(upper(w));

    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        THERec rec;
        rec.CatalogNumber = text(o, "CatalogNumber");
        rec.Name = text(o, "Name");
        rec.SurfaceType = text(o, "SurfaceType");
        rec.Material = text(o, "Material");
        rec.Drawing = text(o, "Drawing");
        rec.MaxTempHot = real(o, "MaxTempHot");
        rec.MaxTempCold = real(o, "MaxTempCold");
        rec.MinTempHot = real(o, "MinTempHot");
        rec.MinTempCold = real(o, "MinTempCold");
        rec.MaxPressHot = real(o, "MaxPressHot");
        rec.MaxPressCold = real(o, "MaxPressCold");
        rec.SurfaceSize = real(o, "SurfaceSize");
        rec.SurfaceArea = real(o, "SurfaceArea");
        rec.Volume1 = real(o, "Volume1");
        rec.Volume2 = real(o, "Volume2");
        rec.Weight = real(o, "Weight");
        rec.Standard = o.value(QLatin1String("Standard")).toBool();
        for (const QJsonValue& c : o.value(QLatin1String("Connections")).toArray()) {
            const QJsonObject co = c.toObject();
            // A missing group reads as -1 and so is rejected as out of range, like a group that is
            // too large.
            const int g = co.value(QLatin1String("group")).toInt(-1);
            if (g < 0 || g >= kHEConnectionCount) {
                problem(rec.Name + ": connection group out of range");
                continue;
            }
            // A later connection with the same group overwrites an earlier one.
            auto& conn = rec.Connections[static_cast<std::size_t>(g)];
            conn = {text(co, "label"), text(co, "type"), text(co, "material"), text(co, "size")};
            // An empty connection type is allowed; a non-empty one must match a listed word
            // regardless of case.
            if (!conn.ConnType.empty() && !connWords.count(upper(conn.ConnType)))
                problem(rec.Name + ": connection type \"" + conn.ConnType + "\" is not a listed word");
            for (const std::string* s : {&conn.ConnLabel, &conn.ConnType, &conn.ConnMaterial, &conn.ConnSize})
                if (s->size() > 50)
                    problem(rec.Name + ": connection text longer than 50 characters");
        }
        const QJsonArray media = o.value(QLatin1String("Media")).toArray();
        if (media.size() > kHEMediaRowCount)
            problem(rec.Name + ": more than 10 media rows");
        // Extra media rows are reported above and not stored; only the first kHEMediaRowCount rows
        // are kept.
        for (int r = 0; r < std::min<int>(static_cast<int>(media.size()), kHEMediaRowCount); ++r) {
            const QJsonObject mo = media[r].toObject();
            rec.Media[static_cast<std::size_t>(r)] = {text(mo, "text1"), text(mo, "text2"),
                                                      text(mo, "language")};
        }
        const QJsonArray dims = o.value(QLatin1String("Dimensions")).toArray();
        if (dims.size() > kHEDimensionCount)
            problem(rec.Name + ": more than 9 dimensions");
        for (int k = 0; k < std::min<int>(static_cast<int>(dims.size()), kHEDimensionCount); ++k) {
            const QJsonObject d = dims[k].toObject();
            rec.DimName[static_cast<std::size_t>(k)] = text(d, "name");
            // A missing or non-integer value reads as 0 and is reported as not positive.
            rec.DimValue[static_cast<std::size_t>(k)] = d.value(QLatin1String("value")).toInt();
            if (rec.DimValue[static_cast<std::size_t>(k)] <= 0)
                problem(rec.Name + ": dimension " + text(d, "name") + " is not positive");
        }

        // Written as !(x > 0) so that zero, negative values and missing keys, which read as 0, are
        // all rejected.
        if (!(rec.SurfaceArea > 0) || !(rec.Volume1 > 0) || !(rec.Volume2 > 0) || !(rec.Weight > 0))
            problem(rec.Name + ": surface area, volumes and weight must be positive");
        if (!isAscii(rec.Name) || !isAscii(rec.SurfaceType) || !isAscii(rec.Material) ||
            !isAscii(rec.Drawing))
            problem(rec.Name + ": name, surface type, material and drawing must be plain ASCII");
        if (rec.CatalogNumber.empty() || rec.CatalogNumber.size() > 100)
            problem(rec.Name + ": catalogue number empty or too long");
        if (!surfaceWords.count(upper(rec.SurfaceType)))
            problem(rec.Name + ": surface type \"" + rec.SurfaceType + "\" is not a listed word");
        const TSizeRecord* owner = ownerOf(cat, rec.Name);
        if (!owner) {
            problem("technical data " + rec.Name + " belong to no size");
        } else {
            // The area must match the owning size's AreaUnit to a relative 1e-9.
            if (std::fabs(rec.SurfaceArea - owner->AreaUnit()) > 1e-9L * owner->AreaUnit())
                problem(rec.Name + ": surface area differs from the size's heat-transfer area");
            // Counts the standard variants of each size; each size must end with exactly one.
            standards[owner->Name] += rec.Standard ? 1 : 0;
        }
        // Limits are matched by the record's exact name, not its owner, and must equal them
        // exactly. Both sides come from the same decimal text read as double, so the values
        // compare equal.
        const auto lim = limitByName.find(rec.Name);
        if (lim == limitByName.end()) {
            problem("technical data " + rec.Name + " have no working-limit record");
        } else {
            const TParamRec& l = *lim->second;
            if (l.MaxTempHot != rec.MaxTempHot || l.MaxTempCold != rec.MaxTempCold ||
                l.MinTempHot != rec.MinTempHot || l.MinTempCold != rec.MinTempCold ||
                l.MaxPressHot != rec.MaxPressHot || l.MaxPressCold != rec.MaxPressCold)
                problem(rec.Name + ": limits differ from its working-limit record");
        }
        list.push_back(std::move(rec));
    }
    // Catalogue numbers must be unique over all technical-data records, whatever their size.
    std::set<std::string> numbers;
    for (const auto& rec : list)
        if (!numbers.insert(rec.CatalogNumber).second)
            problem("catalogue number " + rec.CatalogNumber + " occurs twice");
    // operator[] gives 0 for a size with no technical data at all, so such a size is reported as
    // well.
    for (const auto& [name, rec] : cat.sizes)
        if (standards[name] != 1)
            problem("size " + name + " has " + std::to_string(standards[name]) +
                    " standard technical-data variants, expected exactly one");
    return list;
}

// Exit code 2 marks bad arguments, apart from 1 for bad data or a failed write.
int usage()
{
    std::fprintf(stderr, "usage: velor_datagen_catalogue <source folder> <program folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const fs::path sources = argv[1];
    const ProgramFolder folder{fs::path(argv[2])};
    Problems problem;

    // Every reader runs even after earlier problems, so one run reports all the problems. The
    // order is fixed because the limits need the sizes and the technical data need both.
    const Catalogue cat = readSizes(sources / "sizes.csv", problem);
    const TParamRecList limits = readLimits(sources / "limits.csv", cat, problem);
    const std::vector<TDiamRec> diameters = readDiameters(sources / "diameters.csv", problem);
    const THERecList techData = readTechData(sources / "techdata.json", cat, limits, problem);
    // Nothing is written unless all sources passed every check.
    if (problem.count > 0) {
        std::fprintf(stderr, "catalogue data: %d problem(s); no files written\n", problem.count);
        return 1;
    }

    std::error_code ec;
    fs::create_directories(folder.heatExch(), ec);
    fs::create_directories(folder.techData(), ec);
    const auto types = exchangerTypes();
    // Type files are written in exchangerTypes order, matching the order byType was filled in.
    for (std::size_t t = 0; t < types.size(); ++t) {
        const Status s = writeTypeFile(folder, types[t].file, cat.byType[t], kCatalogueCodePage);
        if (!s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            return 1;
        }
    }
    // All three writes are made while the list is built, before any status is checked, so a
    // failure in one does not stop the others from running.
    for (const Status& s : {writeWorkingLimits(folder, limits, kCatalogueCodePage),
                            writeDiameters(folder, diameters, kCatalogueCodePage),
                            writeTechData(folder, techData, kTechDataCodePage)}) {
        if (!s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            return 1;
        }
    }
    // One drawing per drawing name, drawn in the proportions of the type's middle size.
    std::map<std::string, std::vector<const THERec*>> byDrawing;
    // Only standard variants with a drawing name are grouped, in the order they appear in
    // techdata.json.
    for (const THERec& rec : techData)
        if (!rec.Drawing.empty() && rec.Standard)
            byDrawing[rec.Drawing].push_back(&rec);
    fs::create_directories(folder.drawings(), ec);
    for (const auto& [name, records] : byDrawing) {
        // The middle record is at index size / 2: index 2 for both 5 records and 4 records.
        const Bytes wmf = datagen::drawingFor(name, *records[records.size() / 2]);
        // An empty result means drawingFor has no drawing family for this name.
        if (wmf.empty()) {
            std::fprintf(stderr, "catalogue data: no drawing family for drawing name %s\n", name.c_str());
            return 1;
        }
        const Status s = replaceFile(folder.drawings() / (name + ".wmf"), wmf);
        if (!s) {
            std::fprintf(stderr, "%s\n", s.error().message.c_str());
            return 1;
        }
    }
    // The size count comes from the name index, which holds one entry per unique size name.
    std::printf("catalogue data: %zu sizes in %zu type files, %zu working limits, %zu connections, %zu "
                "technical-data variants, %zu drawings\n",
                cat.sizes.size(), types.size(), limits.size(), diameters.size(), techData.size(),
                byDrawing.size());
    // Reached only when every file and drawing was written.
    return 0;
}
