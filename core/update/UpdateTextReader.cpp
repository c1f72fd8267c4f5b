#include "core/update/UpdateTextReader.h"

#include <QIODevice>

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr qint64 kChunk = 64 * 1024;
}

UpdateTextReader::UpdateTextReader(QIODevice &device, qint64 limit)
    : m_device(device)
    , m_left(limit)
{
}

bool UpdateTextReader::fillBuffer()
{
    if (m_next < m_buffer.size())
        return true;
    m_buffer = m_device.read(qMin(kChunk, m_left));
    m_left -= m_buffer.size();
    m_next = 0;
    return !m_buffer.isEmpty();
}

bool UpdateTextReader::readChar(char &ch)
{
    if (m_ended || !fillBuffer() || m_buffer[m_next] == kCtrlZ) {
        m_ended = true;
        return false;
    }
    ch = m_buffer[m_next++];
    if (ch == '\r' && fillBuffer() && m_buffer[m_next] == '\n') {
        ++m_next;
        ch = '\n';
    }
    if (m_lastWasLineEnd) {
        ++m_line;
        m_column = 0;
    }
    ++m_column;
    m_last = ch;
    m_lastWasLineEnd = ch == '\n';
    return true;
}

bool UpdateTextReader::readLine(QByteArray &line)
{
    line.clear();
    char ch = 0;
    if (!readChar(ch))
        return false;
    m_lineOfLastLine = m_line;
    while (ch != '\n') {
        line.append(ch);
        if (!readChar(ch))
            break;
    }
    return true;
}

TextPlace UpdateTextReader::placeOfLast() const
{
    return {m_line, m_column, m_last};
}
