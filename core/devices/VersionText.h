#pragma once

#include <QString>
#include <QtGlobal>

// The firmware version a device reports in 7 bytes, in the text of its kind.
class VersionText
{
public:
    static QString format(int kind, const quint8 reply[7]);
};
