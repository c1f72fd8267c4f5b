#include "core/app/MainTexts.h"

namespace {
MainTexts japaneseTexts()
{
    MainTexts t;
    t.deviceSelection = QStringLiteral("機種選択");
    t.programCard = QStringLiteral("プログラムカード");
    t.expansion = QStringLiteral("拡張ユニット");
    t.connectState = QStringLiteral("接続状態");
    t.deviceVersion = QStringLiteral("ソフトウェアバージョン");
    t.updateState = QStringLiteral("アップデート状態");
    t.usbConnect = QStringLiteral("USBアダプタ接続状態");
    t.deviceConnect = QStringLiteral("本体接続状態");
    t.updateButton = QStringLiteral("開始");
    t.hintNoAdaptor = QStringLiteral(
        "本体にUSBケーブルまたはUSBアダプタを接続してください。数秒後、赤のシグナルが緑に変わります。");
    t.hintNoDevice = QStringLiteral(
        "USBアダプタをパソコンに接続してください。正しく接続すると赤のランプが緑に変わります。");
    t.hintReady = QStringLiteral("アップデートができます。");
    t.textFinished = QStringLiteral("終了");
    t.textSuccess = QStringLiteral("アップデート成功");
    t.textTransferring = QStringLiteral("アップデート中...");
    t.paramButton = QStringLiteral("ESC パラメータ");
    t.graphButton = QStringLiteral("グラフ");
    t.aboutButton = QStringLiteral("バージョン");
    // The lamp caption drops the trailing "状態" (state) that the label keeps.
    t.usbAdaptorLamp = t.usbConnect.chopped(2);
    t.parameterPlate = QStringLiteral("パラメータ");
    return t;
}

MainTexts englishTexts()
{
    MainTexts t;
    t.deviceSelection = QStringLiteral("Device selection");
    t.programCard = QStringLiteral("Program Card");
    t.expansion = QStringLiteral("Expansion");
    t.connectState = QStringLiteral("Connect State");
    t.deviceVersion = QStringLiteral("Device Version");
    t.updateState = QStringLiteral("Update");
    t.usbConnect = QStringLiteral("USB CONNECT");
    t.deviceConnect = QStringLiteral("DEVICE CONNECT");
    t.updateButton = QStringLiteral("Update");
    t.hintNoAdaptor = QStringLiteral("Connect your USB adaptor to PC, Red signal change to Green.");
    t.hintNoDevice = QStringLiteral("Connect your Device to USB adaptor, Red signal change to Green.");
    t.hintReady = QStringLiteral("You can update the software.");
    t.textFinished = QStringLiteral("Finished");
    t.textSuccess = QStringLiteral("Successfull");
    t.textTransferring = QStringLiteral("Transferring...");
    t.paramButton = QStringLiteral("ESC Parameter");
    t.graphButton = QStringLiteral("Graph");
    t.aboutButton = QStringLiteral("Version");
    t.usbAdaptorLamp = t.usbConnect;
    return t;
}
}

MainTexts MainTexts::forLanguage(bool japanese)
{
    MainTexts texts = japanese ? japaneseTexts() : englishTexts();
    texts.programCardModel = QStringLiteral("LMT-PC");
    texts.expansionModel = QStringLiteral("LMT-EXU");
    return texts;
}

QString MainTexts::aboutMenuText()
{
    return QStringLiteral("关于 Lumetra(&A)...");
}
