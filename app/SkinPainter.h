#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class MainTexts;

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

    static QPixmap background(const MainTexts &texts, bool japanese, qreal scale = 1);
    static QPixmap labelButton(const QString &label, const QSize &size, bool japanese, bool pressed,
                               qreal scale = 1);
    static QPixmap closeButton(bool pressed, qreal scale = 1);
    static QPixmap minimiseButton(bool pressed, qreal scale = 1);
    static QImage icon(int size = 128);
};
