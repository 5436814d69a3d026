// Speed of the heat balance as the Parameters page drives it: one keystroke in a duty field
// recalculates the flows and rechecks the type tree's working limits over the whole catalogue.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/sizeselection.h"
#include "core/settings/settings.h"
#include "core/workflow/heatbalance.h"
#include "goal.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace velor;

// The shipped fluids and catalogue in a private folder, a settings store in memory, the type
// tree and the balance of a new Parameters page with its fluids restored.
struct Page
{
    fs::path root;
    MemorySettingsStore store;
    std::unique_ptr<FluidFiles> files;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<SizeSelection> selection;
    std::unique_ptr<HeatBalance> balance;

    Page()
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        std::error_code ec;
        if (!fs::exists(shipped / "HeatExch" / "ParamW.dat", ec) || !fs::exists(shipped / "Fluids", ec))
            return;
        root = fs::temp_directory_path(ec) / "velor-workflow-bench";
        fs::remove_all(root, ec);
        fs::create_directories(root, ec);
        for (const char* sub : {"Fluids", "HeatExch"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive, ec);
        const ProgramFolder folder(root);
        files = std::make_unique<FluidFiles>(folder.fluids());
        settings = std::make_unique<Settings>(store, folder);
        selection = std::make_unique<SizeSelection>(ReadWorkingLimits(folder));
        selection->BuildTypeTree(folder);
        balance = std::make_unique<HeatBalance>(*files, *settings, selection.get());
        balance->RestoreFluids();
        balance->RestoreDuty();
    }
    ~Page()
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
};

// Arguments: the field typed into, 0 = heat load, 1 = hot inlet temperature. Each keystroke
// changes the value, so no property cache holds the answer.
void BM_HeatBalanceKeystroke(benchmark::State& state)
{
    static Page page;
    if (!page.balance) {
        state.SkipWithError("the shipped catalogue and fluids are not built");
        return;
    }
    const DutyField field = state.range(0) == 0 ? DutyField::Capacity : DutyField::InletTempHSide;
    const long double base = page.balance->value(field);
    long double step = 0;
    const double start = bench::threadCpuSeconds();
    for (auto _ : state) {
        step = step == 0 ? 1 : 0;
        page.balance->setValue(field, base + step);
        page.balance->FieldChanged(field);
        benchmark::DoNotOptimize(page.balance->value(DutyField::MassFlowHSide));
    }
    const double perKeystroke =
        (bench::threadCpuSeconds() - start) * 1e6 / static_cast<double>(state.iterations());
    page.balance->setValue(field, base);
    page.balance->FieldChanged(field);
    // Today's figure is the same code: the balance was not changed by the speed work.
    bench::reportGoal(state, perKeystroke, 20, perKeystroke);
}
BENCHMARK(BM_HeatBalanceKeystroke)
    ->ArgName("hot_inlet_temperature")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
