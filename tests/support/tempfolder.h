// A fresh folder for one test under the system's temporary folder, removed with the object. Its
// name carries the given prefix, the process and a counter, so tests running side by side never
// share a folder.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace velor::test {

class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "velor-test")
    {
        static std::atomic<unsigned> counter{0};
        std::error_code ec;
        m_path = std::filesystem::temp_directory_path(ec) /
                 (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path, ec);
        std::filesystem::create_directories(m_path, ec);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace velor::test
