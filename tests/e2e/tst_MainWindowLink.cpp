// The main window against lumetra-sim over a pseudo-terminal, in real time:
// choosing the expansion unit turns both lamps green and shows its version;
// unplugging it turns them red. An update's boxes speak the window's language.
#include "windows/main/MainWindow.h"
#include "core/link/LinkThread.h"
#include "support/SettingsFixture.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"
#include "support/UpdateFiles.h"
#include "support/WindowControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
QColor pixelAt(QWidget &window, const QPoint &point)
{
    return window.grab().toImage().pixelColor(point);
}

// Answers the update's dialogs as a user does: chooses the file, presses OK
// on every box, and keeps the boxes' texts in the order they came.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(const QString &file)
        : m_file(file)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }

    QStringList m_boxes;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->selectFile(m_file);
            static_cast<QDialog *>(dialog)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxes << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    }

    QString m_file;
    QTimer m_timer;
};
}

class tst_MainWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void expansionUnitConnectsAndIsLost();
    void updateBoxesSpeakTheWindowsLanguage();
};

void tst_MainWindowLink::expansionUnitConnectsAndIsLost()
{
    SimulatorProcess sim({QStringLiteral("--kind"), QStringLiteral("expansion")});
    QVERIFY(!sim.path.isEmpty());

    LinkThread link;
    link.setPortOverride(sim.path);
    MainWindow window;
    window.attachLink(&link);
    link.startMonitor();
    window.show();

    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    const QPoint adaptorLamp = window.adaptorLampPlace().center();
    const QPoint deviceLamp = window.deviceLampPlace().center();
    auto *version = control<QLabel>(window, 1007);

    click(window, 1004);
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(window, deviceLamp), green, 2000);
    QCOMPARE(pixelAt(window, adaptorLamp), green);
    QCOMPARE(version->text(), QStringLiteral(" 1. 2. A.07"));
    QCOMPARE(controlText(window, 1008), window.texts().hintReady);

    QVERIFY(sim.stop());
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(window, adaptorLamp), red, 3000);
    QCOMPARE(pixelAt(window, deviceLamp), red);
}

// In the Japanese window: a file made for another device is refused in a
// box before "Run Update!", with nothing sent; an update cut short by the
// unit's going away ends with the step's own text, then where it stopped and
// what to do, in Japanese.
void tst_MainWindowLink::updateBoxesSpeakTheWindowsLanguage()
{
    QTemporaryDir dir;
    const QString image = writeFile(dir.filePath(QStringLiteral("image.hex")), UpdateFiles::hexImageFile(4));
    const QString records = writeFile(dir.filePath(QStringLiteral("unit.hex")), UpdateFiles::intelHexFile(4));
    const QString log = dir.filePath(QStringLiteral("accepted.log"));
    SimulatorProcess sim({QStringLiteral("--kind"), QStringLiteral("expansion"), QStringLiteral("--unplug-after"),
                          QStringLiteral("2"), QStringLiteral("--record-log"), log});
    QVERIFY(!sim.path.isEmpty());

    LinkThread link;
    link.setPortOverride(sim.path);
    std::unique_ptr<MainWindow> window;
    {
        SettingsFixture settings;
        settings.writeUser(SettingsFixture::languageIni("0"));
        window = std::make_unique<MainWindow>();
    }
    window->attachLink(&link);
    link.startMonitor();
    window->show();
    click(*window, 1004);
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(*window, window->deviceLampPlace().center()), QColor(0, 255, 0), 3000);

    {
        DialogAnswerer answerer(image);
        click(*window, 1006);
        QTRY_VERIFY_WITH_TIMEOUT(answerer.m_boxes.size() == 1 && updateOffered(*window), 5000);
        QCOMPARE(answerer.m_boxes.at(0),
                 QStringLiteral("image.hex: これは機種 1 (Model VEX1) または機種 3 (ESC model SOLTRAX)用の"
                                "HEXイメージファイルです。Expansion unitにはIntel HEXファイルが必要です。"
                                "ファイルは送信されませんでした。"));
    }

    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(*window, window->deviceLampPlace().center()), QColor(0, 255, 0), 3000);
    DialogAnswerer answerer(records);
    click(*window, 1006);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.m_boxes.size() == 2 && updateOffered(*window), 15000);
    QCOMPARE(answerer.m_boxes.at(0), QStringLiteral("Run Update!"));
    QCOMPARE(answerer.m_boxes.at(1),
             QStringLiteral("Update Error: TX=0xd6, TX Timeover!\n\n"
                            "5 個のレコードのうち 3 個目でアップデートが失敗しました。本体は 2 個目のレコードまで受け付けて"
                            "いました。\n\n"
                            "本体との接続が切れました。もう一度接続してください。2つのランプが緑になったら「開始」を押し、"
                            "同じファイルを選ぶと最初から送信します。"));
    QVERIFY(sim.stop());
    QCOMPARE(readFile(log).count('\n'), 2);
}

QTEST_MAIN(tst_MainWindowLink)
#include "tst_MainWindowLink.moc"
