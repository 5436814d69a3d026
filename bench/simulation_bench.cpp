// Speed of the simulation away from the design point: one size at one operating point, and the
// part-load table of every size the default duty lists.
#include "core/engine/run.h"
#include "core/engine/simulation.h"
#include "defaultduty.h"
#include "goal.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velor;

// A private copy of the shipped fluids and catalogue with the default duty's working copies and
// its result list over the whole catalogue.
struct Listed
{
    fs::path root;
    ProgramFolder folder;
    std::optional<FluidFiles> fluids;
    Duty duty;
    std::vector<std::string> results; // the default duty's fitting sizes, rating order
    bool ok = false;

    Listed()
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        std::error_code ec;
        if (!fs::exists(shipped / "HeatExch" / "M.dat", ec) ||
            !fs::exists(shipped / "Fluids" / "Liquids.dat", ec))
            return;
        root = fs::temp_directory_path(ec) / "velor-simulation-bench";
        fs::remove_all(root, ec);
        fs::create_directories(root, ec);
        for (const char* sub : {"Fluids", "HeatExch"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive, ec);
        // As installed: written long before the program runs.
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
        folder = ProgramFolder(root);
        fluids.emplace(folder.fluids());
        duty = bench::defaultDuty(*fluids);
        std::vector<std::string> sizes;
        for (const auto& names : ReadTypeNames(folder))
            sizes.insert(sizes.end(), names.begin(), names.end());
        for (const TResultTypeB& r : Calculate(folder, *fluids, duty, sizes).results)
            results.push_back(r.SizeName);
        ok = !results.empty();
    }
    ~Listed()
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
};

Listed& listed()
{
    static Listed l;
    return l;
}

// One operating point of the first listed size, 60 % of both design flows with fouling: the size
// is prepared once, as a window showing it would.
void BM_SimulateOnePoint(benchmark::State& state)
{
    Listed& l = listed();
    if (!l.ok) {
        state.SkipWithError("the shipped catalogue and fluids are not built");
        return;
    }
    SizeSimulator sim(l.folder, *l.fluids, l.duty, l.results.front());
    const SimulationPoint point{l.duty.mHot * 0.6L, l.duty.mCold * 0.6L, 0.05L};
    const SimulationResult check = sim.Simulate(point);
    if (!check.ok) {
        state.SkipWithError(check.failure.c_str());
        return;
    }
    const double start = bench::threadCpuSeconds();
    for (auto _ : state) {
        SimulationResult r = sim.Simulate(point);
        benchmark::DoNotOptimize(r.q);
    }
    // Microseconds of CPU per simulation; goal 20.
    const double perPoint =
        (bench::threadCpuSeconds() - start) * 1e6 / static_cast<double>(state.iterations());
    bench::reportGoal(state, perPoint, 20, perPoint);
    state.counters["iterations"] = check.iterations;
}
BENCHMARK(BM_SimulateOnePoint)->Unit(benchmark::kMicrosecond);

// The part-load table (five load points, both flows, then the design flows clean and fouled) of
// every size of the default duty's result list, each size prepared afresh.
void BM_PartLoadOfResultList(benchmark::State& state)
{
    Listed& l = listed();
    if (!l.ok) {
        state.SkipWithError("the shipped catalogue and fluids are not built");
        return;
    }
    std::size_t points = 0, solved = 0;
    const double start = bench::threadCpuSeconds();
    for (auto _ : state) {
        points = solved = 0;
        for (const std::string& size : l.results) {
            SizeSimulator sim(l.folder, *l.fluids, l.duty, size);
            const PartLoadTable table = PartLoad(sim, l.duty, VariedFlow::Both, kDefaultLoads);
            for (const PartLoadRow& row : table.rows) {
                ++points;
                solved += row.result.ok ? 1 : 0;
            }
        }
    }
    // Milliseconds of CPU for the whole list; goal 20.
    const double perList =
        (bench::threadCpuSeconds() - start) * 1e3 / static_cast<double>(state.iterations());
    bench::reportGoal(state, perList, 20, perList);
    state.counters["sizes"] = static_cast<double>(l.results.size());
    state.counters["points"] = static_cast<double>(points);
    state.counters["solved"] = static_cast<double>(solved);
}
BENCHMARK(BM_PartLoadOfResultList)->Unit(benchmark::kMillisecond);

} // namespace
