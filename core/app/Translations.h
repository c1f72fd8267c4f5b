#pragma once

#include <QString>
#include <QStringList>

// The catalogues the program's texts and Qt's own texts are read through. The
// texts are written in English in the code; every other language is one
// catalogue of the program's, lumetra_<code>.qm, built from translations/
// lumetra_<code>.ts into the resources under :/i18n, and Qt's qtbase_<code>.qm
// for its dialogs and buttons, from Qt's translations folder or else from a
// "translations" folder beside the program, where a Windows installation
// carries it. Installing a language replaces the one before in the whole
// application, and every window hears of it (QEvent::LanguageChange).
class Translations
{
public:
    // The code of the source language: no catalogue is needed for it.
    static const QString kEnglish;
    static const QString kJapanese;

    // The language a language number of the setting selects: 0 Japanese, any
    // other English.
    static QString codeFor(int languageNumber);

    // The languages the program speaks: English and one for each catalogue it
    // carries. Japanese, the language it speaks when nothing is set, comes
    // first, the others follow in the order of their codes.
    static QStringList available();
    static bool isAvailable(const QString &code);
    // The language's name in itself ("日本語", "English", "Deutsch"), the
    // code itself for a language the host's locale data does not know.
    static QString nativeName(const QString &code);

    // Installs the catalogues of the language in the application, after
    // taking out those installed before; English takes them all out. False
    // when the program has no catalogue for the language, which then leaves
    // the texts in English; Qt's own catalogue is used where one is found
    // and is not needed otherwise. Installing the language already in use
    // changes nothing.
    static bool use(const QString &code);
    // Counts the changes use() has made, so that a window can tell whether
    // its texts are those of the catalogues now installed.
    static int generation();
};
