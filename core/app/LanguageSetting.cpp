#include "core/app/LanguageSetting.h"

#include "core/app/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QtEndian>

#include <utility>

const QString LanguageSetting::kKeyPath =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor");
const QString LanguageSetting::kValueName = QStringLiteral("Language");
const QString LanguageSetting::kCodeValueName = QStringLiteral("LanguageCode");
const QString LanguageSetting::kOrganization = QStringLiteral("Merendor");
const QString LanguageSetting::kApplication = QStringLiteral("Lumetra");

namespace {
QByteArray utf16WithTerminator(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

template <typename T>
QByteArray littleEndianBytes(T number)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}
}

// The bytes the registry hands out for the value: text as UTF-16 with its
// terminator, a list of texts each terminated plus a closing terminator,
// numbers little-endian, binary data as it is.
QByteArray LanguageSetting::storedBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::Int:
    case QMetaType::UInt:
        return littleEndianBytes(value.toUInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return littleEndianBytes(value.toULongLong());
    case QMetaType::QStringList: {
        QByteArray bytes;
        for (const QString &text : value.toStringList())
            bytes += utf16WithTerminator(text);
        return bytes + QByteArray(2, '\0');
    }
    default:
        return utf16WithTerminator(value.toString());
    }
}

int LanguageSetting::languageFromValue(const QVariant &value)
{
    if (!value.isValid())
        return kJapanese;
    const QByteArray data = storedBytes(value);
    if (data.isEmpty() || data.size() > kQueryBufferSize)
        return kJapanese;
    const char first = data.at(0);
    return (first >= '1' && first <= '9') ? first - '0' : kJapanese;
}

bool LanguageSetting::isReadableFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() <= kMaxFileBytes;
}

#ifdef Q_OS_WIN
QString LanguageSetting::userLocation()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + kKeyPath;
}

QString LanguageSetting::userKey(const QString &valueName)
{
    return valueName;
}

QString LanguageSetting::chosenCode()
{
    const QSettings registry(userLocation(), QSettings::NativeFormat);
    return registry.value(kCodeValueName).toString();
}

// The user's choice first. A 32-bit installer writes the machine's value
// through the registry's 32-bit view, which a 64-bit build does not see by
// default, so that view is asked last.
QVariant LanguageSetting::storedValue()
{
    const QString machineKey = QStringLiteral("HKEY_LOCAL_MACHINE\\") + kKeyPath;
    const std::pair<QString, QSettings::Format> places[] = {
        {userLocation(), QSettings::NativeFormat},
        {machineKey, QSettings::NativeFormat},
        {machineKey, QSettings::Registry32Format},
    };
    for (const auto &[key, format] : places) {
        const QSettings registry(key, format);
        if (registry.contains(kValueName))
            return registry.value(kValueName);
    }
    return {};
}
#else
namespace {
// The user's configuration directory, then the system's ones.
QStringList configDirectories()
{
    const QString userDir = qEnvironmentVariable("XDG_CONFIG_HOME");
    QStringList dirs{QDir::isAbsolutePath(userDir) ? userDir : QDir::homePath() + QStringLiteral("/.config")};
    const QStringList systemDirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs += systemDirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : systemDirs;
    return dirs;
}

// First to last, as QSettings has always looked: the user's application
// file and organization file, then the application's file in each system
// directory, then the organization's.
QStringList settingsFiles()
{
    const QString applicationFile = LanguageSetting::kOrganization + QLatin1Char('/')
                                    + LanguageSetting::kApplication + QStringLiteral(".ini");
    const QString organizationFile = LanguageSetting::kOrganization + QStringLiteral(".ini");
    const QStringList dirs = configDirectories();
    QStringList files{dirs.constFirst() + QLatin1Char('/') + applicationFile,
                      dirs.constFirst() + QLatin1Char('/') + organizationFile};
    for (const QString &file : {applicationFile, organizationFile}) {
        for (qsizetype i = 1; i < dirs.size(); ++i)
            files << dirs.at(i) + QLatin1Char('/') + file;
    }
    return files;
}

}

QString LanguageSetting::userLocation()
{
    return settingsFiles().constFirst();
}

QString LanguageSetting::userKey(const QString &valueName)
{
    QString key = kKeyPath + QLatin1Char('/') + valueName;
    return key.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString LanguageSetting::chosenCode()
{
    const QString path = userLocation();
    if (!isReadableFile(path))
        return QString();
    const QSettings settings(path, QSettings::IniFormat);
    return settings.value(userKey(kCodeValueName)).toString();
}

// Each file is read on its own, so that one that cannot be read is passed
// over as if it were missing.
QVariant LanguageSetting::storedValue()
{
    const QString key = userKey(kValueName);
    for (const QString &path : settingsFiles()) {
        if (!isReadableFile(path))
            continue;
        const QSettings settings(path, QSettings::IniFormat);
        if (settings.contains(key))
            return settings.value(key);
    }
    return {};
}
#endif

int LanguageSetting::numberFor(const QString &code)
{
    return code == Translations::kJapanese ? kJapanese : 1;
}

int LanguageSetting::storedNumber()
{
    return languageFromValue(storedValue());
}

// A code stored for a language the program no longer carries, or that was
// never one, is passed over as if none were stored.
QString LanguageSetting::read()
{
    const QString chosen = chosenCode();
    if (!chosen.isEmpty() && Translations::isAvailable(chosen))
        return chosen;
    return Translations::codeFor(storedNumber());
}

QList<LanguageSetting::Choice> LanguageSetting::choices()
{
    QList<Choice> choices;
    for (const QString &code : Translations::available())
        choices.append({code, Translations::nativeName(code)});
    return choices;
}
