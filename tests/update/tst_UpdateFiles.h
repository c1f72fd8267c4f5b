/*
 * Declares the Qt Test cases for the update-file readers: decoding record lines, reading text
 * lines, hex images and program-card records, refusing unsendable files, read errors, system
 * files, recognising each format, and stopping at the first bad character.
 */
#pragma once

#include <QObject>

// The three update-file readers and the refusal of files that cannot be sent.
class tst_UpdateFiles : public QObject
{
    Q_OBJECT

private slots:
    void decodesARecordLine_data();
    void decodesARecordLine();
    void readsLinesAsText_data();
    void readsLinesAsText();
    void readsAHexImage_data();
    void readsAHexImage();
    void readsProgramCardRecords_data();
    void readsProgramCardRecords();
    void refusesFilesThatCannotBeSent_data();
    void refusesFilesThatCannotBeSent();
    void readErrorIsNoEndOfFile_data();
    void readErrorIsNoEndOfFile();
    void systemFilesAreRefusedByEveryKind();
    void recognisesEachFormat_data();
    void recognisesEachFormat();
    void stopsReadingAtTheFirstBadCharacter();
};
