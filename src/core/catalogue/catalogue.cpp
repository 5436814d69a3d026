// Catalogue lookups: size names and records, working limits, connection table, technical data.
#include "core/catalogue/catalogue.h"

#include "core/base/recordfile.h"

#include <system_error>

namespace velor {
namespace {

// The records are concatenated in order and written as one block through replaceFile, so the file
// is fully replaced or left as it was. An empty list produces an empty file.
template<typename Record, typename Encode>
Status writeRecords(const std::filesystem::path& path, const std::vector<Record>& records, Encode encode)
{
    std::error_code ec;
    // ec stays clear when the path has no parent folder, so the check below then passes.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Error{"cannot create folder " + path.parent_path().string() + ": " + ec.message()};
    Bytes data;
    for (const Record& r : records) {
        const Bytes one = encode(r);
        data.insert(data.end(), one.begin(), one.end());
    }
    return replaceFile(path, data);
}

// A duty is admitted only if every bound holds. Example: MaxTempHot 150 with tHotIn 160 is
// refused; MinTempCold 2 with tColdIn 5 passes.
template<typename Limits>
bool admits(const Limits& l, const LimitDuty& d)
{
    // Written as positive comparisons so that a NaN on either side refuses.
    return l.MaxTempHot >= d.tHotIn && l.MinTempHot <= d.tHotOut && l.MinTempCold <= d.tColdIn &&
           l.MaxTempCold >= d.tColdOut && l.MaxPressHot >= d.pHotBar && l.MaxPressCold >= d.pColdBar;
}

// The finite-number rule of every stored real (see allFinite) for the catalogue records.
bool finiteRecord(const TSizeRecord& r)
{
    return allFiniteIn(r.Values);
}
template<typename Limits>
bool finiteLimits(const Limits& r)
{
    return allFinite(r.MaxTempHot, r.MaxTempCold, r.MinTempHot, r.MinTempCold, r.MaxPressHot, r.MaxPressCold);
}
bool finiteRecord(const TParamRec& r)
{
    return finiteLimits(r);
}
bool finiteRecord(const TDiamRec& r)
{
    return allFinite(r.Area);
}
bool finiteRecord(const THERec& r)
{
    return finiteLimits(r) && allFinite(r.SurfaceSize, r.SurfaceArea, r.Volume1, r.Volume2, r.Weight);
}

// The code page is bound into the decode call. Records that fail the finite-number check are left
// out of records and counted in refused; a missing file gives both empty.
template<typename Record>
SoundRecords<Record> readCatalogueFile(const std::filesystem::path& path, std::size_t recordSize,
                                       Record (*decode)(const std::uint8_t*, CodePage), CodePage codePage)
{
    return readSoundRecords<Record>(
        path, recordSize, [decode, codePage](const std::uint8_t* at) { return decode(at, codePage); },
        [](const Record& r) { return finiteRecord(r); });
}

// Each call reads and decodes the whole technical-data file again, then keeps the records that
// keep accepts, in file order.
template<typename Keep>
THERecList techDataWhere(const ProgramFolder& folder, CodePage codePage, Keep keep)
{
    THERecList kept;
    for (THERec& r : readTechData(folder, codePage))
        if (keep(r))
            kept.push_back(std::move(r));
    return kept;
}

} // namespace

std::filesystem::path typeFilePath(const ProgramFolder& folder, std::string_view typeFile)
{
    return folder.heatExch() / std::string(typeFile);
}

std::filesystem::path workingLimitsPath(const ProgramFolder& folder)
{
    return folder.heatExch() / std::string(kWorkingLimitsFile);
}

std::filesystem::path diametersPath(const ProgramFolder& folder)
{
    return folder.heatExch() / std::string(kDiametersFile);
}

std::filesystem::path techDataPath(const ProgramFolder& folder)
{
    return folder.techData() / std::string(kTechDataFile);
}

bool IsVariantLetter(std::string_view text)
{
    // Only one uppercase ASCII letter counts as a variant letter; "a" and "AB" do not.
    return text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z';
}

// Examples: "N" and "N.A" belong to "N"; "N1", "N." and "N.a" do not. The starts_with test alone
// would accept "N1".
bool belongsToSize(std::string_view recordName, std::string_view sizeName)
{
    if (!recordName.starts_with(sizeName))
        return false;
    if (recordName.size() == sizeName.size())
        return true;
    // Only the character after the dot is examined: "N.AB" belongs to "N" too.
    return recordName.size() >= sizeName.size() + 2 && recordName[sizeName.size()] == '.' &&
           IsVariantLetter(recordName.substr(sizeName.size() + 1, 1));
}

std::vector<TSizeRecord> readSizeFile(const std::filesystem::path& path, CodePage codePage)
{
    // Records with a non-finite real are dropped, as in every catalogue read.
    return readCatalogueFile<TSizeRecord>(path, kSizeRecordSize, decodeSizeRecord, codePage).records;
}

// The decoder is chosen from the file name alone. Any name other than the three fixed files is
// read as a size file.
std::size_t RefusedCatalogueRecords(const std::filesystem::path& path, CodePage codePage)
{
    const std::string name = path.filename().string();
    if (name == kWorkingLimitsFile)
        return readCatalogueFile<TParamRec>(path, kParamRecSize, decodeParamRec, codePage).refused;
    if (name == kDiametersFile)
        return readCatalogueFile<TDiamRec>(path, kDiamRecSize, decodeDiamRec, codePage).refused;
    if (name == kTechDataFile)
        return readCatalogueFile<THERec>(path, kHERecSize, decodeHERec, codePage).refused;
    return readCatalogueFile<TSizeRecord>(path, kSizeRecordSize, decodeSizeRecord, codePage).refused;
}

std::vector<std::string> SizeNames(const ProgramFolder& folder, std::string_view typeFile, CodePage codePage)
{
    std::vector<std::string> names;
    for (TSizeRecord& r : readSizeFile(typeFilePath(folder, typeFile), codePage))
        names.push_back(std::move(r.Name));
    return names;
}

// The types are searched in exchangerTypes order, reading each type's file; the first type listing
// the name wins, and nullptr means none does.
const ExchangerType* findSizeType(const ProgramFolder& folder, std::string_view sizeName, CodePage codePage)
{
    for (const ExchangerType& type : exchangerTypes())
        for (const std::string& name : SizeNames(folder, type.file, codePage))
            if (name == sizeName)
                return &type;
    return nullptr;
}

TSizeRecord ReadSize(const ProgramFolder& folder, std::string_view typeFile, std::string_view sizeName,
                     CodePage codePage)
{
    // A missing or unreadable file gives the same notFound value as a name that is absent.
    const auto data = readWholeFile(typeFilePath(folder, typeFile));
    if (!data)
        return TSizeRecord::notFound();
    const std::size_t count = recordCount(*data, kSizeRecordSize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* at = data->data() + i * kSizeRecordSize;
        // Compare the name first; decode the 87 reals only for the match. A damaged record is
        // not in the file, as for readSizeFile.
        if (getShortString(at + 4, kSizeNameCapacity, codePage) != sizeName)
            continue;
        TSizeRecord record = decodeSizeRecord(at, codePage);
        if (finiteRecord(record))
            return record;
    }
    return TSizeRecord::notFound();
}

TParamRecList ReadWorkingLimits(const ProgramFolder& folder, CodePage codePage)
{
    return readCatalogueFile<TParamRec>(workingLimitsPath(folder), kParamRecSize, decodeParamRec, codePage)
        .records;
}

bool limitsAdmit(const TParamRec& limits, const LimitDuty& duty)
{
    return admits(limits, duty);
}
bool limitsAdmit(const THERec& limits, const LimitDuty& duty)
{
    return admits(limits, duty);
}

TDiamP ReadDiameters(const ProgramFolder& folder, CodePage codePage)
{
    TDiamP table;
    for (TDiamRec& r :
         readCatalogueFile<TDiamRec>(diametersPath(folder), kDiamRecSize, decodeDiamRec, codePage).records)
        table.emplace_back(std::move(r.Name), r.Area);
    return table;
}

// The first table row in file order that carries the flow is returned; an empty string means no
// row does. Example: area 0.0005 carries a flow up to kMaxConnectionVelocity × 0.0005.
std::string ConnectionForFlow(const ProgramFolder& folder, long double flow, CodePage codePage)
{
    for (const auto& [name, area] : ReadDiameters(folder, codePage)) {
        // flow / area <= 60 m/s, written as a product so that a flow of exactly 60 × area
        // qualifies without a rounding step. A connection without a positive cross-section
        // (a damaged record) carries no flow and is passed over.
        if (area > 0 && flow <= kMaxConnectionVelocity * area)
            return name;
    }
    return {};
}

THERecList readTechData(const ProgramFolder& folder, CodePage codePage)
{
    return readCatalogueFile<THERec>(techDataPath(folder), kHERecSize, decodeHERec, codePage).records;
}

THERecList TechDataForDuty(const ProgramFolder& folder, std::string_view sizeName, long double tHotIn,
                           long double tHotOut, long double tColdIn, long double tColdOut,
                           long double pHotBar, long double pColdBar, CodePage codePage)
{
    const LimitDuty duty{tHotIn, tHotOut, tColdIn, tColdOut, pHotBar, pColdBar};
    return techDataWhere(folder, codePage, [&](const THERec& r) {
        // An empty sizeName admits variants of every size; in every case the working limits must
        // admit the duty.
        return (sizeName.empty() || belongsToSize(r.Name, sizeName)) && admits(r, duty);
    });
}

THERecList TechDataVariants(const ProgramFolder& folder, std::string_view sizeName, CodePage codePage)
{
    return techDataWhere(folder, codePage, [&](const THERec& r) { return belongsToSize(r.Name, sizeName); });
}

THERecList StandardTechData(const ProgramFolder& folder, std::string_view sizeName, CodePage codePage)
{
    // Only records flagged Standard count, so a size with no flagged variant gives an empty list.
    return techDataWhere(folder, codePage,
                         [&](const THERec& r) { return r.Standard && belongsToSize(r.Name, sizeName); });
}

Status writeSizeFile(const std::filesystem::path& path, const std::vector<TSizeRecord>& records,
                     CodePage codePage)
{
    // encodeSizeRecord is called with the given code page, so reading back needs the same page to
    // recover the names.
    return writeRecords(path, records,
                        [codePage](const TSizeRecord& r) { return encodeSizeRecord(r, codePage); });
}

// The path is typeFilePath, the same one ReadSize and SizeNames read, so a write is seen by the
// next lookup.
Status writeTypeFile(const ProgramFolder& folder, std::string_view typeFile,
                     const std::vector<TSizeRecord>& records, CodePage codePage)
{
    return writeSizeFile(typeFilePath(folder, typeFile), records, codePage);
}

// The limits are written in list order; later reads and lookups keep that order.
Status writeWorkingLimits(const ProgramFolder& folder, const TParamRecList& records, CodePage codePage)
{
    return writeRecords(workingLimitsPath(folder), records,
                        [codePage](const TParamRec& r) { return encodeParamRec(r, codePage); });
}

Status writeDiameters(const ProgramFolder& folder, const std::vector<TDiamRec>& records, CodePage codePage)
{
    return writeRecords(diametersPath(folder), records,
                        [codePage](const TDiamRec& r) { return encodeDiamRec(r, codePage); });
}

// Every record is encoded at 6402 bytes, so the file length is 6402 times the number of records,
// and readTechData reads back as many.
Status writeTechData(const ProgramFolder& folder, const THERecList& records, CodePage codePage)
{
    return writeRecords(techDataPath(folder), records,
                        [codePage](const THERec& r) { return encodeHERec(r, codePage); });
}

} // namespace velor
