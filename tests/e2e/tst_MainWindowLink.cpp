// The main window against lumetra-sim over a pseudo-terminal, in real time:
// choosing the expansion unit turns both lamps green and shows its version;
// unplugging it turns them red.
#include "windows/main/MainWindow.h"
#include "core/link/LinkThread.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QtTest>

namespace {
QColor pixelAt(QWidget &window, const QPoint &point)
{
    return window.grab().toImage().pixelColor(point);
}
}

class TestMainWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void expansionUnitConnectsAndIsLost();
};

void TestMainWindowLink::expansionUnitConnectsAndIsLost()
{
    QProcess sim;
    sim.start(QStringLiteral(LUMETRA_SIM), {QStringLiteral("--kind"), QStringLiteral("expansion")});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();

    LinkThread link;
    link.setPortOverride(path);
    MainWindow window;
    window.attachLink(&link);
    link.startMonitor();
    window.show();

    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    const QPoint adaptorLamp = window.adaptorLampPlace().center();
    const QPoint deviceLamp = window.deviceLampPlace().center();
    auto *version = window.findChild<QLabel *>(QStringLiteral("1007"));

    window.findChild<QAbstractButton *>(QStringLiteral("1004"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(window, deviceLamp), green, 2000);
    QCOMPARE(pixelAt(window, adaptorLamp), green);
    QCOMPARE(version->text(), QStringLiteral(" 1. 2. A.07"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("1008"))->text(), window.texts().hintReady);

    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QTRY_COMPARE_WITH_TIMEOUT(pixelAt(window, adaptorLamp), red, 3000);
    QCOMPARE(pixelAt(window, deviceLamp), red);
}

QTEST_MAIN(TestMainWindowLink)
#include "tst_MainWindowLink.moc"
