#pragma once

#include "core/update/UpdateProcedure.h"
#include "core/update/UpdateSteps.h"

class QFile;

// Sends a hex record file to the expansion unit: an entry sequence, then the
// file line by line, each record acknowledged by the unit with 0x01. A record
// that gets no answer at all starts the whole transfer over, a bounded number
// of times.
class UpdateExpansion : public UpdateProcedure
{
public:
    static constexpr const char *kFilter = "config Files (*.*)|*.*";
    static constexpr const char *kPattern = "*.*";
    // The unit gets the file again from its first line on each new start, so
    // one that drops records this often is not going to take the file.
    static constexpr int kMaxNewStarts = 3;

    explicit UpdateExpansion(const UpdateContext &context);

    void Run() override;

private:
    enum class Outcome { Sent, StartOver, Failed, FileLost };

    bool Prepare(const QString &path, qint64 &total);
    bool EntrySequence();
    Outcome Transfer(const QString &path, qint64 total, qint64 &sent);
    Outcome SendRecord(const QByteArray &record);
    void Finish(qint64 sent, qint64 total);
    void Fail();
    void EndWithReadFileError();

    UpdateSteps m_steps;
};
