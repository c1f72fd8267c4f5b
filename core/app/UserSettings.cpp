#include "core/app/UserSettings.h"

#include "core/app/LanguageSetting.h"
#include "core/common/FileFilter.h"
#include "core/common/ReadableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Folder paths are bounded like any path a user names.
constexpr int kMaxFolderChars = 4096;

QString folderKey(const QString &pattern)
{
    const QString suffix = FileFilter::suffixOf(pattern);
    return QStringLiteral("Folders/") + (suffix.isEmpty() ? QStringLiteral("any") : suffix);
}

// What keeps the user's settings from being written.
enum class Obstacle {
    None,
    // A folder, a FIFO, a device or a file too large to be a settings file.
    NoSettingsFile,
    // Writing would put a new file in the place of the one the link points to.
    SymbolicLink,
    // Qt would write the values it understood and drop the rest.
    NotReadableAsSettings,
};

enum class Use { Read, Write };

struct Settings {
    std::unique_ptr<QSettings> settings;
    Obstacle obstacle = Obstacle::None;
};

#ifdef Q_OS_WIN
Settings openSettings(Use)
{
    return {std::make_unique<QSettings>(LanguageSetting::userLocation(), QSettings::NativeFormat), Obstacle::None};
}
#else
// Text as Qt or a person writes a settings file: UTF-8 without control
// characters but tabs and line ends. Qt itself takes any bytes for keys and
// values as long as each line holds an "=", which most lines of a binary file
// of some length do.
bool isSettingsText(const QByteArray &content)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(content);
    if (utf8.hasError())
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n')
               && c != QLatin1Char('\r');
    });
}

// Qt keeps what it parsed of a settings file for as long as the file stays
// the same, and reports a line that is no setting only the first time it
// parses it; later it would write the file over without a word, dropping
// such lines. A copy under a name of its own is parsed afresh.
Obstacle obstacleInParsing(const QByteArray &content)
{
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/lumetra-settings-XXXXXX.ini"));
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush())
        return Obstacle::NoSettingsFile;
    QSettings parsed(copy.fileName(), QSettings::IniFormat);
    parsed.allKeys();
    return parsed.status() == QSettings::NoError ? Obstacle::None : Obstacle::NotReadableAsSettings;
}

Obstacle obstacleInContent(const QString &path)
{
    if (!QFileInfo::exists(path))
        return Obstacle::None;
    QFile file;
    QString reason;
    if (ReadableFile::open(file, path, reason) != ReadableFile::Outcome::Opened)
        return Obstacle::NotReadableAsSettings;
    const QByteArray content = file.read(LanguageSetting::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || !isSettingsText(content))
        return Obstacle::NotReadableAsSettings;
    return obstacleInParsing(content);
}

// A file in the way that is no settings file is left alone: neither read
// (a FIFO would hold the window) nor replaced. A link is read through, as
// every reader of the settings does, but never written through.
Settings openSettings(Use use)
{
    const QString path = LanguageSetting::userLocation();
    const QFileInfo file(path);
    if (use == Use::Write && file.isSymLink())
        return {nullptr, Obstacle::SymbolicLink};
    if (file.exists() && !LanguageSetting::isReadableFile(path))
        return {nullptr, Obstacle::NoSettingsFile};
    if (use == Use::Write) {
        if (const Obstacle obstacle = obstacleInContent(path); obstacle != Obstacle::None)
            return {nullptr, obstacle};
    }
    return {std::make_unique<QSettings>(path, QSettings::IniFormat), Obstacle::None};
}
#endif

// Written and checked: a settings file that cannot be written reports it.
bool stored(QSettings &settings, const QList<std::pair<QString, QVariant>> &values)
{
    if (settings.status() != QSettings::NoError)
        return false;
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString languageNotSaved(Obstacle obstacle)
{
    const QString path = QDir::toNativeSeparators(LanguageSetting::userLocation());
    switch (obstacle) {
    case Obstacle::SymbolicLink:
        return QCoreApplication::translate("UserSettings", "The language could not be saved: %1 is a symbolic link, "
                                                           "and the file it points to is not replaced.")
            .arg(path);
    case Obstacle::NotReadableAsSettings:
        return QCoreApplication::translate("UserSettings", "The language could not be saved: %1 cannot be read as "
                                                           "a settings file, so it is left as it is.")
            .arg(path);
    case Obstacle::NoSettingsFile:
    case Obstacle::None:
        break;
    }
    return QCoreApplication::translate("UserSettings", "The language could not be saved in %1.").arg(path);
}
}

QString UserSettings::storeLanguage(const QString &code)
{
    const Settings opened = openSettings(Use::Write);
    const QList<std::pair<QString, QVariant>> values{
        {LanguageSetting::userKey(LanguageSetting::kCodeValueName), code},
        {LanguageSetting::userKey(LanguageSetting::kValueName), QString::number(LanguageSetting::numberFor(code))},
    };
    if (opened.settings && stored(*opened.settings, values))
        return QString();
    return languageNotSaved(opened.obstacle);
}

QString UserSettings::folderFor(const QString &pattern)
{
    const Settings opened = openSettings(Use::Read);
    if (!opened.settings)
        return QString();
    const QString folder = opened.settings->value(folderKey(pattern)).toString();
    if (folder.size() > kMaxFolderChars || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

bool UserSettings::rememberFolder(const QString &pattern, const QString &folder)
{
    const Settings opened = openSettings(Use::Write);
    return opened.settings && stored(*opened.settings, {{folderKey(pattern), folder}});
}
