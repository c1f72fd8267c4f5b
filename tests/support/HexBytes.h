#pragma once

#include <QByteArray>

// Bytes written as hex digits, the way the tests spell what goes over the wire.
inline QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}
