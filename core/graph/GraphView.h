#pragma once

#include "core/graph/LogChannel.h"

#include <array>
#include <optional>

// Which stretch of the log both plots show and how many pixels a sample
// takes: a step of whole pixels per sample from the first sample shown, or
// the whole log fitted into the plot's width. It starts at the log's own
// step, from the first sample. Places are in pixels from the plot's left edge.
class GraphView
{
public:
    static constexpr int kSamples = LogChannel::kSamples;
    // The steps the log headers use, widest first; one wheel notch moves one
    // step, and one notch out from 1 fits the whole log.
    static constexpr std::array<int, 7> kZoomSteps{30, 15, 10, 6, 3, 2, 1};
    static constexpr int kWheelNotch = 120;

    GraphView(int plotWidth, int ownStep);

    int plotWidth() const { return m_plotWidth; }
    int ownStep() const { return m_ownStep; }
    int step() const { return m_step; }
    bool isFitted() const { return m_fitted; }
    int firstSample() const { return m_first; }
    // Grid columns across the plot: a fitted log has one a pixel.
    int columns() const;
    int shownCount() const;
    bool shows(int sample) const;
    int xOf(int sample) const;
    // The shown sample nearest to x, none when x lies outside the plot.
    std::optional<int> sampleAt(int x) const;

    // A newly loaded log: its own step, from the first sample.
    void reset(int ownStep);
    // One plot width on, ending on the last sample; after it, from the first again.
    void next();
    // Notches in (positive) or out, keeping the sample at x where it is.
    void zoom(int notches, int x);
    // A mouse wheel's angle; touchpads send parts of a notch that add up.
    void wheel(int angleDelta, int x);
    void fit();
    // The log's own step, keeping the sample at x where it is.
    void showOwnStep(int x);
    // A step from a sample on, moved back where the plot would run past the
    // last sample.
    void showFrom(int sample, int step);

    void beginDrag(int x);
    void dragTo(int x);

private:
    int lastFirst() const;
    // Sample position under x, in samples from the first one of the log.
    double positionAt(int x) const;
    // The step, with the sample at positionAtX standing at x.
    void show(int step, double positionAtX, int x);

    int m_plotWidth;
    int m_ownStep;
    int m_step;
    bool m_fitted = false;
    int m_first = 0;
    int m_wheelAngle = 0;
    int m_dragX = 0;
    int m_dragFirst = 0;
};
