// The records of a type file as a run reads them: decoded once and kept in memory while the file
// stays as it was, each size name's first record found without a file read.
#pragma once

#include "core/base/codepage.h"
#include "core/catalogue/sizerecord.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace velor {

/// The whole records of one type file in file order, as `readSizeFile` gives them.
class SizeTable
{
public:
    explicit SizeTable(std::vector<TSizeRecord> records);

    const std::vector<TSizeRecord>& records() const { return m_records; }

    /// The first record named `name` (as `ReadSize` finds it), or null when there is none. The
    /// search starts at `cursor` and leaves it after the record found, so names asked for in
    /// file order are found at once.
    const TSizeRecord* find(std::string_view name, std::size_t& cursor) const;

    /// `ratingValuesPositive()` of a record this table returned, worked out once.
    bool valuesPositive(const TSizeRecord& record) const;

private:
    std::vector<TSizeRecord> m_records;
    std::vector<std::size_t> m_first; // per record: the first record with the same name
    std::vector<bool> m_positive;     // per record: ratingValuesPositive()
};

/// The type file at `path` as `readSizeFile(path, codePage)` reads it, shared between calls while
/// the file's size and modification time stay the same (a file that changes is read again). A file
/// whose size or time cannot be read, a missing one included, is read afresh every time.
std::shared_ptr<const SizeTable> LoadSizeTable(const std::filesystem::path& path,
                                               CodePage codePage = systemCodePage());

} // namespace velor
