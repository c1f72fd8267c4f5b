/*
 * Decodes a file of hex digit pairs into an image, stopping at the first bad digit, at overflow or
 * at the end; the reader's failure is recorded on every path.
 */
#include "core/update/HexImageFile.h"

#include "core/update/HexDigitValue.h"
#include "core/update/UpdateTextReader.h"

HexImageFile::Result HexImageFile::read(QIODevice &file)
{
    Result result;
    UpdateTextReader reader(file, kMaxFileBytes);
    char high = 0;
    char low = 0;
    while (reader.readChar(high)) {
        const TextPlace highPlace = reader.placeOfLast();
        // A lone last digit is dropped, and no problem is reported for it.
        if (!reader.readChar(low))
            break;
        if (!isHexDigit(high)) {
            result.m_badDigit = highPlace;
            break;
        }
        if (!isHexDigit(low)) {
            result.m_badDigit = reader.placeOfLast();
            break;
        }
        // Overflow is flagged only when another valid pair arrives after kCapacity bytes.
        if (result.m_image.size() == kCapacity) {
            result.m_overflow = true;
            break;
        }
        result.m_image.append(char(hexDigitValue(high) * 16 + hexDigitValue(low)));
    }
    result.m_readFailure = reader.failure();
    return result;
}
