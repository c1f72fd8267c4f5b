#pragma once

#include <QString>
#include <QStringList>

// File-type lists are written the way the original dialogs took them:
// "Name|pattern|Name|pattern||", several patterns in one entry split by ';'.
// This turns such a text into Qt's name filters, "Name (pattern pattern)".
class FileFilter
{
public:
    static QStringList toQtFilters(const QString &filter);
    // The extension a pattern looks for: "upd" for "*.upd", none for "*.*".
    static QString suffixOf(const QString &pattern);
    // A name with * or ? is a pattern that picks files, never a file's name;
    // the dialogs of other systems take it as a filter.
    static bool isPattern(const QString &fileName);
    // Why a name chosen to save into cannot be used; empty when it can.
    static QString refusedSaveName(const QString &path);
};
