// The private working folder of one running program or CLI call.
#include "core/base/workfolder.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace velor {

namespace {

namespace fs = std::filesystem;

// Both ownerOf and Create build names from this prefix, so SweepStale only ever recognizes folders
// whose names Create could have made.
constexpr std::string_view kPrefix = "velor-work-";

// Off Unix this returns 0, so folder names carry pid 0; ownerOf rejects a pid that is not
// positive, so such folders are never swept.
long long processId()
{
#if defined(__unix__)
    return static_cast<long long>(::getpid());
#else
    return 0;
#endif
}

// Whether the process `pid` still runs. Where that cannot be told, it is taken as running, so a
// folder is never removed under a live program.
bool processRuns(long long pid)
{
#if defined(__linux__)
    std::error_code ec;
    // A process counts as running while /proc/<pid> exists; if the check itself fails, the process
    // is taken as running.
    const bool exists = fs::exists(fs::path("/proc") / std::to_string(pid), ec);
    return ec ? true : exists;
#else
    (void)pid;
    return true;
#endif
}

// The process id in a working folder's name; 0 for any other name.
long long ownerOf(const std::string& name)
{
    // rfind with position 0 is a prefix test: it can only match at the start of the name.
    if (name.rfind(kPrefix, 0) != 0)
        return 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    long long pid = 0;
    // For "velor-work-123-456", from_chars stops at the '-' and gives 123. "velor-work-123" (end
    // == last) and "velor-work-x" (parse error) both give 0.
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == last || *end != '-' || pid <= 0)
        return 0;
    return pid;
}

} // namespace

std::filesystem::path WorkFolder::defaultBase()
{
    std::error_code ec;
    // The runtime folder is used only when the variable is non-empty, absolute and names an
    // existing directory.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const fs::path path(runtime);
        if (path.is_absolute() && fs::is_directory(path, ec))
            return path;
    }
    fs::path temp = fs::temp_directory_path(ec);
    // If the temporary folder cannot be found, "/tmp" is used, so the result is never empty.
    if (ec || temp.empty())
        temp = "/tmp";
    return temp;
}

Result<WorkFolder> WorkFolder::Create(const std::filesystem::path& base)
{
    std::error_code ec;
    fs::create_directories(base, ec);
    if (ec)
        return Error{"cannot create the folder " + base.string() + ": " + ec.message()};
    std::random_device rd;
    // Two 32-bit draws from random_device are combined to seed all 64 bits of the engine.
    std::mt19937_64 random((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path = base / (std::string(kPrefix) + std::to_string(processId()) + "-" +
                                      std::to_string(random() % 1000000000));
        // create_directory reports false for a name that is taken, so two programs never share one.
        const bool created = fs::create_directory(path, ec);
        if (ec)
            return Error{"cannot create a working folder in " + base.string() + ": " + ec.message()};
        if (!created)
            continue;
        // The object is built before ec is checked, so on the error return its destructor removes
        // the folder just made.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
        WorkFolder folder(path);
        if (ec)
            return Error{"cannot protect the working folder " + path.string() + ": " + ec.message()};
        return folder;
    }
    return Error{"cannot create a working folder in " + base.string() + ": every name is taken"};
}

int WorkFolder::SweepStale(const std::filesystem::path& base)
{
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(base, ec);
    if (ec)
        return 0;
    // An error while moving to the next entry ends the sweep; the count so far is returned.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const long long pid = ownerOf(it->path().filename().string());
        std::error_code typeError;
        // The current process's folder, the folders of live processes, non-folders and foreign
        // names are all left alone.
        if (pid <= 0 || pid == processId() || processRuns(pid) || !it->is_directory(typeError) || typeError)
            continue;
        std::error_code removeError;
        // remove_all reports failure either through removeError or by returning uintmax_t(-1);
        // only a full removal is counted.
        if (fs::remove_all(it->path(), removeError) != static_cast<std::uintmax_t>(-1) && !removeError)
            ++removed;
    }
    return removed;
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept : m_path(std::move(other.m_path))
{
    // Clearing the source's path stops its destructor from deleting the folder that now belongs to
    // this object.
    other.m_path.clear();
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept
{
    if (this != &other) {
        // This object's own folder is deleted before it takes over the other one, so no folder is
        // left without an owner.
        remove();
        m_path = std::move(other.m_path);
        other.m_path.clear();
    }
    return *this;
}

WorkFolder::~WorkFolder()
{
    remove();
}

void WorkFolder::remove() noexcept
{
    if (m_path.empty())
        return;
    std::error_code ec;
    fs::remove_all(m_path, ec);
    // Clearing the path makes a second call, such as from the destructor after a move, do nothing.
    m_path.clear();
}

} // namespace velor
