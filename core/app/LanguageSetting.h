#pragma once

#include <QString>
#include <QVariant>

// The one setting of the program: which language the windows speak.
// Windows keeps it in the registry under HKEY_LOCAL_MACHINE, where the maker's
// installer writes it; other hosts keep the same key and value in an INI file,
// the user's first, then the system-wide one. A file that is no regular file
// or is larger than kMaxFileBytes is passed over as missing. Missing or
// unusable: Japanese.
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

private:
    static QByteArray storedBytes(const QVariant &value);
};
