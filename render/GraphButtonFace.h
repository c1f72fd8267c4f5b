#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// The faces of the graph window's buttons: a picture of the caption, one for
// up and one for down, drawn here rather than shipped as bitmaps.
class GraphButtonFace
{
public:
    static QImage face(const QString &caption, const QSize &size, bool pressed);
    // The caption's font on a face of this size, and the room it has there.
    static QFont captionFont(const QString &caption, const QSize &size);
    static QSize captionRoom(const QSize &size);
};
