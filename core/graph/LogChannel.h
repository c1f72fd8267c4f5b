#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One recorded channel of a data log and how a plot scales it: its block in
// the file, its sample width, the grid and label steps of its plot and the
// unit its values are read in.
struct LogChannel
{
    enum Kind { Byte, Voltage, Speed };

    static constexpr int kRowCount = 5;
    static constexpr int kSamples = 512;

    int number; // row of the channel table, 1 to 5
    int buttonId;
    const char *title; // UTF-8
    qint64 blockOffset;
    Kind kind;
    int verticalStep;      // pixels per grid row
    int verticalLabelStep; // grid rows per label
    int labelRaw;          // raw units from one label to the next on the plot's own scale
    int labelUnitRaw;      // raw units in one unit of the labels (volts, thousands of rpm)
    const char *key;       // name in lumetra-cli's output
    double unitScale;      // raw sample to the unit of key
    const char *unit;      // UTF-8 unit of key, empty for throttle

    // Rows 1 to 5: throttle, ESC and motor temperature, voltage, speed.
    static const LogChannel &row(int number);

    QString titleText() const { return QString::fromUtf8(title); }
    int blockBytes() const { return kind == Byte ? kSamples : 2 * kSamples; }
    // The samples that the bytes hold; 16-bit samples are stored high byte first.
    QVector<int> decode(const QByteArray &block) const;
    // A value in the unit of key, with the decimals the unit needs and the unit.
    QString valueText(double value, int extraDecimals = 0) const;
    int decimals() const { return unitScale < 1 ? 2 : 0; }
};
