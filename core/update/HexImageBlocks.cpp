/*
 * Splits a hex image into length-prefixed blocks and reports the first place where a length field
 * is cut, a block runs past the image, or a block is too long to send.
 */
#include "core/update/HexImageBlocks.h"

namespace {
HexImageBlocks::Walk stopAt(HexImageBlocks::Walk walk, HexImageBlocks::Problem problem, int position, int wireLength)
{
    walk.problem = problem;
    walk.problemPosition = position;
    walk.problemWireLength = wireLength;
    return walk;
}
}

int HexImageBlocks::wireLengthAt(const QByteArray &image, int position)
{
    // Big-endian payload length plus the two length bytes: 0x01 0x02 gives 258 + 2 = 260.
    return 256 * quint8(image[position]) + quint8(image[position + 1]) + 2;
}

HexImageBlocks::Walk HexImageBlocks::walkBlocks(const QByteArray &image)
{
    Walk walk;
    int position = 0;
    while (position < image.size()) {
        const int left = image.size() - position;
        if (left < 2)
            return stopAt(walk, Problem::LengthFieldCut, position, 0);
        const int wireLength = wireLengthAt(image, position);
        // Running past the end is checked first, so a block that is both too long and cut short
        // reports RunsPastEnd.
        if (wireLength > left)
            return stopAt(walk, Problem::RunsPastEnd, position, wireLength);
        if (wireLength > kMaxWireLength)
            return stopAt(walk, Problem::TooLong, position, wireLength);
        walk.blocks.append({position, wireLength});
        position += wireLength;
    }
    return walk;
}
