#pragma once

#include "core/graph/LogChannel.h"

#include <QIODevice>
#include <QString>

#include <memory>

// One of the graph window's two log slots. The file stays open from loading
// until the slot is loaded again or closed, and every plot reads its channel
// block afresh, so nothing but the header settings is kept in memory.
class LogSlot
{
public:
    enum LoadResult { Loaded, OpenFailed, TooShort };

    LogSlot();
    ~LogSlot();
    LogSlot(const LogSlot &) = delete;
    LogSlot &operator=(const LogSlot &) = delete;

    // The path is taken even when the file then fails to open, so that the
    // window can show what the user chose. Any file open before is closed.
    LoadResult Load(const QString &path);
    // The same with a device that the caller made (a buffer, in the fuzzer).
    LoadResult Load(std::unique_ptr<QIODevice> device, const QString &path);
    void Close();

    bool IsOpen() const { return m_file != nullptr; }
    QString Path() const { return m_path; }
    QString ErrorString() const { return m_errorString; }
    // Header codes of the file loaded last (0 before any).
    quint8 IntervalCode() const { return m_intervalCode; }
    quint8 DisplayCode() const { return m_displayCode; }
    // Settings of the last header whose codes were known; 0 until one was.
    qint32 RecordIntervalMs() const { return m_recordInterval; }
    qint32 DisplayTime() const { return m_displayTime; }

    // Samples of the channel that the file holds: fewer than 512 when it ends early.
    QVector<int> ReadChannel(const LogChannel &channel);

private:
    QString m_path;
    QString m_errorString;
    std::unique_ptr<QIODevice> m_file;
    quint8 m_intervalCode = 0;
    quint8 m_displayCode = 0;
    qint32 m_recordInterval = 0;
    qint32 m_displayTime = 0;
};
