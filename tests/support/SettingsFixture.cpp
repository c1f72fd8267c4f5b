#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"

#include <QDir>
#include <QFile>

namespace {
// Null when the variable is not set at all.
QByteArray saved(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

void restore(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
}

SettingsFixture::SettingsFixture()
    : m_oldUser(saved("XDG_CONFIG_HOME"))
    , m_oldSystem(saved("XDG_CONFIG_DIRS"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_user.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_system.path()));
    QDir(m_user.path()).mkpath(LanguageSetting::kOrganization);
    QDir(m_system.path()).mkpath(LanguageSetting::kOrganization);
}

SettingsFixture::~SettingsFixture()
{
    restore("XDG_CONFIG_HOME", m_oldUser);
    restore("XDG_CONFIG_DIRS", m_oldSystem);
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

QString SettingsFixture::settingsFile(const QTemporaryDir &dir)
{
    return dir.filePath(LanguageSetting::kOrganization + QLatin1Char('/') + LanguageSetting::kApplication
                        + QStringLiteral(".ini"));
}

void SettingsFixture::write(const QTemporaryDir &dir, const QByteArray &iniText)
{
    QFile file(settingsFile(dir));
    if (file.open(QIODevice::WriteOnly))
        file.write(iniText);
}
