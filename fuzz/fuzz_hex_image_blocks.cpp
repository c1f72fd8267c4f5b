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
    for (const HexImageBlocks::Block &block : walk.m_blocks) {
        if (block.m_position != position || block.m_wireLength < 2
            || block.m_wireLength > HexImageBlocks::kMaxWireLength
            || block.m_wireLength != HexImageBlocks::wireLengthAt(image, block.m_position))
            std::abort();
        position += block.m_wireLength;
        if (position > image.size())
            std::abort();
    }
    const bool filled = position == image.size();
    if (filled != (walk.m_problem == HexImageBlocks::Problem::None))
        std::abort();
    return 0;
}
