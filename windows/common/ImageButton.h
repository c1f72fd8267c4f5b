#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A push button drawn entirely from pictures: the pressed one while the mouse
// or the space bar holds it down, the normal one otherwise, and over either
// its focus ring, where it has one, while it has the keyboard's focus. A
// disabled button lets its background show through its picture. Its text is
// never drawn; it names the button for assistive technology.
class ImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr qreal kDisabledOpacity = 0.4;

    explicit ImageButton(QWidget *parent = nullptr);

    void setImages(const QPixmap &normal, const QPixmap &pressed, const QPixmap &focusRing = QPixmap());
    QSize sizeHint() const override;
    // Whether the focus ring shows: the button has the focus and the window
    // was last used from the keyboard.
    bool showsFocusRing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_focusRing;
};
