#pragma once

#include <QAbstractButton>
#include <QImage>

// A button that shows a picture of its caption, one for up and one for down.
// The pictures are drawn here rather than shipped as bitmaps.
class GraphButton : public QAbstractButton
{
    Q_OBJECT
public:
    GraphButton(const QString &caption, QWidget *parent);

    static QImage face(const QString &caption, const QSize &size, bool pressed);
    // The caption's font on a face of this size, and the room it has there.
    static QFont captionFont(const QString &caption, const QSize &size);
    static QSize captionRoom(const QSize &size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_normalFace;
    QImage m_pressedFace;
};
