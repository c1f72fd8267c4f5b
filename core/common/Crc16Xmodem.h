#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final
// exclusive-or. The program card checks its packets with it.
class Crc16Xmodem
{
public:
    static quint16 compute(const QByteArray &bytes);
};
