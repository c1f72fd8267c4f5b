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
    return shrinking(font, text, room, flags, leastPixelSize).font;
}

// Every trial lays the whole text out. fit() keeps the answer of the last
// trial instead of laying the text out again at that size: a label fits its
// text at each repaint, and the status line repaints often during an update.
TextFit::Shrunk TextFit::shrinking(const QFont &font, const QString &text, const QSizeF &room, int flags,
                                   int leastPixelSize)
{
    int pixels = pixelSizeOf(font);
    bool fitting = false;
    while (pixels > leastPixelSize && !(fitting = fits(withPixelSize(font, pixels), text, room, flags)))
        --pixels;
    return {withPixelSize(font, qMax(pixels, 1)), fitting};
}

TextFit::Result TextFit::fit(const QFont &font, const QString &text, const QSizeF &room, int flags,
                             int leastPixelSize)
{
    const Shrunk size = shrinking(font, text, room, flags, leastPixelSize);
    Result result{size.font, text, false};
    if (size.fits || fits(result.font, text, room, flags))
        return result;
    result.elided = true;
    result.text = elided(result.font, text, room, flags);
    return result;
}
