/*
 * Draws a button face as an image: a vertical gradient, a one-pixel bevel and a white caption
 * centred on it. The pressed state swaps both the gradient's tones and the bevel's light and dark
 * edges, so the face looks sunk in. captionFont and captionRoom give the caption's font and space
 * separately, so other code can size text the same way the face does.
 */
#include "render/GraphButtonFace.h"

#include "render/TextFit.h"
#include "render/WindowFonts.h"

#include <QLinearGradient>
#include <QPainter>

QImage GraphButtonFace::face(const QString &caption, const QSize &size, bool pressed)
{
    // The image starts uninitialised; the gradient below covers every pixel of it.
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    const QRect r = image.rect();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(28, 44, 78) : QColor(92, 122, 178));
    fill.setColorAt(1, pressed ? QColor(52, 76, 124) : QColor(32, 50, 92));
    painter.fillRect(r, fill);

    const QColor light(170, 196, 240);
    const QColor dark(12, 20, 40);
    // Top and left edges are light when up and dark when pressed, and bottom and right the
    // reverse, so the same four lines flip the bevel from raised to sunken.
    painter.setPen(pressed ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(pressed ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    painter.setFont(captionFont(caption, size));
    painter.setPen(Qt::white);
    // Pressed, the caption sinks one pixel down and right with the face.
    const QRect textArea = pressed ? r.translated(1, 1) : r;
    painter.drawText(textArea, Qt::AlignCenter, caption);
    return image;
}

// The longest captions are set smaller to fit the narrow faces, three pixels
// in from either end.
QFont GraphButtonFace::captionFont(const QString &caption, const QSize &size)
{
    // The caption starts at 11 pixels bold and loses a pixel at a time, down to 7, until it fits.
    return TextFit::shrunk(WindowFonts::font(11, QFont::Bold), caption, captionRoom(size), Qt::AlignCenter, 7);
}

QSize GraphButtonFace::captionRoom(const QSize &size)
{
    // For an 80 by 20 face the caption has 74 by 20.
    return QSize(size.width() - 6, size.height());
}
