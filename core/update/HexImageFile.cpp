#include "core/update/HexImageFile.h"

#include "core/update/HexDigitValue.h"
#include "core/update/UpdateTextReader.h"

HexImageFile::Result HexImageFile::Read(QIODevice &file)
{
    Result result;
    UpdateTextReader reader(file);
    char high = 0;
    char low = 0;
    while (reader.ReadChar(high)) {
        const TextPlace highPlace = reader.PlaceOfLast();
        if (!reader.ReadChar(low))
            break;
        if (!result.m_badDigit.isValid()) {
            if (!IsHexDigit(high))
                result.m_badDigit = highPlace;
            else if (!IsHexDigit(low))
                result.m_badDigit = reader.PlaceOfLast();
        }
        if (result.m_image.size() == kCapacity) {
            result.m_overflow = true;
            break;
        }
        result.m_image.append(char(HexDigitValue(high) * 16 + HexDigitValue(low)));
    }
    return result;
}
