// Where the data lives: the shipped folder of a build and of an installation, the user's data
// folder made at the first start, and the private working folders of programs side by side.
#include "core/base/programfolder.h"
#include "core/base/workfolder.h"
#include "support/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace velor {
namespace {

namespace fs = std::filesystem;

class DataFolders : public ::testing::Test
{
protected:
    test::TempFolder temp{"velor-datafolders"};
    fs::path base = temp.path();

    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DataFolders, ShippedDataBesideTheBuildOrUnderShare)
{
    // Build folder: the data beside the executable.
    fs::create_directories(base / "build" / "bin" / "HeatExch");
    EXPECT_EQ(ProgramFolder::shippedDataFolder(base / "build" / "bin"), base / "build" / "bin");
    // Installation: <prefix>/bin/velor with the data in <prefix>/share/velor.
    fs::create_directories(base / "usr" / "bin");
    fs::create_directories(base / "usr" / "share" / "velor" / "HeatExch");
    EXPECT_EQ(ProgramFolder::shippedDataFolder(base / "usr" / "bin"), base / "usr" / "share" / "velor");
    // Neither: the executable's folder, so that a missing file is named where it was looked for.
    fs::create_directories(base / "empty");
    EXPECT_EQ(ProgramFolder::shippedDataFolder(base / "empty"), base / "empty");

    const ProgramFolder installed = ProgramFolder::locate(base / "usr" / "bin", base / "home" / "velor");
    EXPECT_EQ(installed.heatExch(), base / "usr" / "share" / "velor" / "HeatExch");
    EXPECT_EQ(installed.projects(), base / "home" / "velor" / "Projects");
    EXPECT_EQ(installed.reports(), base / "home" / "velor" / "Reports");
    EXPECT_TRUE(installed.separateUserData());
    // One root (tests, --root): everything in it, the working copies in its Fluids.
    const ProgramFolder one(base / "root");
    EXPECT_FALSE(one.separateUserData());
    EXPECT_EQ(one.projects(), base / "root" / "Projects");
    EXPECT_EQ(one.workingCopies(), base / "root" / "Fluids");
    EXPECT_EQ(one.withWorkingCopies(base / "w").workingCopies(), base / "w");
}

TEST_F(DataFolders, UserDataFolderFollowsXdgDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    EXPECT_EQ(ProgramFolder::userDataFolder(), base / "data" / "velor");
    ::setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored, as XDG asks
    EXPECT_NE(ProgramFolder::userDataFolder(), fs::path("relative/path/velor"));
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(DataFolders, FirstStartCopiesTheShippedDataAndNeverOverwrites)
{
    const fs::path shipped = base / "share";
    write(shipped / "Fluids" / "Liquids.dat", "shipped liquids");
    write(shipped / "Fluids" / "PropLiquids.dat", "shipped rows");
    write(shipped / "Fluids" / "Liquids.tmp", "a stray working copy");
    write(shipped / "Projects" / "Customers.dat", "shipped customers");
    fs::create_directories(shipped / "HeatExch");
    const ProgramFolder folder(shipped, base / "user");

    // Before the first start the shipped database is read; afterwards the user's copy.
    EXPECT_EQ(folder.fluids(), shipped / "Fluids");
    ASSERT_TRUE(PrepareUserData(folder).ok());
    EXPECT_EQ(folder.fluids(), base / "user" / "Fluids");
    EXPECT_EQ(read(base / "user" / "Fluids" / "PropLiquids.dat"), "shipped rows");
    EXPECT_FALSE(fs::exists(base / "user" / "Fluids" / "Liquids.tmp"));
    EXPECT_EQ(read(base / "user" / "Projects" / "Customers.dat"), "shipped customers");
    EXPECT_TRUE(fs::is_directory(base / "user" / "Reports"));

    // The user edits; a reinstall ships new files; the next start keeps the user's.
    write(base / "user" / "Fluids" / "Liquids.dat", "user liquids");
    write(base / "user" / "Projects" / "Customers.dat", "user customers");
    write(shipped / "Fluids" / "Liquids.dat", "new shipped liquids");
    ASSERT_TRUE(PrepareUserData(folder).ok());
    EXPECT_EQ(read(base / "user" / "Fluids" / "Liquids.dat"), "user liquids");
    EXPECT_EQ(read(base / "user" / "Projects" / "Customers.dat"), "user customers");

    // A user folder that cannot be made (a file in its place) is an error naming it.
    write(base / "blocked", "a file");
    const Status blocked = PrepareUserData(ProgramFolder(shipped, base / "blocked"));
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().message.find("blocked"), std::string::npos);
}

TEST_F(DataFolders, WorkingFoldersArePrivateAndSweptAfterACrash)
{
    fs::path first;
    {
        auto a = WorkFolder::Create(base);
        auto b = WorkFolder::Create(base);
        ASSERT_TRUE(a.ok());
        ASSERT_TRUE(b.ok());
        EXPECT_NE(a->path(), b->path());
        EXPECT_EQ(fs::status(a->path()).permissions() & fs::perms::all, fs::perms::owner_all);
        write(a->path() / "Liquids.tmp", "x");
        first = a->path();
    }
    EXPECT_FALSE(fs::exists(first)); // removed with its contents at the end

    // A crashed program's folder (its process is gone) is swept; a live one and others stay.
    const fs::path stale = base / "velor-work-999999999-1";
    const fs::path live = base / ("velor-work-" + std::to_string(::getppid()) + "-2");
    const fs::path other = base / "velor-work-notes";
    for (const auto& p : {stale, live, other})
        write(p / "Liquids.tmp", "x");
    EXPECT_EQ(WorkFolder::SweepStale(base), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));

    // A base that cannot be made is an error, not a folder somewhere else.
    write(base / "file", "x");
    EXPECT_FALSE(WorkFolder::Create(base / "file" / "sub").ok());
}

} // namespace
} // namespace velor
