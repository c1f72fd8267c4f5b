#include "windows/main/BitmapButton.h"

#include <QKeyEvent>
#include <QPainter>

BitmapButton::BitmapButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void BitmapButton::setImages(const QPixmap &normal, const QPixmap &pressed, const QPixmap &focusRing)
{
    m_normal = normal;
    m_pressed = pressed;
    m_focusRing = focusRing;
    update();
}

QSize BitmapButton::sizeHint() const
{
    return m_normal.deviceIndependentSize().toSize();
}

bool BitmapButton::showsFocusRing() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void BitmapButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() ? m_pressed : m_normal);
    if (showsFocusRing())
        painter.drawPixmap(0, 0, m_focusRing);
}

// Space is the button's own; Enter and Return press it too, as they would a
// dialog's default button.
void BitmapButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter || !plain) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        click();
}

// A click with the mouse takes the focus without its ring.
void BitmapButton::mousePressEvent(QMouseEvent *event)
{
    window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QAbstractButton::mousePressEvent(event);
}
