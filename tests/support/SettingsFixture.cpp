#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>

SettingsFixture::SettingsFixture()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_user.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_system.path());
}

void SettingsFixture::writeUser(const QByteArray &iniText)
{
    write(m_user, iniText);
}

void SettingsFixture::writeSystem(const QByteArray &iniText)
{
    write(m_system, iniText);
}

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
