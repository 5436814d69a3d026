// Reads, writes and safe rewrites of the fluid database files.
#include "core/fluids/fluidfiles.h"

#include "core/base/numtext.h"
#include "core/base/recordfile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <system_error>
#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

namespace velor {
namespace {

// Counts the writes to fluid files made in this process; remembered files read before the last
// write are read again.
std::atomic<std::uint64_t> g_writeGeneration{1};

// A guard that bumps the shared write counter on entry and again on exit. A file cached while a
// write is under way records the counter value between the two bumps, and the exit bump makes that
// entry stale as well. Every writer below creates one before touching a file.
struct WriteMark
{
    WriteMark() { ++g_writeGeneration; }
    ~WriteMark() { ++g_writeGeneration; }
};

// What identifies a file's content without reading it; nullopt for a missing file.
std::optional<std::array<std::uint64_t, 4>> fileStamp(const std::filesystem::path& path)
{
#if defined(__unix__) || defined(__APPLE__)
    // Zero-initialised so that fields the platform leaves unset still compare equal between two
    // calls.
    struct stat st
    {
    };
    // A failed stat and anything that is not a regular file (a folder, for instance) both count as
    // missing, so the caller drops its cache entry and returns the empty list.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
#if defined(__APPLE__)
    // Folds seconds and nanoseconds into one count, so two writes within the same second still
    // give different stamps.
    const auto ns = [](const timespec& t) {
        return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
    };
    return std::array<std::uint64_t, 4>{std::uint64_t(st.st_size), ns(st.st_mtimespec),
                                        std::uint64_t(st.st_ino), ns(st.st_ctimespec)};
#else
    const auto ns = [](const timespec& t) {
        return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
    };
    // Size, modification time, inode and status-change time. A file replaced by a rename gets a
    // new inode, so it changes the stamp even when size and modification time match.
    return std::array<std::uint64_t, 4>{std::uint64_t(st.st_size), ns(st.st_mtim), std::uint64_t(st.st_ino),
                                        ns(st.st_ctim)};
#endif
#else
    // Elsewhere only size and last write time are available, so the two file-id slots stay 0. A
    // replacement with the same size and time then goes unnoticed by the stamp; only the write
    // counter catches it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    // The clock's raw tick count is used as the time; only equality between two stamps matters,
    // not the unit.
    return std::array<std::uint64_t, 4>{std::uint64_t(size), std::uint64_t(time.time_since_epoch().count()),
                                        0, 0};
#endif
}

// A file's whole records as raw bytes; a trailing partial record is cut off.
struct RawRecords
{
    // Holds exactly count * size bytes after wholeRecords, so record i spans at(i) to at(i) +
    // size.
    Bytes data;
    std::size_t size = 0;  // bytes per record
    std::size_t count = 0; // whole records

    // No bounds check: callers keep i below count.
    const std::uint8_t* at(std::size_t i) const { return data.data() + i * size; }
};

// The whole records of a file's bytes.
RawRecords wholeRecords(Bytes data, std::size_t recordSize)
{
    RawRecords raw;
    raw.size = recordSize;
    // For example, 250 bytes of 100-byte records give a count of 2, and the resize below drops the
    // last 50 bytes.
    raw.count = recordCount(data, recordSize);
    data.resize(raw.count * recordSize);
    raw.data = std::move(data);
    return raw;
}

// An empty path (unknown folder) counts as missing. A failure of the existence check also reads as
// false here, unlike in appendRecords.
bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

Error noFolder()
{
    return Error{"the fluids folder is unknown"};
}

// Reads an existing file for a rewrite; an error when it exists but cannot be read.
Result<RawRecords> readForRewrite(const std::filesystem::path& path, std::size_t recordSize)
{
    // A read error is passed up unchanged rather than treated as an empty file, so a rewrite never
    // replaces an unreadable file with only the new records.
    auto data = readWholeFile(path);
    if (!data)
        return data.error();
    return wholeRecords(std::move(*data), recordSize);
}

// Appends whole records: the file's whole records and the new ones replace the file in one
// atomic step, so a failed append leaves the file exactly as it was. A trailing partial record
// (an interrupted write of an earlier version) would shift every appended record out of
// alignment, so it is cut off on the way.
Status appendRecords(const std::filesystem::path& path, const Bytes& bytes, std::size_t recordSize)
{
    // The mark is taken even when the folder is unknown and nothing is written; this only makes
    // cached files be read again.
    const WriteMark mark;
    if (path.empty())
        return noFolder();
    Bytes all;
    std::error_code ec;
    // The error code separates "does not exist" (start from no records) from "cannot tell", which
    // is reported instead of overwriting a file that may hold data.
    if (std::filesystem::exists(path, ec)) {
        auto raw = readForRewrite(path, recordSize);
        if (!raw)
            return raw.error();
        all = std::move(raw->data);
    } else if (ec) {
        return Error{"cannot open " + path.string() + ": " + ec.message()};
    }
    // Appending nothing still rewrites the file through replaceFile, and creates an empty file
    // when it was missing.
    all.insert(all.end(), bytes.begin(), bytes.end());
    // No scratch name is passed here, unlike safeRewrite, so replaceFile picks its own temporary
    // path.
    return replaceFile(path, all);
}

// Writes the kept records of `path` followed by `added` to the scratch file and renames it over
// the target in one step: at every moment the target holds either its old or its new content.
template<typename Drop>
Status safeRewrite(const std::filesystem::path& path, std::string_view scratchName, std::size_t recordSize,
                   Drop drop, const Bytes& added)
{
    const WriteMark mark;
    auto raw = readForRewrite(path, recordSize);
    if (!raw)
        return raw.error();
    Bytes kept;
    kept.reserve(raw->data.size() + added.size());
    // Records where drop returns true are left out; file order of the kept ones is preserved, and
    // `added` always goes after them at the end.
    for (std::size_t i = 0; i < raw->count; ++i)
        if (!drop(raw->at(i)))
            kept.insert(kept.end(), raw->at(i), raw->at(i) + recordSize);
    kept.insert(kept.end(), added.begin(), added.end());
    // The scratch file sits in the target's own folder, so the final rename stays inside one file
    // system.
    return replaceFile(path, kept, path.parent_path() / std::filesystem::path(std::string(scratchName)));
}

// Overwrites record `index` of an existing file with `record` through an atomic replacement.
Status overwriteRecord(const std::filesystem::path& path, RawRecords raw, std::size_t index,
                       const Bytes& record)
{
    // `raw` is taken by value: the caller moves in the records it has just scanned, so the file is
    // not read a second time.
    const WriteMark mark;
    // `record` is expected to be exactly raw.size bytes; it replaces bytes index*size up to
    // (index+1)*size.
    std::copy(record.begin(), record.end(), raw.data.begin() + static_cast<std::ptrdiff_t>(index * raw.size));
    return replaceFile(path, raw.data);
}

// A value the rows may store: a finite number above zero.
bool positive(long double v)
{
    // Rejects NaN, both infinities, zero and negatives; 1e-300 passes.
    return std::isfinite(v) && v > 0;
}

// Lookups shared by the liquid and the vapor list.
template<typename Rec>
TTableS namesOf(const std::vector<Rec>& list)
{
    TTableS names;
    for (const auto& rec : list)
        names.push_back(rec.name);
    return names;
}

// The first record with `key`; the all-zero record when there is none.
template<typename Rec>
Rec firstWithKey(const std::vector<Rec>& list, std::int32_t key)
{
    // Returns a copy of the first match, so a duplicated key always resolves to the earliest
    // record in file order.
    for (const auto& rec : list)
        if (rec.key == key)
            return rec;
    return {};
}

// 1 + the largest key of the list; 1 for an empty list. Nothing lies above the greatest 32-bit
// key, so a list holding it gets the smallest positive key it does not use.
template<typename Rec>
std::int32_t nextKey(const std::vector<Rec>& list)
{
    // Negative keys never raise `largest` above its start of 0, so a list of only negative keys
    // also gets 1.
    constexpr std::int32_t greatest = std::numeric_limits<std::int32_t>::max();
    std::int32_t largest = 0;
    for (const auto& rec : list)
        largest = std::max(largest, rec.key);
    // The usual case: keys {3, 7, 5} give 8.
    if (largest < greatest)
        return largest + 1;
    // Only positive keys matter for the gap search; they are sorted and de-duplicated so a single
    // ascending walk finds the first gap.
    std::vector<std::int32_t> used;
    for (const auto& rec : list)
        if (rec.key > 0)
            used.push_back(rec.key);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::int32_t key = 1;
    // Example: keys {1, 2, 2147483647}. The key walks 1, 2, 3, then meets 2147483647 != 3 and
    // stops, returning 3. The check on `greatest` keeps the increment from passing the largest
    // int32.
    for (const std::int32_t k : used) {
        if (k != key || key == greatest)
            break;
        ++key;
    }
    return key;
}

} // namespace

// m_work is built from m_folder, which is already initialised because it is declared first in the
// class, so both name the same folder.
FluidFiles::FluidFiles(std::filesystem::path fluidsFolder, CodePage codePage)
    : m_folder(std::move(fluidsFolder)), m_work(m_folder), m_codePage(codePage)
{
}

FluidFiles::FluidFiles(std::filesystem::path fluidsFolder, std::filesystem::path workFolder,
                       CodePage codePage)
    : m_folder(std::move(fluidsFolder)), m_work(std::move(workFolder)), m_codePage(codePage)
{
}

// Masters come from the program folder's fluids folder, and the working copies from its
// working-copies folder.
FluidFiles::FluidFiles(const ProgramFolder& folder, CodePage codePage)
    : FluidFiles(folder.fluids(), folder.workingCopies(), codePage)
{
}

std::filesystem::path FluidFiles::pathOf(std::string_view file) const
{
    // Only the four ".tmp" names go to the working folder; every other name, unknown ones
    // included, resolves in the masters' folder.
    const bool working =
        file == kLiquidsTmp || file == kPropLiquidsTmp || file == kVaporsTmp || file == kPropVaporsTmp;
    const std::filesystem::path& folder = working ? m_work : m_folder;
    // An empty folder gives an empty path, which each caller treats as "folder unknown": reads
    // return empty and appends report noFolder.
    if (folder.empty())
        return {};
    return folder / std::filesystem::path(std::string(file));
}

// ---- Whole files ----

template<typename Record, typename Decode>
std::shared_ptr<const std::vector<Record>> FluidFiles::cached(std::string_view file, std::size_t recordSize,
                                                              Decode decode, std::size_t* refused) const
{
    // One shared empty vector per record type is returned for every missing file, so no allocation
    // happens on a miss.
    static const auto empty = std::make_shared<const std::vector<Record>>();
    const auto path = pathOf(file);
    // The record size is part of the key, so reading the same file with a different record size
    // never returns records decoded for another layout.
    std::string key(file);
    key += '\n' + std::to_string(recordSize);
    const auto stamp = path.empty() ? std::nullopt : fileStamp(path);
    if (refused)
        *refused = 0;
    // A missing file also drops its old entry, so a file deleted and recreated later is decoded
    // from scratch.
    if (!stamp) {
        m_cache.erase(key);
        return empty;
    }
    // The counter is read before the file, so a write that finishes after this point makes the new
    // entry stale on the next call.
    const std::uint64_t generation = g_writeGeneration.load();
    // A hit needs both an unchanged stamp and no fluid-file write anywhere in the process since
    // the entry was stored.
    if (const auto it = m_cache.find(key);
        it != m_cache.end() && it->second.stamp == *stamp && it->second.generation == generation) {
        if (refused)
            *refused = it->second.refused;
        // The entry stores a type-erased pointer; the cast back is sound only because the key
        // (file name plus record size) always comes with the same Record type from the callers
        // below.
        return std::static_pointer_cast<const std::vector<Record>>(it->second.records);
    }
    // Records failing finiteRecord are counted in `refused` and left out of the list rather than
    // failing the read.
    auto read =
        readSoundRecords<Record>(path, recordSize, decode, [](const Record& r) { return finiteRecord(r); });
    auto records = std::make_shared<const std::vector<Record>>(std::move(read.records));
    // Replaces any stale entry for this key with the fresh decode, its stamp and the counter value
    // read above.
    m_cache[key] = CacheEntry{*stamp, generation, records, read.refused};
    if (refused)
        *refused = read.refused;
    return records;
}

std::size_t FluidFiles::RefusedRecords(std::string_view file) const
{
    std::size_t refused = 0;
    // The record type is chosen from the file name. A name not listed here reads nothing and
    // reports 0.
    if (file == kLiquidsDat || file == kLiquidsTmp)
        cached<TLiquidRec>(
            file, kLiquidRecSize, [this](const std::uint8_t* at) { return decodeLiquidRec(at, m_codePage); },
            &refused);
    else if (file == kVaporsDat || file == kVaporsTmp)
        cached<TVaporRec>(
            file, kVaporRecSize, [this](const std::uint8_t* at) { return decodeVaporRec(at, m_codePage); },
            &refused);
    else if (file == kPropLiquidsDat || file == kPropLiquidsTmp)
        cached<TLiquidPropRec>(file, kLiquidPropRecSize, decodeLiquidPropRec, &refused);
    else if (file == kPropVaporsDat || file == kPropVaporsTmp)
        cached<TVaporPropRec>(file, kVaporPropRecSize, decodeVaporPropRec, &refused);
    else if (file == kSteamFDat)
        cached<TSteamFactorRec>(file, kSteamFactorRecSize, decodeSteamFactorRec, &refused);
    // The file is decoded only when not already cached; the count comes from the cache entry
    // otherwise.
    return refused;
}

Status FluidFiles::RefusedRecordsProblem(std::string_view file) const
{
    // Zero refused records, a missing file included, counts as success.
    const std::size_t refused = RefusedRecords(file);
    if (refused == 0)
        return Status::success();
    return Error{refusedRecordsMessage(refused, pathOf(file))};
}

std::shared_ptr<const std::vector<TLiquidRec>> FluidFiles::sharedLiquidList(std::string_view file) const
{
    return cached<TLiquidRec>(file, kLiquidRecSize,
                              [this](const std::uint8_t* at) { return decodeLiquidRec(at, m_codePage); });
}

std::shared_ptr<const std::vector<TVaporRec>> FluidFiles::sharedVaporList(std::string_view file) const
{
    return cached<TVaporRec>(file, kVaporRecSize,
                             [this](const std::uint8_t* at) { return decodeVaporRec(at, m_codePage); });
}

std::shared_ptr<const TTablePropL> FluidFiles::SharedLiquidPropFile(std::string_view file) const
{
    return cached<TLiquidPropRec>(file, kLiquidPropRecSize, decodeLiquidPropRec);
}

std::shared_ptr<const TTablePropV> FluidFiles::SharedVaporPropFile(std::string_view file) const
{
    return cached<TVaporPropRec>(file, kVaporPropRecSize, decodeVaporPropRec);
}

std::shared_ptr<const std::vector<TSteamFactorRec>>
FluidFiles::SharedSteamFactorFile(std::string_view file) const
{
    return cached<TSteamFactorRec>(file, kSteamFactorRecSize, decodeSteamFactorRec);
}

std::vector<TLiquidRec> FluidFiles::ReadLiquidList(std::string_view file) const
{
    // Copies the cached vector, so the caller may change its copy without touching what later
    // lookups see.
    return *sharedLiquidList(file);
}

std::vector<TVaporRec> FluidFiles::ReadVaporList(std::string_view file) const
{
    return *sharedVaporList(file);
}

TTablePropL FluidFiles::ReadLiquidPropFile(std::string_view file) const
{
    return *SharedLiquidPropFile(file);
}

TTablePropV FluidFiles::ReadVaporPropFile(std::string_view file) const
{
    return *SharedVaporPropFile(file);
}

std::vector<TSteamFactorRec> FluidFiles::ReadSteamFactorFile(std::string_view file) const
{
    return *SharedSteamFactorFile(file);
}

// ---- Liquid list ----

TTableS FluidFiles::LiquidNames(std::string_view file) const
{
    return namesOf(*sharedLiquidList(file));
}

std::optional<std::int32_t> FluidFiles::FindLiquid(std::string_view name, std::string_view file) const
{
    // Returns the first name match in file order; a later record with the same name is never
    // reached.
    for (const auto& rec : *sharedLiquidList(file))
        if (rec.name == name)
            return rec.key;
    return std::nullopt;
}

std::int32_t FluidFiles::LiquidKey(std::string_view name, std::string_view file) const
{
    // A missing name and a stored key of 0 both give 0 here; FindLiquid tells them apart.
    return FindLiquid(name, file).value_or(0);
}

TLiquidRec FluidFiles::ReadLiquid(std::int32_t key, std::string_view file) const
{
    return firstWithKey(*sharedLiquidList(file), key);
}

TLiquidRec FluidFiles::ReadPlainLiquid(std::string_view name, std::string_view file) const
{
    // Only the first record with the name is judged: if it is a water solution the result is
    // all-zero, even when a later record of that name is not.
    for (const auto& rec : *sharedLiquidList(file))
        if (rec.name == name)
            return rec.waterSolution ? TLiquidRec{} : rec;
    return {};
}

std::int32_t FluidFiles::NewLiquidKey(std::string_view file) const
{
    return nextKey(*sharedLiquidList(file));
}

Status FluidFiles::WriteLiquid(const TLiquidRec& rec, bool replace, std::string_view file)
{
    // `bytes` is encoded before the file check, so the same image is used for an append or an
    // overwrite.
    const auto path = pathOf(file);
    const Bytes bytes = encodeLiquidRecs({rec}, m_codePage);
    // A missing file is created with the record even when `replace` is true.
    if (!fileExists(path) || !replace)
        return appendRecords(path, bytes, kLiquidRecSize);
    auto raw = readForRewrite(path, kLiquidRecSize);
    if (!raw)
        return raw.error();
    // Compares the key stored in the first four bytes of each raw record, so only the first record
    // with the key is overwritten.
    for (std::size_t i = 0; i < raw->count; ++i)
        if (getInt32(raw->at(i)) == rec.key)
            return overwriteRecord(path, std::move(*raw), i, bytes);
    // replace true with no record of that key writes nothing and still reports success.
    return Status::success();
}

Status FluidFiles::AppendLiquid(const TLiquidRec& rec, std::string_view file)
{
    return appendRecords(pathOf(file), encodeLiquidRecs({rec}, m_codePage), kLiquidRecSize);
}

Status FluidFiles::DeleteLiquid(std::int32_t key, std::string_view file)
{
    const auto path = pathOf(file);
    // Deleting from a missing file is a no-op success; no empty file is created.
    if (!fileExists(path))
        return Status::success();
    // Every record whose leading key equals `key` is dropped, duplicates included, through the
    // scratch file "OldLiquids.dat".
    return safeRewrite(path, kOldLiquidsDat, kLiquidRecSize,
                       [key](const std::uint8_t* r) { return getInt32(r) == key; }, {});
}

// ---- Vapor list ----

TTableS FluidFiles::VaporNames(std::string_view file) const
{
    return namesOf(*sharedVaporList(file));
}

std::optional<FoundVapor> FluidFiles::FindVapor(std::string_view name, std::string_view file) const
{
    for (const auto& rec : *sharedVaporList(file))
        if (rec.name == name)
            return FoundVapor{rec.key, rec.condensateKey};
    return std::nullopt;
}

std::int32_t FluidFiles::VaporKey(std::string_view name, std::string_view file) const
{
    const auto found = FindVapor(name, file);
    return found ? found->key : 0;
}

TVaporRec FluidFiles::ReadVapor(std::int32_t key, std::string_view file) const
{
    return firstWithKey(*sharedVaporList(file), key);
}

TVaporRec FluidFiles::ReadVaporByCondensate(std::int32_t liquidKey, std::string_view file) const
{
    for (const auto& rec : *sharedVaporList(file))
        if (rec.condensateKey == liquidKey)
            return rec;
    return {};
}

std::int32_t FluidFiles::NewVaporKey(std::string_view file) const
{
    return nextKey(*sharedVaporList(file));
}

Status FluidFiles::WriteVapor(const TVaporRec& rec, bool replace, std::string_view file)
{
    const auto path = pathOf(file);
    // Same three cases as WriteLiquid, but the current vapor's key is updated only after a write
    // that succeeded.
    if (!fileExists(path) || !replace) {
        // A vapor gets its condensate only through SetVaporLink.
        TVaporRec appended = rec;
        // The record is copied so the caller's `rec` keeps its condensate key.
        appended.condensateKey = 0;
        Status s = appendRecords(path, encodeVaporRecs({appended}, m_codePage), kVaporRecSize);
        if (s)
            m_currentVapor.key = rec.key;
        return s;
    }
    auto raw = readForRewrite(path, kVaporRecSize);
    if (!raw)
        return raw.error();
    for (std::size_t i = 0; i < raw->count; ++i)
        if (getInt32(raw->at(i)) == rec.key) {
            Status s = overwriteRecord(path, std::move(*raw), i, encodeVaporRecs({rec}, m_codePage));
            if (s)
                m_currentVapor.key = rec.key;
            return s;
        }
    // No record with the key: nothing is written and the current vapor stays as it was.
    return Status::success();
}

Status FluidFiles::AppendVapor(const TVaporRec& rec, std::string_view file)
{
    return appendRecords(pathOf(file), encodeVaporRecs({rec}, m_codePage), kVaporRecSize);
}

Status FluidFiles::SetVaporLink(std::int32_t key, std::int32_t liquidKey, std::string_view file)
{
    const auto path = pathOf(file);
    if (!fileExists(path))
        return Status::success();
    // The raw bytes are edited in place so every other field of the record keeps its exact stored
    // value.
    auto raw = readForRewrite(path, kVaporRecSize);
    if (!raw)
        return raw.error();
    for (std::size_t i = 0; i < raw->count; ++i)
        if (getInt32(raw->at(i)) == key) {
            Bytes record(raw->at(i), raw->at(i) + kVaporRecSize);
            // The condensate key is the second 32-bit field, bytes 4 to 7, right after the key.
            putInt32(record.data() + 4, liquidKey);
            Status s = overwriteRecord(path, std::move(*raw), i, record);
            if (s)
                m_currentVapor.condensateKey = liquidKey;
            return s;
        }
    return Status::success();
}

// ---- Liquid property file ----

TTableF FluidFiles::LiquidPressures(std::int32_t key, std::string_view file) const
{
    TTableF out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key)
            out.push_back(r.pressure);
    return out;
}

bool FluidFiles::HasLiquidPressure(std::int32_t key, long double p, std::string_view file) const
{
    const auto recs = SharedLiquidPropFile(file);
    return std::any_of(recs->begin(), recs->end(),
                       [&](const TLiquidPropRec& r) { return r.key == key && r.pressure == p; });
}

TTableProp FluidFiles::LiquidPoints(std::int32_t key, std::string_view file) const
{
    TTableProp out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key)
            out.push_back({r.temperature, r.pressure});
    return out;
}

TTableF FluidFiles::LiquidTemperatures(std::int32_t key, std::string_view file) const
{
    TTableF out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key)
            out.push_back(r.temperature);
    return out;
}

TTableF FluidFiles::LiquidTemperaturesAt(std::int32_t key, long double p, std::string_view file) const
{
    TTableF out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key && r.pressure == p)
            out.push_back(r.temperature);
    return out;
}

TTableAllPropL FluidFiles::LiquidRowsAt(std::int32_t key, long double p, std::string_view file) const
{
    // Pressures are matched by their 15-significant-digit text, so a stored pressure and `p` that
    // differ only beyond that precision still match, unlike the exact comparisons in the other
    // lookups.
    const std::string wanted = formatGeneral(p, 15);
    TTableAllPropL out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key && formatGeneral(r.pressure, 15) == wanted)
            out.push_back({r.temperature, r.density, r.heatCapacity, r.conductivity, r.viscosity});
    return out;
}

TTablePropL FluidFiles::LiquidRecords(std::int32_t key, std::string_view file) const
{
    TTablePropL out;
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key)
            out.push_back(r);
    return out;
}

TTableF FluidFiles::LiquidValuesAt(std::int32_t key, long double t, long double p,
                                   std::string_view file) const
{
    // The first record at exactly (t, p) wins; the order density, heat capacity, conductivity,
    // viscosity is what LiquidValueAt indexes.
    for (const auto& r : *SharedLiquidPropFile(file))
        if (r.key == key && r.temperature == t && r.pressure == p)
            return {r.density, r.heatCapacity, r.conductivity, r.viscosity};
    return {};
}

long double FluidFiles::LiquidValueAt(std::int32_t key, bool heatCapacity, long double t, long double p,
                                      std::string_view file) const
{
    const auto values = LiquidValuesAt(key, t, p, file);
    if (values.empty())
        return 0;
    // Index 1 is heat capacity and index 0 density, in the order LiquidValuesAt returns them.
    return heatCapacity ? values[1] : values[0];
}

Status FluidFiles::WriteLiquidRows(std::int32_t key, const TTableAllPropL& rows, long double p, bool replace,
                                   std::string_view file)
{
    TTablePropL recs;
    // A pressure that is not positive skips every row. With replace true the rewrite still removes
    // the key's existing rows at p and adds nothing.
    if (positive(p))
        for (const auto& row : rows)
            if (std::isfinite(row.temperature) && positive(row.density) && positive(row.heatCapacity) &&
                positive(row.conductivity) && positive(row.viscosity))
                recs.push_back({key, row.temperature, p, row.density, row.heatCapacity, row.conductivity,
                                row.viscosity});
    const auto path = pathOf(file);
    const Bytes added = encodeLiquidPropRecs(recs);
    if (!fileExists(path) || !replace)
        return appendRecords(path, added, kLiquidPropRecSize);
    // Removes only the key's rows whose stored pressure equals p exactly (the field read at byte
    // 14), then appends the new rows after all kept records.
    return safeRewrite(
        path, kOldPropLiquidsDat, kLiquidPropRecSize,
        [key, p](const std::uint8_t* r) { return getInt32(r) == key && getExtended(r + 14) == p; }, added);
}

Status FluidFiles::AppendLiquidRecords(const TTablePropL& records, std::string_view file)
{
    return appendRecords(pathOf(file), encodeLiquidPropRecs(records), kLiquidPropRecSize);
}

Status FluidFiles::DeleteLiquidRows(std::int32_t key, bool byPressure, long double p, std::string_view file)
{
    const auto path = pathOf(file);
    if (!fileExists(path))
        return Status::success();
    return safeRewrite(path, kOldPropLiquidsDat, kLiquidPropRecSize,
                       [key, byPressure, p](const std::uint8_t* r) {
                           // byPressure false removes every row of the key regardless of pressure.
                           return getInt32(r) == key && (!byPressure || getExtended(r + 14) == p);
                       },
                       {});
}

// ---- Vapor property file ----

TTableAllPropV FluidFiles::VaporRows(std::int32_t key, std::string_view file) const
{
    TTableAllPropV out;
    for (const auto& r : *SharedVaporPropFile(file))
        if (r.key == key)
            out.push_back(
                {r.temperature, r.pressure, r.latentHeat, r.heatCapacity, r.conductivity, r.viscosity});
    return out;
}

TTablePropV FluidFiles::VaporRecords(std::int32_t key, std::string_view file) const
{
    TTablePropV out;
    for (const auto& r : *SharedVaporPropFile(file))
        if (r.key == key)
            out.push_back(r);
    return out;
}

TTableF FluidFiles::VaporColumn(std::int32_t key, bool temperatures, std::string_view file) const
{
    TTableF out;
    for (const auto& r : *SharedVaporPropFile(file))
        if (r.key == key)
            out.push_back(temperatures ? r.temperature : r.pressure);
    return out;
}

TTableF FluidFiles::VaporValuesAt(std::int32_t key, long double t, std::string_view file) const
{
    for (const auto& r : *SharedVaporPropFile(file))
        if (r.key == key && r.temperature == t)
            return {r.latentHeat, r.heatCapacity, r.conductivity, r.viscosity, r.pressure};
    return {};
}

long double FluidFiles::VaporValueAt(std::int32_t key, bool heatCapacity, long double t,
                                     std::string_view file) const
{
    const auto values = VaporValuesAt(key, t, file);
    if (values.empty())
        return 0;
    // Index 1 is heat capacity and index 0 latent heat, in the order VaporValuesAt returns them.
    return heatCapacity ? values[1] : values[0];
}

long double FluidFiles::SaturationValueAt(std::int32_t key, bool fromTemperature, long double x,
                                          std::string_view file) const
{
    // Walks the key's records in file order and returns the first one that matches x in the
    // requested column, compared exactly.
    for (const auto& r : *SharedVaporPropFile(file)) {
        if (r.key != key)
            continue;
        if (fromTemperature && r.temperature == x)
            return r.pressure;
        if (!fromTemperature && r.pressure == x)
            return r.temperature;
    }
    return 0;
}

Status FluidFiles::WriteVaporRows(const TTableAllPropV& rows, bool replace, std::string_view file)
{
    // The key comes from the editor session state set by SetCurrentVapor, WriteVapor or
    // SetVaporLink, not from the rows.
    const std::int32_t key = m_currentVapor.key;
    // Rows of key 0 would belong to no vapor and could never be read back.
    if (key <= 0)
        return Error{"no vapor is chosen for the saturation rows"};
    TTablePropV recs;
    // Temperature need only be finite (it may be zero or negative); pressure and the four
    // properties must be positive.
    for (const auto& row : rows)
        if (std::isfinite(row.temperature) && positive(row.pressure) && positive(row.latentHeat) &&
            positive(row.heatCapacity) && positive(row.conductivity) && positive(row.viscosity))
            recs.push_back({key, row.temperature, row.pressure, row.latentHeat, row.heatCapacity,
                            row.conductivity, row.viscosity});
    const auto path = pathOf(file);
    const Bytes added = encodeVaporPropRecs(recs);
    if (!fileExists(path) || !replace)
        return appendRecords(path, added, kVaporPropRecSize);
    // Unlike WriteLiquidRows, replace drops every record of the key, whatever its temperature or
    // pressure.
    return safeRewrite(
        path, kOldPropVaporsDat, kVaporPropRecSize,
        [key](const std::uint8_t* r) { return getInt32(r) == key; }, added);
}

Status FluidFiles::AppendVaporRecords(const TTablePropV& records, std::string_view file)
{
    return appendRecords(pathOf(file), encodeVaporPropRecs(records), kVaporPropRecSize);
}

// ---- Steam factors ----

TTableF FluidFiles::SteamTemperatures() const
{
    TTableF out;
    // Reads the default "SteamF.dat"; every record's temperature is listed in file order, repeats
    // included.
    for (const auto& r : *SharedSteamFactorFile())
        out.push_back(r.temperature);
    return out;
}

TTableF FluidFiles::SteamFactorsAt(long double t) const
{
    for (const auto& r : *SharedSteamFactorFile())
        if (r.temperature == t)
            return TTableF(r.factors.begin(), r.factors.end());
    return {};
}

Status FluidFiles::AppendSteamFactorRecords(const std::vector<TSteamFactorRec>& records,
                                            std::string_view file)
{
    return appendRecords(pathOf(file), encodeSteamFactorRecs(records), kSteamFactorRecSize);
}

// ---- Files and working copies ----

Status FluidFiles::DeleteFluidFile(std::string_view file)
{
    const auto path = pathOf(file);
    if (!fileExists(path))
        return Status::success();
    // The write mark is taken only once the file is known to exist, so deleting a missing file
    // leaves cached files valid.
    const WriteMark mark;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
        return Error{"cannot delete " + path.string() + ": " + ec.message()};
    return Status::success();
}

struct FluidFiles::KindFiles
{
    // Bare names of the master and working list files and of the master and working property files
    // of one kind.
    std::string_view listMaster, listWork, rowsMaster, rowsWork;
    std::size_t listRecordSize;
    // 4 for liquids (after the key) and 8 for vapors (after key and condensate key), as the two
    // callers pass.
    std::size_t nameOffset; // offset of the name in a list record
    std::size_t rowRecordSize;
};

// Copies the first list record named `name` and every property row of its key from the masters
// to the working files, unless the working list already holds that name. The records are copied
// byte for byte, keys and all.
Status FluidFiles::copyToWork(std::string_view name, const KindFiles& kind)
{
    // Already there: the first working record of that name has a key (as LiquidKey / VaporKey).
    // A working list that exists but cannot be read is an error, not an empty list.
    const auto workPath = pathOf(kind.listWork);
    // Checked first so an unknown working folder is reported rather than taken as an empty working
    // list.
    if (workPath.empty())
        return noFolder();
    // Starts as an empty list of the right record size, which stands for a missing working file.
    RawRecords work{{}, kind.listRecordSize, 0};
    if (fileExists(workPath)) {
        auto read = readForRewrite(workPath, kind.listRecordSize);
        if (!read)
            return read.error();
        work = std::move(*read);
    }
    // Only the first working record with the name decides: a nonzero key means the fluid is
    // already there; a zero key falls through to a new copy.
    for (std::size_t i = 0; i < work.count; ++i) {
        if (getShortString(work.at(i) + kind.nameOffset, kFluidNameCapacity, m_codePage) != name)
            continue;
        if (getInt32(work.at(i)) != 0)
            return Status::success();
        break;
    }
    // The masters must be there and readable: a missing database is never an empty one.
    auto master = readForRewrite(pathOf(kind.listMaster), kind.listRecordSize);
    // An unreadable or missing master list is an error, so a fluid is never reported copied when
    // its source could not be read.
    if (!master)
        return master.error();
    const RawRecords& list = *master;
    for (std::size_t i = 0; i < list.count; ++i) {
        if (getShortString(list.at(i) + kind.nameOffset, kFluidNameCapacity, m_codePage) != name)
            continue;
        // Only the first master record with the name is copied; the loop returns after it.
        const std::int32_t key = getInt32(list.at(i));
        // A name whose key is zero or negative has no property rows to pair with, so nothing is
        // copied and this is success.
        if (key <= 0)
            return Status::success();
        // The first record with that key, as ReadLiquid / ReadVapor find it.
        std::size_t first = 0;
        // Always stops at or before record i, which holds this key; the copied record may be an
        // earlier one with the same key and another name.
        while (getInt32(list.at(first)) != key)
            ++first;
        // The list record is appended before the property rows are read; if reading them fails,
        // the working list already holds the new record.
        if (Status s = appendRecords(pathOf(kind.listWork),
                                     Bytes(list.at(first), list.at(first) + kind.listRecordSize),
                                     kind.listRecordSize);
            !s)
            return s;
        auto propsRead = readForRewrite(pathOf(kind.rowsMaster), kind.rowRecordSize);
        if (!propsRead)
            return propsRead.error();
        const RawRecords& props = *propsRead;
        Bytes rows;
        // Collects every property row of the key in master file order, byte for byte.
        for (std::size_t j = 0; j < props.count; ++j)
            if (getInt32(props.at(j)) == key)
                rows.insert(rows.end(), props.at(j), props.at(j) + kind.rowRecordSize);
        // A key with no rows still rewrites the working property file, creating it empty if
        // missing.
        return appendRecords(pathOf(kind.rowsWork), rows, kind.rowRecordSize);
    }
    // No master record has the name: nothing is copied and the call still succeeds.
    return Status::success();
}

Status FluidFiles::CopyLiquidToWork(std::string_view name)
{
    // Liquid names start at byte 4 of a list record, after the key.
    return copyToWork(name, {kLiquidsDat, kLiquidsTmp, kPropLiquidsDat, kPropLiquidsTmp, kLiquidRecSize, 4,
                             kLiquidPropRecSize});
}

Status FluidFiles::CopyVaporToWork(std::string_view name)
{
    // Vapor names start at byte 8, after the key and the condensate key.
    return copyToWork(
        name, {kVaporsDat, kVaporsTmp, kPropVaporsDat, kPropVaporsTmp, kVaporRecSize, 8, kVaporPropRecSize});
}

} // namespace velor
