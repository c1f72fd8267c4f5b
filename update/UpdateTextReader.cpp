/*
 * Reads a device as text one character at a time, turning CR LF into LF and stopping at Ctrl-Z or
 * the end. It tracks the line and column of the last character read for PlaceOfLast.
 */
#include "update/UpdateTextReader.h"

#include <QIODevice>

namespace {
constexpr char kCtrlZ = 0x1A;
}

UpdateTextReader::UpdateTextReader(QIODevice &device)
    : m_device(device)
{
}

bool UpdateTextReader::ReadChar(char &ch)
{
    // Once ended, the reader stays ended, even if the device holds more after Ctrl-Z.
    if (m_ended || !m_device.getChar(&ch) || ch == kCtrlZ) {
        m_ended = true;
        return false;
    }
    if (ch == '\r') {
        char next = 0;
        if (m_device.peek(&next, 1) == 1 && next == '\n') {
            m_device.getChar(&next);
            ch = '\n';
        }
    }
    // The line advances on the character after a line end, so a line end keeps the line and column
    // it ends.
    if (m_lastWasLineEnd) {
        ++m_line;
        m_column = 0;
    }
    ++m_column;
    m_last = ch;
    m_lastWasLineEnd = ch == '\n';
    return true;
}

bool UpdateTextReader::ReadLine(QByteArray &line)
{
    line.clear();
    char ch = 0;
    if (!ReadChar(ch))
        return false;
    m_lineOfLastLine = m_line;
    // A last line with no line end is still returned; the next call then returns false.
    while (ch != '\n') {
        line.append(ch);
        if (!ReadChar(ch))
            break;
    }
    return true;
}

TextPlace UpdateTextReader::PlaceOfLast() const
{
    return {m_line, m_column, m_last};
}
