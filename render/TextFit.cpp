#include "render/TextFit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRectF>

namespace {
const QChar kEllipsis(0x2026);

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

// The text loses characters from its end, so that it shows where it was
// cut; characters rather than words, as Japanese has no spaces.
QString elided(const QFont &font, const QString &text, const QSizeF &room, int flags)
{
    for (qsizetype kept = text.size() - 1; kept > 0; --kept) {
        const QString shown = text.left(kept).trimmed() + kEllipsis;
        if (TextFit::fits(font, shown, room, flags))
            return shown;
    }
    return QString(kEllipsis);
}
}

bool TextFit::fits(const QFont &font, const QString &text, const QSizeF &room, int flags)
{
    // A hair of slack for the rounding of fractional advances.
    constexpr qreal kSlack = 0.01;
    const QSizeF needed = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), room), flags, text).size();
    return needed.width() <= room.width() + kSlack && needed.height() <= room.height() + kSlack;
}

QFont TextFit::shrunk(const QFont &font, const QString &text, const QSizeF &room, int flags, int leastPixelSize)
{
    int pixels = pixelSizeOf(font);
    while (pixels > leastPixelSize && !fits(withPixelSize(font, pixels), text, room, flags))
        --pixels;
    return withPixelSize(font, qMax(pixels, 1));
}

TextFit::Result TextFit::fit(const QFont &font, const QString &text, const QSizeF &room, int flags,
                             int leastPixelSize)
{
    Result result{shrunk(font, text, room, flags, leastPixelSize), text, false};
    if (fits(result.font, text, room, flags))
        return result;
    result.elided = true;
    result.text = elided(result.font, text, room, flags);
    return result;
}
