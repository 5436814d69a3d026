// Crash safety of the file writers: a child process saves a project, rewrites the fluid master
// and records a customer over and over and is killed (SIGKILL) at random moments. Each file is
// afterwards either what it held before the write in progress or what that write makes of it,
// and once the writes have run again no scratch file is left in the folders.
#include "core/base/recordfile.h"
#include "core/directory/directory.h"
#include "core/fluids/fluidfiles.h"
#include "core/project/projectfile.h"
#include "support/tempfolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velor {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr CodePage kCp = CodePage::Windows1252;
constexpr long double kPressure = 100; // kPa, the isobar the rows are rewritten at

enum class Target
{
    Project,
    Liquids,
    PropLiquids,
    Customers,
};
constexpr std::size_t kTargetCount = 4;

struct Step
{
    Target target;
    std::function<Status()> run;
};

TProjectFileRec project(long double heatLoad, const std::string& size)
{
    TProjectFileRec rec;
    rec.ProjectName = "Crash";
    rec.FluidHS = "Water";
    rec.FluidCS = "Water";
    rec.HeatLoad = heatLoad;
    rec.SizeName = size;
    rec.TypeFile = "M.dat";
    rec.Result.Area = heatLoad / 80;
    return rec;
}

TLiquidRec liquid(std::int32_t key, const std::string& name)
{
    return {key, name, false, 0};
}

TTableAllPropL rows(long double density, std::size_t count)
{
    TTableAllPropL out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(
            {10.0L * static_cast<long double>(i), density - static_cast<long double>(i), 4.18L, 0.6L, 1e-3L});
    return out;
}

Status recorded(const Result<std::int32_t>& r)
{
    return r ? Status::success() : Status(r.error());
}

// The files of one world and the cycle of writes that brings them back to where they started.
class World
{
public:
    explicit World(const fs::path& root) : m_folder(root), m_fluids(root / "Fluids", kCp)
    {
        std::error_code ec;
        fs::create_directories(root / "Fluids", ec);
        fs::create_directories(m_folder.projects(), ec);
        m_paths = {m_folder.projects() / "Crash.dca", root / "Fluids" / std::string(kLiquidsDat),
                   root / "Fluids" / std::string(kPropLiquidsDat), customersFile(m_folder)};
        TCustomerRec acme;
        acme.CustomerName = "ACME";
        TCustomerRec other = acme;
        other.CustomerName = "Other";
        // 150 property rows, so that a rewrite spans more than one write to the disk.
        m_steps = {
            {Target::Project,
             [this] { return saveProjectFile(path(Target::Project), project(200, "M 20.2000-4"), kCp); }},
            {Target::Liquids, [this] { return m_fluids.WriteLiquid(liquid(2, "Beta"), true, kLiquidsDat); }},
            {Target::Customers,
             [this, acme]() mutable {
                 acme.City = "Aville";
                 return recorded(RecordCustomer(m_folder, acme, kCp));
             }},
            {Target::PropLiquids,
             [this] {
                 return m_fluids.WriteLiquidRows(1, rows(999, 150), kPressure, true, kPropLiquidsDat);
             }},
            {Target::Liquids, [this] { return m_fluids.DeleteLiquid(3, kLiquidsDat); }},
            {Target::Project,
             [this] { return saveProjectFile(path(Target::Project), project(350, "PG40-40"), kCp); }},
            {Target::Liquids,
             [this] { return m_fluids.WriteLiquid(liquid(3, "Gamma"), false, kLiquidsDat); }},
            {Target::Customers,
             [this, acme]() mutable {
                 acme.City = "Beetown";
                 return recorded(RecordCustomer(m_folder, acme, kCp));
             }},
            {Target::PropLiquids,
             [this] {
                 return m_fluids.WriteLiquidRows(1, rows(950, 150), kPressure, true, kPropLiquidsDat);
             }},
            {Target::Liquids, [this] { return m_fluids.WriteLiquid(liquid(2, "Alpha"), true, kLiquidsDat); }},
        };
        // The state the cycle ends in: every step once, starting from the first files.
        for (const TLiquidRec& rec : {liquid(1, "Water"), liquid(2, "Alpha"), liquid(3, "Gamma")})
            EXPECT_TRUE(m_fluids.AppendLiquid(rec, kLiquidsDat).ok());
        EXPECT_TRUE(m_fluids.WriteLiquidRows(2, rows(1100, 40), kPressure, false, kPropLiquidsDat).ok());
        EXPECT_TRUE(recorded(RecordCustomer(m_folder, other, kCp)).ok());
        runSteps(0, m_steps.size());
    }

    const std::vector<Step>& steps() const { return m_steps; }
    const fs::path& path(Target t) const { return m_paths[static_cast<std::size_t>(t)]; }
    const std::array<fs::path, kTargetCount>& paths() const { return m_paths; }

    /// Runs steps [from, to); false at the first that fails.
    bool runSteps(std::size_t from, std::size_t to)
    {
        for (std::size_t k = from; k < to; ++k)
            if (!m_steps[k].run())
                return false;
        return true;
    }

    Bytes content(Target t) const { return readWholeFile(path(t)).value_or(Bytes{}); }

    /// Every file below the root, relative to it.
    std::set<std::string> listing() const
    {
        std::set<std::string> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_folder.root(), ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file(ec))
                files.insert(fs::relative(it->path(), m_folder.root(), ec).string());
        return files;
    }

private:
    ProgramFolder m_folder;
    FluidFiles m_fluids;
    std::array<fs::path, kTargetCount> m_paths;
    std::vector<Step> m_steps;
};

TEST(CrashSafety, KilledWritersLeaveOldOrNewContentAndNoScratchFiles)
{
    test::TempFolder temp("velor-crash");
    World world(temp.path());
    const std::vector<Step>& steps = world.steps();
    const std::size_t n = steps.size();

    // Each step's file before and after it, in the cycle's steady state, and how long a step takes.
    std::vector<Bytes> before(n);
    std::vector<Bytes> after(n);
    const auto start = Clock::now();
    for (std::size_t k = 0; k < n; ++k) {
        before[k] = world.content(steps[k].target);
        ASSERT_TRUE(world.runSteps(k, k + 1)) << "step " << k;
        after[k] = world.content(steps[k].target);
        ASSERT_NE(before[k], after[k]) << "step " << k << " must change its file";
    }
    const auto stepTime = std::max<std::chrono::microseconds>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) / n,
        std::chrono::microseconds(50));
    const std::set<std::string> files = world.listing();
    ASSERT_EQ(files.size(), kTargetCount);

    // The child counts the steps it starts in memory shared with this process.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::uint64_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* started = new (shared) std::atomic<std::uint64_t>(0);

    std::mt19937 random(std::random_device{}());
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    std::set<std::size_t> interrupted;
    while (rounds < 8 || (Clock::now() < deadline && rounds < 200)) {
        ++rounds;
        started->store(0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (std::uint64_t i = 0;; ++i) {
                started->store(i + 1);
                if (!steps[i % n].run())
                    ::_exit(3);
            }
        }
        // Kill it inside a random step of its first two cycles, at a random moment of that step.
        const std::uint64_t wanted = std::uniform_int_distribution<std::uint64_t>(1, 2 * n)(random);
        int status = 0;
        while (started->load() < wanted && ::waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * stepTime.count())(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";

        // Step k was in progress (or had just finished): its file is as before or after it,
        // every other file as the last step that wrote it left it.
        const std::uint64_t count = started->load();
        ASSERT_GT(count, 0u);
        const std::size_t k = static_cast<std::size_t>((count - 1) % n);
        const Bytes now = world.content(steps[k].target);
        const bool done = now == after[k];
        ASSERT_TRUE(done || now == before[k])
            << "round " << rounds << ": step " << k << " left " << world.path(steps[k].target) << " torn";
        for (std::size_t t = 0; t < kTargetCount; ++t) {
            const auto target = static_cast<Target>(t);
            if (target == steps[k].target)
                continue;
            std::size_t last = k;
            do
                last = (last + n - 1) % n;
            while (steps[last].target != target);
            EXPECT_EQ(world.content(target), after[last]) << "round " << rounds << ": " << world.path(target);
        }
        if (!done)
            interrupted.insert(k);

        // The next writes finish the cycle and run it once more: the files are back in the
        // steady state and every scratch file is gone.
        ASSERT_TRUE(world.runSteps(done ? k + 1 : k, n));
        ASSERT_TRUE(world.runSteps(0, n));
        for (std::size_t t = 0; t < kTargetCount; ++t) {
            std::size_t last = n - 1;
            while (steps[last].target != static_cast<Target>(t))
                --last;
            ASSERT_EQ(world.content(static_cast<Target>(t)), after[last])
                << world.path(static_cast<Target>(t));
        }
        ASSERT_EQ(world.listing(), files) << "round " << rounds << ": a scratch file was left behind";
    }
    ::munmap(shared, sizeof(std::atomic<std::uint64_t>));
    // The kills did land inside writes, not only between them.
    EXPECT_FALSE(interrupted.empty()) << rounds << " rounds never caught a write in progress";
}

} // namespace
} // namespace velor
