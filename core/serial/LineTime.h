#pragma once

#include <QtGlobal>

// How long bytes take on the line. Every port is set to 8 data bits, no
// parity and two stop bits, so a byte takes 11 bit times: start, 8 data, 2 stop.
class LineTime
{
public:
    static constexpr int kBitsPerByte = 11;

    // 0 at baud rate 0, a line that is not paced.
    static double ms(qint64 bytes, quint32 baudRate);
    // The same rounded up to whole milliseconds.
    static quint32 wholeMs(quint32 bytes, quint32 baudRate);
};
