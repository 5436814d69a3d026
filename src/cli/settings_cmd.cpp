// velor-cli settings: the values the program will use from the per-user settings store.
#include "cli/cli.h"
#include "core/settings/settings.h"
#include "core/settings/settings_display.h"
#include "platform/platform_settings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

namespace velor::cli {
namespace {

// run prints this text before parsing, so --help is honoured whatever else is given.
const QString kHelp = QStringLiteral(
    "Usage: velor-cli settings show [GROUP] [--store FILE] [--root DIR] [--json]\n\n"
    "Prints every value of the settings store as the program will use it: the stored value, or\n"
    "its default when it is missing or cannot be read as its type. Nothing is written.\n"
    "GROUP is a group path such as \"Units\\Fluids\" or \"settings/decimalpoint/calculations\"\n"
    "(letter case and / or \\ do not matter), or its last part when that names one group\n"
    "(\"Fonts\"); without it every group is shown.\n\n"
    "Options:\n"
    "  --store FILE  read an INI file instead of the user's store\n"
    "  --root DIR    program folder for the folder defaults (default: the executable's folder)\n"
    "  --json        print JSON instead of text\n");

/// One value as the program will use it.
struct Effective
{
    QString text;        // the value as text
    QJsonValue json;     // the value as JSON
    bool stored = false; // the stored value is used
    QString note;        // why a stored value is not used
};

// Resolves one key as the program would read it. The raw text is looked up under the group's path
// in the defaults section, and each type decides whether that text is usable or the default
// applies.
Effective effective(const SettingsGroup& group, const SettingsStore& store, const SettingKey& key)
{
    Effective e;
    const auto raw = store.value(group.path(), kDefaultsSection, key.name);
    const std::string fallback = group.defaultText(key);
    switch (key.type) {
    case SettingType::Integer: {
        const auto parsed = raw ? parseStoredInteger(*raw) : std::nullopt;
        // The fallback chain for an integer: the stored text, else the group's default text
        // parsed, else key.intDefault. Example: a stored "12a" fails to parse, so the default is
        // shown with a note.
        const int value = parsed ? *parsed : parseStoredInteger(fallback).value_or(key.intDefault);
        e.text = QString::number(value);
        e.json = value;
        // A value counts as stored only when it parsed. A missing value has no note; an unreadable
        // one gets one.
        e.stored = parsed.has_value();
        if (raw && !parsed)
            e.note = QStringLiteral("stored \"%1\" is not a whole number").arg(qs(*raw));
        break;
    }
    case SettingType::Float: {
        // A float is parsed the same way, and storedFloatText gives the printed form of whichever
        // value is used.
        const auto parsed = raw ? parseStoredFloat(*raw) : std::nullopt;
        const double value = parsed ? *parsed : key.floatDefault;
        e.text = qs(storedFloatText(value));
        e.json = value;
        e.stored = parsed.has_value();
        if (raw && !parsed)
            e.note = QStringLiteral("stored \"%1\" is not a number").arg(qs(*raw));
        break;
    }
    case SettingType::String: {
        // An empty write-back value is replaced by its default when the program reads it.
        e.stored = raw && !(key.writeBack && raw->empty());
        // When the stored string is rejected or absent, the group's default text is shown instead.
        e.text = qs(e.stored ? *raw : fallback);
        e.json = e.text;
        if (raw && !e.stored)
            e.note = QStringLiteral("stored value is empty");
        break;
    }
    }
    return e;
}

// SettingType::String and any value outside the listed cases both come out as "string".
QString typeName(SettingType type)
{
    switch (type) {
    case SettingType::Integer:
        return QStringLiteral("integer");
    case SettingType::Float:
        return QStringLiteral("float");
    case SettingType::String:
        break;
    }
    return QStringLiteral("string");
}

// A group by its path, or by its last path segment when only one group ends with it ("Fonts").
std::optional<SettingsGroupId> findGroup(const QString& name)
{
    // An exact group path wins first. Only when none matches is the name compared with each
    // group's last backslash-separated segment, ignoring letter case.
    if (const auto id = settingsGroupFromPath(name.toStdString()))
        return id;
    std::optional<SettingsGroupId> found;
    for (SettingsGroupId g : allSettingsGroups()) {
        const QString path = qs(settingsGroupPath(g));
        if (path.section(QLatin1Char('\\'), -1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A second match makes the short name ambiguous, so nothing is returned and show lists
        // every group path instead. Example: "Fonts" works only while exactly one group's path
        // ends in \Fonts.
        if (found)
            return std::nullopt; // ambiguous
        found = g;
    }
    return found;
}

int show(const QCommandLineParser& parser, const QStringList& positional)
{
    // At most one group may be named. With none, every group from allSettingsGroups is shown in
    // its order.
    if (positional.size() > 1)
        return usageError(QStringLiteral("'settings show' takes at most one group"));
    std::vector<SettingsGroupId> groups(allSettingsGroups().begin(), allSettingsGroups().end());
    if (positional.size() == 1) {
        const auto id = findGroup(positional.front());
        if (!id) {
            QStringList names;
            for (SettingsGroupId g : allSettingsGroups())
                names << qs(settingsGroupPath(g));
            return usageError(QStringLiteral("unknown or ambiguous settings group '%1' (groups: %2)")
                                  .arg(positional.front(), names.join(QStringLiteral(", "))));
        }
        groups = {*id};
    }

    QString path;
    // A --store file must already exist. The user's own store may be absent, and the Store line
    // then says it is not created yet.
    if (parser.isSet(QStringLiteral("store"))) {
        path = parser.value(QStringLiteral("store"));
        if (!QFileInfo::exists(path))
            return failure(QStringLiteral("no settings file '%1'").arg(path));
    }
    auto opened = QtSettingsStore::open(path);
    if (!opened)
        return failure(qs(opened.error().message));
    const std::unique_ptr<QtSettingsStore> store = std::move(*opened);
    // The program folder from --root only feeds the folder-based defaults. Stored values come from
    // the opened store.
    const Settings settings(*store, rootFolder(parser));
    const bool json = parser.isSet(QStringLiteral("json"));

    // The text is built even with --json, so both forms walk the same groups and keys; only one of
    // them is printed.
    QString out =
        QStringLiteral("Store: %1%2\n")
            .arg(store->location(), store->rootExists() ? QString() : QStringLiteral(" (not created yet)"));
    QJsonArray jsonGroups;
    for (SettingsGroupId id : groups) {
        const SettingsGroup& group = settings.group(id);
        out += QStringLiteral("\n[%1]\n").arg(qs(group.path()));
        QJsonArray values;
        const auto keys = settingKeys(id);
        // A group without keys still gets its heading, plus this line, so it is visible in the
        // listing.
        if (keys.empty())
            out += QStringLiteral("  (holds no values)\n");
        for (const SettingKey& key : keys) {
            const Effective e = effective(group, *store, key);
            // String values are quoted in the text. Defaults are marked, and the reason is
            // appended when a stored value was rejected.
            out +=
                QStringLiteral("  %1 = %2%3\n")
                    .arg(qs(key.name),
                         key.type == SettingType::String ? QLatin1Char('"') + e.text + QLatin1Char('"')
                                                         : e.text,
                         e.stored ? QString()
                                  : QStringLiteral("  (default%1)")
                                        .arg(e.note.isEmpty() ? QString() : QStringLiteral("; ") + e.note));
            QJsonObject v{
                {QStringLiteral("name"), qs(key.name)},
                {QStringLiteral("type"), typeName(key.type)},
                {QStringLiteral("value"), e.json},
                {QStringLiteral("source"), e.stored ? QStringLiteral("stored") : QStringLiteral("default")}};
            // "note" appears in the JSON only when a stored value was rejected.
            if (!e.note.isEmpty())
                v.insert(QStringLiteral("note"), e.note);
            values.append(v);
        }
        // The precision groups: say when one "All" value stands for every quantity.
        if (const auto precision = precisionGroupOf(id)) {
            const std::string_view optionKey = precisionOptionKey(*precision);
            const std::string_view allKey = precisionAllKey(*precision);
            // The line is added only when the group's option value equals kPrecisionOptionAll. It
            // shows the "All" key's value beside the per-quantity keys.
            if (group.integer(optionKey) == kPrecisionOptionAll)
                out += QStringLiteral("  (%1 = 1: every quantity is shown with %2 = %3 decimals)\n")
                           .arg(qs(optionKey), qs(allKey))
                           .arg(group.integer(allKey));
        }
        // Stored values the program does not read.
        for (const std::string& name : store->valueNames(group.path(), kDefaultsSection)) {
            // Names the store holds but the group's key list lacks are shown with their raw text
            // and marked unused. Keys already listed are skipped.
            if (findSettingKey(id, name))
                continue;
            const QString text = qs(store->value(group.path(), kDefaultsSection, name).value_or(""));
            out += QStringLiteral("  %1 = \"%2\"  (not used)\n").arg(qs(name), text);
            values.append(QJsonObject{{QStringLiteral("name"), qs(name)},
                                      {QStringLiteral("value"), text},
                                      {QStringLiteral("source"), QStringLiteral("unused")}});
        }
        // Each group becomes one object with its path and its values, in the order they were
        // printed.
        jsonGroups.append(
            QJsonObject{{QStringLiteral("group"), qs(group.path())}, {QStringLiteral("values"), values}});
    }
    // The JSON form names the store location but, unlike the text form, does not say whether the
    // store exists yet.
    if (json)
        printJson(QJsonDocument(QJsonObject{{QStringLiteral("store"), store->location()},
                                            {QStringLiteral("groups"), jsonGroups}}));
    else
        printOut(out);
    return kExitOk;
}

int run(const QStringList& args)
{
    // Help is checked in the raw arguments before the parser is built, the same way as the other
    // commands.
    if (args.contains(QStringLiteral("-h")) || args.contains(QStringLiteral("--help"))) {
        printOut(kHelp);
        return kExitOk;
    }
    QCommandLineParser parser;
    addRootOption(parser);
    parser.addOption({QStringLiteral("store"),
                      QStringLiteral("INI file to read instead of the user's store."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("show"));
    int exitCode = kExitOk;
    if (!parseArgs(parser, QStringLiteral("settings"), args, exitCode))
        return exitCode;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("'settings' needs 'show'; see 'velor-cli settings --help'"));
    // The verb is taken off the list, and show receives only the remaining positionals, where it
    // allows at most one group.
    const QString verb = positional.takeFirst();
    if (verb == QLatin1String("show"))
        return show(parser, positional);
    return usageError(QStringLiteral("unknown 'settings' action '%1' (valid: show)").arg(verb));
}

// Registers 'settings' with run at program start through this namespace-scope object.
const CommandRegistrar registrar(QStringLiteral("settings"),
                                 QStringLiteral("Show the values of the settings store"), run);

} // namespace
} // namespace velor::cli
