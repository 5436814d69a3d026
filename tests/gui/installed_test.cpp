// The installed program on a read-only prefix: it finds the shipped data under share/velor, makes
// the user's data folder, calculates the default duty and agrees with the installed velor-cli.
// Run by tests/install/install_test.sh, which installs into a temporary prefix first; skipped
// without VELOR_INSTALLED_PREFIX.
#include "core/base/workfolder.h"
#include "core/catalogue/exchangertypes.h"
#include "core/engine/run.h"
#include "core/workflow/heatbalance.h"
#include "gui/app/mainwindow.h"
#include "gui/calculations/calculationspanel.h"
#include "gui/parameters/parameterspanel.h"
#include "gui/widgets/guitext.h"
#include "gui/widgets/modalanswers.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace velor {

// Runs the installed program in the test process. It finds the data from the installed bin folder
// and calculates the default duty through the main window. It then gives the same duty and sizes
// to the installed velor-cli and compares the results size by size.
class InstalledTest : public QObject
{
    Q_OBJECT

private slots:
    void installedProgramCalculatesTheDefaultDuty()
    {
        const QString prefix = qEnvironmentVariable("VELOR_INSTALLED_PREFIX");
        // An empty prefix means the test was not started by the install script, so it skips
        // instead of failing.
        if (prefix.isEmpty())
            QSKIP("run by tests/install/install_test.sh after an install");
        const std::filesystem::path bin = (prefix + QStringLiteral("/bin")).toStdString();
        // The program folder is located from the bin folder alone, so the comparison below holds
        // only when the data sits beside bin under share/velor.
        const ProgramFolder located = ProgramFolder::locate(bin);
        QCOMPARE(located.root(), bin.parent_path() / "share" / "velor");
        QVERIFY(located.separateUserData());
        // PrepareUserData must succeed before the user's fluids exist. The next check shows that
        // the fluids the program reads are the user's copy, not the read-only shipped file.
        QVERIFY(PrepareUserData(located).ok());
        QCOMPARE(located.fluids(), located.userFluids());
        auto work = WorkFolder::Create();
        QVERIFY(work.ok());

        MemorySettingsStore store;
        // The in-memory store keeps the real user settings untouched, and the working copies go
        // into a fresh work folder that the duty file also uses.
        Settings settings(store, located.withWorkingCopies(work->path()));
        StartOptions options;
        options.showSplash = false;
        MainWindow window(settings, options);
        // It stays alive until the end of the test, so a velocity warning raised by the
        // calculation is answered without a modal dialog blocking the run.
        const ModalAnswers velocityWarnings;
        window.show();
        std::vector<std::string> sizes;
        const TypeLists names = ReadTypeNames(located);
        const auto types = exchangerTypes();
        // The type list and the names read from the folder are in step: names[i] holds the size
        // names of the type at position i. Only the sizes of three types are gathered for both
        // runs.
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].code == "M" || types[i].code == "PG40" || types[i].code == "RUV")
                sizes.insert(sizes.end(), names[i].begin(), names[i].end());
        window.parametersPanel()->selection().setSelected(sizes);
        // Calculates as the Calculate menu command would; an empty result list means no selected
        // size suits the default duty.
        window.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        QVERIFY2(window.calculationsPanel()->hasResults(), "the default duty fits no selected size");

        // The same duty through the installed command-line tool, on the same (user's) data.
        const Duty d = window.parametersPanel()->balance().runDuty();
        // The duty's fields are long double but JSON holds double, so each value is narrowed once.
        // Both sides are then compared with a relative tolerance, not for equality.
        auto num = [](long double v) { return static_cast<double>(v); };
        QJsonArray sizeNames;
        for (const std::string& s : sizes)
            sizeNames.append(qs(s));
        // The window's own duty is written in the tool's JSON shape, with the hot side marked as a
        // liquid and the same size list, so both calculations start from the same input.
        const QJsonObject duty{{"hot", QJsonObject{{"kind", "liquid"},
                                                   {"fluid", qs(d.hotFluid)},
                                                   {"t_in", num(d.tHotIn)},
                                                   {"t_out", num(d.tHotOut)},
                                                   {"p_in", num(d.pHotIn)},
                                                   {"mass_flow", num(d.mHot)},
                                                   {"dp_min", num(d.dpMinHot)},
                                                   {"dp_max", num(d.dpMaxHot)}}},
                               {"cold", QJsonObject{{"fluid", qs(d.coldFluid)},
                                                    {"t_in", num(d.tColdIn)},
                                                    {"t_out", num(d.tColdOut)},
                                                    {"p_in", num(d.pColdIn)},
                                                    {"mass_flow", num(d.mCold)},
                                                    {"dp_min", num(d.dpMinCold)},
                                                    {"dp_max", num(d.dpMaxCold)}}},
                               {"heat_load", num(d.q)},
                               {"fouling", num(d.fouling)},
                               {"oversize_min", num(d.oversizeMin)},
                               {"series", num(d.nSeries)},
                               {"parallel", num(d.nParallel)},
                               {"hot_location", d.hotLocation == FlowLocation::Tubes ? "Tubes" : "Shell"},
                               {"sizes", sizeNames}};
        const QString dutyFile = QString::fromStdString((work->path() / "duty.json").string());
        QFile file(dutyFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(duty).toJson());
        file.close();
        QProcess cli;
        cli.start(QString::fromStdString((bin / "velor-cli").string()),
                  {QStringLiteral("rate"), QStringLiteral("--duty"), dutyFile, QStringLiteral("--json")});
        // Waits up to 120 s. A timeout or a non-zero exit fails the test before any output is
        // read.
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonArray cliResults = QJsonDocument::fromJson(cli.readAllStandardOutput())
                                          .object()[QStringLiteral("results")]
                                          .toArray();
        const auto& gui = window.calculationsPanel()->results();
        // Both lists must have the same length and order, because element i of one is compared
        // with element i of the other.
        QCOMPARE(cliResults.size(), static_cast<qsizetype>(gui.size()));
        for (qsizetype i = 0; i < cliResults.size(); ++i) {
            const QJsonObject c = cliResults[i].toObject();
            const TResultTypeB& g = gui[static_cast<std::size_t>(i)];
            QCOMPARE(c[QStringLiteral("SizeName")].toString(), qs(g.SizeName));
            // The tolerance is 1e-12 times the larger of 1 and the value. An Area of 25 allows
            // 2.5e-11, and an Oversize of 0.3 allows 1e-12. The failure message names the size and
            // the field.
            for (const auto& [name, value] : {std::pair{"Oversize", g.Oversize}, std::pair{"Area", g.Area}})
                QVERIFY2(std::abs(c[QLatin1String(name)].toDouble() - static_cast<double>(value)) <=
                             1e-12 * std::max(1.0, std::abs(static_cast<double>(value))),
                         qPrintable(qs(g.SizeName) + QLatin1Char(' ') + QLatin1String(name)));
        }
    }
};

} // namespace velor

// QTEST_MAIN creates the QApplication that the main window and QProcess need before the test
// object runs.
QTEST_MAIN(velor::InstalledTest)
#include "installed_test.moc"
