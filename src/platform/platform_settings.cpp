// The per-user settings store on QSettings, with names matched without regard to letter case.
#include "platform/platform_settings.h"

#include "core/base/recordfile.h"
#include "platform/qtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velor {
namespace {

QStringList pathSegments(std::string_view group, std::string_view section)
{
    QStringList segments;
    // Both backslash and slash separate levels and empty parts are dropped. For example, group
    // "Calc\Units/" with section "Main" gives Calc, Units, Main.
    for (const QString& part :
         qs(group).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts))
        segments << part;
    if (!section.empty())
        segments << qs(section);
    return segments;
}

QString matchNoCase(const QStringList& names, const QString& wanted)
{
    const auto it = std::find_if(names.begin(), names.end(), [&wanted](const QString& n) {
        return n.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    // An empty result means that no name matched.
    return it == names.end() ? QString() : *it;
}

// Enters the groups of `segments` one by one, each under the spelling already stored (matched
// without regard to case). A missing level is entered as spelled when `create` is set; otherwise
// the walk stops and returns false. The caller leaves the groups with `leave`.
class GroupWalk
{
public:
    GroupWalk(QSettings& settings, const QStringList& segments, bool create) : m_settings(settings)
    {
        for (const QString& segment : segments) {
            // Reusing the stored spelling stops "Units" and "units" from becoming two different
            // groups.
            QString actual = matchNoCase(m_settings.childGroups(), segment);
            if (actual.isEmpty()) {
                if (!create) {
                    m_found = false;
                    // m_depth counts only the levels already entered, so the destructor ends
                    // exactly those levels.
                    return;
                }
                // QSettings groups are only key prefixes, so a new level comes into being with the
                // first value written under it.
                actual = segment;
            }
            m_settings.beginGroup(actual);
            ++m_depth;
        }
    }
    ~GroupWalk()
    {
        for (int i = 0; i < m_depth; ++i)
            m_settings.endGroup();
    }
    // Copying is forbidden so that the entered groups are ended exactly once.
    GroupWalk(const GroupWalk&) = delete;
    GroupWalk& operator=(const GroupWalk&) = delete;

    bool found() const { return m_found; }

private:
    QSettings& m_settings;
    int m_depth = 0;
    bool m_found = true;
};

} // namespace

QtSettingsStore::QtSettingsStore()
#if defined(Q_OS_WIN)
    : m_settings(std::make_unique<QSettings>(
          QStringLiteral("HKEY_CURRENT_USER\\Software\\VELOR " VELOR_VERSION), QSettings::NativeFormat))
#else
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("VELOR " VELOR_VERSION)))
#endif
{
}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

QtSettingsStore::~QtSettingsStore() = default;

Result<std::unique_ptr<QtSettingsStore>> QtSettingsStore::open(const QString& iniPath)
{
    // On Windows userStoreFile is empty, so the registry store is opened without a file check.
    const QString file = iniPath.isEmpty() ? userStoreFile() : iniPath;
    if (!file.isEmpty())
        if (Status usable = storeFileProblem(file); !usable)
            return usable.error();
    return iniPath.isEmpty() ? std::make_unique<QtSettingsStore>()
                             : std::make_unique<QtSettingsStore>(iniPath);
}

QString QtSettingsStore::userStoreFile()
{
#if defined(Q_OS_WIN)
    return {};
#else
    // Where QSettings keeps a user-scope store of organisation "VELOR 3.4.0" in its native format.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/VELOR 3.4.0.conf");
#endif
}

Status QtSettingsStore::storeFileProblem(const QString& file)
{
    const std::filesystem::path path = file.toStdString();
    std::error_code ec;
    // A missing file is acceptable because the store will create it. If the existence check itself
    // fails, the readability check decides instead.
    if (!std::filesystem::exists(path, ec) && !ec)
        return Status::success();
    return checkReadable(path);
}

std::optional<std::string> QtSettingsStore::value(std::string_view group, std::string_view section,
                                                  std::string_view name) const
{
    GroupWalk walk(*m_settings, pathSegments(group, section), false);
    if (!walk.found())
        return std::nullopt;
    const QString key = matchNoCase(m_settings->childKeys(), qs(name));
    if (key.isEmpty())
        return std::nullopt;
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    // An INI line holding an unquoted comma reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    return v.toString().toStdString();
}

void QtSettingsStore::setValue(std::string_view group, std::string_view section, std::string_view name,
                               std::string_view text)
{
    GroupWalk walk(*m_settings, pathSegments(group, section), true);
    // An existing key keeps its stored spelling, so writing "Name" over "name" replaces the value
    // instead of adding a second key.
    QString key = matchNoCase(m_settings->childKeys(), qs(name));
    if (key.isEmpty())
        key = qs(name);
    m_settings->setValue(key, qs(text));
}

std::vector<std::string> QtSettingsStore::valueNames(std::string_view group, std::string_view section) const
{
    std::vector<std::string> names;
    GroupWalk walk(*m_settings, pathSegments(group, section), false);
    if (!walk.found())
        return names;
    for (const QString& key : m_settings->childKeys())
        names.push_back(key.toStdString());
    return names;
}

bool QtSettingsStore::rootExists() const
{
#if defined(Q_OS_WIN)
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    return !matchNoCase(software.childGroups(), QStringLiteral("VELOR " VELOR_VERSION)).isEmpty();
#else
    // Keys not yet synced count as well, so a store that has only been written in memory already
    // exists.
    return QFileInfo::exists(m_settings->fileName()) || !m_settings->allKeys().isEmpty();
#endif
}

void QtSettingsStore::createRoot()
{
#if defined(Q_OS_WIN)
    // Opening the store for writing creates its registry key.
    m_settings->sync();
#else
    // An existing store is left alone; only a missing file and its folder are created. A failure
    // to open the file is ignored.
    if (rootExists())
        return;
    const QFileInfo info(m_settings->fileName());
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    if (file.open(QIODevice::WriteOnly))
        file.close();
#endif
}

QString QtSettingsStore::location() const
{
    return m_settings->fileName();
}

void QtSettingsStore::sync()
{
    // This writes pending changes to the store and reads in any changes made there by others.
    m_settings->sync();
}

} // namespace velor
