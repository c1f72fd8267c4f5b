#pragma once

#include <QString>
#include <QtGlobal>

struct UpdateStatus;

// How far an update's transfer has come, how fast it goes and how long it has
// left, from the bytes accepted and the time they took. The expansion unit may
// start its file over: the rate then counts from the new start. lumetra-cli's
// bar and the main window's progress both measure with it.
class TransferMeter
{
public:
    // The transfer begins: its time counts from here. Without it, from the
    // first record().
    void start(qint64 nowMs);
    // A status of sent of total accepted bytes, nowMs on any steady clock.
    void record(qint64 sent, qint64 total, qint64 nowMs);
    // The last unit was accepted, sent bytes in all: the transfer's time
    // ends here.
    void finish(qint64 nowMs, qint64 sent);
    // Takes an update's status as it comes: Starting begins a new transfer,
    // Transferring records it, Finished ends its time with the bytes
    // recorded last. The other stages change nothing.
    void follow(const UpdateStatus &status, qint64 nowMs);

    bool hasStarted() const { return m_firstMs >= 0; }
    bool hasFinished() const { return m_finishMs >= 0; }
    qint64 sent() const { return m_sent; }
    qint64 total() const { return m_total; }
    int percent() const;
    // A rate and a time left are known once a byte has gone out since the
    // last start and time has passed.
    bool hasRate() const;
    // The rate since the last start, as rateText() writes it.
    QString currentRateText() const;
    // Whole seconds left at the current rate, rounded up; 0 without a rate.
    qint64 secondsLeft() const;
    // From the start to the finish, or to the last status while it runs.
    qint64 elapsedMs() const;
    // "42% 42010 of 100024 bytes, 2.97 kB/s, 19 s left"; the rate and the
    // time left only once a byte has gone out.
    QString progressText() const;
    // "Sent 100024 bytes in 33.7 s, 2.97 kB/s": the bytes accepted last,
    // whatever the 100 % mark. A transfer quicker than the clock can tell
    // has no rate: "Sent 24 bytes in less than 1 ms".
    QString summaryText() const;

    // kB/s (1000 bytes a second) with two decimals; "0.00" when no time passed.
    static QString rateText(qint64 bytes, qint64 ms);
    // "19 s", "3 min 05 s": under a minute in seconds, from a minute on in
    // minutes and two-digit seconds, each form's numbers put into its
    // pattern ("%1 s"; "%1 min %2 s").
    static QString durationText(qint64 seconds, const QString &secondsPattern = QStringLiteral("%1 s"),
                                const QString &minutesPattern = QStringLiteral("%1 min %2 s"));
    // Milliseconds as seconds with one decimal: "33.7".
    static QString secondsText(qint64 ms);

private:
    qint64 m_sent = 0;
    qint64 m_total = 0;
    qint64 m_firstMs = -1;
    qint64 m_nowMs = 0;
    qint64 m_finishMs = -1;
    // Where the rate counts from: the last start of the file.
    qint64 m_rateStartMs = 0;
    qint64 m_rateStartBytes = 0;
};
