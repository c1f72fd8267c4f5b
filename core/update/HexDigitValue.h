#pragma once

#include <QtGlobal>

// Update files spell every byte with two of the digits 0-9 and A-F, high nibble
// first. Lower-case a-f are not digits: the devices' own tools never write them.
bool isHexDigit(char ch);

// The nibble value of a digit. Anything else counts as 0; the file checks refuse
// such a file before a byte of it reaches a device.
quint8 hexDigitValue(char ch);
