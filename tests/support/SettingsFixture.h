#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariant>

// Decides, for as long as it lives, what the program finds where it looks for
// its settings.
//
// On Linux and macOS it points the user's and the system's settings files at
// fresh folders. Windows keeps the setting in the registry under
// HKEY_LOCAL_MACHINE, which every test program of a machine shares: there the
// fixture holds a lock that other test programs wait for, takes the value out
// of both views of the registry, and puts back what was there when it goes.
// The user's INI text then lands in the 64-bit view, which the program reads
// first, the system's in the 32-bit view; only the values under the
// program's own key are written.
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
    static void write(const QTemporaryDir &dir, const QByteArray &iniText);

    QTemporaryDir m_user;
    QTemporaryDir m_system;
#ifdef Q_OS_WIN
    void writeRegistry(const QByteArray &iniText, bool view32);

    void *m_lock = nullptr;
    QVariant m_saved64;
    QVariant m_saved32;
#endif
};
