#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Which language the windows speak. Windows keeps it in the registry: the
// user's choice, made in the main window, under HKEY_CURRENT_USER, then the
// machine's under HKEY_LOCAL_MACHINE, where the maker's installer writes it;
// other hosts keep the same key and value in an INI file, the user's first,
// then the system-wide one. A file that is no regular file or is larger than
// kMaxFileBytes is passed over as missing. Missing or unusable: Japanese.
class LanguageSetting
{
public:
    static constexpr int kJapanese = 0;
    // The value was read into a buffer of this many bytes; a longer value
    // could not be read at all and so selected Japanese.
    static constexpr int kQueryBufferSize = 10;

    // A settings file holds a few lines.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    static const QString kKeyPath;
    static const QString kValueName;
    static const QString kOrganization;
    static const QString kApplication;

    // The language number of a stored value: the first byte of the value's
    // data when it is a digit "1" to "9", else Japanese. An invalid variant
    // stands for a missing value.
    static int languageFromValue(const QVariant &value);

    // Reads the stored value from this host's settings; invalid when absent.
    static QVariant storedValue();

    // The language the program starts in.
    static int read();

    static bool isJapanese(int language) { return language == kJapanese; }

    // The languages a user chooses from, each named in itself, with the
    // number stored for it.
    struct Choice {
        int number;
        QString name;
    };
    static QList<Choice> choices();

    // Where the user's own choice is kept and read first: a registry key on
    // Windows, else the user's settings file.
    static QString userLocation();
    // The key of the value in the settings at userLocation().
    static QString userKey();
    // Whether a settings file may be read: a regular file of at most
    // kMaxFileBytes. A FIFO would hold the reader until someone writes to it
    // and a device could be endless.
    static bool isReadableFile(const QString &path);

private:
    static QByteArray storedBytes(const QVariant &value);
};
