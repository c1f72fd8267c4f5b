#pragma once

#include "core/update/ReadFailure.h"
#include "core/update/TextPlace.h"

#include <QByteArray>

class QIODevice;

// Reads an update file the way the devices' tools always have, in text mode:
// a CR directly followed by LF is one LF, and a Ctrl-Z byte ends the file.
// It keeps the place of the last character read, for messages about it. It
// reads ahead of what it hands out, so the device's position is of no use
// while it reads. It never reads more than its limit of bytes: a file that
// grows while it is read ends there. A read that fails ends the text too,
// and failure() says so: what came before it is not the whole file.
class UpdateTextReader
{
public:
    UpdateTextReader(QIODevice &device, qint64 limit);

    // False once the file has ended.
    bool readChar(char &ch);
    // One line without its LF. False when no character is left; a last line
    // without LF still counts, a final LF opens no further line.
    bool readLine(QByteArray &line);

    TextPlace placeOfLast() const;
    const ReadFailure &failure() const { return m_failure; }
    // Number of the line that the last readLine returned.
    int lineNumber() const { return m_lineOfLastLine; }

private:
    bool fillBuffer();

    QIODevice &m_device;
    qint64 m_left;
    qint64 m_read = 0;
    ReadFailure m_failure;
    QByteArray m_buffer;
    int m_next = 0;
    bool m_ended = false;
    int m_line = 1;
    int m_column = 0;
    char m_last = 0;
    bool m_lastWasLineEnd = false;
    int m_lineOfLastLine = 0;
};
