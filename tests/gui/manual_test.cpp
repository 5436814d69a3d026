// The user's manual: every shipped language folder carries a Manual.pdf that names the program's
// pages in that language; Help › User's Manual and the toolbar button follow the file and open
// the manual of the current language; the worked example of every manual prints what velor-cli
// computes for its duty today.

#include "core/settings/language.h"
#include "core/settings/settings.h"
#include "gui/app/mainwindow.h"
#include "guitestsupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace velor;
using namespace velor::testing;

// Receives the file URLs that QDesktopServices would otherwise hand to a viewer, so triggering a
// manual command can be checked without opening anything; urls keeps every address in call order
// until the test clears it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The slot is found by the name "open" given to setUrlHandler, so renaming it stops the
    // catcher from receiving any URL.
    void open(const QUrl& url) { urls << url; }
};

namespace {

namespace fs = std::filesystem;

/// The caption of a page (without its accelerator mark) from a language's text source.
QString pageCaption(const fs::path& source, const QString& key)
{
    // Unreadable files and files without a matching line both give an empty caption, which the
    // caller rejects because QString::contains of an empty string is always true.
    QFile file(QString::fromStdString(source.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        // Only lines of exactly three tab-separated fields count, and the first one whose middle
        // field equals key wins; for "1\tDataTabSheet\t&Data" the result is "Data", with every
        // ampersand removed.
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 3 && fields.at(1) == key)
            return QString(fields.at(2)).remove(QLatin1Char('&'));
    }
    return {};
}

// Every subfolder of data/languages in the source tree is taken as a shipped language, whatever it
// holds.
std::vector<std::string> shippedLanguages()
{
    std::vector<std::string> languages;
    std::error_code ec;
    // The error_code overloads turn a missing or unreadable folder into an early end of the loop
    // instead of an exception, leaving a shorter or empty list.
    for (fs::directory_iterator it(fs::path(VELOR_SOURCE_DIR) / "data" / "languages", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            languages.push_back(it->path().filename().string());
    // Sorting gives every test the same language order, since directory iteration order is
    // unspecified.
    std::sort(languages.begin(), languages.end());
    return languages;
}

/// The fenced code blocks of a Markdown text, without their fence lines.
QStringList fencedBlocks(const QString& markdown)
{
    // A line whose trimmed text starts with three backticks toggles between outside and inside, so
    // a language tag after the fence is ignored; "a\n```json\n{}\n```\nb" gives the one block
    // "{}", and a block left open at the end is dropped.
    QStringList blocks;
    QStringList current;
    bool inside = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("```"))) {
            if (inside)
                blocks << current.join(QLatin1Char('\n'));
            current.clear();
            inside = !inside;
        } else if (inside) {
            current << line;
        }
    }
    return blocks;
}

/// The printed result columns of `velor-cli rate` after the size and its type file, with the
/// result fields they show.
const char* const kRateColumns[] = {"Area",        "Oversize",    "OHTCClean", "OHTCFouled",
                                    "PressDropHS", "PressDropCS", "LMTD"};

} // namespace

class ManualTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks the built runtime copy of each manual; the captions it must contain are read from the
    // source language files, so a renamed page fails here until the manual is rebuilt.
    void everyLanguageHasAManualNamingThePages()
    {
        const auto languages = shippedLanguages();
        // An empty listing would make the loop below pass without checking anything, so a minimum
        // count is demanded first.
        QVERIFY(languages.size() >= 3);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        for (const std::string& language : languages) {
            const fs::path pdf = fs::path(VELOR_RUNTIME_DIR) / "Language" / language / "Manual.pdf";
            QFile file(QString::fromStdString(pdf.string()));
            QVERIFY2(file.open(QIODevice::ReadOnly), pdf.c_str());
            // Over 10000 bytes and the "%PDF-" signature rule out empty or placeholder files even
            // where pdftotext is missing.
            QVERIFY2(file.size() > 10000 && file.read(5) == "%PDF-", pdf.c_str());
            if (pdftotext.isEmpty())
                continue; // the text check needs poppler-utils
            QProcess process;
            // The output name "-" makes pdftotext write the text to standard output, which is read
            // back below.
            process.start(pdftotext, {QString::fromStdString(pdf.string()), QStringLiteral("-")});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 0);
            const QString text = QString::fromUtf8(process.readAllStandardOutput());
            const fs::path sources = fs::path(VELOR_SOURCE_DIR) / "data" / "languages" / language;
            // Three of the four page captions live in Data.txt and the project page in
            // Project.txt; each pair is looked up by its key.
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

    // Runs on a temporary copy of the shipped data, because the second pass deletes each manual;
    // skips when copyShipped finds nothing to copy.
    void manualCommandsFollowTheFile()
    {
        TempFolder folder;
        if (!copyShipped(folder.path()))
            QSKIP("the shipped data are not built");
        UrlCatcher catcher;
        // From here every file URL opened through QDesktopServices lands in catcher.urls.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        for (const std::string& language : shippedLanguages()) {
            // A fresh in-memory store per language keeps one language's settings from reaching the
            // next window.
            MemorySettingsStore store;
            Settings settings(store, ProgramFolder(folder.path()));
            settings.group(SettingsGroupId::Language).WriteString(kDefaultsSection, "Language", language);
            const fs::path manual = folder.path() / "Language" / language / "Manual.pdf";
            std::error_code ec;
            QVERIFY2(fs::is_regular_file(manual, ec), manual.c_str());
            const QUrl address = QUrl::fromLocalFile(QString::fromStdString(manual.string()));
            // The present pass must come first: the absent pass removes the file and nothing
            // restores it.
            for (const bool present : {true, false}) {
                if (!present)
                    QVERIFY(fs::remove(manual, ec));
                StartOptions options;
                options.showSplash = false;
                // A new window is built for each state, so the actions' enabled state reflects the
                // file as it is at construction.
                MainWindow window(settings, options);
                for (const char* name : {"UsersManual1", "tbOnline"}) {
                    auto* action = window.findChild<QAction*>(QLatin1String(name));
                    QVERIFY2(action, name);
                    QVERIFY2(action->isEnabled() == present, name);
                    // Both commands open the current language's manual, and nothing without it.
                    catcher.urls.clear();
                    action->trigger();
                    QCOMPARE(catcher.urls, present ? QList<QUrl>{address} : QList<QUrl>{});
                }
            }
        }
        // Removes the handler so the local catcher is not called once it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Each manual's worked example: the duty file it shows is rated by velor-cli, and every figure
    // of the printed result table agrees to the digits printed.
    void workedExampleIsWhatTheToolComputes()
    {
        // Skips unless both the command-line tool and the shipped heat-exchanger data exist in the
        // runtime folder.
        const QString cli = QStringLiteral(VELOR_RUNTIME_DIR "/velor-cli");
        if (!QFile::exists(cli) || !QFile::exists(QStringLiteral(VELOR_RUNTIME_DIR "/HeatExch/M.dat")))
            QSKIP("velor-cli and the shipped data are not built");
        TempFolder folder;
        for (const std::string& language : shippedLanguages()) {
            const QString name = QString::fromStdString(language);
            QFile source(QStringLiteral(VELOR_SOURCE_DIR "/docs/manual/%1.md").arg(name));
            QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
            const QStringList blocks = fencedBlocks(QString::fromUtf8(source.readAll()));
            // The duty file is the first fenced block containing the key "heat_load"; the result
            // table is searched only after it, so a table placed before the duty file is not
            // found.
            qsizetype duty = 0;
            while (duty < blocks.size() && !blocks.at(duty).contains(QLatin1String("\"heat_load\"")))
                ++duty;
            QVERIFY2(duty < blocks.size(), qPrintable(name + QStringLiteral(": no duty file")));
            qsizetype table = duty + 1;
            while (table < blocks.size() && !blocks.at(table).startsWith(QLatin1String("Size ")))
                ++table;
            QVERIFY2(table < blocks.size(), qPrintable(name + QStringLiteral(": no result table")));

            const fs::path dutyFile = folder.path() / (language + ".json");
            QFile file(QString::fromStdString(dutyFile.string()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The block is written verbatim, so the manual's JSON must be a complete duty file
            // that the tool accepts.
            file.write(blocks.at(duty).toUtf8());
            file.close();
            QProcess process;
            // --json gives machine-readable results and --root points the tool at the runtime
            // data, the same data the manual describes.
            process.start(cli, {QStringLiteral("rate"), QStringLiteral("--duty"), file.fileName(),
                                QStringLiteral("--json"), QStringLiteral("--root"),
                                QStringLiteral(VELOR_RUNTIME_DIR)});
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            // Output that is not JSON yields an empty array, which fails the final row count
            // rather than an earlier check.
            const QJsonArray results =
                QJsonDocument::fromJson(process.readAllStandardOutput()).object().value("results").toArray();

            int rows = 0;
            // Cells are split on two or more spaces, so a size name with a single inner space such
            // as "T 10" stays one cell.
            static const QRegularExpression columns(QStringLiteral("\\s{2,}"));
            // mid(1) drops the header line, which begins with "Size ".
            for (const QString& line : blocks.at(table).split(QLatin1Char('\n')).mid(1)) {
                const QStringList cells = line.trimmed().split(columns);
                // A data row has the size, its type file and the seven figures, 9 cells; any other
                // line is skipped.
                if (cells.size() != 2 + int(std::size(kRateColumns)))
                    continue; // the closing count line
                QJsonObject result;
                // If several results carry the same SizeName, the last one is used.
                for (const QJsonValue& value : results)
                    if (value.toObject().value("SizeName").toString() == cells.at(0))
                        result = value.toObject();
                const QString where = name + QLatin1Char(' ') + cells.at(0);
                QVERIFY2(!result.isEmpty(), qPrintable(where + QStringLiteral(" is not rated as fitting")));
                QCOMPARE(cells.at(1), result.value("TypeFile").toString());
                for (std::size_t i = 0; i < std::size(kRateColumns); ++i) {
                    const QString printed = cells.at(2 + int(i));
                    // The printed text sets the precision: "12.345" has its point at index 2 and
                    // size 6, so 3 digits; "17" has none, so 0; the computed value rounded to that
                    // many digits must match the text exactly.
                    const qsizetype point = printed.indexOf(QLatin1Char('.'));
                    const int digits = point < 0 ? 0 : int(printed.size() - point - 1);
                    const double computed = result.value(QLatin1String(kRateColumns[i])).toDouble();
                    // The failure message shows the computed value to ten significant digits so
                    // the difference from the printed one is visible.
                    QVERIFY2(QString::number(computed, 'f', digits) == printed,
                             qPrintable(QStringLiteral("%1 %2: the manual prints %3, velor-cli computes %4")
                                            .arg(where, QLatin1String(kRateColumns[i]), printed)
                                            .arg(computed, 0, 'g', 10)));
                }
                ++rows;
            }
            // rows > 0 rejects a table whose lines all had the wrong cell count; equality with the
            // result count ties the table to the tool's list of fitting sizes.
            QVERIFY2(rows > 0 && rows == results.size(),
                     qPrintable(name + QStringLiteral(": the table does not list every fitting size")));
        }
    }
};

QTEST_MAIN(ManualTest)
#include "manual_test.moc"
