/*
 * Turns byte counts into line time at 11 bits per byte.
 */
#include "core/serial/LineTime.h"

double LineTime::ms(qint64 bytes, quint32 baudRate)
{
    return baudRate == 0 ? 0.0 : double(bytes) * kBitsPerByte * 1000.0 / baudRate;
}

quint32 LineTime::wholeMs(quint32 bytes, quint32 baudRate)
{
    if (baudRate == 0)
        return 0;
    // Adding baudRate - 1 before dividing rounds up: 1 byte at 9600 baud is 11000/9600, which
    // gives 2 ms.
    return quint32((quint64(bytes) * kBitsPerByte * 1000 + baudRate - 1) / baudRate);
}
