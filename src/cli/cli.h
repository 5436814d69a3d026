// Sub-command registry and shared helpers of velor-cli.
#pragma once

#include "core/base/programfolder.h"
#include "core/settings/settings.h"
#include "platform/qtext.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <vector>

namespace velor::cli {

/// Exit statuses of every sub-command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; ///< the request was understood but cannot be served
inline constexpr int kExitUsage = 2;   ///< bad arguments or a malformed input file

struct Command
{
    QString name;
    QString summary;
    /// Receives the arguments after the sub-command's name.
    std::function<int(const QStringList& args)> run;
};

std::vector<Command>& commands();

/// Registers a sub-command at static-initialisation time (one per source file).
struct CommandRegistrar
{
    CommandRegistrar(QString name, QString summary, std::function<int(const QStringList&)> run);
};

/// Prints "velor-cli: <message>" to standard error and returns kExitUsage.
int usageError(const QString& message);
/// Prints "velor-cli: <message>" to standard error and returns kExitFailure.
int failure(const QString& message);
void printOut(const QString& text);
void printErr(const QString& text);
void printJson(const QJsonDocument& doc);

/// Parses `args` (prefixed with a program name for QCommandLineParser). On a parse error prints
/// it and returns false with `exitCode` = kExitUsage; on --help prints help, exit code kExitOk.
bool parseArgs(QCommandLineParser& parser, const QString& commandLine, const QStringList& args,
               int& exitCode);

/// Adds "--codepage CP" (also spelt "--code-page"): the code page of the user's files, 1250,
/// 1251 or 1252.
void addCodePageOption(QCommandLineParser& parser);
/// Makes the code page of the user's files for this call the one --codepage names, or else the
/// one the program uses: the user's settings in `store` (their stored choice, or the default for
/// their language and the process locale). kExitOk, or a usage error for a bad --codepage.
int applyCodePage(const QCommandLineParser& parser, SettingsStore& store);
/// The same with the user's own settings store.
int applyCodePage(const QCommandLineParser& parser);

/// Adds the common "--root DIR" option.
void addRootOption(QCommandLineParser& parser);
/// The data named by --root (one folder), or where the program finds it: the shipped data beside
/// the executable or in the installation, the user's copy of the fluid database where one exists.
ProgramFolder rootFolder(const QCommandLineParser& parser);
/// `rootFolder` with the fluid working copies in this call's private folder; an error when that
/// folder cannot be made.
Result<ProgramFolder> workingFolder(const QCommandLineParser& parser);

/// kExitOk when the data folder and every file or folder of `needed` exist (a folder that can be
/// listed); otherwise prints "velor-cli: ..." naming the first one missing or unreadable (the
/// data folder itself first) and returns kExitFailure. A command that reads data calls it
/// before reading, so that a wrong --root is never taken for an empty database or catalogue.
int requireData(const ProgramFolder& folder, const std::vector<std::filesystem::path>& needed);

/// A real as JSON text with 17 significant digits; null for a NaN or an infinity.
QString jsonNumber(long double value);

} // namespace velor::cli
