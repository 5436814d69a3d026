// Sub-command registry and shared helpers of velor-cli.
#include "cli/cli.h"

#include "core/base/workfolder.h"
#include "core/settings/language.h"
#include "platform/platform_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace velor::cli {

// A function-local static is created on its first call, so each registrar in another source file
// can add to it during static initialisation whatever the order in which those files' statics are
// built.
std::vector<Command>& commands()
{
    static std::vector<Command> list;
    return list;
}

// Commands are appended in construction order; a duplicate name is not checked here.
CommandRegistrar::CommandRegistrar(QString name, QString summary, std::function<int(const QStringList&)> run)
{
    commands().push_back({std::move(name), std::move(summary), std::move(run)});
}

// The text is written as UTF-8 bytes through C stdio and flushed at once, so standard output is
// not held in the buffer while later messages go to standard error.
void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// No flush is needed: under C stdio standard error is not fully buffered.
void printErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// Same message form as failure; only the exit status differs.
int usageError(const QString& message)
{
    printErr(QStringLiteral("velor-cli: %1\n").arg(message));
    return kExitUsage;
}

int failure(const QString& message)
{
    printErr(QStringLiteral("velor-cli: %1\n").arg(message));
    return kExitFailure;
}

// Indented JSON, turned back into a QString so it goes through printOut like the text output.
void printJson(const QJsonDocument& doc)
{
    printOut(QString::fromUtf8(doc.toJson(QJsonDocument::Indented)));
}

// Adds the help option itself, so a caller must not add it again. QCommandLineParser::parse takes
// the first element as the program name and skips it, hence the prepended "velor-cli <command>".
// False means the caller returns exitCode at once, whether parsing failed or help was printed.
bool parseArgs(QCommandLineParser& parser, const QString& commandLine, const QStringList& args, int& exitCode)
{
    parser.addHelpOption();
    QStringList full = args;
    full.prepend(QStringLiteral("velor-cli %1").arg(commandLine));
    if (!parser.parse(full)) {
        exitCode = usageError(parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(parser.helpText());
        exitCode = kExitOk;
        return false;
    }
    return true;
}

void addCodePageOption(QCommandLineParser& parser)
{
    parser.addOption(
        {{QStringLiteral("codepage"), QStringLiteral("code-page")},
         QStringLiteral("Code page of the texts in the user's files: 1250, 1251 or 1252 (default: "
                        "the program's setting)."),
         QStringLiteral("CP")});
}

int applyCodePage(const QCommandLineParser& parser, SettingsStore& store)
{
    // An explicit --codepage takes precedence over the settings; a value parseCodePage rejects is
    // a usage error.
    if (parser.isSet(QStringLiteral("codepage"))) {
        const auto chosen = parseCodePage(parser.value(QStringLiteral("codepage")).toStdString());
        if (!chosen)
            return usageError(QStringLiteral("--codepage must be 1250, 1251 or 1252"));
        setSystemCodePage(*chosen);
        return kExitOk;
    }
    // Only read: neither the language nor the code page is written back.
    const Settings settings(store);
    setSystemCodePage(userCodePage(settings, processLocaleName()));
    return kExitOk;
}

int applyCodePage(const QCommandLineParser& parser)
{
    // With --codepage the user's store is never opened: a throwaway in-memory store satisfies the
    // signature, and the overload above does not read it in this case.
    if (parser.isSet(QStringLiteral("codepage"))) {
        MemorySettingsStore unused;
        return applyCodePage(parser, unused);
    }
    // The user's store is refused, not waited on, when a FIFO or a folder stands in its place.
    const auto store = QtSettingsStore::open(QString());
    // A store that cannot be opened is a failure carrying its message, before any code page is
    // set.
    if (!store)
        return failure(qs(store.error().message));
    return applyCodePage(parser, **store);
}

void addRootOption(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("root"),
         QStringLiteral("Program folder holding Fluids, HeatExch, ... (default: the executable's folder)."),
         QStringLiteral("DIR")});
}

ProgramFolder rootFolder(const QCommandLineParser& parser)
{
    // --root is made absolute against the current directory and used as the one data folder;
    // otherwise ProgramFolder::locate searches from the executable's folder.
    if (parser.isSet(QStringLiteral("root")))
        return ProgramFolder(QDir(parser.value(QStringLiteral("root"))).absolutePath().toStdString());
    return ProgramFolder::locate(QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString());
}

Result<ProgramFolder> workingFolder(const QCommandLineParser& parser)
{
    // One private folder per call, removed when the tool ends (also after a failure).
    static std::optional<WorkFolder> work;
    // The working folder is made once, on the first call, after stale ones are swept; later calls
    // reuse it, and as a static it is destroyed at normal program exit.
    if (!work) {
        WorkFolder::SweepStale();
        auto created = WorkFolder::Create();
        if (!created)
            return created.error();
        work.emplace(std::move(*created));
    }
    // Each call builds a new ProgramFolder from the parser, but always with this same working
    // path.
    return rootFolder(parser).withWorkingCopies(work->path());
}

int requireData(const ProgramFolder& folder, const std::vector<std::filesystem::path>& needed)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder.root(), ec))
        return failure(
            QStringLiteral("the data folder %1 does not exist%2")
                .arg(QString::fromStdString(folder.root().string()),
                     ec ? QStringLiteral(" (%1)").arg(QString::fromStdString(ec.message())) : QString()));
    for (const std::filesystem::path& path : needed) {
        if (!std::filesystem::exists(path, ec))
            return failure(
                QStringLiteral("%1 is missing%2")
                    .arg(QString::fromStdString(path.string()),
                         ec ? QStringLiteral(" (%1)").arg(QString::fromStdString(ec.message())) : QString()));
        // A folder the user may not search would read as one without any file.
        if (std::filesystem::is_directory(path, ec)) {
            // Constructing a directory_iterator opens the folder for listing, and only that
            // reveals a permission failure: exists and is_directory can both succeed on a folder
            // that cannot be listed.
            const std::filesystem::directory_iterator listing(path, ec);
            if (ec)
                return failure(
                    QStringLiteral("cannot read %1 (%2)")
                        .arg(QString::fromStdString(path.string()), QString::fromStdString(ec.message())));
        }
    }
    return kExitOk;
}

QString jsonNumber(long double value)
{
    // JSON has no NaN or infinity: a value that is not a number is written as null.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    // std::to_chars ignores the locale: JSON always gets a decimal point.
    char buffer[64];
    // General format with 17 significant digits picks fixed or exponent notation as printf's %g
    // does; 64 characters hold the digits, sign, point and exponent.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    // The length is the written part when to_chars succeeds and zero otherwise.
    return QString::fromLatin1(buffer, ec == std::errc() ? static_cast<int>(end - buffer) : 0);
}

} // namespace velor::cli
