// A FIFO or a folder in place of a fluid, type, language or project file: the program says at
// once that the file cannot be read, as it does for an unreadable one, and never waits on it.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/exchangertypes.h"
#include "gui/app/mainwindow.h"
#include "gui/app/projectcommands.h"
#include "gui/parameters/parameterspanel.h"
#include "guitestsupport.h"
#include "support/specialfile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace velor;
using namespace velor::testing;
namespace fs = std::filesystem;

namespace {

// Releases a reader that waits on the FIFO at `path` by opening it for writing now and then, from
// `after` on: a program that waits fails the time limit instead of hanging the test.
class FifoReleaser
{
public:
    FifoReleaser(fs::path path, std::chrono::milliseconds after)
        : m_thread([this, path = std::move(path), after] {
              const auto start = std::chrono::steady_clock::now();
              while (!m_stop) {
                  if (std::chrono::steady_clock::now() - start >= after)
                      if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                          ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
    }
    ~FifoReleaser()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

enum class Target
{
    FluidFile,
    TypeFile,
    LanguageFile,
    ProjectFile,
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(velor::test::SpecialFile)

class SpecialFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedAtOnce_data()
    {
        QTest::addColumn<test::SpecialFile>("kind");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("file");
        for (const auto kind : {test::SpecialFile::Fifo, test::SpecialFile::Folder}) {
            const QString name = QString::fromLatin1(test::specialFileName(kind));
            QTest::newRow(qPrintable(name + QStringLiteral(" for a fluid file")))
                << kind << Target::FluidFile << QStringLiteral("Fluids/Liquids.dat");
            QTest::newRow(qPrintable(name + QStringLiteral(" for a type file")))
                << kind << Target::TypeFile << QStringLiteral("HeatExch/T.dat");
            QTest::newRow(qPrintable(name + QStringLiteral(" for a language file")))
                << kind << Target::LanguageFile << QStringLiteral("Language/Polish/Data.dat");
            QTest::newRow(qPrintable(name + QStringLiteral(" for a project file")))
                << kind << Target::ProjectFile << QStringLiteral("Projects/Special.dca");
        }
    }

    // The window starts (a language file is read at start), calculates (fluid and type files) or
    // opens the project; the one message is the unreadable file's, within a second.
    void refusedAtOnce()
    {
        QFETCH(test::SpecialFile, kind);
        QFETCH(Target, target);
        QFETCH(QString, file);
        TempFolder folder;
        if (!copyShipped(folder.path()))
            QSKIP("the shipped catalogue, fluids and languages are not built");
        const fs::path path = folder.path() / file.toStdString();
        QVERIFY(test::makeSpecialFile(path, kind));
        const FifoReleaser releaser(path, std::chrono::seconds(3));

        MemorySettingsStore store;
        Settings settings(store, ProgramFolder(folder.path()));
        if (target == Target::LanguageFile)
            settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", "Polish");
        ModalAnswers modal;
        StartOptions options;
        options.showSplash = false;

        // The start reads the language files; the other files are read by the command after it.
        QElapsedTimer clock;
        clock.start();
        MainWindow window(settings, options);
        window.show();
        if (target != Target::LanguageFile)
            clock.start();
        if (target == Target::FluidFile || target == Target::TypeFile) {
            std::vector<std::string> sizes;
            const TypeLists names = ReadTypeNames(ProgramFolder(folder.path()));
            const auto types = exchangerTypes();
            for (std::size_t i = 0; i < types.size(); ++i)
                if (types[i].code == "M")
                    sizes = names[i];
            window.parametersPanel()->selection().setSelected(sizes);
            window.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
        } else if (target == Target::ProjectFile) {
            modal.nextButton(1); // the save-changes prompt: "No"
            modal.nextFile(QString::fromStdString(path.string()));
            window.projectCommands()->Open1Click();
        }
        const qint64 elapsed = clock.elapsed();

        // Errors come as error boxes or as error messages from the message file.
        QStringList errors;
        for (const ModalAnswers::Question& q : modal.asked())
            if (q.kind == ModalAnswers::Question::Kind::Error || q.message.kind == MessageKind::Error)
                errors << q.message.texts.join(QLatin1Char(' '));
        QCOMPARE(errors.size(), 1);
        const QString expected =
            QStringLiteral("cannot read %1 (not a regular file)").arg(QString::fromStdString(path.string()));
        QVERIFY2(errors.front().contains(expected), qPrintable(errors.front()));
        QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    }
};

QTEST_MAIN(SpecialFilesTest)
#include "specialfiles_test.moc"
