#pragma once

#include "core/graph/GraphView.h"
#include "core/graph/LogChannel.h"
#include "core/graph/TimeAxis.h"

#include <QLine>
#include <QPoint>
#include <QString>
#include <QVector>

#include <array>
#include <optional>
#include <utility>

// Everything one plot draws, in window pixels: the labels, the grid, the
// curves and the statistics of each log under it, and the cursor's line and
// readout. Worked out here so that the window, lumetra-cli and the tests all
// see the same pixels; painting it is GraphPainter's job.
struct PlotGeometry
{
    // Colours as 0xRRGGBB. Texts on the window take the nearest shade of
    // theirs that reads on the window's background (Contrast::readable).
    static constexpr quint32 kLabelColour = 0xFFFFFF;
    static constexpr quint32 kTitleColour = 0xFF0000;
    static constexpr quint32 kGridColour = 0x717171;
    static constexpr quint32 kLog1Colour = 0xFF0000;
    // Pure blue a quarter of the way to white: on the black plot pure blue
    // reads at 2.4:1, this at 3.4:1, and on the light window at 5.4:1.
    static constexpr quint32 kLog2Colour = 0x4040FF;
    static constexpr quint32 kCursorColour = 0xFFFFFF;
    // Log 1 or 2's curve colour, and its name where a text speaks of it.
    static quint32 logColour(int log) { return log == 2 ? kLog2Colour : kLog1Colour; }
    static QString logColourName(int log) { return log == 2 ? QStringLiteral("blue") : QStringLiteral("red"); }
    // Qt's own light window colour, for plots drawn with no window at hand.
    static constexpr quint32 kDefaultBackground = 0xEFEFEF;
    // Where the statistics stand: one line a log, from this far below the plot.
    static constexpr int kStatisticsTop = 26;
    static constexpr int kStatisticsLine = 14;
    // Least pixels between two grid lines: closer, a grid greys the plot over.
    static constexpr int kGridGap = 8;

    // Edges in window pixels; right and bottom lie just outside the area.
    struct Area
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        int width() const { return right - left; }
        int height() const { return bottom - top; }
    };

    struct Trace
    {
        int log; // 1 or 2
        QVector<int> samples;
        quint32 colour;
    };

    // What the texts are set in: the background they stand on, how wide the
    // label font sets a text, and the shades of the plots' colours that read
    // on that background, worked out once.
    class Look
    {
    public:
        // Without a font at hand: the 11-pixel face sets every digit 6 pixels wide.
        explicit Look(quint32 background = kDefaultBackground,
                      TimeAxis::TextWidth textWidth = [](const QString &text) { return 6 * int(text.size()); });

        quint32 background() const { return m_background; }
        const TimeAxis::TextWidth &textWidth() const { return m_textWidth; }
        int widthOf(const QString &text) const { return m_textWidth(text); }
        // A text colour as it stands on the background: itself, or the
        // nearest shade of it that reads there.
        quint32 onBackground(quint32 colour) const;

    private:
        quint32 m_background;
        TimeAxis::TextWidth m_textWidth;
        std::array<std::pair<quint32, quint32>, 3> m_shades; // colour, shade
    };

    struct Setup
    {
        Setup(const Area &area, const GraphView &view, const Look &look)
            : area(area)
            , view(view)
            , look(look)
        {
        }

        Area area;
        GraphView view;
        Look look;
        const LogChannel *channel = &LogChannel::row(1);
        // The shown logs' record interval; none when their header's code is unknown.
        std::optional<qint32> recordIntervalMs;
        bool grid = false;
        QVector<Trace> traces; // drawn in this order
    };

    struct Label
    {
        QString text;
        QPoint topLeft;
        quint32 colour;

        bool operator==(const Label &other) const
        {
            return text == other.text && topLeft == other.topLeft && colour == other.colour;
        }
    };

    struct Curve
    {
        QVector<QPoint> points;
        quint32 colour;

        bool operator==(const Curve &other) const { return points == other.points && colour == other.colour; }
    };

    // The cursor at one sample: a line across the plot, and the sample's time
    // and each log's value there, right-aligned above the plot.
    struct Readout
    {
        QLine line;
        quint32 colour = kCursorColour;
        QVector<Label> labels;
    };

    static PlotGeometry build(const Setup &setup);
    static Readout readout(const Setup &setup, int sample);

    bool operator==(const PlotGeometry &other) const;
    bool operator!=(const PlotGeometry &other) const { return !(*this == other); }

    Area area;
    int columns = 0; // grid columns across the width
    int rows = 0;    // grid rows up the height
    QVector<Label> labels;
    QVector<QLine> gridLines;
    QVector<Curve> curves;
};
