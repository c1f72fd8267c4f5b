/*
 * Paints a progress bar by hand: a rounded dark field edged in blue, then a rounded vertical
 * gradient whose width is the value's share of the range.
 */
#include "windows/main/TransferBar.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
// A field's line around its dark fill, filled with the accent's blue.
const QColor kLine(94, 140, 208);
const QColor kField(3, 16, 42);
const QColor kFillTop(150, 222, 255);
const QColor kFillBottom(60, 142, 242);
constexpr qreal kRadius = 5;
}

TransferBar::TransferBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    // QProgressBar repaints only for a change its style would show.
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void TransferBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel antialiased line falls on whole pixels instead of
    // blurring over two.
    const QRectF groove = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(kLine);
    painter.setBrush(kField);
    painter.drawRoundedRect(groove, kRadius, kRadius);

    // qint64 keeps maximum minus minimum from overflowing int; e.g. range 0 to 200 at value 50
    // gives 0.25, filling 24.25 of a 101-pixel bar's 97 inner pixels.
    const qint64 span = qint64(maximum()) - minimum();
    const qreal share = span > 0 ? qreal(qint64(value()) - minimum()) / qreal(span) : 0;
    const QRectF inside = groove.adjusted(1.5, 1.5, -1.5, -1.5);
    if (share <= 0 || inside.width() <= 0)
        return;
    const QRectF filled(inside.topLeft(), QSizeF(inside.width() * qMin<qreal>(share, 1), inside.height()));
    QLinearGradient gradient(filled.topLeft(), filled.bottomLeft());
    gradient.setColorAt(0, kFillTop);
    gradient.setColorAt(1, kFillBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // Capped at half the fill's width so a narrow fill still forms a valid rounded shape.
    const qreal radius = qMin(kRadius - 1, filled.width() / 2);
    painter.drawRoundedRect(filled, radius, radius);
}
