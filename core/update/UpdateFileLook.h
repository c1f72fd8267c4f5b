#pragma once

#include "core/update/UpdateFileFormat.h"

#include <optional>

class QIODevice;

// Tells which of the update file formats a file is, from what it holds, so
// that a file chosen for the wrong device is refused for what it is. Each
// look is strict enough that the files of the other formats fail it: a
// program card's records, binary from their length field on, make neither
// a line of Intel HEX nor a run of digits.
class UpdateFileLook
{
public:
    // Reads the file from its start: at most a hex image file's bound of its
    // head, and the length fields of what would be its program-card records.
    // None when it is none of the formats, or cannot be read.
    static std::optional<UpdateFileFormat> recognise(QIODevice &file);
};
