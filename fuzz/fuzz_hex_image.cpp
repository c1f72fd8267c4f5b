// Hex image files from anywhere: the reader, the block walker and the check
// must hold up and agree with each other.
#include "core/update/HexImageBlocks.h"
#include "core/update/HexImageFile.h"
#include "core/update/UpdateFileCheck.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char *>(data), int(size));
    file.open(QIODevice::ReadOnly);
    const HexImageFile::Result read = HexImageFile::read(file);
    if (read.image.size() > HexImageFile::kCapacity || read.image.size() > int(size / 2))
        std::abort();
    const QString refusal = UpdateFileCheck::hexImage(QStringLiteral("fw.pkc"), read);
    const HexImageBlocks::Walk walk = HexImageBlocks::walkBlocks(read.image);
    const bool clean = !read.badDigit.isValid() && !read.overflow && walk.problem == HexImageBlocks::Problem::None;
    if (clean != refusal.isEmpty())
        std::abort();
    return 0;
}
