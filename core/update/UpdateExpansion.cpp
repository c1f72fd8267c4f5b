/*
 * Runs one update of the expansion unit through m_steps. Run stops the monitor and asks for a
 * file, and Prepare reads the file once to count its bytes and refuse a bad file before anything
 * is sent. Each start then runs EntrySequence and Transfer, which reopens the file and hands its
 * records one by one to SendRecord. A record left unanswered ends that start, and Run begins again
 * from the entry sequence. Before each step, m_steps.m_message is set to the text that step fails
 * with, and every ending passes through Finish, Fail or EndWithReadFileError.
 */
#include "core/update/UpdateExpansion.h"

#include "core/serial/UsbUart.h"
#include "core/update/HexRecordFile.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateTextReader.h"

#include <QFile>

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kEntryReply = 0xD7;
constexpr quint8 kStart = 0x31;
constexpr quint8 kAck = 0x01;
constexpr int kPlainEntrySends = 3;
constexpr quint32 kEntryReplyMs = 1000;
constexpr quint32 kStartReplyMs = 2000;
constexpr quint32 kAckWaitMs = 1500;
// Wrong answers a record may get before the update gives up: it goes out five times.
constexpr int kMaxResends = 4;
}

UpdateExpansion::UpdateExpansion(const UpdateContext &context)
    : m_steps(context)
{
}

void UpdateExpansion::Run()
{
    m_steps.StopMonitor();
    // The write pause is zero for the whole procedure; Finish and Fail set it to zero again on
    // their way out.
    m_steps.Uart().m_writePause = 0;
    const QString path = m_steps.ChooseFile(QString::fromLatin1(kFilter), QString::fromLatin1(kPattern));
    qint64 total = 0;
    if (!Prepare(path, total))
        return;
    // starts counts the new starts already made: starts 0 to 2 may begin again, so the unit gets
    // the entry sequence at most four times, and a fourth start that ends unanswered goes to Fail.
    for (int starts = 0;; ++starts) {
        if (!EntrySequence())
            return;
        qint64 sent = 0;
        switch (Transfer(path, total, sent)) {
        case Outcome::Sent:
            Finish(sent, total);
            return;
        case Outcome::StartOver:
            if (starts < kMaxNewStarts)
                continue;
            Fail();
            return;
        case Outcome::FileLost:
            EndWithReadFileError();
            return;
        case Outcome::Failed:
            return;
        }
    }
}

// Everything that can stop the update before the unit hears a byte.
bool UpdateExpansion::Prepare(const QString &path, qint64 &total)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        EndWithReadFileError();
        return false;
    }
    const HexRecordFile::Count count = HexRecordFile::CountFile(file);
    file.close();
    const QString refusal = UpdateFileCheck::HexRecords(path, count, UpdateFileCheck::kNoRecordLimit);
    if (!refusal.isEmpty()) {
        m_steps.ShowMessage(refusal, UpdateHost::Icon::Error);
        m_steps.RestartMonitor();
        return false;
    }
    if (!m_steps.ConfirmRun()) {
        m_steps.RestartMonitor();
        return false;
    }
    m_steps.SetStatus(QStringLiteral(" "));
    m_steps.ClearPort();
    // total is the decoded byte count of all records, which Finish compares with the bytes
    // Transfer sent.
    total = count.m_total;
    return true;
}

// The unit may answer the first three 0xD6 too, a little late: those answers
// are let in and dropped before the fourth 0xD6, whose answer counts.
bool UpdateExpansion::EntrySequence()
{
    m_steps.m_message = QStringLiteral("Update Error: TX=0xd6, TX Timeover!");
    for (int i = 0; i < kPlainEntrySends; ++i)
        m_steps.Send(kEntry);
    m_steps.DrainLateReplies();
    if (m_steps.CommandExchange(kEntry, kEntryReplyMs, kEntryReply) != UpdateSteps::Exchange::Accepted) {
        Fail();
        return false;
    }
    m_steps.m_message = QStringLiteral("Update Error: TX=0x31, TX Timeover!");
    if (m_steps.CommandExchange(kStart, kStartReplyMs, kAck) != UpdateSteps::Exchange::Accepted) {
        Fail();
        return false;
    }
    return true;
}

UpdateExpansion::Outcome UpdateExpansion::Transfer(const QString &path, qint64 total, qint64 &sent)
{
    QFile file(path);
    // The file is opened again on each start, so it can be gone by now even though Prepare read
    // it.
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::FileLost;
    UpdateTextReader reader(file);
    QByteArray line;
    while (reader.ReadLine(line)) {
        if (HexRecordFile::IsSkipped(line))
            continue;
        const QByteArray record = HexRecordFile::DecodeLine(line);
        // The status shows the share sent before this record, so the first record shows Percent(0,
        // total).
        m_steps.SetStatus(UpdateSteps::TransferringText(UpdateSteps::Percent(sent, total)));
        const Outcome outcome = SendRecord(record);
        if (outcome != Outcome::Sent)
            return outcome;
        sent += record.size();
    }
    return Outcome::Sent;
}

UpdateExpansion::Outcome UpdateExpansion::SendRecord(const QByteArray &record)
{
    UsbUart &uart = m_steps.Uart();
    const auto bytes = reinterpret_cast<const quint8 *>(record.constData());
    m_steps.m_message = QStringLiteral("Update Error: Data transfer error!");
    for (int tries = 0;; ++tries) {
        if (uart.SendBlock(bytes, quint32(record.size())) != 0) {
            Fail();
            return Outcome::Failed;
        }
        m_steps.m_message = QStringLiteral("Update Error: Data transfer no ack!");
        m_steps.LegacyReadPause();
        // One byte is awaited for at most kAckWaitMs; when the read does not finish, the port is
        // cleared before the record's outcome is decided.
        const bool finished = uart.ReadTimed(uart.Port(), uart.m_rxBuf.data(), 1, uart.m_bytesRead, kAckWaitMs);
        if (!finished)
            m_steps.ClearPort();
        const bool answered = finished && uart.m_bytesRead == 1;
        if (answered && uart.m_rxBuf[0] == kAck)
            return Outcome::Sent;
        // For a wrong byte, tries 0 to 3 send the record again and try 4 fails the update; a
        // missing answer on try 4 fails it too rather than starting over.
        if (tries >= kMaxResends) {
            Fail();
            return Outcome::Failed;
        }
        // No answer, or not exactly one byte, ends this start: Run begins again with the entry
        // sequence and the file's first record.
        if (!answered)
            return Outcome::StartOver;
    }
}

// Records that do not add up to the count mean the file changed meanwhile.
void UpdateExpansion::Finish(qint64 sent, qint64 total)
{
    if (sent != total) {
        m_steps.m_message = QStringLiteral("Update Error: transfer bytes number error!");
        Fail();
        return;
    }
    m_steps.Uart().m_writePause = 0;
    m_steps.SuccessEnding({QStringLiteral("FINISHED"), QStringLiteral("CLOSE"), {}, QStringLiteral("SUCCESSFULL")});
}

void UpdateExpansion::Fail()
{
    m_steps.Uart().m_writePause = 0;
    m_steps.FailureEnding();
}

void UpdateExpansion::EndWithReadFileError()
{
    m_steps.ShowMessage(QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error);
    m_steps.RestartMonitor();
}
