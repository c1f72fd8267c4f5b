/*
 * Classifies and converts upper-case hex digits: 'C' is a digit worth 12, while 'c' is not a
 * digit.
 */
#include "core/update/HexDigitValue.h"

bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

quint8 hexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return quint8(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return quint8(ch - 'A' + 10);
    return 0;
}
