/*
 * Keeps one fixed row per parameter, in block order, built once on first use by rows(). Each row
 * pairs a label and list number with its list of choices and the Rule that links a choice index to
 * the stored byte. byteForChoice runs the rule forward through storedValue; choiceForByte runs it
 * backward through indexForByte, then bounds-checks the index against the list. For an
 * out-of-range byte, "Operation Mode" and "Cut Off Voltage" keep the caller's current selection,
 * and every other rule returns -1.
 */
#include "core/params/ParamTable.h"

#include <vector>

namespace {

// How a choice index i and a stored byte b relate.
enum class Rule {
    Same,          // b = i
    PlusOne,       // b = i + 1
    Double,        // b = 2i; b / 2 picks the choice below a value between two
    ForwardSpeed,  // b = 2i + 50
    ReverseSpeed,  // b = 25 (i + 1)
    OperationMode, // b = 5 - i, the list runs the other way
    CutOff,        // 0 for "None", else tenths of a volt: b = 25 + i
};

// A choice's place in choices is the index that every rule converts, so reordering a list changes
// the bytes its file holds.
struct Row
{
    QString label;
    int control;
    QStringList choices;
    Rule rule;
};

// Yields first, first + step, and so on, up to last only if a step lands on it; first > last gives
// an empty list. Example: ("%d%%", 0, 2, 50) gives 0%, 2%, ... 50%, which is 26 entries.
QStringList numbers(const char *format, int first, int step, int last)
{
    QStringList list;
    for (int value = first; value <= last; value += step)
        list << QString::asprintf(format, value);
    return list;
}

QStringList driveFrequencies()
{
    // 1 to 16 kHz in steps of 1, then 18 to 32 in steps of 2: 24 entries, so "1 kHz" is index 0
    // and PlusOne stores it as 1.
    return numbers("%d kHz", 1, 1, 16) + numbers("%d kHz", 18, 2, 32);
}

QStringList brakeFrequencies()
{
    // The extra first entry shifts every drive frequency down by one place, which is why these
    // lists use Same where drive uses PlusOne: byte 0 selects "0.5 kHz" and byte 1 selects "1
    // kHz".
    return QStringList{QStringLiteral("0.5 kHz")} + driveFrequencies();
}

QStringList operationModes()
{
    return {QStringLiteral("N/F/B"), QStringLiteral("N/F/B/R"), QStringLiteral("N/F/R"),
            QStringLiteral("R/F/B"), QStringLiteral("R/F/B/R"), QStringLiteral("R/F/R")};
}

QStringList cutOffVoltages()
{
    // "None" at index 0, then 2.6 to 3.6 V in tenths. This puts each voltage at index tenths - 25,
    // so CutOff stores "3.2V/Cell" (index 7) as 32.
    QStringList list{QStringLiteral("None")};
    for (int tenths = 26; tenths <= 36; ++tenths)
        list << QStringLiteral("%1.%2V/Cell").arg(tenths / 10).arg(tenths % 10);
    return list;
}

QStringList times()
{
    QStringList list{QStringLiteral("Off")};
    // QString::number prints with six significant digits by default, so 3 * 0.05 shows as "0.15";
    // the list runs from 0.05 to 1 sec, 21 entries in all.
    for (int step = 1; step <= 20; ++step)
        list << QStringLiteral("%1 sec").arg(QString::number(step * 0.05));
    return list;
}

QStringList offThen(const QStringList &list)
{
    return QStringList{QStringLiteral("Off")} + list;
}

const std::vector<Row> &rows()
{
    // The row order must match the block order, and the default texts in ParamChoices::forNewFile
    // are looked up in these lists by that same order.
    static const std::vector<Row> table = {
        {QStringLiteral("Drive Frequency"), 1035, driveFrequencies(), Rule::PlusOne},
        {QStringLiteral("Neutral Brake Frequency"), 1043, brakeFrequencies(), Rule::Same},
        {QStringLiteral("Brake frequency"), 1044, brakeFrequencies(), Rule::Same},
        {QStringLiteral("Initial Speed"), 1034, numbers("%d%%", 0, 2, 50), Rule::Double},
        {QStringLiteral("Neutral Brake"), 1020, numbers("%d%%", 0, 2, 100), Rule::Double},
        {QStringLiteral("Initial Brake"), 1025, numbers("%d%%", 0, 2, 50), Rule::Double},
        {QStringLiteral("Full Brake"), 1023, numbers("%d%%", 0, 1, 100), Rule::Same},
        {QStringLiteral("Forward Speed"), 1045, numbers("%d%%", 50, 2, 100), Rule::ForwardSpeed},
        {QStringLiteral("Reverse Speed"), 1024, numbers("%d%%", 25, 25, 100), Rule::ReverseSpeed},
        {QStringLiteral("Operation Mode"), 1019, operationModes(), Rule::OperationMode},
        {QStringLiteral("Cut Off Voltage"), 1021, cutOffVoltages(), Rule::CutOff},
        {QStringLiteral("Boost Timing"), 1027, numbers("%d deg", 0, 1, 60), Rule::Same},
        {QStringLiteral("Boost Start RPM"), 1031, numbers("%d", 1000, 500, 40000), Rule::Same},
        {QStringLiteral("Boost End RPM"), 1036, numbers("%d", 10000, 500, 100000), Rule::Same},
        {QStringLiteral("Throttle Boost Control"), 1037, {QStringLiteral("Off"), QStringLiteral("On")}, Rule::Same},
        {QStringLiteral("Turbo Activation"), 1038,
         {QStringLiteral("Full throttle"), QStringLiteral("rpm"), QStringLiteral("Full throttle & rpm")}, Rule::Same},
        {QStringLiteral("Turbo Timing"), 1030, numbers("%d deg", 0, 1, 30), Rule::Same},
        {QStringLiteral("Turbo Start RPM"), 1039, numbers("%d", 10000, 500, 50000), Rule::Same},
        {QStringLiteral("Turbo On Slope"), 1028, numbers("%d deg/0.1s", 1, 1, 25), Rule::PlusOne},
        {QStringLiteral("Turbo Off Slope"), 1040, numbers("%d deg/0.1s", 1, 1, 25), Rule::PlusOne},
        {QStringLiteral("Turbo Start Time"), 1032, times(), Rule::Same},
        {QStringLiteral("Turbo Off Time"), 1041, times(), Rule::Same},
        {QStringLiteral("Rev Limiter"), 1042, offThen(numbers("%d", 10000, 1000, 100000)), Rule::Same},
        {QStringLiteral("FZ Adjust"), 1065, numbers("%d%%", 1, 1, 10), Rule::PlusOne},
    };
    return table;
}

const Row &row(int param)
{
    // Throws std::out_of_range for a param outside 0 to 23.
    return rows().at(static_cast<size_t>(param));
}

int storedValue(Rule rule, int index)
{
    switch (rule) {
    case Rule::Same: return index;
    case Rule::PlusOne: return index + 1;
    case Rule::Double: return 2 * index;
    case Rule::ForwardSpeed: return 2 * index + 50;
    case Rule::ReverseSpeed: return 25 * (index + 1);
    case Rule::OperationMode: return 5 - index;
    // "None" is stored as 0; otherwise index 1 ("2.6V/Cell") is stored as 26.
    case Rule::CutOff: return index == 0 ? 0 : 25 + index;
    }
    return 0;
}

// Signed arithmetic on purpose: a byte below a list's first value gives a
// negative index, which selects nothing. ForwardSpeed truncates toward zero,
// so 49 still picks 50%.
int indexForByte(Rule rule, int byte)
{
    switch (rule) {
    case Rule::Same: return byte;
    case Rule::PlusOne: return byte - 1;
    case Rule::Double: return byte / 2;
    case Rule::ForwardSpeed: return (byte - 50) / 2;
    // Example: byte 30 gives 30 / 25 - 1 = 0, which is 25%; bytes below 25 give -1.
    case Rule::ReverseSpeed: return byte / 25 - 1;
    // Byte 0 selects the last entry, "R/F/R", and byte 5 the first, "N/F/B"; a byte above 5
    // matches nothing.
    case Rule::OperationMode: return byte <= 5 ? 5 - byte : -1;
    case Rule::CutOff:
        if (byte == 0)
            return 0;
        return byte >= 26 && byte <= 36 ? byte - 25 : -1;
    }
    return -1;
}

bool keepsSelectionOnUnknownByte(Rule rule)
{
    // Only these two rules map a byte outside their range to -1 themselves. Every other rule's
    // misses surface as an index past either end of the list.
    return rule == Rule::OperationMode || rule == Rule::CutOff;
}

} // namespace

QString ParamTable::label(int param)
{
    return row(param).label;
}

int ParamTable::control(int param)
{
    return row(param).control;
}

const QStringList &ParamTable::choices(int param)
{
    return row(param).choices;
}

quint8 ParamTable::byteForChoice(int param, int index)
{
    return static_cast<quint8>(storedValue(row(param).rule, index));
}

int ParamTable::choiceForByte(int param, quint8 byte, int current)
{
    const Row &r = row(param);
    const int index = indexForByte(r.rule, byte);
    if (index >= 0 && index < r.choices.size())
        return index;
    // Example: Operation Mode byte 9 gives -1 from indexForByte, so the current index comes back
    // unchanged. For Full Brake, byte 200 gives index 200 past its 101 entries, so the result is
    // -1.
    return keepsSelectionOnUnknownByte(r.rule) ? current : -1;
}

int ParamTable::findLabel(const QString &label)
{
    for (int param = 0; param < kParamCount; ++param) {
        // When more than one row matches, the first one in block order wins.
        if (row(param).label.compare(label, Qt::CaseInsensitive) == 0)
            return param;
    }
    return -1;
}

int ParamTable::findChoice(int param, const QString &text)
{
    const QStringList &list = row(param).choices;
    for (int index = 0; index < list.size(); ++index) {
        if (list[index].compare(text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}
