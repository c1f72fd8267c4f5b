// The main window against lumetra-sim over a pseudo-terminal, in real time:
// choosing the expansion unit turns both lamps green and shows its version;
// unplugging it turns them red.
#include "windows/main/MainWindow.h"
#include "core/link/LinkThread.h"
#include "support/SimulatorProcess.h"
#include "support/WindowControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

namespace {
QColor pixelAt(QWidget &window, const QPoint &point)
{
    return window.grab().toImage().pixelColor(point);
}
}

class tst_MainWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void expansionUnitConnectsAndIsLost();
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

QTEST_MAIN(tst_MainWindowLink)
#include "tst_MainWindowLink.moc"
