#pragma once

#include "core/update/ReadFailure.h"
#include "core/update/TextPlace.h"

#include <QByteArray>

class QIODevice;

// A hex image file: one run of digit pairs, each pair one byte of the image.
// The devices take at most 65,536 bytes of image.
class HexImageFile
{
public:
    static constexpr int kCapacity = 65536;
    // A full image as digit pairs, and room for a line end after it.
    static constexpr qint64 kMaxFileBytes = 2 * qint64(kCapacity) + 2;

    struct Result {
        QByteArray image;
        // The file holds more pairs than the image can take; image stops full.
        bool overflow = false;
        // The first character outside the digits that went into a byte; the
        // reading stops there.
        TextPlace badDigit;
        // The file could not be read to its end; image stops there.
        ReadFailure readFailure;
    };

    // Reads the whole image, from at most kMaxFileBytes of the file. A last
    // single character is not part of a pair and is left alone, so a trailing
    // line end does no harm.
    static Result read(QIODevice &file);
};
