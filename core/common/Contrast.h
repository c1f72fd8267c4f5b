#pragma once

#include <QtGlobal>

// How readable a text colour is on a background, by the contrast ratio of
// their relative luminances (1:1 for equal colours, 21:1 for black on white).
// Colours are 0xRRGGBB.
class Contrast
{
public:
    // The least ratio at which small text reads well.
    static constexpr double kLeastRatio = 4.5;

    static double luminance(quint32 colour);
    static double ratio(quint32 a, quint32 b);
    // The colour itself when it reads on the background; otherwise the
    // nearest shade of it, towards black or white, whichever the background
    // sets off more, that reads.
    static quint32 readable(quint32 colour, quint32 background);
};
