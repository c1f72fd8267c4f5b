#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A push button drawn entirely from two images: the pressed one while the
// mouse holds it down, the normal one otherwise. Its text is never drawn.
class BitmapButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BitmapButton(QWidget *parent = nullptr);

    void setImages(const QPixmap &normal, const QPixmap &pressed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
};
