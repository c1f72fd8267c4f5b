#include "windows/main/BitmapButton.h"

#include <QPainter>

BitmapButton::BitmapButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

void BitmapButton::setImages(const QPixmap &normal, const QPixmap &pressed)
{
    m_normal = normal;
    m_pressed = pressed;
    update();
}

QSize BitmapButton::sizeHint() const
{
    return m_normal.deviceIndependentSize().toSize();
}

void BitmapButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() ? m_pressed : m_normal);
}
