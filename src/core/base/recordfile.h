// Whole-file reads and writes of fixed-size record files, with atomic replacement.
#pragma once

#include "core/base/binary.h"
#include "core/base/result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velor {

/// Whether `path` can be read: an error naming the file when it is missing ("<file> is
/// missing"), is not a regular file or cannot be opened for reading ("cannot read <file> (why)").
/// A FIFO, a device, a socket or a folder is refused before anything waits on it: the file is
/// opened without blocking and its type asked of the open file, so nothing can be swapped in
/// between the look and the open.
Status checkReadable(const std::filesystem::path& path);

/// Reads the whole file; the errors are those of `checkReadable`, or "cannot read <file> (why)"
/// when reading stops part way.
Result<Bytes> readWholeFile(const std::filesystem::path& path);

/// Number of whole records of `recordSize` bytes in `data` (a trailing partial record is ignored).
inline std::size_t recordCount(const Bytes& data, std::size_t recordSize)
{
    return recordSize == 0 ? 0 : data.size() / recordSize;
}

/// Decodes every whole record of a file in file order; empty for a missing file.
/// `decode` takes a pointer to the record's first byte.
template<typename Record, typename Decode>
std::vector<Record> readRecords(const std::filesystem::path& path, std::size_t recordSize, Decode decode)
{
    std::vector<Record> records;
    const auto data = readWholeFile(path);
    if (!data)
        return records;
    const std::size_t count = recordCount(*data, recordSize);
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(decode(data->data() + i * recordSize));
    return records;
}

/// An error when `target` exists and its owner may not write it. Replacing by rename would pass
/// over the permissions of the file itself, so every writer asks first: a file the user made
/// read-only is kept.
Status checkWritable(const std::filesystem::path& target);

/// The records a reader kept, and how many whole records it refused (see `allFinite`).
template<typename Record>
struct SoundRecords
{
    std::vector<Record> records;
    std::size_t refused = 0;
};

/// Decodes every whole record as `readRecords` does and keeps those for which `sound(record)`
/// holds (every real finite); the others are counted in `refused`.
template<typename Record, typename Decode, typename Sound>
SoundRecords<Record> readSoundRecords(const std::filesystem::path& path, std::size_t recordSize,
                                      Decode decode, Sound sound)
{
    SoundRecords<Record> out;
    const auto data = readWholeFile(path);
    if (!data)
        return out;
    const std::size_t count = recordCount(*data, recordSize);
    out.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Record record = decode(data->data() + i * recordSize);
        if (sound(record))
            out.records.push_back(std::move(record));
        else
            ++out.refused;
    }
    return out;
}

/// The one report of refused records: "3 records of <file> hold a value that is not a number".
std::string refusedRecordsMessage(std::size_t refused, const std::filesystem::path& file);

/// Replaces `target` with `data` so that no crash leaves it half-written or missing: the data go
/// to `scratch` (default: the target's name with ".new" appended, in the same folder), are
/// flushed to disk, and the scratch file is then renamed over the target. On failure the target
/// is unchanged and the scratch file is removed. A read-only target is refused (`checkWritable`).
Status replaceFile(const std::filesystem::path& target, const Bytes& data,
                   const std::filesystem::path& scratch = {});

/// Appends `data` to `path`, creating the file when it does not exist. The old content and the
/// new data are written together through `replaceFile`, so a failed append (a full disk, a
/// crash) leaves the file exactly as it was.
Status appendToFile(const std::filesystem::path& path, const Bytes& data);

namespace detail {
/// Test seam: while set, `replaceFile` fails at the rename step, as when the target is locked.
void setReplaceFailureForTesting(bool fail);
} // namespace detail

} // namespace velor
