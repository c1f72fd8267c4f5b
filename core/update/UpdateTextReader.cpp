/*
 * Hands out an update file's bytes one character at a time from a chunk buffer, folding CR LF into
 * LF and ending at Ctrl-Z, at the byte limit or at a failed read. readChar tracks the line and
 * column of the last character, readLine builds lines out of readChar, and fillBuffer refills only
 * once every buffered byte has been handed out.
 */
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
    if (m_failure.m_failed)
        return false;
    m_next = 0;
    // Reads at most 64 KiB and never more than the limit left; when nothing is left, the buffer is
    // empty and no read is made, which ends the text.
    m_buffer.resize(int(qMin(kChunk, m_left)));
    ReadFailure::clearBeforeRead(m_device);
    const qint64 got = m_buffer.isEmpty() ? 0 : m_device.read(m_buffer.data(), m_buffer.size());
    if (ReadFailure::lastReadFailed(m_device, got)) {
        m_failure = ReadFailure::of(m_device, m_read);
        m_buffer.clear();
        return false;
    }
    m_buffer.truncate(int(got));
    m_left -= got;
    m_read += got;
    return got > 0;
}

bool UpdateTextReader::readChar(char &ch)
{
    // Ctrl-Z is not consumed, and m_ended keeps the text ended for every later call.
    if (m_ended || !fillBuffer() || m_buffer[m_next] == kCtrlZ) {
        m_ended = true;
        return false;
    }
    ch = m_buffer[m_next++];
    // A CR that is the last byte of a chunk makes the buffer refill, so a following LF is still
    // folded in.
    if (ch == '\r' && fillBuffer() && m_buffer[m_next] == '\n') {
        ++m_next;
        ch = '\n';
    }
    // The line count moves on with the character after an LF, so the LF itself keeps the place of
    // the line it ends.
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
