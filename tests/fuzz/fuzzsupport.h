// What every fuzz target shares: the check that stops a run with a finding, a private scratch
// folder for readers that take a path, and small readers of the fuzz input.
#pragma once

#include "core/base/binary.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace velor::fuzz {

/// Stops the run: libFuzzer keeps the input that broke a reader's promise as a finding.
[[noreturn]] inline void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: reader invariant broken: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::velor::fuzz::fail(#condition, __FILE__, __LINE__);                                             \
    } while (false)

inline bool isFinite(long double v)
{
    return std::isfinite(v);
}

/// A folder of this process under the system's temporary folder, made at the first call and
/// removed when the process exits normally.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        auto path = base / ("velor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

/// Writes `size` bytes as the whole content of `path`, creating its folder.
inline void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

inline Bytes fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The fuzz input read front to back; reads past the end give zeros.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t left() const { return m_size - m_pos; }
    const std::uint8_t* here() const { return m_data + m_pos; }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    double real()
    {
        std::uint8_t raw[8] = {};
        for (auto& b : raw)
            b = byte();
        double v = 0;
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
    /// A text of up to `maxLength` bytes, its length taken from the input.
    std::string text(std::size_t maxLength)
    {
        const std::size_t n = std::min<std::size_t>(byte() % (maxLength + 1), left());
        std::string out(reinterpret_cast<const char*>(here()), n);
        m_pos += n;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace velor::fuzz
