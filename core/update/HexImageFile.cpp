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
        if (!reader.readChar(low))
            break;
        if (!isHexDigit(high)) {
            result.badDigit = highPlace;
            break;
        }
        if (!isHexDigit(low)) {
            result.badDigit = reader.placeOfLast();
            break;
        }
        if (result.image.size() == kCapacity) {
            result.overflow = true;
            break;
        }
        result.image.append(char(hexDigitValue(high) * 16 + hexDigitValue(low)));
    }
    result.readFailure = reader.failure();
    return result;
}
