// Feeds arbitrary bytes to the data-log reader as a log file, into both slots,
// and plots every channel on both plots at several views with the cursor
// on, with the summary and CSV of lumetra-cli on top.
#include "core/graph/GraphLayout.h"
#include "core/graph/GraphModel.h"
#include "core/graph/LogCsv.h"
#include "core/graph/LogSummary.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {
std::unique_ptr<QIODevice> bufferOf(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    return buffer;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    GraphModel model;
    if (model.loadLog(1, bufferOf(bytes), QStringLiteral("one.log")) != LogSlot::Loaded)
        return 0;
    // The second slot gets the same file read from its middle, so its header
    // codes and samples differ from the first's.
    model.loadLog(2, bufferOf(bytes.mid(bytes.size() / 2)), QStringLiteral("two.log"));
    model.compare();

    const std::array<PlotGeometry::Area, 2> areas{GraphLayout::plotArea(1), GraphLayout::plotArea(2)};
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        model.setPlotChannel(1, row);
        model.setPlotChannel(2, LogChannel::kRowCount + 1 - row);
        model.redraw(areas, row % 2 == 0);
        // The cursor somewhere, then a zoom and a page on: each row sees another view.
        model.setPointer(row * 89 % areas[0].width());
        model.readout(areas);
        model.view().zoom(row % 2 ? row : -row, row * 37);
        model.next();
    }
    LogSummary::of(model.log(1)).toJson();
    LogSummary::of(model.log(1)).toText();
    LogCsv::of(model.log(1));
    return 0;
}
