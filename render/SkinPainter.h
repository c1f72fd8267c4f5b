#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

class MainTexts;
class QPainter;

// Draws the main window's skin: the background with its frames and labels,
// the label buttons, the close and minimise buttons and the program's icon.
// Sizes are in window pixels; scale renders them sharp on a high-density
// screen.
class SkinPainter
{
public:
    static QSize backgroundSize() { return {608, 567}; }
    static QSize wideButtonSize() { return {102, 24}; }
    static QSize updateButtonSize() { return {76, 24}; }
    static QSize captionButtonSize() { return {40, 19}; }

    // A text of the skin, in the font that fits it into its place.
    struct SkinText
    {
        QString text;
        QRectF place;
        QFont font;
        int flags; // alignment, as QPainter::drawText takes it
        QColor colour;
    };

    static QPixmap background(const MainTexts &texts, bool japanese, qreal scale = 1);
    // The labels the background carries, as it draws them.
    static QVector<SkinText> backgroundTexts(const MainTexts &texts, bool japanese);
    // The font of a label button's label, and the room it has on the button.
    static QFont labelFont(const QString &label, const QSize &size, bool japanese);
    static QSizeF labelRoom(const QSize &size);
    static QPixmap labelButton(const QString &label, const QSize &size, bool japanese, bool pressed,
                               qreal scale = 1);
    static QPixmap closeButton(bool pressed, qreal scale = 1);
    static QPixmap minimiseButton(bool pressed, qreal scale = 1);
    // The ring a button shows over its face while it has the keyboard's focus.
    static QPixmap labelButtonFocus(const QSize &size, qreal scale = 1);
    static QPixmap captionButtonFocus(qreal scale = 1);
    // The same ring around any rounded shape: yellow, with a dark line
    // inside it so that it stands out on light and dark alike.
    static void drawFocusRing(QPainter &painter, const QRectF &shape, qreal radius);
    static QColor focusColour() { return {255, 204, 0}; }
    static QImage icon(int size = 128);
};
