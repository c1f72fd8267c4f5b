#include "core/app/UserSettings.h"

#include "core/app/LanguageSetting.h"
#include "core/common/FileFilter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {
// Folder paths are bounded like any path a user names.
constexpr int kMaxFolderChars = 4096;

QString folderKey(const QString &pattern)
{
    const QString suffix = FileFilter::suffixOf(pattern);
    return QStringLiteral("Folders/") + (suffix.isEmpty() ? QStringLiteral("any") : suffix);
}

#ifdef Q_OS_WIN
std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(LanguageSetting::userLocation(), QSettings::NativeFormat);
}
#else
// A file in the way that is no settings file is left alone: neither read
// (a FIFO would hold the window) nor replaced.
std::unique_ptr<QSettings> openSettings()
{
    const QString path = LanguageSetting::userLocation();
    if (QFileInfo::exists(path) && !LanguageSetting::isReadableFile(path))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
#endif

// Written and checked: a settings file that cannot be written, or read as
// one, reports it.
bool stored(QSettings &settings, const QString &key, const QVariant &value)
{
    if (settings.status() != QSettings::NoError)
        return false;
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
}

QString UserSettings::storeLanguage(int language)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    if (settings && stored(*settings, LanguageSetting::userKey(), QString::number(language)))
        return QString();
    return QCoreApplication::translate("UserSettings", "The language could not be saved in %1.")
        .arg(QDir::toNativeSeparators(LanguageSetting::userLocation()));
}

QString UserSettings::folderFor(const QString &pattern)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    if (!settings)
        return QString();
    const QString folder = settings->value(folderKey(pattern)).toString();
    if (folder.size() > kMaxFolderChars || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

bool UserSettings::rememberFolder(const QString &pattern, const QString &folder)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    return settings && stored(*settings, folderKey(pattern), folder);
}
