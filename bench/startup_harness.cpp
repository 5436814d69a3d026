// Start-up of the program to its main window shown, and the program's peak memory after a
// whole-catalogue calculation. Run: build/bench/velor_startup [RUNS]
//
// The harness starts itself again as the program (offscreen: QT_QPA_PLATFORM=offscreen), on the
// shipped catalogue and on one four times its size, in private user, settings and runtime
// folders. The started program builds the application, the settings store and the main window
// as the program's own main does, writes "exposed" when the main window's first expose event
// arrives, rates every size of the catalogue for the default duty as the Calculate command does
// and writes its peak memory (VmHWM). The harness measures the time from the start of the
// process to the "exposed" line and prints each figure beside its goal, today's figure and the
// ratio.
#include "core/base/workfolder.h"
#include "core/catalogue/catalogue.h"
#include "core/engine/run.h"
#include "core/fluids/properties.h"
#include "defaultduty.h"
#include "gui/app/mainwindow.h"
#include "platform/platform_locale.h"
#include "platform/platform_settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velor;

// kB of the process's peak resident memory, from /proc/self/status.
long peakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The default duty of the settings store rated over every size, as the Calculate command does.
std::size_t rateWholeCatalogue(const ProgramFolder& folder)
{
    FluidFiles fluids(folder.fluids());
    Duty d = bench::defaultDuty(fluids);
    std::vector<std::string> sizes;
    for (const auto& names : ReadTypeNames(folder))
        sizes.insert(sizes.end(), names.begin(), names.end());
    return Calculate(folder, fluids, d, sizes).results.size();
}

// Watches the application's events for the first expose of the main window's native window.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(const QWidget& window) : m_window(window) {}
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !seen && m_window.windowHandle() != nullptr &&
            watched == m_window.windowHandle()) {
            seen = true;
            std::printf("exposed\n");
            std::fflush(stdout);
            // Leave the event loop without closing the window (closing asks to save the duty).
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget& m_window;
};

// The program on the data of `root` (the main of the program, with its data folder named).
int runProgram(int argc, char* argv[], const fs::path& root)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELOR 3.4.0"));
    QApplication::setApplicationVersion(QStringLiteral("3.4.0"));
    ProgramFolder folder(root);
    QtSettingsStore store;
    if (!PrepareUserData(folder))
        return 2;
    WorkFolder::SweepStale();
    auto work = WorkFolder::Create();
    if (!work)
        return 2;
    Settings settings(store, folder.withWorkingCopies(work->path()));
    StartOptions options;
    options.localeId = userLocaleId();
    {
        MainWindow window(settings, options);
        ExposeWatch watch(window);
        app.installEventFilter(&watch);
        window.showInStartState();
        QApplication::exec();
        if (!watch.seen)
            return 3;
        const std::size_t fitting = rateWholeCatalogue(folder.withWorkingCopies(work->path()));
        std::printf("peak %ld %zu\n", peakMemoryKb(), fitting);
    }
    return 0;
}

// A copy of the shipped data whose type files and working limits hold every size `scale` times
// (the copies named "<size>~<k>"), so the type tree is `scale` times as large.
bool makeScaledData(const fs::path& shipped, const fs::path& root, int scale)
{
    std::error_code ec;
    fs::create_directories(root, ec);
    for (const char* sub : {"Fluids", "HeatExch", "TechData", "Language"})
        fs::copy(shipped / sub, root / sub, fs::copy_options::recursive, ec);
    if (ec)
        return false;
    const ProgramFolder folder(root);
    std::vector<std::string> allSizes;
    for (const ExchangerType& type : exchangerTypes()) {
        const fs::path path = typeFilePath(folder, type.file);
        const std::vector<TSizeRecord> records = readSizeFile(path);
        std::vector<TSizeRecord> scaled = records;
        for (int k = 1; k < scale; ++k)
            for (TSizeRecord r : records) {
                allSizes.push_back(r.Name);
                r.Name.push_back('~');
                r.Name.append(std::to_string(k));
                scaled.push_back(r);
            }
        if (!records.empty() && !writeSizeFile(path, scaled))
            return false;
    }
    // Longest size first, so a limit is renamed after the size it belongs to.
    std::sort(allSizes.begin(), allSizes.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    const TParamRecList limits = ReadWorkingLimits(folder);
    TParamRecList scaled = limits;
    for (int k = 1; k < scale; ++k)
        for (TParamRec r : limits)
            for (const std::string& size : allSizes)
                if (belongsToSize(r.Name, size)) {
                    std::string name = size;
                    name.push_back('~');
                    name.append(std::to_string(k));
                    name.append(r.Name, size.size());
                    r.Name = std::move(name);
                    scaled.push_back(r);
                    break;
                }
    return static_cast<bool>(writeWorkingLimits(folder, scaled));
}

struct Run
{
    double seconds = 0; // to the main window exposed
    long peakKb = 0;    // after the whole-catalogue calculation
};

std::optional<Run> startOnce(const QString& self, const QString& root, const QString& home)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    program.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    program.start(self, {QStringLiteral("--program"), root});
    Run run;
    QByteArray out;
    while (program.state() != QProcess::NotRunning || program.bytesAvailable() > 0) {
        program.waitForReadyRead(50);
        out += program.readAllStandardOutput();
        if (run.seconds == 0 && out.contains("exposed\n"))
            run.seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        if (out.contains("peak ") && out.endsWith('\n'))
            break;
        if (clock.elapsed() > 60000)
            return std::nullopt;
    }
    program.waitForFinished(10000);
    const qsizetype at = out.indexOf("peak ");
    if (run.seconds == 0 || at < 0)
        return std::nullopt;
    run.peakKb = out.mid(at + 5).split(' ').value(0).toLong();
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--program")
        return runProgram(argc, argv, argv[2]);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path shipped = VELOR_RUNTIME_DIR;
    const QString self = QCoreApplication::applicationFilePath();
    // Today: the figures measured before the speed work, in the issue (0.55 to 0.63 s, 40 MB).
    constexpr double kTodaySeconds = 0.59, kTodayMb = 40, kGoalSeconds = 0.3, kGoalMb = 60;
    std::printf("%-32s %10s %10s %10s %8s\n", "figure", "measured", "goal", "today", "ratio");
    double shippedSeconds = 0;
    for (int scale : {1, 4}) {
        QTemporaryDir data, home;
        const fs::path root = fs::path(data.path().toStdString()) / "program";
        if (!makeScaledData(shipped, root, scale)) {
            std::printf("cannot copy the shipped data from %s\n", shipped.string().c_str());
            return 1;
        }
        std::vector<double> seconds, peaks;
        for (int i = 0; i < runs; ++i) {
            const auto run = startOnce(self, QString::fromStdString(root.string()), home.path());
            if (!run) {
                std::printf("the program did not show its main window or did not calculate\n");
                return 1;
            }
            seconds.push_back(run->seconds);
            peaks.push_back(static_cast<double>(run->peakKb) / 1024.0);
        }
        const double s = median(seconds);
        if (scale == 1) {
            shippedSeconds = s;
            std::printf("%-32s %9.3fs %9.3fs %9.3fs %8.2f\n", "start-up to main window", s, kGoalSeconds,
                        kTodaySeconds, s / kGoalSeconds);
            std::printf("%-32s %8.1fMB %8.1fMB %8.1fMB %8.2f\n", "peak memory after calculation",
                        median(peaks), kGoalMb, kTodayMb, median(peaks) / kGoalMb);
        } else {
            // Linear growth would take at most `scale` times the shipped start-up.
            std::printf("%-32s %9.3fs %9.3fs %10s %8.2f\n", "start-up, catalogue x4", s,
                        scale * shippedSeconds, "-", s / (scale * shippedSeconds));
            std::printf("%-32s %8.1fMB %10s %10s %8s\n", "peak memory, catalogue x4", median(peaks), "-", "-",
                        "-");
        }
    }
    return 0;
}
