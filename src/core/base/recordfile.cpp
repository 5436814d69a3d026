// Whole-file reads and writes of fixed-size record files, with atomic replacement.
#include "core/base/recordfile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velor {
namespace {

// Reads and writes whole files as byte vectors. Reading goes through openForReading, which refuses
// anything but a regular file, and then readAll; on POSIX both use a raw descriptor, elsewhere a C
// FILE. Writing goes through replaceFile, which writes, flushes and syncs a scratch file and then
// renames it over the target. appendToFile reads the whole file and replaces it. g_failReplace,
// set only through detail::setReplaceFailureForTesting, makes the rename step fail while every
// step before it still runs.
bool g_failReplace = false;

struct FileCloser
{
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openFile(const std::filesystem::path& path, const char* mode)
{
    return FilePtr(std::fopen(path.string().c_str(), mode));
}

Status writeAll(std::FILE* f, const Bytes& data, const std::filesystem::path& path)
{
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f) != data.size())
        return Error{"cannot write " + path.string()};
    // Flushing and syncing here, before replaceFile renames, means the file that takes the
    // target's name already holds all its bytes.
    if (std::fflush(f) != 0)
        return Error{"cannot write " + path.string()};
#if defined(__unix__) || defined(__APPLE__)
    ::fsync(fileno(f));
#endif
    return {};
}

Error missingFile(const std::filesystem::path& path)
{
    return Error{path.string() + " is missing"};
}

Error unreadableFile(const std::filesystem::path& path, const std::string& why)
{
    return Error{"cannot read " + path.string() + " (" + why + ")"};
}

std::string systemMessage(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

const char* const kNotRegular = "not a regular file";

#if defined(__unix__) || defined(__APPLE__)

// An open file descriptor, closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // Swapping hands the old descriptor to other, whose destructor then closes it.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

// Opens a regular file for reading. Opening a FIFO for reading waits for a writer, and a device
// may wait too, so the file is opened without blocking and its type is asked of the open
// descriptor: what is checked is what is read, with no window in between.
Result<Descriptor> openForReading(const std::filesystem::path& path)
{
    if (path.empty())
        return missingFile(path);
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means a component of the path is not a folder, which also counts as missing.
        if (error == ENOENT || error == ENOTDIR)
            return missingFile(path);
        // A socket cannot be opened at all; say what it is rather than the system's word.
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return unreadableFile(path, kNotRegular);
        return unreadableFile(path, systemMessage(error));
    }
    Descriptor file(fd);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return unreadableFile(path, systemMessage(errno));
    if (!S_ISREG(st.st_mode))
        return unreadableFile(path, kNotRegular);
    // A regular file never makes a read wait; the flag goes so that reads behave as usual.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

Result<Bytes> readAll(const Descriptor& file, const std::filesystem::path& path)
{
    Bytes data;
    std::uint8_t buffer[65536];
    for (;;) {
        // Reads until end of file (n == 0) and retries on EINTR. The data grows in chunks of up to
        // 64 KiB from a stack buffer.
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n > 0)
            data.insert(data.end(), buffer, buffer + n);
        else if (n == 0)
            return data;
        else if (errno != EINTR)
            return unreadableFile(path, systemMessage(errno));
    }
}

#else

// Elsewhere the type is asked before the open (the non-throwing overload).
Result<FilePtr> openForReading(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Not-found is tested before ec, so a missing file is reported as missing rather than as
    // unreadable.
    if (path.empty() || status.type() == std::filesystem::file_type::not_found)
        return missingFile(path);
    if (ec)
        return unreadableFile(path, ec.message());
    if (status.type() != std::filesystem::file_type::regular)
        return unreadableFile(path, kNotRegular);
    // Cleared so that a failing fopen that sets no errno does not report a stale message.
    errno = 0;
    FilePtr f = openFile(path, "rb");
    if (!f)
        return unreadableFile(path, systemMessage(errno));
    return f;
}

Result<Bytes> readAll(const FilePtr& file, const std::filesystem::path& path)
{
    Bytes data;
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data.insert(data.end(), buffer, buffer + n);
    if (std::ferror(file.get()))
        return unreadableFile(path, "read error");
    return data;
}

#endif

} // namespace

Status checkReadable(const std::filesystem::path& path)
{
    auto file = openForReading(path);
    if (!file)
        return file.error();
    return Status::success();
}

Result<Bytes> readWholeFile(const std::filesystem::path& path)
{
    auto file = openForReading(path);
    if (!file)
        return file.error();
    return readAll(*file, path);
}

std::string refusedRecordsMessage(std::size_t refused, const std::filesystem::path& file)
{
    // For 1 refused record: "1 record of F holds a value that is not a number"; for 3: "3 records
    // of F hold ...".
    return std::to_string(refused) + (refused == 1 ? " record of " : " records of ") + file.string() +
           (refused == 1 ? " holds" : " hold") + " a value that is not a number";
}

Status checkWritable(const std::filesystem::path& target)
{
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    // Only the owner's write bit is checked. A missing file, or a status that cannot be read,
    // passes, and the write itself then reports any failure.
    if (!ec && std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return Error{"cannot write " + target.string() + ": the file is read-only"};
    return {};
}

Status replaceFile(const std::filesystem::path& target, const Bytes& data,
                   const std::filesystem::path& scratch)
{
    if (Status s = checkWritable(target); !s)
        return s;
    const std::filesystem::path scratchPath =
        scratch.empty() ? std::filesystem::path(target.string() + ".new") : scratch;
    {
        FilePtr f = openFile(scratchPath, "wb");
        if (!f)
            return Error{"cannot create " + scratchPath.string()};
        if (Status s = writeAll(f.get(), data, scratchPath); !s) {
            // The file is closed before it is removed.
            f.reset();
            std::error_code ignored;
            std::filesystem::remove(scratchPath, ignored);
            return s;
        }
    }
    std::error_code ec;
    // Simulates a rename that fails after the scratch is written, so the cleanup below runs.
    if (g_failReplace)
        ec = std::make_error_code(std::errc::permission_denied);
    else
        std::filesystem::rename(scratchPath, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(scratchPath, ignored);
        return Error{"cannot replace " + target.string() + ": " + ec.message()};
    }
    return {};
}

Status appendToFile(const std::filesystem::path& path, const Bytes& data)
{
    std::error_code ec;
    Bytes all;
    // The whole file is read and rewritten with data added, so the cost grows with the file size.
    // A missing file gives a file holding only data.
    if (std::filesystem::exists(path, ec)) {
        auto old = readWholeFile(path);
        if (!old)
            return old.error();
        all = std::move(*old);
    } else if (ec) {
        return Error{"cannot open " + path.string() + ": " + ec.message()};
    }
    all.insert(all.end(), data.begin(), data.end());
    return replaceFile(path, all);
}

namespace detail {
void setReplaceFailureForTesting(bool fail)
{
    // The flag stays set until it is set to false again, affecting every later replaceFile and
    // appendToFile.
    g_failReplace = fail;
}
} // namespace detail

} // namespace velor
