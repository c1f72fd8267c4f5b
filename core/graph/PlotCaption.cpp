/*
 * Builds the caption labels over an exported plot image: one "log N: name" entry per shown log in
 * that log's colour, followed by a description of the view. The texts are built first and
 * positioned afterwards, left to right from kLeft with kGap between them. elided shortens a file
 * name that is too wide by removing characters from its middle.
 */
#include "core/graph/PlotCaption.h"

#include "core/graph/GraphModel.h"
#include "core/graph/TimeAxis.h"

#include <QFileInfo>

QVector<PlotGeometry::Label> PlotCaption::of(const GraphModel &model, const PlotGeometry::Look &look)
{
    QVector<PlotGeometry::Label> parts;
    for (int log : model.shownLogs()) {
        // Only the file name is shown; the directory part of the path is dropped.
        const QString name = elided(QFileInfo(model.log(log).path()).fileName(), kNameWidth, look);
        parts.append({QStringLiteral("log %1: %2").arg(log).arg(name), {},
                      look.onBackground(PlotGeometry::logColour(log))});
    }
    parts.append({viewText(model.view(), model.recordIntervalMs()), {},
                  look.onBackground(PlotGeometry::kLabelColour)});
    // Positions are set once all texts are known; each part moves the next one right by its
    // measured width plus kGap.
    int left = kLeft;
    for (PlotGeometry::Label &part : parts) {
        part.topLeft = QPoint(left, kTop);
        left += look.widthOf(part.text) + kGap;
    }
    return parts;
}

QString PlotCaption::viewText(const GraphView &view, std::optional<qint32> intervalMs)
{
    const int first = view.firstSample();
    // last is inclusive: with firstSample 0 and 222 shown, the text reads "samples 0 to 221".
    const int last = first + view.shownCount() - 1;
    QString text = view.isFitted()
        ? QStringLiteral("whole log, samples %1 to %2").arg(first).arg(last)
        : QStringLiteral("samples %1 to %2 at %3 px a sample").arg(first).arg(last).arg(view.step());
    // Seconds are added only when the record interval is known.
    if (intervalMs) {
        text += QStringLiteral(", %1 to %2 s")
                    .arg(TimeAxis::secondsText(first, *intervalMs), TimeAxis::secondsText(last, *intervalMs));
    }
    return text;
}

QString PlotCaption::elided(const QString &text, int width, const PlotGeometry::Look &look)
{
    if (look.widthOf(text) <= width)
        return text;
    const QChar ellipsis(0x2026);
    // For an odd length the tail gets the extra character. Each pass trims whichever side is
    // longer, so both ends shrink evenly; for "abcdefg", head is "abc" and the first pass removes
    // "d" from the tail.
    QString head = text.left(text.size() / 2);
    QString tail = text.mid(head.size());
    while (!head.isEmpty() || !tail.isEmpty()) {
        if (head.size() >= tail.size())
            head.chop(1);
        else
            tail.remove(0, 1);
        const QString shortened = head + ellipsis + tail;
        if (look.widthOf(shortened) <= width)
            return shortened;
    }
    // When even the ellipsis on its own is too wide, it is still returned.
    return QString(ellipsis);
}
