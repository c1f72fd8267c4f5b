#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units of a font, as the dialog templates measure controls: a
// quarter of the font's average character width across, an eighth of its
// height down.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);

    QSize toPixels(const QSize &units) const;
    QRect toPixels(const QRect &units) const;

private:
    int m_baseX;
    int m_baseY;
};
