#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>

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

    enum class Face { Normal, Pressed, FocusRing };
    // Draws a face; a null picture where the button has no such face.
    using FaceDrawer = std::function<QPixmap(Face)>;

    explicit ImageButton(QWidget *parent = nullptr);

    // Each face is drawn the first time the button shows it, and kept: most
    // buttons are never pressed, nor focused from the keyboard, and drawing
    // them all would only delay the window's first showing.
    void setFaces(FaceDrawer draw);
    QSize sizeHint() const override;
    // Whether the focus ring shows: the button has the focus and the window
    // was last used from the keyboard.
    bool showsFocusRing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const QPixmap &face(Face face) const;

    FaceDrawer m_draw;
    mutable std::array<std::optional<QPixmap>, 3> m_faces;
};
