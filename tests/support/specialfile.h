// Puts something that is not a regular file (a FIFO, a folder, a socket) where a data file is
// expected, and runs a reader against it with a time limit, so that a reader that would wait on a
// FIFO fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace velor::test {

enum class SpecialFile
{
    Fifo,
    Folder,
    Socket,
};

inline const char* specialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Fifo:
        return "FIFO";
    case SpecialFile::Folder:
        return "folder";
    case SpecialFile::Socket:
        return "socket";
    }
    return "?";
}

/// Replaces whatever is at `path` with a file of `kind`; false when the system refuses.
inline bool makeSpecialFile(const std::filesystem::path& path, SpecialFile kind)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
    case SpecialFile::Fifo:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case SpecialFile::Folder:
        return std::filesystem::create_directory(path, ec);
    case SpecialFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.string();
        if (name.size() >= sizeof address.sun_path)
            return false;
        name.copy(address.sun_path, name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays behind
        return bound;
    }
    }
    return false;
}

/// Runs `reader` and waits at most `limit` for it. When it is still waiting then (a reader
/// blocked in opening the FIFO at `fifo`), a writer opens the FIFO to release it, and the result
/// is false: the reader waited.
template<typename Reader>
bool finishesWithin(Reader reader, const std::filesystem::path& fifo,
                    std::chrono::milliseconds limit = std::chrono::seconds(1))
{
    auto done = std::async(std::launch::async, std::move(reader));
    if (done.wait_for(limit) == std::future_status::ready)
        return true;
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    done.wait();
    if (writer >= 0)
        ::close(writer);
    return false;
}

} // namespace velor::test
