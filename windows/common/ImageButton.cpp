#include "windows/common/ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::setImages(const QPixmap &normal, const QPixmap &pressed, const QPixmap &focusRing)
{
    m_normal = normal;
    m_pressed = pressed;
    m_focusRing = focusRing;
    update();
}

QSize ImageButton::sizeHint() const
{
    return m_normal.deviceIndependentSize().toSize();
}

bool ImageButton::showsFocusRing() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, isDown() ? m_pressed : m_normal);
    if (showsFocusRing())
        painter.drawPixmap(0, 0, m_focusRing);
}

// A click that gives the button the focus gives it without the ring; one on
// a button the mouse cannot focus leaves the focus, and its ring, where they are.
void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (focusPolicy() & Qt::ClickFocus)
        window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QAbstractButton::mousePressEvent(event);
}
