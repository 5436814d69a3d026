// Speed of the calculation sheet of one result rendered by the report layer and written as PDF,
// as File > Preview's export and velor-cli report do.
#include "core/catalogue/catalogue.h"
#include "core/engine/run.h"
#include "core/fluids/properties.h"
#include "core/reports/calcsheet.h"
#include "core/settings/language.h"
#include "core/settings/settings.h"
#include "defaultduty.h"
#include "goal.h"
#include "reports/bandedreport.h"
#include "reports/calcsheetreport.h"

#include <QGuiApplication>
#include <QString>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace velor;

// The shipped data in a private folder, the default duty rated for one size and the sheet of
// that result; the application object the report layer paints with (offscreen).
struct Sheet
{
    fs::path root;
    MemorySettingsStore store;
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<Settings> settings;
    std::optional<CalcSheetData> data;

    Sheet()
    {
        const fs::path shipped = VELOR_RUNTIME_DIR;
        std::error_code ec;
        if (!fs::exists(shipped / "Language", ec) || !fs::exists(shipped / "HeatExch" / "M.dat", ec))
            return;
        root = fs::temp_directory_path(ec) / "velor-report-bench";
        fs::remove_all(root, ec);
        fs::create_directories(root, ec);
        for (const char* sub : {"Fluids", "HeatExch", "TechData", "Language"})
            fs::copy(shipped / sub, root / sub, fs::copy_options::recursive, ec);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velor_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);

        const ProgramFolder folder(root);
        settings = std::make_unique<Settings>(store, folder);
        FluidFiles fluids(folder.fluids());
        Duty d = bench::defaultDuty(fluids);
        const CalculationOutcome outcome = Calculate(folder, fluids, d, {"M 20.2000-4"});
        if (outcome.results.empty())
            return;
        const TProjectFileRec rec = sheetRecordForDuty(d, outcome.results.front(), fluids, "");
        data = BuildSheetData(rec, *settings, fluids, SheetProjectTexts{});
    }
    ~Sheet()
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
};

// Arguments: 0 = the standard sheet, 1 = the extended sheet. One iteration renders the pages and
// writes the PDF file.
void BM_CalcSheetPdf(benchmark::State& state)
{
    static Sheet sheet;
    if (!sheet.data) {
        state.SkipWithError("the shipped data are not built or the size does not fit");
        return;
    }
    const bool extended = state.range(0) == 1;
    const QString pdf = QString::fromStdString((sheet.root / "sheet.pdf").string());
    const double start = bench::threadCpuSeconds();
    for (auto _ : state) {
        const ReportPages pages = renderCalcSheet(*sheet.data, calcSheetCaptions(*sheet.settings), extended,
                                                  ReportFonts(*sheet.settings), RenderOptions{});
        if (!writePdf({&pages}, pdf)) {
            state.SkipWithError("the PDF file cannot be written");
            return;
        }
    }
    const double perSheet =
        (bench::threadCpuSeconds() - start) * 1e3 / static_cast<double>(state.iterations());
    // Today's figure is the same code: the report layer was not changed by the speed work.
    bench::reportGoal(state, perSheet, 100, perSheet);
}
BENCHMARK(BM_CalcSheetPdf)->ArgName("extended")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
