#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Which language the windows speak. The user's choice, made in the main
// window, is a language code; the machine's value "Language" is a number,
// Japanese unless it begins with 1 to 9. Windows keeps both in the registry:
// the user's under HKEY_CURRENT_USER, the machine's under HKEY_LOCAL_MACHINE,
// where the maker's installer writes it; other hosts keep the same key and
// values in an INI file, the user's first, then the system-wide one. A file
// that is no regular file or is larger than kMaxFileBytes is passed over as
// missing. Missing or unusable: Japanese.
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
    // The language number, the machine's setting. The user's choice is kept
    // in it too, as 0 for Japanese and 1 for any other language, so that an
    // earlier version of the program that reads only the number finds it.
    static const QString kValueName;
    // The language code the user chose.
    static const QString kCodeValueName;
    static const QString kOrganization;
    static const QString kApplication;

    // The language number of a stored value: the first byte of the value's
    // data when it is a digit "1" to "9", else Japanese. An invalid variant
    // stands for a missing value.
    static int languageFromValue(const QVariant &value);
    // The number stored for a language chosen by its code: what an earlier
    // version of the program reads for it.
    static int numberFor(const QString &code);

    // Reads the stored "Language" value from this host's settings, the
    // user's first; invalid when absent.
    static QVariant storedValue();
    // The language number of the stored value.
    static int storedNumber();
    // The language code the user chose; empty when none is stored.
    static QString chosenCode();

    // The language the program starts in: the user's choice when the
    // program speaks it, else the language of the stored number (a choice
    // stored by an earlier version, or the machine's).
    static QString read();

    static bool isJapanese(int language) { return language == kJapanese; }

    // The languages a user chooses from, each named in itself.
    struct Choice {
        QString code;
        QString name;
    };
    static QList<Choice> choices();

    // Where the user's own choice is kept and read first: a registry key on
    // Windows, else the user's settings file.
    static QString userLocation();
    // The key of a value in the settings at userLocation().
    static QString userKey(const QString &valueName);
    // Whether a settings file may be read: a regular file of at most
    // kMaxFileBytes. A FIFO would hold the reader until someone writes to it
    // and a device could be endless.
    static bool isReadableFile(const QString &path);

private:
    static QByteArray storedBytes(const QVariant &value);
};
