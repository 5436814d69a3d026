// Working copies of programs side by side: each session rates in its own private folder, the
// shipped folder is never written, and a data file that cannot be read is an error, not "no
// fitting size".
#include "core/base/workfolder.h"
#include "core/engine/run.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace velor {
namespace {

namespace fs = std::filesystem;

Duty waterDuty()
{
    Duty d;
    d.hotFluid = "Water";
    d.coldFluid = "Water";
    d.q = 200;
    d.tHotIn = 120;
    d.tHotOut = 75;
    d.pHotIn = 100;
    d.mHot = 1.0628L;
    d.dpMaxHot = 25;
    d.tColdIn = 70;
    d.tColdOut = 90;
    d.pColdIn = 100;
    d.mCold = 2.3936L;
    d.dpMaxCold = 25;
    return d;
}

const std::vector<std::string> kSizes{"M 20.2000-4", "PG40-40", "T 60.2000", "RUV 26.480"};

std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One running program: its own working folder over the shared shipped data.
struct Session
{
    explicit Session(const fs::path& shipped, const fs::path& base)
        : work(WorkFolder::Create(base)), folder(ProgramFolder(shipped).withWorkingCopies(work->path())),
          files(folder)
    {
    }
    CalculationOutcome rate()
    {
        EXPECT_TRUE(PrepareWorkingCopies(files, waterDuty()).empty());
        return Calculate(folder, files, waterDuty(), kSizes);
    }
    Result<WorkFolder> work;
    ProgramFolder folder;
    FluidFiles files;
};

class WorkingCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shipped = VELOR_RUNTIME_DIR;
        if (!fs::exists(shipped / "HeatExch" / "M.dat") || !fs::exists(shipped / "Fluids" / "Liquids.dat"))
            GTEST_SKIP() << "the shipped catalogue and fluids are not built";
    }
    test::TempFolder temp{"velor-working-copies"};
    fs::path shipped;
    fs::path base = temp.path();
};

TEST_F(WorkingCopies, SessionsSideBySideKeepTheirOwnCopies)
{
    const auto before = listing(shipped / "Fluids");
    Session first(shipped, base);
    const CalculationOutcome alone = first.rate();
    ASSERT_TRUE(alone.status.ok()) << alone.status.error().message;
    ASSERT_FALSE(alone.results.empty());

    {
        // A second program starts, rates and ends (removing its folder) ...
        Session second(shipped, base);
        EXPECT_NE(second.files.workFolder(), first.files.workFolder());
        const CalculationOutcome other = second.rate();
        EXPECT_EQ(other.results.size(), alone.results.size());
    }
    // ... and the first one still rates the same duty to the same figures.
    const CalculationOutcome again = Calculate(first.folder, first.files, waterDuty(), kSizes);
    ASSERT_TRUE(again.status.ok()) << again.status.error().message;
    ASSERT_EQ(again.results.size(), alone.results.size());
    for (std::size_t i = 0; i < again.results.size(); ++i) {
        EXPECT_EQ(again.results[i].SizeName, alone.results[i].SizeName);
        EXPECT_EQ(again.results[i].Oversize, alone.results[i].Oversize);
    }
    // Nothing was written into the shipped folder.
    EXPECT_EQ(listing(shipped / "Fluids"), before);
}

TEST_F(WorkingCopies, UnreadableDataIsAnErrorNotAnEmptyList)
{
    // A private copy of the data whose files are then broken one at a time.
    const fs::path root = base / "root";
    fs::create_directories(root);
    for (const char* sub : {"Fluids", "HeatExch"})
        fs::copy(shipped / sub, root / sub, fs::copy_options::recursive);
    auto work = WorkFolder::Create(base);
    ASSERT_TRUE(work.ok());
    const ProgramFolder folder = ProgramFolder(root).withWorkingCopies(work->path());

    // A file that exists but cannot be read: without permission, or (for root, who reads every
    // file) a folder in its place.
    auto makeUnreadable = [](const fs::path& path) {
        if (::geteuid() == 0) {
            fs::remove(path);
            fs::create_directory(path);
        } else {
            fs::permissions(path, fs::perms::none);
        }
    };
    makeUnreadable(root / "Fluids" / "Liquids.dat");
    FluidFiles files(folder);
    const auto problems = PrepareWorkingCopies(files, waterDuty());
    ASSERT_FALSE(problems.empty());
    const CalculationOutcome outcome = Calculate(folder, files, waterDuty(), kSizes);
    EXPECT_TRUE(outcome.results.empty());
    ASSERT_FALSE(outcome.status.ok());
    EXPECT_NE(
        outcome.status.error().message.find("cannot read " + (root / "Fluids" / "Liquids.dat").string()),
        std::string::npos)
        << outcome.status.error().message;

    // The fluids are fine again, but a type file the run needs cannot be read.
    fs::remove_all(root / "Fluids" / "Liquids.dat");
    fs::copy_file(shipped / "Fluids" / "Liquids.dat", root / "Fluids" / "Liquids.dat");
    ASSERT_TRUE(PrepareWorkingCopies(files, waterDuty()).empty());
    makeUnreadable(root / "HeatExch" / "M.dat");
    const CalculationOutcome noType = Calculate(folder, files, waterDuty(), kSizes);
    ASSERT_FALSE(noType.status.ok());
    EXPECT_NE(noType.status.error().message.find("M.dat"), std::string::npos)
        << noType.status.error().message;

    // A working folder removed under a running program is said as such too.
    fs::remove_all(work->path());
    EXPECT_FALSE(Calculate(ProgramFolder(shipped).withWorkingCopies(work->path()), files, waterDuty(), kSizes)
                     .status.ok());
}

} // namespace
} // namespace velor
