// The user's manual: every shipped language folder carries a Manual.pdf that names the program's
// pages in that language, and Help › User's Manual and the toolbar button follow the file.

#include "core/settings/language.h"
#include "core/settings/settings.h"
#include "gui/app/mainwindow.h"
#include "guitestsupport.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace velor;
using namespace velor::testing;

namespace {

namespace fs = std::filesystem;

/// The caption of a page (without its accelerator mark) from a language's text source.
QString pageCaption(const fs::path& source, const QString& key)
{
    QFile file(QString::fromStdString(source.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 3 && fields.at(1) == key)
            return QString(fields.at(2)).remove(QLatin1Char('&'));
    }
    return {};
}

std::vector<std::string> shippedLanguages()
{
    std::vector<std::string> languages;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(VELOR_SOURCE_DIR) / "data" / "languages", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            languages.push_back(it->path().filename().string());
    std::sort(languages.begin(), languages.end());
    return languages;
}

} // namespace

class ManualTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageHasAManualNamingThePages()
    {
        const auto languages = shippedLanguages();
        QVERIFY(languages.size() >= 3);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        for (const std::string& language : languages) {
            const fs::path pdf = fs::path(VELOR_RUNTIME_DIR) / "Language" / language / "Manual.pdf";
            QFile file(QString::fromStdString(pdf.string()));
            QVERIFY2(file.open(QIODevice::ReadOnly), pdf.c_str());
            QVERIFY2(file.size() > 10000 && file.read(5) == "%PDF-", pdf.c_str());
            if (pdftotext.isEmpty())
                continue; // the text check needs poppler-utils
            QProcess process;
            process.start(pdftotext, {QString::fromStdString(pdf.string()), QStringLiteral("-")});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 0);
            const QString text = QString::fromUtf8(process.readAllStandardOutput());
            const fs::path sources = fs::path(VELOR_SOURCE_DIR) / "data" / "languages" / language;
            const std::pair<const char*, const char*> pages[] = {{"Project.txt", "ProjectTabSheet"},
                                                                 {"Data.txt", "DataTabSheet"},
                                                                 {"Data.txt", "CalcTabSheet"},
                                                                 {"Data.txt", "DesignTabSheet"}};
            for (const auto& [source, key] : pages) {
                const QString caption = pageCaption(sources / source, QLatin1String(key));
                QVERIFY2(!caption.isEmpty(), key);
                QVERIFY2(text.contains(caption, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("%1 manual does not name the page \"%2\"")
                                        .arg(QString::fromStdString(language), caption)));
            }
        }
    }

    void manualCommandsFollowTheFile()
    {
        TempFolder folder;
        if (!copyShipped(folder.path()))
            QSKIP("the shipped data are not built");
        for (const std::string& language : shippedLanguages()) {
            MemorySettingsStore store;
            Settings settings(store, ProgramFolder(folder.path()));
            settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
            const fs::path manual = folder.path() / "Language" / language / "Manual.pdf";
            QVERIFY2(fs::is_regular_file(manual), manual.c_str());
            for (const bool present : {true, false}) {
                if (!present)
                    fs::remove(manual);
                StartOptions options;
                options.showSplash = false;
                MainWindow window(settings, options);
                for (const char* name : {"UsersManual1", "tbOnline"}) {
                    auto* action = window.findChild<QAction*>(QLatin1String(name));
                    QVERIFY2(action, name);
                    QVERIFY2(action->isEnabled() == present, name);
                }
            }
        }
    }
};

QTEST_MAIN(ManualTest)
#include "manual_test.moc"
