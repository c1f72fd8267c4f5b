#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Points the user's and the system's configuration directories
// (XDG_CONFIG_HOME, XDG_CONFIG_DIRS) at fresh directories for as long as it
// lives, so a test decides what the program finds there.
class SettingsFixture
{
public:
    SettingsFixture();
    ~SettingsFixture();

    void writeUser(const QByteArray &iniText);
    void writeSystem(const QByteArray &iniText);

    // The INI text of a stored "Language" value, written as a person would.
    static QByteArray languageIni(const QByteArray &value);

private:
    static QString settingsFile(const QTemporaryDir &dir);
    static void write(const QTemporaryDir &dir, const QByteArray &iniText);

    QTemporaryDir m_user;
    QTemporaryDir m_system;
    QByteArray m_oldUser;
    QByteArray m_oldSystem;
};
