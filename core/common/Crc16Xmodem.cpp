/*
 * Each byte enters the high byte and is shifted out most significant bit first; empty input gives
 * 0.
 */
#include "core/common/Crc16Xmodem.h"

quint16 Crc16Xmodem::compute(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}
