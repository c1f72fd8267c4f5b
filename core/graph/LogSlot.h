#pragma once

#include "core/graph/LogChannel.h"

#include <QIODevice>
#include <QString>
#include <QVector>

#include <array>
#include <memory>

// One of the graph window's two log slots. Loading reads the file once: the
// header's settings and every channel's samples stay in memory until the slot
// is loaded again or closed, so a plot never goes back to the file.
class LogSlot
{
public:
    // NotALog: a header code outside its table in a file that is not whole
    // 512-byte blocks, as a picture or a text renamed to *.log is. Either
    // alone is a log: a damaged header keeps the settings of the log before
    // it, and a log cut short plots the samples it holds.
    enum LoadResult { Loaded, OpenFailed, TooShort, NotALog };

    // The path is taken even when the file then fails to open, so that the
    // window can show what the user chose. Whatever was loaded before is
    // closed first. Only a regular file is opened: a FIFO or a device would
    // hold the caller or feed it bytes without end.
    LoadResult load(const QString &path);
    // The same with a device that the caller made (a buffer, in the fuzzer).
    LoadResult load(std::unique_ptr<QIODevice> device, const QString &path);
    void close();

    bool isLoaded() const { return m_loaded; }
    QString path() const { return m_path; }
    // Why the last load failed, for a user: "cannot open" or what makes the
    // file no log.
    QString errorString() const { return m_errorString; }
    // Header codes of the file loaded last (0 before any).
    quint8 intervalCode() const { return m_intervalCode; }
    quint8 displayCode() const { return m_displayCode; }
    // Settings of the last header whose codes were known; 0 until one was.
    qint32 recordIntervalMs() const { return m_recordInterval; }
    qint32 displayTime() const { return m_displayTime; }

    // Samples of the channel that the file holds: fewer than 512 when it ends
    // early, none while nothing is loaded.
    const QVector<int> &samples(const LogChannel &channel) const;

private:
    bool open(QIODevice &device, const QString &path);
    void readSamples(const QByteArray &file);

    QString m_path;
    QString m_errorString;
    bool m_loaded = false;
    std::array<QVector<int>, LogChannel::kRowCount> m_samples;
    quint8 m_intervalCode = 0;
    quint8 m_displayCode = 0;
    qint32 m_recordInterval = 0;
    qint32 m_displayTime = 0;
};
