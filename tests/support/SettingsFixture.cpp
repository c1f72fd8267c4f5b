/*
 * Gives each test private language settings and puts the host's own settings back afterwards. On
 * Unix it points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at two temporary directories, and writeUser
 * and writeSystem write an INI file there. On Windows the constructor takes a named mutex shared
 * by test programs, saves and clears the user registry key, and takes the program's two values out
 * of the machine key in both views. The destructor puts all of this back, then releases the mutex,
 * while writeUser and writeSystem parse the INI text into the registry.
 */
#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {
QString userKey()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + LanguageSetting::kKeyPath;
}

QString machineKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + LanguageSetting::kKeyPath;
}

QSettings::Format viewFormat(bool view32)
{
    return view32 ? QSettings::Registry32Format : QSettings::Registry64Format;
}

// The program's values in the machine's key, whatever else the key holds.
const QString kMachineValues[] = {LanguageSetting::kValueName, LanguageSetting::kCodeValueName};

using Values = QList<std::pair<QString, QVariant>>;

// The machine's values in one view, taken out.
Values takeMachineValues(bool view32)
{
    QSettings registry(machineKey(), viewFormat(view32));
    Values taken;
    for (const QString &name : kMachineValues) {
        if (registry.contains(name))
            taken.append({name, registry.value(name)});
        registry.remove(name);
    }
    return taken;
}

void putBackMachineValues(const Values &values, bool view32)
{
    QSettings registry(machineKey(), viewFormat(view32));
    // Clearing first also removes any value a test wrote that the host did not have.
    for (const QString &name : kMachineValues)
        registry.remove(name);
    for (const auto &[name, value] : values)
        registry.setValue(name, value);
}
}

SettingsFixture::SettingsFixture()
{
    m_lock = CreateMutexW(nullptr, FALSE, L"LumetraTestSettings");
    // A test program that ended while holding the lock hands it on.
    WaitForSingleObject(m_lock, INFINITE);
    QSettings user(userKey(), QSettings::NativeFormat);
    for (const QString &name : user.allKeys())
        m_savedUser.append({name, user.value(name)});
    // An empty key removes everything under the user key, so a test starts with no user value at
    // all.
    user.remove(QString());
    // Each registry view is saved on its own, since 32-bit and 64-bit readers may see different
    // machine values.
    m_savedMachine64 = takeMachineValues(false);
    m_savedMachine32 = takeMachineValues(true);
}

SettingsFixture::~SettingsFixture()
{
    {
        // The inner scope lets this QSettings write its changes as it is destroyed, before the
        // machine values and the mutex are dealt with.
        QSettings user(userKey(), QSettings::NativeFormat);
        user.remove(QString());
        for (const auto &[name, value] : std::as_const(m_savedUser))
            user.setValue(name, value);
    }
    putBackMachineValues(m_savedMachine64, false);
    putBackMachineValues(m_savedMachine32, true);
    ReleaseMutex(m_lock);
    CloseHandle(m_lock);
}

void SettingsFixture::writeUser(const QByteArray &iniText)
{
    writeRegistry(iniText, userKey());
}

void SettingsFixture::writeSystem(const QByteArray &iniText)
{
    writeRegistry(iniText, machineKey());
}

// The INI text is read as the program would read the file on other hosts;
// its values under the program's key go to that key of the registry.
void SettingsFixture::writeRegistry(const QByteArray &iniText, const QString &key)
{
    // The INI text passes through a file only so that QSettings parses it as on other hosts;
    // entries outside the program's group are skipped, and the match ignores case as registry
    // paths do.
    write(m_user, iniText);
    const QString group = QString(LanguageSetting::kKeyPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QSettings ini(settingsFile(m_user), QSettings::IniFormat);
    QSettings registry(key, QSettings::NativeFormat);
    for (const QString &name : ini.allKeys()) {
        // A key of the form group/Language becomes the registry value Language.
        if (name.startsWith(group + QLatin1Char('/'), Qt::CaseInsensitive))
            registry.setValue(name.mid(group.size() + 1), ini.value(name));
    }
}
#else
namespace {
// Null when the variable is not set at all.
QByteArray saved(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

void restore(const char *name, const QByteArray &value)
{
    // A variable that was unset before the fixture is unset again, rather than left set to an
    // empty value.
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
#endif

QByteArray SettingsFixture::languageIni(const QByteArray &value)
{
    return "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor]\nLanguage=" + value + "\n";
}

QString SettingsFixture::settingsFile(const QTemporaryDir &dir)
{
    // The file is dir/organization/application.ini.
    return dir.filePath(LanguageSetting::kOrganization + QLatin1Char('/') + LanguageSetting::kApplication
                        + QStringLiteral(".ini"));
}

void SettingsFixture::write(const QTemporaryDir &dir, const QByteArray &iniText)
{
    QDir(dir.path()).mkpath(LanguageSetting::kOrganization);
    QFile file(settingsFile(dir));
    if (!file.open(QIODevice::WriteOnly) || file.write(iniText) != iniText.size())
        qFatal("SettingsFixture cannot write %s", qPrintable(file.fileName()));
}
