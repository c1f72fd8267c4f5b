// Feeds arbitrary files to the parameter file reader and to the Read,
// normalise, Overwrite path of the parameter window.
#include "core/params/ParamChoices.h"
#include "core/params/ParamFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition)
{
    // abort stops the fuzzer at once and reports the current input as a crash.
    if (!condition)
        std::abort();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so one temporary directory serves every input and is removed only when the process
    // ends.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.esc"));
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The input goes to a real file because read and overwrite take a path, not bytes.
        require(file.write(input) == input.size());
    }

    ParamBlock block{};
    const ParamFile::Result read = ParamFile::read(path, block);
    // Inputs shorter than kParamCount must be refused as too short, and nothing more is checked
    // for them.
    if (size < static_cast<size_t>(kParamCount)) {
        require(read.status == ParamFile::Status::TooShort);
        return 0;
    }
    require(read.ok());
    // A successful read takes the first kParamCount bytes unchanged.
    require(std::memcmp(block.data(), data, kParamCount) == 0);

    ParamChoices lists;
    lists.apply(block);
    const ParamBlock normalised = lists.collect();
    // What the window writes reads back as itself.
    ParamChoices again;
    again.apply(normalised);
    // Normalising is idempotent: applying what collect produced and collecting again gives the
    // same block.
    require(again.collect() == normalised);

    require(ParamFile::overwrite(path, normalised).ok());
    const QByteArray written = contents(path);
    // Overwrite replaces only the first kParamCount bytes, so the file keeps its size and every
    // byte after the block.
    require(written.size() == input.size());
    require(std::memcmp(written.constData(), normalised.data(), kParamCount) == 0);
    require(written.mid(kParamCount) == input.mid(kParamCount));
    return 0;
}
