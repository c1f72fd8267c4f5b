/*
 * Keeps the shared view's step, fitted flag and first sample, and converts between pixels and
 * samples for them. Every move ends in show, fit or reset. show clamps the first sample to
 * lastFirst so the plot never runs past the last sample. The wheel's angle is gathered into whole
 * notches before zoom walks kZoomSteps.
 */
#include "core/graph/GraphView.h"

#include <QtGlobal>

#include <algorithm>

// The width is at least 1 so that the divisions by it never divide by zero.
GraphView::GraphView(int plotWidth, int ownStep)
    : m_plotWidth(qMax(1, plotWidth))
    , m_ownStep(ownStep)
    , m_step(ownStep)
{
}

int GraphView::columns() const
{
    // A 300-pixel plot at step 30 has 10 columns.
    return m_fitted ? m_plotWidth : m_plotWidth / m_step;
}

int GraphView::shownCount() const
{
    return m_fitted ? kSamples : qMin(columns(), kSamples - m_first);
}

bool GraphView::shows(int sample) const
{
    return sample >= m_first && sample < m_first + shownCount();
}

int GraphView::xOf(int sample) const
{
    return m_fitted ? sample * m_plotWidth / kSamples : (sample - m_first) * m_step;
}

std::optional<int> GraphView::sampleAt(int x) const
{
    if (x < 0 || x >= m_plotWidth)
        return std::nullopt;
    // Both branches round to the nearest sample; at step 10, x 14 gives first + 1 and x 15 gives
    // first + 2.
    const int nearest = m_fitted ? (2 * x * kSamples + m_plotWidth) / (2 * m_plotWidth)
                                 : m_first + (x + m_step / 2) / m_step;
    return qBound(m_first, nearest, m_first + shownCount() - 1);
}

void GraphView::reset(int ownStep)
{
    m_ownStep = ownStep;
    m_step = ownStep;
    m_fitted = false;
    m_first = 0;
    m_wheelAngle = 0;
}

void GraphView::next()
{
    // Wraps to the first sample once the last page is reached.
    m_first = m_first >= lastFirst() ? 0 : qMin(m_first + columns(), lastFirst());
}

void GraphView::zoom(int notches, int x)
{
    // Fitting the whole log is the step after the last one.
    const int fitted = int(kZoomSteps.size());
    const int index = m_fitted ? fitted
                               : int(std::find_if(kZoomSteps.begin(), kZoomSteps.end(),
                                                  [this](int step) { return step <= m_step; })
                                     - kZoomSteps.begin());
    // Positive notches move toward 30 pixels a sample, and going past 1 fits the log. From 6, at
    // index 3, three notches out give the fitted log.
    const int target = qBound(0, index - notches, fitted);
    if (target == fitted)
        fit();
    else
        show(kZoomSteps[size_t(target)], positionAt(x), x);
}

void GraphView::wheel(int angleDelta, int x)
{
    // The remainder is kept: two 50s give no notch, a third makes 150, which is one notch with 30
    // left over.
    m_wheelAngle += angleDelta;
    const int notches = m_wheelAngle / kWheelNotch;
    m_wheelAngle -= notches * kWheelNotch;
    if (notches != 0)
        zoom(notches, x);
}

void GraphView::fit()
{
    m_fitted = true;
    m_first = 0;
}

void GraphView::showOwnStep(int x)
{
    show(m_ownStep, positionAt(x), x);
}

void GraphView::showFrom(int sample, int step)
{
    show(step, sample, 0);
}

void GraphView::beginDrag(int x)
{
    m_dragX = x;
    m_dragFirst = m_first;
}

void GraphView::dragTo(int x)
{
    if (m_fitted)
        return;
    // Dragging right shows earlier samples: 25 pixels at step 10 rounds to 3 samples back.
    const int moved = qRound(double(x - m_dragX) / m_step);
    m_first = qBound(0, m_dragFirst - moved, lastFirst());
}

int GraphView::lastFirst() const
{
    return m_fitted ? 0 : qMax(0, kSamples - columns());
}

double GraphView::positionAt(int x) const
{
    return m_fitted ? double(x) * kSamples / m_plotWidth : m_first + double(x) / m_step;
}

void GraphView::show(int step, double positionAtX, int x)
{
    m_step = step;
    m_fitted = false;
    // The sample at positionAtX lands under x, unless the clamp to 0..lastFirst moves it.
    m_first = qBound(0, qRound(positionAtX - double(x) / step), lastFirst());
}
