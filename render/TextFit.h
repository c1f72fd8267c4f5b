#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Fits a text into its place: at the font's own size where it fits, else at
// the largest smaller pixel size down to a least one, else cut short at the
// least size with an ellipsis. Flags are those QPainter::drawText takes
// (alignment, Qt::TextWordWrap).
class TextFit
{
public:
    struct Result
    {
        QFont font;
        QString text;
        bool elided = false;
    };

    static bool fits(const QFont &font, const QString &text, const QSizeF &room, int flags);
    // The largest size that fits; the least size when none does.
    static QFont shrunk(const QFont &font, const QString &text, const QSizeF &room, int flags,
                        int leastPixelSize);
    static Result fit(const QFont &font, const QString &text, const QSizeF &room, int flags,
                      int leastPixelSize);

private:
    // The size shrunk() finds, and whether the text is known to fit at it:
    // unknown where the least size was reached without trying it.
    struct Shrunk
    {
        QFont font;
        bool fits = false;
    };
    static Shrunk shrinking(const QFont &font, const QString &text, const QSizeF &room, int flags,
                            int leastPixelSize);
};
