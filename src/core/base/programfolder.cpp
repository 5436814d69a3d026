// Where the data lives: the shipped data, the user's data and the user's first-start copy.
#include "core/base/programfolder.h"

#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace velor {

namespace {

namespace fs = std::filesystem;

// Finds and prepares the folders a ProgramFolder names. locate picks the shipped data through
// shippedDataFolder and the user's folder through userDataFolder's environment variables. fluids
// chooses the user's fluid database only when it holds the liquid list. PrepareUserData fills the
// user's folders through createFolder, copyNew and copyMissingFiles, with every copy going through
// a scratch name, so no partly written file appears under a real name. The helpers pass
// std::error_code and treat a failed query as "no".
bool isDirectory(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool isFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

fs::path absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return {};
    fs::path path(value);
    // A relative value is ignored, as if the variable were unset.
    return path.is_absolute() ? path : fs::path();
}

Status createFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories reports no error when the folder already exists, so the type is checked
    // too: a plain file at that path is an error.
    if (ec || !isDirectory(folder))
        return Error{"cannot create the folder " + folder.string() + ": " +
                     (ec ? ec.message() : std::string("not a folder"))};
    return Status::success();
}

// Copies `from` to `to` through a scratch file beside `to`, so a half-copied file never appears
// under the target's name. An existing target is left as it is.
Status copyNew(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (fs::exists(to, ec))
        return Status::success();
    std::random_device rd;
    fs::path scratch = to;
    // The random suffix keeps two copies made at the same time from sharing one scratch name.
    scratch += ".part" + std::to_string(rd());
    fs::copy_file(from, scratch, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(scratch, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(scratch, ignored);
        return Error{"cannot copy " + from.string() + " to " + to.string() + ": " + ec.message()};
    }
    return Status::success();
}

// Copies every regular file of `from` that `to` lacks ("*.tmp" working copies excepted).
Status copyMissingFiles(const fs::path& from, const fs::path& to)
{
    if (!isDirectory(from))
        return Status::success();
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec)
        return Error{"cannot read the folder " + from.string() + ": " + ec.message()};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return Error{"cannot read the folder " + from.string() + ": " + ec.message()};
        const fs::path source = it->path();
        if (!isFile(source) || source.extension() == ".tmp")
            continue;
        if (Status s = copyNew(source, to / source.filename()); !s)
            return s;
    }
    // An error from the last increment ends the loop without entering its body, so it is checked
    // here.
    if (ec)
        return Error{"cannot read the folder " + from.string() + ": " + ec.message()};
    return Status::success();
}

// The liquid list marks a complete user copy of the fluid database: fluids() switches to the
// user's copy only when it exists, and PrepareUserData writes it last.
constexpr const char* kFluidList = "Liquids.dat";

} // namespace

std::filesystem::path ProgramFolder::executableFolder()
{
    std::error_code ec;
#if defined(__linux__)
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
#endif
    return {};
}

ProgramFolder ProgramFolder::beside()
{
    return ProgramFolder(executableFolder());
}

std::filesystem::path ProgramFolder::userDataFolder()
{
    if (fs::path home = absoluteFromEnvironment("XDG_DATA_HOME"); !home.empty())
        return home / "velor";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "velor";
    return {};
}

std::filesystem::path ProgramFolder::shippedDataFolder(const std::filesystem::path& executableFolder)
{
    if (isDirectory(executableFolder / "HeatExch"))
        return executableFolder;
    // For an executable in /usr/bin this is /usr/share/velor.
    const fs::path installed = (executableFolder.parent_path() / "share" / "velor").lexically_normal();
    if (isDirectory(installed / "HeatExch"))
        return installed;
    return executableFolder;
}

ProgramFolder ProgramFolder::locate(const std::filesystem::path& executableFolder,
                                    std::filesystem::path userData)
{
    fs::path shipped = shippedDataFolder(executableFolder);
    // Without a user folder the root and the user root coincide, so separateUserData() is false
    // and PrepareUserData does nothing.
    if (userData.empty())
        return ProgramFolder(std::move(shipped));
    return ProgramFolder(std::move(shipped), std::move(userData));
}

std::filesystem::path ProgramFolder::fluids() const
{
    if (separateUserData() && isFile(userFluids() / kFluidList))
        return userFluids();
    return shippedFluids();
}

Status PrepareUserData(const ProgramFolder& folder)
{
    if (!folder.separateUserData() || folder.userRoot().empty())
        return Status::success();
    for (const fs::path& sub : {folder.userFluids(), folder.projects(), folder.reports()})
        if (Status s = createFolder(sub); !s)
            return s;
    // The fluid database is copied as a whole: its lists and property files belong together.
    if (!isFile(folder.userFluids() / kFluidList) && isFile(folder.shippedFluids() / kFluidList)) {
        // The liquid list goes last, so an interrupted copy is completed at the next start.
        std::error_code ec;
        fs::directory_iterator it(folder.shippedFluids(), ec);
        if (ec)
            return Error{"cannot read the folder " + folder.shippedFluids().string() + ": " + ec.message()};
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            // A read error stops the loop and is reported below, before the liquid list is copied,
            // so the user's database stays unused.
            if (ec)
                break;
            const fs::path source = it->path();
            if (!isFile(source) || source.extension() == ".tmp" || source.filename() == kFluidList)
                continue;
            // A file left by an interrupted first copy is replaced: the set is not in use yet.
            std::error_code ignored;
            // copyNew leaves existing targets alone, so the old file must go first for the shipped
            // one to take its place.
            fs::remove(folder.userFluids() / source.filename(), ignored);
            if (Status s = copyNew(source, folder.userFluids() / source.filename()); !s)
                return s;
        }
        if (ec)
            return Error{"cannot read the folder " + folder.shippedFluids().string() + ": " + ec.message()};
        if (Status s = copyNew(folder.shippedFluids() / kFluidList, folder.userFluids() / kFluidList); !s)
            return s;
    }
    if (Status s = copyMissingFiles(folder.root() / "Projects", folder.projects()); !s)
        return s;
    return copyMissingFiles(folder.root() / "Reports", folder.reports());
}

} // namespace velor
