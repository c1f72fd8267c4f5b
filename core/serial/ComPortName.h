#pragma once

#include <QString>

// Windows names its serial ports COM1, COM2, ...; above COM9 they can only be
// opened through the device namespace, \\.\COM10.
class ComPortName
{
public:
    // The number after the first three characters: "COM12" gives 12, "COM" 0;
    // -1 when the text is not a COM port's name.
    static int number(const QString &portName);
    // "\\.\COM3" for 3, "\\.\COM12" for 12.
    static QString deviceName(int number);
    // The name to open: COM ports in their device form on Windows, any other
    // name as it is.
    static QString systemName(const QString &portName);
};
