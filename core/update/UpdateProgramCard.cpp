/*
 * Sends a program-card file record by record. Run stops the monitor before the file dialog and
 * restarts it only when nothing will be sent. OpenSendableFile checks the whole file and rewinds
 * it. SendRecords then passes each record to SendRecord, which retries a record the card does not
 * acknowledge. Progress and the final texts use the window's language.
 */
#include "core/update/UpdateProgramCard.h"

#include "core/serial/UsbUart.h"
#include "core/update/ProgramCardFile.h"
#include "core/update/UpdateFileCheck.h"

#include <QFile>

namespace {
constexpr quint32 kAfterWriteMs = 10;
constexpr quint32 kAckWaitMs = 100;
// A record goes out at most four times.
constexpr int kMaxResends = 3;
}

UpdateProgramCard::UpdateProgramCard(const UpdateContext &context)
    : m_steps(context)
{
}

void UpdateProgramCard::Run()
{
    m_steps.Uart().m_writePause = 0;
    // The monitor is stopped before the dialog, unlike the other kinds. The refusal path below
    // restarts it, and a failed transfer does not restart it.
    m_steps.StopMonitor();
    const QString path = m_steps.ChooseFile(QString::fromLatin1(kFilter), QString::fromLatin1(kPattern));
    QFile file(path);
    if (path.isEmpty() || !OpenSendableFile(path, file)) {
        m_steps.RestartMonitor();
        return;
    }
    m_steps.SetStatus(QStringLiteral(" "));
    if (!SendRecords(file))
        return;
    file.close();
    // There is no close text and no close step: the card is not sent any closing command.
    m_steps.SuccessEnding({m_steps.Texts().m_textFinished, QString(), {}, m_steps.Texts().m_textSuccess});
}

// A cancelled dialog shows nothing; every other way of not sending says why.
bool UpdateProgramCard::OpenSendableFile(const QString &path, QFile &file)
{
    if (!file.open(QIODevice::ReadOnly)) {
        // An unopenable file is reported without an icon, and a refused file with the error icon.
        m_steps.ShowMessage(QString::fromLatin1(kOpenFileFailed), UpdateHost::Icon::None);
        return false;
    }
    const QString refusal = UpdateFileCheck::ProgramCard(path, ProgramCardFile::ScanFile(file));
    if (!refusal.isEmpty()) {
        m_steps.ShowMessage(refusal, UpdateHost::Icon::Error);
        return false;
    }
    // ScanFile read through the file, so it is rewound before the records are sent.
    if (!file.seek(0)) {
        m_steps.ShowMessage(QString::fromLatin1(kOpenFileFailed), UpdateHost::Icon::None);
        return false;
    }
    return true;
}

bool UpdateProgramCard::SendRecords(QFile &file)
{
    const quint32 fileLength = quint32(file.size());
    quint32 sent = 0;
    ProgramCardFile records(file);
    QByteArray record;
    int number = 0;
    while (records.NextRecord(record)) {
        // Records are numbered from 1. sent counts the bytes of records already sent, and it is
        // reported as the record's file byte.
        if (!SendRecord(record, ++number, sent))
            return false;
        sent += quint32(record.size());
        ShowProgress(sent, fileLength);
    }
    return true;
}

// The card may miss a record; it gets the same record again at once, and the
// failure names the record so the user knows how far the card got.
bool UpdateProgramCard::SendRecord(const QByteArray &record, int number, qint64 offset)
{
    UsbUart &uart = m_steps.Uart();
    const auto bytes = reinterpret_cast<const quint8 *>(record.constData());
    // For example, " (record 3 at file byte 512)".
    const QString which = QStringLiteral(" (record %1 at file byte %2)").arg(number).arg(offset);
    // The port is cleared once before the first try, not between resends.
    m_steps.ClearPort();
    for (int tries = 0;; ++tries) {
        if (uart.SendBlock(bytes, quint32(record.size())) != 0) {
            m_steps.m_message = QStringLiteral("Update Error: Data transfer error!") + which;
            m_steps.FailureEnding();
            return false;
        }
        m_steps.Wait(kAfterWriteMs);
        // Zeroing the byte keeps an earlier 0x01 from passing for an acknowledgement when the
        // timed read gets nothing.
        uart.m_rxBuf[0] = 0;
        m_steps.LegacyReadPause();
        if (!uart.ReadTimed(uart.Port(), uart.m_rxBuf.data(), 1, uart.m_bytesRead, kAckWaitMs))
            m_steps.ClearPort();
        if (uart.m_rxBuf[0] == kAck)
            return true;
        // tries runs from 0, so a record goes out four times before the run ends with a no-ack
        // failure.
        if (tries >= kMaxResends) {
            m_steps.m_message = QStringLiteral("Update Error: Data transfer no ack!") + which;
            m_steps.FailureEnding();
            return false;
        }
    }
}

void UpdateProgramCard::ShowProgress(quint32 sent, quint32 fileLength)
{
    m_steps.SetSentBytes(sent);
    m_steps.SetStatus(m_steps.Texts().m_textTransferring + QStringLiteral("%1%").arg(UpdateSteps::Percent(sent, fileLength)));
}
