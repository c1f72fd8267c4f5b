#pragma once

#include <QtGlobal>

// The most one read of the serial session takes in: a reply, or the echo of
// a block. The update-file readers bound their units by it, so it stands
// apart from the session and its port.
struct ReadLimit {
    static constexpr quint32 kMaxReadBytes = 250;
};
