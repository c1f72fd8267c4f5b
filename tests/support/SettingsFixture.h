#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariant>

#include <utility>

// Decides, for as long as it lives, what the program finds where it looks for
// its settings.
//
// On Linux and macOS it points the user's and the system's configuration
// directories (XDG_CONFIG_HOME, XDG_CONFIG_DIRS) at fresh directories. Windows
// keeps the settings in the registry, which every test program of a machine
// shares: there the fixture holds a lock that other test programs wait for,
// takes out everything under the program's key of HKEY_CURRENT_USER (the
// user's choices) and the "Language" and "LanguageCode" values of
// HKEY_LOCAL_MACHINE in both views, and puts back what was there when it goes. The user's INI text then
// lands under HKEY_CURRENT_USER, the system's under HKEY_LOCAL_MACHINE.
class SettingsFixture
{
public:
    SettingsFixture();
    ~SettingsFixture();

    SettingsFixture(const SettingsFixture &) = delete;
    SettingsFixture &operator=(const SettingsFixture &) = delete;

    void writeUser(const QByteArray &iniText);
    void writeSystem(const QByteArray &iniText);

    // The INI text of a stored "Language" value, written as a person would.
    static QByteArray languageIni(const QByteArray &value);

private:
    static QString settingsFile(const QTemporaryDir &dir);
    static void write(const QTemporaryDir &dir, const QByteArray &iniText);

    QTemporaryDir m_user;
    QTemporaryDir m_system;
#ifdef Q_OS_WIN
    using Values = QList<std::pair<QString, QVariant>>;

    void writeRegistry(const QByteArray &iniText, const QString &key);

    void *m_lock = nullptr;
    Values m_savedUser;
    Values m_savedMachine64;
    Values m_savedMachine32;
#else
    QByteArray m_oldUser;
    QByteArray m_oldSystem;
#endif
};
