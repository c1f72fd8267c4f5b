#pragma once

#include <QList>
#include <QString>

class DeviceKind;

// The device kinds the program knows, the one place that lists them.
class DeviceKindRegistry
{
public:
    // In the order of their numbers.
    static const QList<const DeviceKind *> &all();
    // The kind of that number, or null.
    static const DeviceKind *find(int number);
    // A number ("1" to "5") or a name ("program-card", "expansion", ...),
    // the name in any case; null when the text names no kind.
    static const DeviceKind *fromName(const QString &text);

    // What a user may give to name a kind, for help texts: "1 to 5, vex1,
    // program-card, soltrax, mirda or expansion".
    static QString choicesText();
    // The kinds' numbers: "1 to 5" when they run on, else "1, 3 and 4" with
    // lastJoin "and".
    static QString numbersText(const QList<const DeviceKind *> &kinds, const QString &lastJoin);
    // The kinds reached through the maker's echoing adaptor.
    static QList<const DeviceKind *> echoing();
};
