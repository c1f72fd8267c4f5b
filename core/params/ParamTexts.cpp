#include "core/params/ParamTexts.h"

ParamTexts ParamTexts::forLanguage(bool japanese)
{
    ParamTexts t;
    if (japanese) {
        t.title = QStringLiteral("ESC パラメータ");
        t.selectFile = QStringLiteral("ファイル選択");
        t.read = QStringLiteral("読込み");
        t.overwrite = QStringLiteral("上書き");
        t.save = QStringLiteral("保存");
        t.print = QStringLiteral("印刷");
        t.selectFileDescription = QStringLiteral("読込みと上書きに使うパラメータファイルを選びます");
        t.readDescription = QStringLiteral("選んだファイルのパラメータをリストに読み込みます");
        t.overwriteDescription = QStringLiteral("リストのパラメータを選んだファイルに上書きします");
        t.saveDescription = QStringLiteral("リストのパラメータを新しいファイルに保存します");
        t.printDescription = QStringLiteral("この画面を印刷します");
        t.fileBoxName = QStringLiteral("パラメータファイル");
    } else {
        t.title = QStringLiteral("ESC Parameter");
        t.selectFile = QStringLiteral("Select File");
        t.read = QStringLiteral("Read");
        t.overwrite = QStringLiteral("Overwrite");
        t.save = QStringLiteral("Save");
        t.print = QStringLiteral("Print");
        t.selectFileDescription = QStringLiteral("Chooses the parameter file that Read and Overwrite use");
        t.readDescription = QStringLiteral("Loads the chosen file's parameters into the lists");
        t.overwriteDescription = QStringLiteral("Writes the lists' parameters over the chosen file");
        t.saveDescription = QStringLiteral("Saves the lists' parameters in a new file");
        t.printDescription = QStringLiteral("Prints a picture of this window");
        t.fileBoxName = QStringLiteral("Parameter file");
    }
    return t;
}
