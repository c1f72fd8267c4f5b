#pragma once

#include <QString>

// What the user sets from the windows: the language chosen in the main
// window and the folder each kind of file was last chosen in. They are the
// user's own and need no administrator: kept where LanguageSetting reads the
// user's choice first (HKEY_CURRENT_USER on Windows, the user's settings file
// elsewhere). A settings file is written only where writing loses nothing:
// one that is no regular file, is too large or cannot be read as settings is
// left as it is, and a symbolic link is never written through, so that the
// file it points to is never replaced.
class UserSettings
{
public:
    // Stores the language code as the user's choice. Empty when it is
    // stored, else a message that says why not.
    static QString storeLanguage(const QString &code);

    // The folder a file of this pattern ("*.esc") was last chosen in; empty
    // when none is remembered or the folder is gone.
    static QString folderFor(const QString &pattern);
    // Remembers the folder of a file chosen for the pattern; false when it
    // cannot be stored.
    static bool rememberFolder(const QString &pattern, const QString &folder);
};
