#include "windows/common/ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::setFaces(FaceDrawer draw)
{
    m_draw = std::move(draw);
    m_faces = {};
    update();
}

const QPixmap &ImageButton::face(Face face) const
{
    std::optional<QPixmap> &drawn = m_faces.at(size_t(face));
    if (!drawn)
        drawn = m_draw ? m_draw(face) : QPixmap();
    return *drawn;
}

QSize ImageButton::sizeHint() const
{
    return face(Face::Normal).deviceIndependentSize().toSize();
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
    painter.drawPixmap(0, 0, face(isDown() ? Face::Pressed : Face::Normal));
    if (showsFocusRing())
        painter.drawPixmap(0, 0, face(Face::FocusRing));
}

// A click that gives the button the focus gives it without the ring; one on
// a button the mouse cannot focus leaves the focus, and its ring, where they are.
void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (focusPolicy() & Qt::ClickFocus)
        window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QAbstractButton::mousePressEvent(event);
}
