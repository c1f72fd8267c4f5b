#pragma once

// The three kinds of update file, one for each family of devices.
enum class UpdateFileFormat {
    HexImage,     // kinds 1 and 3: one run of digit pairs, blocks of a 2-byte big-endian length
    HexRecords,   // kinds 4 and 5: Intel HEX records, one a line
    ProgramCard,  // kind 2: raw records of a 2-byte little-endian length
};
