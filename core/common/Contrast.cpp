/*
 * Computes sRGB relative luminance and the contrast ratio from it. readable() blends a failing
 * colour towards black or white in steps of 1/255 until the ratio reaches kLeastRatio.
 */
#include "core/common/Contrast.h"

#include <QtMath>

namespace {
double linear(quint32 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

quint32 mixed(quint32 from, quint32 to, int t)
{
    quint32 result = 0;
    for (int shift : {16, 8, 0}) {
        const int a = int((from >> shift) & 0xFF);
        const int b = int((to >> shift) & 0xFF);
        // Rounds the blend to the nearest value, away from zero: 0x00 towards 0xFF at t = 1 gives
        // (255 + 127) / 255 = 1.
        result |= quint32(a + ((b - a) * t + (b > a ? 127 : -127)) / 255) << shift;
    }
    return result;
}
}

double Contrast::luminance(quint32 colour)
{
    return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF)
        + 0.0722 * linear(colour & 0xFF);
}

double Contrast::ratio(quint32 a, quint32 b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

quint32 Contrast::readable(quint32 colour, quint32 background)
{
    if (ratio(colour, background) >= kLeastRatio)
        return colour;
    // The extreme that contrasts more with the background is the target, so the loop ends on it at
    // worst.
    const quint32 target = ratio(0x000000, background) >= ratio(0xFFFFFF, background) ? 0x000000 : 0xFFFFFF;
    for (int t = 1; t < 255; ++t) {
        const quint32 shade = mixed(colour, target, t);
        if (ratio(shade, background) >= kLeastRatio)
            return shade;
    }
    return target;
}
