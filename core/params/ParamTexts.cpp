#include "core/params/ParamTexts.h"

#include <QCoreApplication>

namespace {
QString word(const char *text)
{
    return QCoreApplication::translate("ParamTexts", text);
}
}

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
    return t;
}
