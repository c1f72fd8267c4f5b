#include "windows/params/ParamBackground.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kTop(0x24, 0x35, 0x48);
const QColor kBottom(0x0c, 0x13, 0x1b);
const QColor kAccent(0xe0, 0x7a, 0x1f);

// Places in pixels of the window's layout: the two columns of labelled lists
// and the row of buttons.
const QRect kLeftPanel(24, 46, 292, 466);
const QRect kRightPanel(448, 46, 264, 466);
constexpr int kHeaderBottom = 40;
constexpr int kFooterTop = 516;
// The read-only box that shows the chosen file has no fill of its own.
const QRect kFileBox(128, 524, 264, 28);
// The gap between the brake settings and the boost settings in both columns.
constexpr int kGroupGapY = 272;

void paintBase(QPainter &painter, const QSize &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, kTop);
    gradient.setColorAt(1, kBottom);
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

void paintHeader(QPainter &painter, int width)
{
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(0x33, 0x4d, 0x68));
    gradient.setColorAt(1, QColor(0x18, 0x24, 0x31));
    painter.fillRect(QRect(0, 0, width, kHeaderBottom), gradient);
    painter.fillRect(QRect(0, kHeaderBottom, width, 2), kAccent);
}

void paintPanel(QPainter &painter, const QRect &panel)
{
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(QColor(255, 255, 255, 22));
    painter.drawRoundedRect(panel, 8, 8);
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    painter.drawLine(panel.left() + 12, kGroupGapY, panel.right() - 12, kGroupGapY);
}

void paintFooter(QPainter &painter, const QSize &size)
{
    painter.fillRect(QRect(0, kFooterTop, size.width(), size.height() - kFooterTop), QColor(0, 0, 0, 70));
    painter.fillRect(QRect(0, kFooterTop, size.width(), 1), QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 150));
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(QRectF(kFileBox).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace

QPixmap ParamBackground::render(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBase(painter, size);
    paintHeader(painter, size.width());
    paintPanel(painter, kLeftPanel);
    paintPanel(painter, kRightPanel);
    paintFooter(painter, size);
    return picture;
}
