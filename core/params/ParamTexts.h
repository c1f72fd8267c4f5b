#pragma once

#include <QString>

// The Parameter View window's texts: its title line and buttons, and what
// assistive technology says of its buttons and file box, written in English
// and given in the language of the catalogues installed (Translations). The
// labels of the lists and the caption read the same in every language.
class ParamTexts
{
public:
    static ParamTexts translated();

    QString title;
    QString selectFile;
    QString read;
    QString overwrite;
    QString save;
    QString print;

    // What each button does, for assistive technology; the buttons are
    // named by their texts.
    QString selectFileDescription;
    QString readDescription;
    QString overwriteDescription;
    QString saveDescription;
    QString printDescription;
    // The name of the box that shows the chosen file.
    QString fileBoxName;
};
