#pragma once

#include "core/serial/ReadLimit.h"

#include <QByteArray>
#include <QVector>

// The blocks of a hex image, laid end to end from its first byte: a 2-byte
// big-endian payload length, then the payload. A block goes on the wire whole,
// length field included.
class HexImageBlocks
{
public:
    // The adaptor echoes every block, and the session reads an echo whole.
    static constexpr int kMaxWireLength = int(ReadLimit::kMaxReadBytes);

    struct Block {
        int m_position = 0;
        int m_wireLength = 0;
    };

    enum class Problem {
        None,
        LengthFieldCut,  // one byte left where a block's length field should start
        RunsPastEnd,     // the declared payload reaches beyond the image
        TooLong,         // more than kMaxWireLength bytes on the wire
    };

    struct Walk {
        QVector<Block> m_blocks;  // the blocks before the first problem
        Problem m_problem = Problem::None;
        int m_problemPosition = 0;
        int m_problemWireLength = 0;
    };

    // The wire length of the block at position; two bytes must be there.
    static int wireLengthAt(const QByteArray &image, int position);
    // Cuts the image into blocks, stopping at the first block that cannot be
    // sent as it stands. Without a problem the blocks fill the image exactly.
    static Walk walkBlocks(const QByteArray &image);
};
