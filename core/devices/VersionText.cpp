/*
 * Turns a 7-byte version reply into text, chosen by kind number; kinds 3 and 4 share one layout.
 */
#include "core/devices/VersionText.h"

QString VersionText::format(int kind, const quint8 b[7])
{
    switch (kind) {
    case 1:
        return QString::asprintf("P%1d.%02d.%02d", int(b[2]) - 192, int(b[3]), int(b[5]));
    case 3:
    case 4:
        return QString::asprintf("%02X.%02X.%02X.%02X", b[0], b[1], b[2], b[3]);
    case 5:
        return QString::asprintf("%2X.%2X.%2X.%02d", b[0], b[2], b[3], int(b[4]));
    default:
        // Kind 2 and any unknown number get an empty text.
        return {};
    }
}
