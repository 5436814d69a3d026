// The private folder of one running program or one CLI call, holding its fluid working copies,
// so that programs and CLI calls running side by side never share or delete each other's files.
#pragma once

#include "core/base/result.h"

#include <filesystem>

namespace velor {

/// A folder `<base>/velor-work-<process id>-<random>` created with owner-only permissions and
/// removed with its contents when the object is destroyed. A program that crashed leaves its
/// folder behind; `SweepStale` removes those whose process no longer runs.
class WorkFolder
{
public:
    /// The user's runtime folder (`$XDG_RUNTIME_DIR`) when it exists, else the temporary folder.
    static std::filesystem::path defaultBase();
    /// Creates a new private folder under `base` (created if missing).
    static Result<WorkFolder> Create(const std::filesystem::path& base = defaultBase());
    /// Removes the working folders under `base` left by processes that no longer run; returns how
    /// many were removed. Folders of running processes and other names are left alone.
    static int SweepStale(const std::filesystem::path& base = defaultBase());

    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    const std::filesystem::path& path() const { return m_path; }

private:
    explicit WorkFolder(std::filesystem::path path) : m_path(std::move(path)) {}
    void remove() noexcept;

    std::filesystem::path m_path;
};

} // namespace velor
