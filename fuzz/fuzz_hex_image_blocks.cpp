// Decoded images of any content: the blocks the walker hands out lie end to
// end inside the image, each short enough to send, and fill it when it finds
// no problem.
#include "core/update/HexImageBlocks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray image(reinterpret_cast<const char *>(data), int(size));
    const HexImageBlocks::Walk walk = HexImageBlocks::walkBlocks(image);
    int position = 0;
    for (const HexImageBlocks::Block &block : walk.blocks) {
        if (block.position != position || block.wireLength < 2
            || block.wireLength > HexImageBlocks::kMaxWireLength
            || block.wireLength != HexImageBlocks::wireLengthAt(image, block.position))
            std::abort();
        position += block.wireLength;
        if (position > image.size())
            std::abort();
    }
    const bool filled = position == image.size();
    if (filled != (walk.problem == HexImageBlocks::Problem::None))
        std::abort();
    return 0;
}
