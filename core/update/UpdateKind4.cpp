#include "core/update/UpdateKind4.h"

#include "core/serial/UsbUart.h"
#include "core/update/HexRecordFile.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateTextReader.h"

#include <QFile>

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kClose = 0xD6;
constexpr quint8 kCloseReplyWithMore = 0xD7;
constexpr int kPlainEntrySends = 3;
constexpr quint32 kEntryReplyMs = 1000;
constexpr quint32 kAnswerWaitMs = 2000;

struct EntryCommand {
    quint8 m_command;
    quint8 m_reply;
    const char *m_failure;
};

constexpr EntryCommand kEntryCommands[] = {
    {kEntry, 0xD7, "Update Error: TX=0xd6, TX Timeover!"},
    {0x39, 0x61, "Update Error: TX=0x39, TX Timeover!"},
    {0x31, 0x01, "Update Error: TX=0x31, TX Timeover!"},
};
}

UpdateKind4::UpdateKind4(const UpdateContext &context)
    : m_steps(context)
{
}

void UpdateKind4::Run()
{
    m_steps.Uart().m_writePause = 0;
    const QString path = m_steps.ChooseFile(QString::fromLatin1(kFilter), QString::fromLatin1(kPattern));
    qint64 total = 0;
    if (!CountSendableFile(path, total) || !m_steps.ConfirmRun())
        return;
    m_steps.SetStatus(QStringLiteral(" "));
    m_steps.ClearPort();
    if (!EntrySequence())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_steps.ShowMessage(QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error);
        return;
    }
    qint64 sent = 0;
    if (!Transfer(file, total, sent))
        return;
    file.close();
    // Records that do not add up to the count mean the file changed meanwhile.
    if (sent != total) {
        m_steps.m_message = QStringLiteral("Update Error: transfer bytes number error!");
        Fail();
        return;
    }
    m_steps.SuccessEnding({QStringLiteral("FINISHED"), QString(),
                           [this] { m_steps.SendClosingCommands(kClose, {kCloseReplyWithMore}); },
                           QStringLiteral("SUCCESSFULL")});
}

// Everything that can stop the update before the device hears a byte: the
// counting pass also finds what the device could not take.
bool UpdateKind4::CountSendableFile(const QString &path, qint64 &total)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_steps.ShowMessage(QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error);
        return false;
    }
    const HexRecordFile::Count count = HexRecordFile::CountFile(file);
    file.close();
    const QString refusal = UpdateFileCheck::HexRecords(path, count, UpdateFileCheck::kEchoedRecordLimit);
    if (!refusal.isEmpty()) {
        m_steps.ShowMessage(refusal, UpdateHost::Icon::Error);
        return false;
    }
    total = count.m_total;
    return true;
}

// The first three 0xD6 only wake the device. It answers them as it answers
// every 0xD6, and a few milliseconds late, so their answers are let in and
// dropped before the fourth 0xD6, whose answer counts.
bool UpdateKind4::EntrySequence()
{
    m_steps.m_message = QString::fromLatin1(kEntryCommands[0].m_failure);
    for (int i = 0; i < kPlainEntrySends; ++i)
        m_steps.Send(kEntry);
    m_steps.DrainLateReplies();
    for (const EntryCommand &entry : kEntryCommands) {
        m_steps.m_message = QString::fromLatin1(entry.m_failure);
        if (m_steps.CommandExchange(entry.m_command, kEntryReplyMs, entry.m_reply) != UpdateSteps::Exchange::Accepted)
            return Fail();
    }
    return true;
}

bool UpdateKind4::Transfer(QFile &file, qint64 total, qint64 &sent)
{
    UpdateTextReader reader(file);
    QByteArray line;
    int resends = 0;
    while (reader.ReadLine(line)) {
        if (HexRecordFile::IsSkipped(line))
            continue;
        const QByteArray record = HexRecordFile::DecodeLine(line);
        m_steps.SetStatus(UpdateSteps::TransferringText(UpdateSteps::Percent(sent, total)));
        if (!SendRecord(record, resends))
            return false;
        sent += record.size();
    }
    return true;
}

// Whatever byte answers a record accepts it. A missing answer sends the same
// record again, but the resends are counted over the whole transfer.
bool UpdateKind4::SendRecord(const QByteArray &record, int &resends)
{
    UsbUart &uart = m_steps.Uart();
    const auto bytes = reinterpret_cast<const quint8 *>(record.constData());
    m_steps.m_message = QStringLiteral("Update Error: Data transfer error!");
    for (;;) {
        if (uart.SendBlock(bytes, quint32(record.size())) != 0)
            return Fail();
        m_steps.m_message = QStringLiteral("Update Error: Data transfer no ack!");
        if (uart.ReadReply(1, kAnswerWaitMs) == UsbUart::ReplyComplete)
            return true;
        if (resends >= kMaxResends)
            return Fail();
        ++resends;
    }
}

bool UpdateKind4::Fail()
{
    m_steps.FailureEnding();
    return false;
}
