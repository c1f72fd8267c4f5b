#pragma once

#include "core/params/ParamBlock.h"

#include <QString>
#include <QStringList>

// The ESC's parameters: each one's label, list of choices and the two
// conversions between a choice of its list and the byte the ESC stores.
// Parameters are numbered by their place in the block (0 to 23).
class ParamTable
{
public:
    static QString label(int param);
    // The number of the window's list that shows the parameter.
    static int control(int param);
    static const QStringList &choices(int param);

    // The byte stored for the choice at index; index must lie within the list.
    static quint8 byteForChoice(int param, int index);
    // The choice a stored byte selects, or -1 for none. "Operation Mode" and
    // "Cut Off Voltage" give back current for a byte that none of their
    // choices stores, so the list keeps what it showed.
    static int choiceForByte(int param, quint8 byte, int current);

    // Case-insensitive look-ups; -1 when nothing matches.
    static int findLabel(const QString &label);
    static int findChoice(int param, const QString &text);
};
