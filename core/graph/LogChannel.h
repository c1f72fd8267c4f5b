#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One recorded channel of a data log and how a plot scales it: its block in
// the file, its sample width and the grid and label steps of its plot.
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
    int divisor;
    const char *key;   // name in lumetra-cli's output
    double unitScale;  // raw sample to the unit of key

    // Rows 1 to 5: throttle, ESC and motor temperature, voltage, speed.
    static const LogChannel &row(int number);

    QString titleText() const { return QString::fromUtf8(title); }
    int blockBytes() const { return kind == Byte ? kSamples : 2 * kSamples; }
    // The samples that the bytes hold; 16-bit samples are stored high byte first.
    QVector<int> decode(const QByteArray &block) const;
    int verticalLabelValue(int k) const;
    // Plot y of a raw sample, for a plot whose bottom edge is at bottom.
    int sampleY(int bottom, int sample) const;
};
