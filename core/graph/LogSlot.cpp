#include "core/graph/LogSlot.h"

#include "core/graph/LogHeader.h"
#include "core/common/ReadableFile.h"

#include <QFile>
#include <QStringList>

namespace {
// Where the last channel's block ends: nothing after it is ever plotted.
qint64 samplesEnd()
{
    qint64 end = 0;
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const LogChannel &channel = LogChannel::row(row);
        end = qMax(end, channel.blockOffset + channel.blockBytes());
    }
    return end;
}

// What marks a file as no log at all, empty when it may be one.
QString notALogReason(quint8 intervalCode, quint8 displayCode, qint64 size)
{
    QStringList unknown;
    if (!LogHeader::recordIntervalMs(intervalCode))
        unknown << QStringLiteral("record interval code %1").arg(intervalCode);
    if (!LogHeader::displayTime(displayCode))
        unknown << QStringLiteral("display time code %1").arg(displayCode);
    if (unknown.isEmpty() || size < 0 || size % LogHeader::kSize == 0)
        return QString();
    return QStringLiteral("its header's %1 %2 unknown and its %3 bytes are not whole %4-byte blocks")
        .arg(unknown.join(QLatin1String(" and ")), unknown.size() == 1 ? QLatin1String("is") : QLatin1String("are"))
        .arg(size)
        .arg(LogHeader::kSize);
}
}

LogSlot::LoadResult LogSlot::load(const QString &path)
{
    return load(std::make_unique<QFile>(path), path);
}

LogSlot::LoadResult LogSlot::load(std::unique_ptr<QIODevice> device, const QString &path)
{
    m_path = path;
    close();
    if (!device->isOpen() && !open(*device, path))
        return OpenFailed;
    const QByteArray file = device->read(samplesEnd());
    if (file.size() < LogHeader::kSize) {
        // Too short to carry the settings, let alone samples: taking its codes
        // from whatever bytes are there would plot a log that does not exist.
        m_errorString = QStringLiteral("%1 bytes, shorter than the %2-byte log header")
                            .arg(file.size())
                            .arg(LogHeader::kSize);
        return TooShort;
    }
    const quint8 intervalCode = quint8(file[LogHeader::kIntervalCodeByte]);
    const quint8 displayCode = quint8(file[LogHeader::kDisplayCodeByte]);
    m_errorString = notALogReason(intervalCode, displayCode, device->isSequential() ? -1 : device->size());
    if (!m_errorString.isEmpty())
        return NotALog;
    m_intervalCode = intervalCode;
    m_displayCode = displayCode;
    if (const auto interval = LogHeader::recordIntervalMs(m_intervalCode))
        m_recordInterval = *interval;
    if (const auto display = LogHeader::displayTime(m_displayCode))
        m_displayTime = display->value;
    readSamples(file);
    m_loaded = true;
    return Loaded;
}

// A named pipe or a device given as a log is refused before it is opened:
// neither ends where a log does.
bool LogSlot::open(QIODevice &device, const QString &path)
{
    auto *file = qobject_cast<QFile *>(&device);
    if (!file) {
        const bool opened = device.open(QIODevice::ReadOnly);
        if (!opened)
            m_errorString = device.errorString();
        return opened;
    }
    return ReadableFile::open(*file, path, m_errorString) == ReadableFile::Outcome::Opened;
}

void LogSlot::readSamples(const QByteArray &file)
{
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const LogChannel &channel = LogChannel::row(row);
        m_samples[row - 1] = channel.decode(file.mid(channel.blockOffset, channel.blockBytes()));
    }
}

void LogSlot::close()
{
    m_loaded = false;
    m_samples = {};
}

const QVector<int> &LogSlot::samples(const LogChannel &channel) const
{
    return m_samples[qBound(1, channel.number, LogChannel::kRowCount) - 1];
}
