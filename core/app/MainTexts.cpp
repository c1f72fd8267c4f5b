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

    t.programCardKind = {t.programCard, QStringLiteral("アップデートする機種としてプログラムカード（%1）を選びます")};
    t.expansionKind = {t.expansion, QStringLiteral("アップデートする機種として拡張ユニット（%1）を選びます")};
    t.update = {QStringLiteral("アップデート開始"), QStringLiteral("選んだ機種にアップデートファイルを送ります")};
    t.param = {t.paramButton, QStringLiteral("ESC パラメータの画面を開きます")};
    t.graph = {t.graphButton, QStringLiteral("グラフの画面を開きます")};
    t.about = {t.aboutButton, QStringLiteral("プログラムのバージョン情報を表示します")};
    t.close = {QStringLiteral("閉じる"), QStringLiteral("Lumetraを終了します")};
    t.minimise = {QStringLiteral("最小化"), QStringLiteral("ウィンドウを最小化します")};
    t.adaptorLamp = QStringLiteral("USBアダプタ");
    t.deviceLamp = QStringLiteral("本体");
    t.lampConnected = QStringLiteral("接続済み");
    t.lampNotConnected = QStringLiteral("未接続");
    t.versionLine = t.deviceVersion;
    t.statusLine = t.updateState;
    t.nameSeparator = QStringLiteral("：");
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

    t.programCardKind = {t.programCard, QStringLiteral("Chooses the program card (%1) as the device to update")};
    t.expansionKind = {QStringLiteral("Expansion unit"),
                       QStringLiteral("Chooses the expansion unit (%1) as the device to update")};
    t.update = {t.updateButton, QStringLiteral("Sends an update file to the chosen device")};
    t.param = {t.paramButton, QStringLiteral("Opens the Parameter View window")};
    t.graph = {t.graphButton, QStringLiteral("Opens the Graph window")};
    t.about = {t.aboutButton, QStringLiteral("Shows the program's version")};
    t.close = {QStringLiteral("Close"), QStringLiteral("Closes Lumetra")};
    t.minimise = {QStringLiteral("Minimise"), QStringLiteral("Minimises the window")};
    t.adaptorLamp = QStringLiteral("USB adapter");
    t.deviceLamp = QStringLiteral("Device");
    t.lampConnected = QStringLiteral("connected");
    t.lampNotConnected = QStringLiteral("not connected");
    t.versionLine = t.deviceVersion;
    t.statusLine = QStringLiteral("Update status");
    t.nameSeparator = QStringLiteral(": ");
    return t;
}
}

MainTexts MainTexts::forLanguage(bool japanese)
{
    MainTexts texts = japanese ? japaneseTexts() : englishTexts();
    texts.programCardModel = QStringLiteral("LMT-PC");
    texts.expansionModel = QStringLiteral("LMT-EXU");
    texts.programCardKind.description = texts.programCardKind.description.arg(texts.programCardModel);
    texts.expansionKind.description = texts.expansionKind.description.arg(texts.expansionModel);
    return texts;
}

QString MainTexts::lampName(Lamp lamp, bool connected) const
{
    return named(lamp == Lamp::Adaptor ? adaptorLamp : deviceLamp, connected ? lampConnected : lampNotConnected);
}

QString MainTexts::versionName(const QString &version) const
{
    return named(versionLine, version.trimmed());
}

QString MainTexts::statusName(const QString &status) const
{
    return named(statusLine, status.trimmed());
}

QString MainTexts::named(const QString &what, const QString &value) const
{
    return value.isEmpty() ? what : what + nameSeparator + value;
}

QString MainTexts::aboutMenuText()
{
    return QStringLiteral("关于 Lumetra(&A)...");
}
