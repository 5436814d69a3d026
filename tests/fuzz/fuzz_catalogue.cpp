// Fuzz target of the exchanger catalogue: a type file's size records, the working limits
// ("ParamW.dat"), the connection table ("DiameterP.dat") and the technical data ("he.dat"), each
// read from a file of the input's bytes. The first byte chooses the file and the code page.
#include "core/catalogue/catalogue.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <array>

using namespace velor;
using velor::fuzz::isFinite;

namespace {

constexpr std::array<CodePage, 3> kCodePages{CodePage::Windows1250, CodePage::Windows1251,
                                             CodePage::Windows1252};

// A duty for the lookups that take one (temperatures deg.C, pressures bar).
constexpr LimitDuty kModestDuty{60, 40, 20, 30, 1, 1};

// What a file reader promises: a whole record holding a value that is not a finite number is
// left out as if it were not in the file and counted as refused; every other whole record is read,
// in file order (so read + refused = file size / record size).
template<typename Rec, typename Decode, typename Same, typename Sound>
void checkFileRead(const std::vector<Rec>& read, std::size_t refused, const std::uint8_t* data,
                   std::size_t size, std::size_t recordSize, Decode decode, Same same, Sound sound)
{
    std::size_t next = 0;
    for (std::size_t at = 0; at + recordSize <= size; at += recordSize)
        if (const Rec rec = decode(data + at); sound(rec)) {
            FUZZ_CHECK(next < read.size() && same(read[next], rec));
            ++next;
        }
    FUZZ_CHECK(next == read.size());
    FUZZ_CHECK(read.size() + refused == size / recordSize);
}

bool limitsFinite(const auto& r)
{
    return isFinite(r.MaxTempHot) && isFinite(r.MaxTempCold) && isFinite(r.MinTempHot) &&
           isFinite(r.MinTempCold) && isFinite(r.MaxPressHot) && isFinite(r.MaxPressCold);
}
bool sizeFinite(const TSizeRecord& r)
{
    return std::all_of(r.Values.begin(), r.Values.end(), isFinite);
}
bool techDataFinite(const THERec& r)
{
    return limitsFinite(r) && isFinite(r.SurfaceSize) && isFinite(r.SurfaceArea) && isFinite(r.Volume1) &&
           isFinite(r.Volume2) && isFinite(r.Weight);
}

void checkSizes(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const auto path = typeFilePath(folder, "M.dat");
    const auto records = readSizeFile(path, cp);
    checkFileRead(
        records, RefusedCatalogueRecords(path, cp), data, size, kSizeRecordSize,
        [cp](const std::uint8_t* at) { return decodeSizeRecord(at, cp); },
        [](const TSizeRecord& a, const TSizeRecord& b) {
            return a.Id == b.Id && a.Name == b.Name && a.Values == b.Values;
        },
        sizeFinite);
    const auto names = SizeNames(folder, "M.dat", cp);
    FUZZ_CHECK(names.size() == records.size());
    for (std::size_t i = 0; i < records.size() && i < 8; ++i) {
        const TSizeRecord& rec = records[i];
        // The lookup by name gives the first record read with that name.
        const TSizeRecord found = ReadSize(folder, "M.dat", rec.Name, cp);
        const auto first = std::find_if(records.begin(), records.end(),
                                        [&](const TSizeRecord& r) { return r.Name == rec.Name; });
        FUZZ_CHECK(found.Name == rec.Name && found.Id == first->Id && found.Values == first->Values);
        // Re-encoding what was decoded gives the same record again.
        const Bytes once = encodeSizeRecord(rec, cp);
        FUZZ_CHECK(once.size() == kSizeRecordSize);
        FUZZ_CHECK(encodeSizeRecord(decodeSizeRecord(once.data(), cp), cp) == once);
    }
}

void checkWorkingLimits(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const auto records = ReadWorkingLimits(folder, cp);
    checkFileRead(
        records, RefusedCatalogueRecords(workingLimitsPath(folder), cp), data, size, kParamRecSize,
        [cp](const std::uint8_t* at) { return decodeParamRec(at, cp); },
        [cp](const TParamRec& a, const TParamRec& b) {
            return encodeParamRec(a, cp) == encodeParamRec(b, cp);
        },
        [](const TParamRec& r) { return limitsFinite(r); });
    for (const auto& r : records) {
        const Bytes once = encodeParamRec(r, cp);
        FUZZ_CHECK(once.size() == kParamRecSize);
        FUZZ_CHECK(encodeParamRec(decodeParamRec(once.data(), cp), cp) == once);
    }
}

void checkDiameters(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const TDiamP table = ReadDiameters(folder, cp);
    std::vector<TDiamRec> asRecords;
    for (const auto& [name, area] : table)
        asRecords.push_back({0, name, area});
    checkFileRead(
        asRecords, RefusedCatalogueRecords(diametersPath(folder), cp), data, size, kDiamRecSize,
        [cp](const std::uint8_t* at) { return decodeDiamRec(at, cp); },
        [](const TDiamRec& a, const TDiamRec& b) { return a.Name == b.Name && a.Area == b.Area; },
        [](const TDiamRec& r) { return isFinite(r.Area); });
    // The connection chosen for a flow carries it at no more than 60 m/s through a real
    // cross-section; flows from the table's own areas and a few fixed ones.
    std::vector<long double> flows{0, 1e-6L, 0.01L, 1, 1e6L};
    for (const auto& entry : table)
        if (isFinite(entry.second))
            flows.push_back(entry.second * kMaxConnectionVelocity);
    for (const long double flow : flows) {
        const std::string name = ConnectionForFlow(folder, flow, cp);
        if (name.empty())
            continue;
        FUZZ_CHECK(std::any_of(table.begin(), table.end(), [&](const auto& e) {
            return e.first == name && e.second > 0 && flow <= kMaxConnectionVelocity * e.second;
        }));
    }
}

void checkTechData(const ProgramFolder& folder, const std::uint8_t* data, std::size_t size, CodePage cp)
{
    const auto records = readTechData(folder, cp);
    checkFileRead(
        records, RefusedCatalogueRecords(techDataPath(folder), cp), data, size, kHERecSize,
        [cp](const std::uint8_t* at) { return decodeHERec(at, cp); },
        [cp](const THERec& a, const THERec& b) { return encodeHERec(a, cp) == encodeHERec(b, cp); },
        techDataFinite);
    for (std::size_t i = 0; i < records.size() && i < 4; ++i) {
        const THERec& r = records[i];
        const Bytes once = encodeHERec(r, cp);
        FUZZ_CHECK(once.size() == kHERecSize);
        FUZZ_CHECK(encodeHERec(decodeHERec(once.data(), cp), cp) == once);
        for (const auto& v : TechDataVariants(folder, r.Name, cp))
            FUZZ_CHECK(belongsToSize(v.Name, r.Name));
        for (const auto& v : StandardTechData(folder, r.Name, cp))
            FUZZ_CHECK(v.Standard && belongsToSize(v.Name, r.Name));
        for (const auto& v : TechDataForDuty(folder, r.Name, 60, 40, 20, 30, 1, 1, cp))
            FUZZ_CHECK(limitsFinite(v) && limitsAdmit(v, kModestDuty));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const CodePage cp = kCodePages[(choice / 4) % kCodePages.size()];
    ++data;
    --size;
    const ProgramFolder folder(fuzz::scratchFolder());
    std::filesystem::path file;
    switch (choice % 4) {
    case 0:
        file = typeFilePath(folder, "M.dat");
        break;
    case 1:
        file = workingLimitsPath(folder);
        break;
    case 2:
        file = diametersPath(folder);
        break;
    default:
        file = techDataPath(folder);
        break;
    }
    fuzz::writeFile(file, data, size);
    switch (choice % 4) {
    case 0:
        checkSizes(folder, data, size, cp);
        break;
    case 1:
        checkWorkingLimits(folder, data, size, cp);
        break;
    case 2:
        checkDiameters(folder, data, size, cp);
        break;
    default:
        checkTechData(folder, data, size, cp);
        break;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
