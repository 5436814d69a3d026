// Type files decoded once and kept while they stay unchanged.
#include "core/engine/sizetable.h"

#include "core/catalogue/catalogue.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace velor {

SizeTable::SizeTable(std::vector<TSizeRecord> records) : m_records(std::move(records))
{
    m_first.reserve(m_records.size());
    m_positive.reserve(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        std::size_t first = i;
        for (std::size_t k = 0; k < i; ++k)
            if (m_records[k].Name == m_records[i].Name) {
                first = k;
                break;
            }
        m_first.push_back(first);
        m_positive.push_back(m_records[i].ratingValuesPositive());
    }
}

const TSizeRecord* SizeTable::find(std::string_view name, std::size_t& cursor) const
{
    const std::size_t n = m_records.size();
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t i = (cursor + step) % n;
        if (m_records[i].Name == name) {
            cursor = i + 1;
            return &m_records[m_first[i]];
        }
    }
    return nullptr;
}

bool SizeTable::valuesPositive(const TSizeRecord& record) const
{
    return m_positive[static_cast<std::size_t>(&record - m_records.data())];
}

namespace {

// How long ago a file must have been written for its size and time to tell a later change.
constexpr std::chrono::seconds kSettledAfter{2};

struct Stamp
{
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    CodePage codePage = CodePage::Windows1252;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const std::filesystem::path& path, CodePage codePage)
{
    std::error_code ec;
    Stamp s;
    s.size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    s.time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    s.codePage = codePage;
    return s;
}

} // namespace

std::shared_ptr<const SizeTable> LoadSizeTable(const std::filesystem::path& path, CodePage codePage)
{
    static std::mutex mutex;
    static std::map<std::string, std::pair<Stamp, std::shared_ptr<const SizeTable>>> tables;

    const auto stamp = stampOf(path, codePage);
    if (!stamp)
        return std::make_shared<const SizeTable>(readSizeFile(path, codePage));
    const std::string key = path.string();
    {
        const std::lock_guard lock(mutex);
        const auto it = tables.find(key);
        if (it != tables.end() && it->second.first == *stamp)
            return it->second.second;
    }
    auto table = std::make_shared<const SizeTable>(readSizeFile(path, codePage));
    // Only a file last written well before it was read is kept: the clock that stamps files is
    // coarse, so a file written again within the same tick could keep its time and size. Such a
    // fresh file is read again next time.
    if (stamp->time < std::filesystem::file_time_type::clock::now() - kSettledAfter) {
        const std::lock_guard lock(mutex);
        tables[key] = {*stamp, table};
    }
    return table;
}

} // namespace velor
