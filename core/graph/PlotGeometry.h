#pragma once

#include "core/graph/LogChannel.h"

#include <QLine>
#include <QPoint>
#include <QString>
#include <QVector>

// Everything one plot draws, in window pixels: the labels, the grid and the
// curves. Worked out here so that the window, lumetra-cli and the tests all
// see the same pixels; painting it is GraphPainter's job.
struct PlotGeometry
{
    // Colours as 0xRRGGBB.
    static constexpr quint32 kLabelColour = 0xFFFFFF;
    static constexpr quint32 kTitleColour = 0xFF0000;
    static constexpr quint32 kGridColour = 0x717171;
    static constexpr quint32 kLog1Colour = 0xFF0000;
    static constexpr quint32 kLog2Colour = 0x0000FF;
    // Sample 511 is never plotted: a curve stops when its index reaches 512.
    static constexpr int kMaxPoints = LogChannel::kSamples - 1;

    // Edges in window pixels; right and bottom lie just outside the area.
    struct Area
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    struct Trace
    {
        QVector<int> samples;
        quint32 colour;
    };

    struct Setup
    {
        Area area;
        const LogChannel *channel = &LogChannel::row(1);
        int horizontalStep = 30;  // pixels per sample
        int timeLabelStep = 20;   // samples per time label
        int firstTimeLabel = 0;
        bool grid = false;
        QVector<Trace> traces;    // drawn in this order
    };

    struct Label
    {
        QString text;
        QPoint topLeft;
        quint32 colour;
    };

    struct Curve
    {
        QVector<QPoint> points;
        quint32 colour;
    };

    static PlotGeometry build(const Setup &setup);

    Area area;
    int columns = 0; // grid columns across the width
    int rows = 0;    // grid rows up the height
    QVector<Label> labels;
    QVector<QLine> gridLines;
    QVector<Curve> curves;
};
