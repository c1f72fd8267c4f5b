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
    <message>
        <source>Changed</source>
        <translation>変更あり</translation>
    </message>
    <message>
        <source>Changed since the last Read or Save</source>
        <translation>前回の読込みまたは保存の後に変更されています</translation>
    </message>
    <message>
        <source>%1 (unsaved changes)</source>
        <translation>%1 (未保存の変更あり)</translation>
    </message>
    <message>
        <source>The parameters have changed since they were last read or saved.

Save the changes?</source>
        <translation>前回の読込みまたは保存の後にパラメータが変更されています。

変更を保存しますか？</translation>
    </message>
    <message>
        <source>%1 is not a parameter file: byte %2 (0x%3) is no choice of &quot;%4&quot;.</source>
        <translation>%1 はパラメータファイルではありません: バイト %2 (0x%3) は「%4」の選択肢にない値です。</translation>
    </message>
    <message>
        <source>%1 is not a parameter file: it holds %2 bytes; a parameter file holds %3.</source>
        <translation>%1 はパラメータファイルではありません: %2 バイトしかありません (パラメータファイルは %3 バイトです)。</translation>
    </message>
    <message>
        <source>%1

Nothing was read from it.</source>
        <translation>%1

このファイルからは何も読み込んでいません。</translation>
    </message>
    <message>
        <source>%1

Write the parameters over its first %2 bytes anyway?</source>
        <translation>%1

それでも先頭の %2 バイトにパラメータを上書きしますか？</translation>
    </message>
    <message>
        <source>Read a file or choose every value first.</source>
        <translation>先にファイルを読み込むか、すべての値を選んでください。</translation>
    </message>
    <message>
        <source>No value is chosen for: %1.</source>
        <translation>値が選ばれていない項目: %1</translation>
    </message>
    <message>
        <source>The picture could not be printed to %1; any file of that name is left as it was.
%2</source>
        <translation>%1 に印刷できませんでした。同じ名前のファイルは元のままです。
%2</translation>
    </message>
</context>
<context>
    <name>ParamWindow</name>
    <message>
        <source>The picture could not be drawn.</source>
        <translation>画像を描画できませんでした。</translation>
    </message>
</context>
<context>
    <name>QtSerialPort</name>
    <message>
        <source>. Add your user to the serial-port group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule from the README.</source>
        <translation>。ユーザーをシリアルポートのグループに加えて (sudo usermod -aG dialout $USER) ログインし直すか、README にある udev ルールを入れてください。</translation>
    </message>
    <message>
        <source>the port is in use by another program. Close that program, or wait until it lets the port go, and try again.</source>
        <translation>ポートは別のプログラムが使用中です。そのプログラムを閉じるか、ポートが解放されるのを待ってから、もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>ReadableFile</name>
    <message>
        <source>it is a named pipe (FIFO), not a regular file</source>
        <translation>名前付きパイプ (FIFO) で、通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a folder, not a regular file</source>
        <translation>フォルダで、通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>デバイスで、通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>ソケットで、通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is no file to read, not a regular file</source>
        <translation>読み込めるものではなく、通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a path in Windows' device namespace, not a regular file</source>
        <translation>Windows のデバイス名前空間のパスで、通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>UpdateFailureText</name>
    <message>
        <source>block</source>
        <comment>a unit of an update file</comment>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>record</source>
        <comment>a unit of an update file</comment>
        <translation>レコード</translation>
    </message>
    <message>
        <source>The update failed before the transfer began; the file has no %1 to send.</source>
        <translation>転送を始める前にアップデートが失敗しました。ファイルには送信する%1がありません。</translation>
    </message>
    <message>
        <source>The update failed before %1 1 of %2, while the device was being readied; nothing of the file was sent.</source>
        <translation>本体の準備中、%2 個の%1のうち 1 個目を送る前にアップデートが失敗しました。ファイルは何も送信されていません。</translation>
    </message>
    <message>
        <source>The update failed at %1 %2 of %3. The device had accepted no %1.</source>
        <translation>%3 個の%1のうち %2 個目でアップデートが失敗しました。本体が受け付けた%1はありません。</translation>
    </message>
    <message>
        <source>The update failed at %1 %2 of %3. The device had accepted up to %1 %4.</source>
        <translation>%3 個の%1のうち %2 個目でアップデートが失敗しました。本体は %4 個目の%1まで受け付けていました。</translation>
    </message>
    <message>
        <source>The device was disconnected.</source>
        <translation>本体との接続が切れました。</translation>
    </message>
    <message>
        <source>The device stopped answering.</source>
        <translation>本体が応答しなくなりました。</translation>
    </message>
    <message>
        <source>The device did not accept what was sent.</source>
        <translation>本体が送信内容を受け付けませんでした。</translation>
    </message>
    <message>
        <source>The update was stopped before it ended.</source>
        <translation>アップデートが途中で中止されました。</translation>
    </message>
    <message>
        <source>It may have been left waiting in its update mode, from which a new update cannot start: switch it off (disconnect its battery) for a few seconds and on again, and check its cable; when both lamps are green, press Update and choose the same file.</source>
        <translation>本体がアップデート待ちの状態のまま残っている可能性があり、その状態からは新しいアップデートを始められません。本体の電源を数秒切って（バッテリーを外して）から入れ直し、ケーブルを確かめてください。2つのランプが緑になったら「開始」を押し、同じファイルを選んでください。</translation>
    </message>
    <message>
        <source>Connect it again; when both lamps are green, press Update and choose the same file to send it from the start.</source>
        <translation>もう一度接続してください。2つのランプが緑になったら「開始」を押し、同じファイルを選ぶと最初から送信します。</translation>
    </message>
    <message>
        <source>Check that it is powered and that its cable is in firmly; when both lamps are green, press Update and choose the same file to send it from the start.</source>
        <translation>電源が入っていること、ケーブルがしっかり差し込まれていることを確かめてください。2つのランプが緑になったら「開始」を押し、同じファイルを選ぶと最初から送信します。</translation>
    </message>
    <message>
        <source>Check that the file is the one made for this device, then press Update to send it from the start.</source>
        <translation>ファイルがこの本体用のものか確かめてから「開始」を押すと、最初から送信します。</translation>
    </message>
    <message>
        <source>When both lamps are green, press Update and choose the same file to send it from the start.</source>
        <translation>2つのランプが緑になったら「開始」を押し、同じファイルを選ぶと最初から送信します。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a sentence, then the next</comment>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>UpdateFileCheck</name>
    <message>
        <source>%1: %2 The file was not sent.</source>
        <translation>%1: %2ファイルは送信されませんでした。</translation>
    </message>
    <message>
        <source>a line end</source>
        <translation>改行</translation>
    </message>
    <message>
        <source>a carriage return (CR)</source>
        <translation>復帰文字 (CR)</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <translation>バイト 0x%1</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 is not a hexadecimal digit (0-9, A-F).</source>
        <translation>%1 行 %2 列：%3 は16進数の数字 (0-9、A-F) ではありません。</translation>
    </message>
    <message>
        <source>line %1, column %2: an Intel HEX record starts with &apos;:&apos;, not with %3.</source>
        <translation>%1 行 %2 列：Intel HEX のレコードは「:」で始まりますが、この行は %3 で始まっています。</translation>
    </message>
    <message>
        <source>line %1, column %2: this last digit has no partner; a record&apos;s digits come in pairs.</source>
        <translation>%1 行 %2 列：最後の数字が対になっていません。レコードの数字は2桁ずつの組です。</translation>
    </message>
    <message>
        <source>line %1, column %2: the record ends after %3 bytes; a record has at least %4 (length, address, type and checksum).</source>
        <translation>%1 行 %2 列：レコードが %3 バイトで終わっています。レコードには少なくとも %4 バイト（長さ、アドレス、タイプ、チェックサム）が必要です。</translation>
    </message>
    <message>
        <source>line %1, column %2: the length byte says %3 data bytes, but the record carries %4.</source>
        <translation>%1 行 %2 列：長さのバイトはデータ %3 バイトを示していますが、レコードのデータは %4 バイトです。</translation>
    </message>
    <message>
        <source>line %1, column %2: the checksum is 0x%3 but the record&apos;s bytes need 0x%4.</source>
        <translation>%1 行 %2 列：チェックサムが 0x%3 ですが、このレコードのバイトからは 0x%4 になるはずです。</translation>
    </message>
    <message>
        <source>line %1, column %2: the record type 0x%3 is none of 00 to %4.</source>
        <translation>%1 行 %2 列：レコードタイプ 0x%3 は 00～%4 のどれでもありません。</translation>
    </message>
    <message>
        <source>line 1, column %1: the block at image byte %2 has only one byte of its 2-byte length field before the image ends.</source>
        <translation>1 行 %1 列：イメージの %2 バイト目のブロックは、イメージが終わるまでに2バイトの長さフィールドのうち1バイトしかありません。</translation>
    </message>
    <message>
        <source>line 1, column %1: the block at image byte %2 declares %3 bytes with its length field, but only %4 bytes of image are left.</source>
        <translation>1 行 %1 列：イメージの %2 バイト目のブロックは長さフィールドを含めて %3 バイトとしていますが、イメージは残り %4 バイトしかありません。</translation>
    </message>
    <message>
        <source>line 1, column %1: the block at image byte %2 is %3 bytes long with its length field; at most %4 can be sent.</source>
        <translation>1 行 %1 列：イメージの %2 バイト目のブロックは長さフィールドを含めて %3 バイトあります。送信できるのは %4 バイトまでです。</translation>
    </message>
    <message>
        <source>the file holds no whole record to send: it is empty.</source>
        <translation>送信できる完全なレコードがありません。ファイルが空です。</translation>
    </message>
    <message>
        <source>the file holds no whole record to send: its 1 byte is too few for a record&apos;s 2-byte length field.</source>
        <translation>送信できる完全なレコードがありません。1 バイトしかなく、レコードの2バイトの長さフィールドに足りません。</translation>
    </message>
    <message>
        <source>the file holds no whole record to send: its first record declares %1 data bytes, but only %2 follow its length field.</source>
        <translation>送信できる完全なレコードがありません。最初のレコードはデータ %1 バイトとしていますが、長さフィールドの後には %2 バイトしかありません。</translation>
    </message>
    <message>
        <source>a hex image file</source>
        <translation>HEXイメージファイル</translation>
    </message>
    <message>
        <source>an Intel HEX file</source>
        <translation>Intel HEXファイル</translation>
    </message>
    <message>
        <source>a program-card file</source>
        <translation>プログラムカード用ファイル</translation>
    </message>
    <message>
        <source>the file is %1 bytes long; %2 is at most %3 bytes.</source>
        <translation>ファイルの大きさは %1 バイトです。%2は最大 %3 バイトです。</translation>
    </message>
    <message>
        <source>.</source>
        <comment>ends the sentence before</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>reading it failed after %1 bytes: %2.</source>
        <translation>%1 バイトを読んだところで読み込みに失敗しました（%2）。</translation>
    </message>
    <message>
        <source>it is %1, for %2; the %3 takes %4.</source>
        <translation>これは%2用の%1です。%3には%4が必要です。</translation>
    </message>
    <message>
        <source>kind %1 (%2)</source>
        <translation>機種 %1 (%2)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 または%2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>the image is longer than %1 bytes.</source>
        <translation>イメージが %1 バイトを超えています。</translation>
    </message>
    <message>
        <source>line %1: its record is %2 bytes long; at most %3 can be sent.</source>
        <translation>%1 行：レコードが %2 バイトあります。送信できるのは %3 バイトまでです。</translation>
    </message>
    <message>
        <source>record %1 at byte %2 declares %3 data bytes; a record holds at most %4.</source>
        <translation>%2 バイト目のレコード %1 はデータ %3 バイトとしていますが、1つのレコードのデータは最大 %4 バイトです。</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>The language could not be saved in %1.</source>
        <translation>%1 に言語を保存できませんでした。</translation>
    </message>
    <message>
        <source>The language could not be saved: %1 is a symbolic link, and the file it points to is not replaced.</source>
        <translation>言語を保存できませんでした。%1 はシンボリックリンクです。リンク先のファイルは置き換えません。</translation>
    </message>
    <message>
        <source>The language could not be saved: %1 cannot be read as a settings file, so it is left as it is.</source>
        <translation>言語を保存できませんでした。%1 は設定ファイルとして読めないため、そのままにしてあります。</translation>
    </message>
</context>
</TS>
