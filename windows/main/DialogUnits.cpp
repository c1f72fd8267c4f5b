/*
 * Converts dialog-template units to pixels for one font: the constructor measures the font once,
 * and both toPixels overloads scale by those two bases.
 */
#include "windows/main/DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half the average letter width, rounded: an alphabet 364 pixels wide gives 364/26 = 14, then
    // (14 + 1) / 2 = 7.
    m_baseX = (alphabetWidth / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QSize DialogUnits::toPixels(const QSize &units) const
{
    // Multiplying before dividing keeps the fraction until the end. For example, 10 units across
    // with base 7 give 70 / 4 = 17 pixels.
    return {units.width() * m_baseX / 4, units.height() * m_baseY / 8};
}

QRect DialogUnits::toPixels(const QRect &units) const
{
    return {units.x() * m_baseX / 4, units.y() * m_baseY / 8,
            units.width() * m_baseX / 4, units.height() * m_baseY / 8};
}
