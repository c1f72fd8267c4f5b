/*
 * Reads a COM port's number and builds its device-namespace path; systemName uses that path only
 * on Windows, and only for numbers above zero.
 */
#include "core/serial/ComPortName.h"

int ComPortName::number(const QString &portName)
{
    if (!portName.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return -1;
    int value = 0;
    // Digits are read up to the first non-digit, so "COM12a" gives 12 and "COMx" gives 0.
    for (QChar c : portName.mid(3)) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

QString ComPortName::deviceName(int number)
{
    return QStringLiteral("\\\\.\\COM%1").arg(number);
}

QString ComPortName::systemName(const QString &portName)
{
#ifdef Q_OS_WIN
    const int n = number(portName);
    // COM0 and names that are not COM ports (-1) stay as given.
    if (n > 0)
        return deviceName(n);
#endif
    return portName;
}
