// The VELOR program: builds the application, finds its data, makes the private folder of the
// fluid working copies, and builds the per-user settings store and the main window.
#include "core/base/workfolder.h"
#include "gui/app/mainwindow.h"
#include "gui/app/startupproblem.h"
#include "platform/platform_locale.h"
#include "platform/platform_settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELOR " VELOR_VERSION));
    QApplication::setApplicationVersion(QStringLiteral(VELOR_VERSION));

    // The shipped data beside the executable (build folder) or under share/velor (installed);
    // the user's data in the user's data folder, made from the shipped data at the first start.
    velor::ProgramFolder folder = velor::ProgramFolder::locate(
        QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString());
    // A settings file that cannot be read (a FIFO, a folder, no permission) is refused before
    // anything waits on it; the message then speaks the default language.
    auto opened = velor::QtSettingsStore::open();
    if (!opened) {
        velor::MemorySettingsStore defaults;
        velor::showStartupProblem(defaults, folder, velor::StartupProblem::Settings, opened.error().message);
        return 1;
    }
    velor::QtSettingsStore& store = **opened;
    if (velor::Status prepared = velor::PrepareUserData(folder); !prepared)
        velor::showStartupProblem(store, folder, velor::StartupProblem::UserData, prepared.error().message);

    // Working copies of this program only; folders left by programs that crashed are swept.
    velor::WorkFolder::SweepStale();
    auto work = velor::WorkFolder::Create();
    if (!work) {
        velor::showStartupProblem(store, folder, velor::StartupProblem::WorkingCopies, work.error().message);
        return 1;
    }
    velor::Settings settings(store, folder.withWorkingCopies(work->path()));
    velor::StartOptions options;
    options.localeId = velor::userLocaleId();

    int status = 0;
    {
        velor::MainWindow window(settings, options);
        window.showInStartState();
        // The first argument names a project file to open; further arguments are ignored.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1)
            window.openFromCommandLine(arguments.at(1));
        status = QApplication::exec();
    }
    store.sync();
    return status;
}
