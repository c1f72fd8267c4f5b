#pragma once

#include <QString>
#include <QStringList>

// The Parameter View window's texts: its title line and buttons, what
// assistive technology says of its buttons and file box, and its messages,
// written in English and given in the language of the catalogues installed
// (Translations). The labels of the lists and the caption read the same in
// every language. lumetra-cli installs no catalogue and says the same in
// English.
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

    // The mark beside a list whose choice changed since the last Read or
    // Save, and what it and its list tell assistive technology.
    QString changedMark;
    QString changedDescription;
    // The caption while there are such changes; %1 is the caption.
    QString unsavedCaption;
    // Asked before a Read, Select File or closing would drop changes.
    QString unsavedQuestion;

    // The first byte of a file that is no choice of its parameter: the file
    // is something else (a firmware file, a log).
    static QString notParameterFile(const QString &path, int param, quint8 byte);
    // A file shorter than a parameter block.
    static QString tooShort(const QString &path, qint64 bytes);
    // Read refuses such a file and shows none of its values.
    static QString readRefused(const QString &reason);
    // Overwrite asks before writing into one.
    static QString overwriteQuestion(const QString &reason);
    // Save and Overwrite while some lists show no choice: labels names them,
    // or none where no list shows one.
    static QString chooseEveryValue(const QStringList &labels);
    // Printing to a file failed; nothing of the old file was lost. The
    // reason may be a clause ("it is a named pipe ...").
    static QString printFailed(const QString &path, const QString &reason);
};
