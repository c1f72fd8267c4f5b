/*
 * Builds the parameter window's user-facing texts. Every literal is marked with QT_TRANSLATE_NOOP
 * so the translation tools extract it under the "ParamTexts" context, while the actual lookup
 * happens at call time through word(). Most functions fill placeholders with paths, counts and
 * parameter labels taken from ParamTable and kParamCount.
 */
#include "core/params/ParamTexts.h"

#include "core/params/ParamBlock.h"
#include "core/params/ParamTable.h"

#include <QCoreApplication>

namespace {
// The context here must match the one in every QT_TRANSLATE_NOOP mark, or the lookups find no
// translation and the English text is returned.
QString word(const char *text)
{
    return QCoreApplication::translate("ParamTexts", text);
}
}

// Every field is translated when this is called, so texts built before a translator is installed
// stay in English until it is called again.
ParamTexts ParamTexts::translated()
{
    ParamTexts t;
    t.title = word(QT_TRANSLATE_NOOP("ParamTexts", "ESC Parameter"));
    t.selectFile = word(QT_TRANSLATE_NOOP("ParamTexts", "Select File"));
    t.read = word(QT_TRANSLATE_NOOP("ParamTexts", "Read"));
    t.overwrite = word(QT_TRANSLATE_NOOP("ParamTexts", "Overwrite"));
    t.save = word(QT_TRANSLATE_NOOP("ParamTexts", "Save"));
    t.print = word(QT_TRANSLATE_NOOP("ParamTexts", "Print"));
    t.selectFileDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Chooses the parameter file that Read and Overwrite use"));
    t.readDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Loads the chosen file's parameters into the lists"));
    t.overwriteDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Writes the lists' parameters over the chosen file"));
    t.saveDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Saves the lists' parameters in a new file"));
    t.printDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Prints a picture of this window"));
    t.fileBoxName = word(QT_TRANSLATE_NOOP("ParamTexts", "Parameter file"));
    t.changedMark = word(QT_TRANSLATE_NOOP("ParamTexts", "Changed"));
    t.changedDescription = word(QT_TRANSLATE_NOOP("ParamTexts", "Changed since the last Read or Save"));
    t.unsavedCaption = word(QT_TRANSLATE_NOOP("ParamTexts", "%1 (unsaved changes)"));
    t.unsavedQuestion = word(QT_TRANSLATE_NOOP("ParamTexts", "The parameters have changed since they were last read "
                                                             "or saved.\n\nSave the changes?"));
    return t;
}

QString ParamTexts::notParameterFile(const QString &path, int param, quint8 byte)
{
    // All placeholders are filled in one arg call, so a path containing "%2" is not substituted
    // again. The byte is shown as two uppercase hex digits: 7 gives "07" and 200 gives "C8".
    return word(QT_TRANSLATE_NOOP("ParamTexts", "%1 is not a parameter file: byte %2 (0x%3) is no choice of \"%4\"."))
        .arg(path, QString::number(param), QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper(),
             ParamTable::label(param));
}

QString ParamTexts::tooShort(const QString &path, qint64 bytes)
{
    return word(QT_TRANSLATE_NOOP("ParamTexts", "%1 is not a parameter file: it holds %2 bytes; a parameter file "
                                                "holds %3."))
        .arg(path, QString::number(bytes), QString::number(kParamCount));
}

QString ParamTexts::readRefused(const QString &reason)
{
    return word(QT_TRANSLATE_NOOP("ParamTexts", "%1\n\nNothing was read from it.")).arg(reason);
}

QString ParamTexts::overwriteQuestion(const QString &reason)
{
    // The byte count comes from kParamCount, so the text follows the block size.
    return word(QT_TRANSLATE_NOOP("ParamTexts", "%1\n\nWrite the parameters over its first %2 bytes anyway?"))
        .arg(reason, QString::number(kParamCount));
}

QString ParamTexts::chooseEveryValue(const QStringList &labels)
{
    const QString first = word(QT_TRANSLATE_NOOP("ParamTexts", "Read a file or choose every value first."));
    // With no labels, only the first sentence is shown; otherwise the labels follow, joined by ",
    // ".
    if (labels.isEmpty())
        return first;
    return first + QStringLiteral("\n\n")
           + word(QT_TRANSLATE_NOOP("ParamTexts", "No value is chosen for: %1.")).arg(labels.join(QStringLiteral(", ")));
}

QString ParamTexts::printFailed(const QString &path, const QString &reason)
{
    // Only the reason's first letter is uppercased; the rest is kept as given.
    return word(QT_TRANSLATE_NOOP("ParamTexts", "The picture could not be printed to %1; any file of "
                                                "that name is left as it was.\n%2"))
        .arg(path, reason.left(1).toUpper() + reason.mid(1));
}
