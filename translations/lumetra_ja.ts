<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>MainTexts</name>
    <message>
        <source>Device selection</source>
        <comment>frame label</comment>
        <translation>機種選択</translation>
    </message>
    <message>
        <source>Program Card</source>
        <comment>frame label</comment>
        <translation>プログラムカード</translation>
    </message>
    <message>
        <source>Expansion</source>
        <comment>frame label</comment>
        <translation>拡張ユニット</translation>
    </message>
    <message>
        <source>Connect State</source>
        <comment>frame label</comment>
        <translation>接続状態</translation>
    </message>
    <message>
        <source>Device Version</source>
        <comment>frame label</comment>
        <translation>ソフトウェアバージョン</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>frame label over the status line</comment>
        <translation>アップデート状態</translation>
    </message>
    <message>
        <source>USB CONNECT</source>
        <comment>label</comment>
        <translation>USBアダプタ接続状態</translation>
    </message>
    <message>
        <source>DEVICE CONNECT</source>
        <comment>label</comment>
        <translation>本体接続状態</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>the Update button&apos;s label</comment>
        <translation>開始</translation>
    </message>
    <message>
        <source>Connect your USB adaptor to PC, Red signal change to Green.</source>
        <comment>hint while the adaptor is not connected</comment>
        <translation>本体にUSBケーブルまたはUSBアダプタを接続してください。数秒後、赤のシグナルが緑に変わります。</translation>
    </message>
    <message>
        <source>Connect your Device to USB adaptor, Red signal change to Green.</source>
        <comment>hint while the device is not connected</comment>
        <translation>USBアダプタをパソコンに接続してください。正しく接続すると赤のランプが緑に変わります。</translation>
    </message>
    <message>
        <source>You can update the software.</source>
        <comment>hint</comment>
        <translation>アップデートができます。</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>program-card update status</comment>
        <translation>終了</translation>
    </message>
    <message>
        <source>Successfull</source>
        <comment>program-card update status</comment>
        <translation>アップデート成功</translation>
    </message>
    <message>
        <source>Transferring...</source>
        <comment>program-card update status, followed by the percentage</comment>
        <translation>アップデート中...</translation>
    </message>
    <message>
        <source>ESC Parameter</source>
        <comment>button label</comment>
        <translation>ESC パラメータ</translation>
    </message>
    <message>
        <source>Graph</source>
        <comment>button label</comment>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>button label</comment>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>USB CONNECT</source>
        <comment>caption of the adaptor lamp on the skin</comment>
        <translation>USBアダプタ接続</translation>
    </message>
    <message>
        <source>Parameter</source>
        <comment>plate under the Version button, drawn by the Japanese skin only</comment>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>Chooses the program card (%1) as the device to update</source>
        <comment>accessible description; %1 is the model</comment>
        <translation>アップデートする機種としてプログラムカード（%1）を選びます</translation>
    </message>
    <message>
        <source>Expansion unit</source>
        <comment>accessible name of a kind button</comment>
        <translation>拡張ユニット</translation>
    </message>
    <message>
        <source>Chooses the expansion unit (%1) as the device to update</source>
        <comment>accessible description; %1 is the model</comment>
        <translation>アップデートする機種として拡張ユニット（%1）を選びます</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>accessible name of the Update button</comment>
        <translation>アップデート開始</translation>
    </message>
    <message>
        <source>Sends an update file to the chosen device</source>
        <comment>accessible description</comment>
        <translation>選んだ機種にアップデートファイルを送ります</translation>
    </message>
    <message>
        <source>Opens the Parameter View window</source>
        <comment>accessible description</comment>
        <translation>ESC パラメータの画面を開きます</translation>
    </message>
    <message>
        <source>Opens the Graph window</source>
        <comment>accessible description</comment>
        <translation>グラフの画面を開きます</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version</source>
        <comment>accessible description</comment>
        <translation>プログラムのバージョン情報を表示します</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>accessible name</comment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Closes Lumetra</source>
        <comment>accessible description</comment>
        <translation>Lumetraを終了します</translation>
    </message>
    <message>
        <source>Minimise</source>
        <comment>accessible name</comment>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Minimises the window</source>
        <comment>accessible description</comment>
        <translation>ウィンドウを最小化します</translation>
    </message>
    <message>
        <source>USB adapter</source>
        <comment>accessible name of a lamp</comment>
        <translation>USBアダプタ</translation>
    </message>
    <message>
        <source>Device</source>
        <comment>accessible name of a lamp</comment>
        <translation>本体</translation>
    </message>
    <message>
        <source>connected</source>
        <comment>a lamp&apos;s state</comment>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>not connected</source>
        <comment>a lamp&apos;s state</comment>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Update status</source>
        <comment>accessible name of the status line</comment>
        <translation>アップデート状態</translation>
    </message>
    <message>
        <source>: </source>
        <comment>between a control&apos;s name and what it shows</comment>
        <translation>：</translation>
    </message>
    <message>
        <source>Keep the device connected and powered until the update has ended.</source>
        <comment>hint while an update&apos;s transfer runs</comment>
        <translation>アップデートが終わるまで、機器の接続と電源を切らないでください。</translation>
    </message>
    <message>
        <source>Transfer progress</source>
        <comment>accessible name of the progress bar</comment>
        <translation>転送の進み具合</translation>
    </message>
    <message>
        <source>%1 of %2 bytes</source>
        <comment>under the progress bar: %1 bytes accepted of %2 in the file</comment>
        <translation>%1 / %2 バイト</translation>
    </message>
    <message>
        <source>%1 kB/s</source>
        <comment>under the progress bar: the transfer rate</comment>
        <translation>%1 kB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <comment>under the progress bar: %1 is a duration</comment>
        <translation>残り %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <comment>a duration under a minute</comment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <comment>a duration of a minute or more</comment>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>Transfer complete in %1 s</source>
        <comment>under the progress bar once every unit is accepted; %1 is seconds with one decimal</comment>
        <translation>%1 秒で転送完了</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of the line under the progress bar</comment>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>An update is running. Lumetra can be closed when it has ended.</source>
        <translation>アップデート中です。アップデートが終わってからLumetraを閉じてください。</translation>
    </message>
</context>
<context>
    <name>ParamTexts</name>
    <message>
        <source>ESC Parameter</source>
        <translation>ESC パラメータ</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>ファイル選択</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読込み</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Chooses the parameter file that Read and Overwrite use</source>
        <translation>読込みと上書きに使うパラメータファイルを選びます</translation>
    </message>
    <message>
        <source>Loads the chosen file&apos;s parameters into the lists</source>
        <translation>選んだファイルのパラメータをリストに読み込みます</translation>
    </message>
    <message>
        <source>Writes the lists&apos; parameters over the chosen file</source>
        <translation>リストのパラメータを選んだファイルに上書きします</translation>
    </message>
    <message>
        <source>Saves the lists&apos; parameters in a new file</source>
        <translation>リストのパラメータを新しいファイルに保存します</translation>
    </message>
    <message>
        <source>Prints a picture of this window</source>
        <translation>この画面を印刷します</translation>
    </message>
    <message>
        <source>Parameter file</source>
        <translation>パラメータファイル</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>The language could not be saved in %1.</source>
        <translation>%1 に言語を保存できませんでした。</translation>
    </message>
</context>
</TS>
