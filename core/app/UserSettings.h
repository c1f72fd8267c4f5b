#pragma once

#include <QString>

// What the user sets from the windows: the language chosen in the main
// window and the folder each kind of file was last chosen in. They are the
// user's own and need no administrator: kept where LanguageSetting reads the
// user's choice first (HKEY_CURRENT_USER on Windows, the user's settings file
// elsewhere). A settings file that is no regular file or is too large is
// neither read nor replaced.
class UserSettings
{
public:
    // Stores the language number as the "Language" value. Empty when it is
    // stored, else a message that says why not.
    static QString storeLanguage(int language);

    // The folder a file of this pattern ("*.esc") was last chosen in; empty
    // when none is remembered or the folder is gone.
    static QString folderFor(const QString &pattern);
    // Remembers the folder of a file chosen for the pattern; false when it
    // cannot be stored.
    static bool rememberFolder(const QString &pattern, const QString &folder);
};
