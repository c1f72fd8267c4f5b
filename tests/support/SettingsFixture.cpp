#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
QString registryKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + LanguageSetting::kKeyPath;
}

QSettings::Format viewFormat(bool view32)
{
    return view32 ? QSettings::Registry32Format : QSettings::Registry64Format;
}

// The value in one view, taken out; invalid when there was none.
QVariant takeValue(bool view32)
{
    QSettings registry(registryKey(), viewFormat(view32));
    const QVariant value = registry.value(LanguageSetting::kValueName);
    registry.remove(LanguageSetting::kValueName);
    return value;
}

void putBack(const QVariant &value, bool view32)
{
    QSettings registry(registryKey(), viewFormat(view32));
    registry.remove(LanguageSetting::kValueName);
    if (value.isValid())
        registry.setValue(LanguageSetting::kValueName, value);
}
}

SettingsFixture::SettingsFixture()
{
    m_lock = CreateMutexW(nullptr, FALSE, L"LumetraTestLanguageSetting");
    // A test program that ended while holding the lock hands it on.
    WaitForSingleObject(m_lock, INFINITE);
    m_saved64 = takeValue(false);
    m_saved32 = takeValue(true);
}

SettingsFixture::~SettingsFixture()
{
    putBack(m_saved64, false);
    putBack(m_saved32, true);
    ReleaseMutex(m_lock);
    CloseHandle(m_lock);
}

void SettingsFixture::writeUser(const QByteArray &iniText)
{
    writeRegistry(iniText, false);
}

void SettingsFixture::writeSystem(const QByteArray &iniText)
{
    writeRegistry(iniText, true);
}

// The INI text is read as the program would read the file on other hosts;
// its values under the program's key go to that key of the registry.
void SettingsFixture::writeRegistry(const QByteArray &iniText, bool view32)
{
    write(m_user, iniText);
    const QString group = QString(LanguageSetting::kKeyPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QSettings ini(m_user.filePath(LanguageSetting::kOrganization + QLatin1Char('/') + LanguageSetting::kApplication
                                        + QStringLiteral(".ini")),
                        QSettings::IniFormat);
    QSettings registry(registryKey(), viewFormat(view32));
    for (const QString &key : ini.allKeys()) {
        if (key.startsWith(group + QLatin1Char('/'), Qt::CaseInsensitive))
            registry.setValue(key.mid(group.size() + 1), ini.value(key));
    }
}
#else
SettingsFixture::SettingsFixture()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_user.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_system.path());
}

SettingsFixture::~SettingsFixture() = default;

void SettingsFixture::writeUser(const QByteArray &iniText)
{
    write(m_user, iniText);
}

void SettingsFixture::writeSystem(const QByteArray &iniText)
{
    write(m_system, iniText);
}
#endif

QByteArray SettingsFixture::languageIni(const QByteArray &value)
{
    return "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor]\nLanguage=" + value + "\n";
}

void SettingsFixture::write(const QTemporaryDir &dir, const QByteArray &iniText)
{
    QDir(dir.path()).mkpath(LanguageSetting::kOrganization);
    QFile file(dir.filePath(LanguageSetting::kOrganization + QLatin1Char('/') + LanguageSetting::kApplication
                            + QStringLiteral(".ini")));
    if (file.open(QIODevice::WriteOnly))
        file.write(iniText);
}
