#pragma once

#include <QPixmap>
#include <QSize>

// The parameter window's background picture, drawn rather than shipped: dark
// enough for white labels, with a panel behind each column of lists and a band
// behind the buttons.
class ParamBackground
{
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 587;

    static QPixmap render(const QSize &size = QSize(kWidth, kHeight));
};
