#include "core/graph/LogSlot.h"

#include "core/graph/LogHeader.h"

#include <QFile>

LogSlot::LogSlot() = default;
LogSlot::~LogSlot() = default;

LogSlot::LoadResult LogSlot::Load(const QString &path)
{
    return Load(std::make_unique<QFile>(path), path);
}

LogSlot::LoadResult LogSlot::Load(std::unique_ptr<QIODevice> device, const QString &path)
{
    m_path = path;
    Close();
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        m_errorString = device->errorString();
        return OpenFailed;
    }
    const QByteArray header = device->read(LogHeader::kSize);
    if (header.size() < LogHeader::kSize) {
        // Too short to carry the settings, let alone samples: taking its codes
        // from whatever bytes are there would plot a log that does not exist.
        m_errorString = QStringLiteral("%1 bytes, shorter than the %2-byte log header")
                            .arg(header.size())
                            .arg(LogHeader::kSize);
        return TooShort;
    }
    m_file = std::move(device);
    m_errorString.clear();
    m_intervalCode = quint8(header[LogHeader::kIntervalCodeByte]);
    m_displayCode = quint8(header[LogHeader::kDisplayCodeByte]);
    if (const auto interval = LogHeader::recordIntervalMs(m_intervalCode))
        m_recordInterval = *interval;
    if (const auto display = LogHeader::displayTime(m_displayCode))
        m_displayTime = display->value;
    return Loaded;
}

void LogSlot::Close()
{
    m_file.reset();
}

QVector<int> LogSlot::ReadChannel(const LogChannel &channel)
{
    if (!m_file || !m_file->seek(channel.blockOffset))
        return {};
    return channel.decode(m_file->read(channel.blockBytes()));
}
