/*
 * Updates a kind 1 or kind 3 device by sending a hex image block by block. Run reads and checks
 * the whole image, asks the user to confirm, stops the monitor and clears the port. It then wakes
 * the device and runs two handshakes, sends each block until it is acknowledged, and finishes
 * through the shared success ending. Every failing step sets m_message before it acts, then ends
 * through Fail, so the run stops at the first failure. State shared between the methods lives in
 * m_steps, m_image and m_blocks.
 */
#include "core/update/UpdateKinds1And3.h"

#include "core/serial/UsbUart.h"
#include "core/update/HexImageFile.h"
#include "core/update/UpdateFileCheck.h"

#include <QFile>

namespace {
constexpr int kSlowKind = 3;
// The same byte 0xD6 serves as both the wake-up and the open command, and 0xD7 serves as both the
// handshake command and the open reply. Only the open command's reply is checked.
constexpr quint8 kWake = 0xD6;
constexpr quint8 kHandshake = 0xD7;
constexpr quint8 kHandshakeReply = 0xD8;
constexpr quint8 kOpen = 0xD6;
constexpr quint8 kOpenReply = 0xD7;
constexpr quint8 kClose = 0xD4;
constexpr int kWakes = 3;
constexpr quint32 kWakeReplyMs = 1000;
constexpr quint32 kHandshakeReplyMs = 1000;
constexpr quint32 kOpenReplyMs = 1500;
constexpr quint32 kAckWaitMs = 2000;

// Each of these is put into m_message before the step it names, so m_message holds the text of the
// step that ends the run.
constexpr const char *kD6Timeover = "Update Error: TX=0xd6, TX Timeover!";
constexpr const char *kD7Timeover = "Update Error: TX=0xd7, TX Timeover!";
constexpr const char *kNoD8 = "Update Error: TX=0xd7, RX!=0xd8!";
constexpr const char *kNoD7 = "Update Error: TX=0xd6, RX!=0xd7!";
}

UpdateKinds1And3::UpdateKinds1And3(const UpdateContext &context, int deviceKind)
    : m_steps(context)
    , m_kind(deviceKind)
{
}

void UpdateKinds1And3::Run()
{
    const bool slow = m_kind == kSlowKind;
    // Kind 3 gets a write pause on the adaptor, and kind 1 gets none. The same flag picks kind 3's
    // file filter below.
    m_steps.Uart().m_writePause = slow ? 1 : 0;
    const QString path = m_steps.ChooseFile(QString::fromLatin1(slow ? kFilterKind3 : kFilterKind1),
                                            QString::fromLatin1(slow ? kPatternKind3 : kPatternKind1));
    // A refused file or a declined confirmation returns before the monitor is stopped, so nothing
    // is sent and the monitor keeps running.
    if (!ReadSendableImage(path) || !m_steps.ConfirmRun())
        return;
    m_steps.SetStatus(QStringLiteral(" "));
    m_steps.StopMonitor();
    m_steps.ClearPort();
    if (!EntrySequence())
        return;
    int sent = 0;
    for (const HexImageBlocks::Block &block : m_blocks) {
        if (!SendBlock(block, sent))
            return;
        // The offset advances by the block's wire length. The next block's progress is that offset
        // against the image size: for example, 512 bytes sent of 2048 shows 25%.
        sent += block.m_wireLength;
    }
    // CloseDevice is handed over as the close step of the success ending.
    m_steps.SuccessEnding(
        {QStringLiteral("FINISHED"), QStringLiteral("CLOSE"), [this] { CloseDevice(); }, QStringLiteral("SUCCESSFULL")});
}

// The whole image is read and checked before the user is asked, so that a
// file the device cannot take is refused before anything reaches it.
bool UpdateKinds1And3::ReadSendableImage(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_steps.ShowMessage(QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error);
        return false;
    }
    const HexImageFile::Result read = HexImageFile::Read(file);
    file.close();
    const QString refusal = UpdateFileCheck::HexImage(path, read);
    if (!refusal.isEmpty()) {
        m_steps.ShowMessage(refusal, UpdateHost::Icon::Error);
        return false;
    }
    m_image = read.m_image;
    m_blocks = HexImageBlocks::WalkBlocks(m_image).m_blocks;
    return true;
}

// The wake-ups' replies are not looked at: the device may still be starting
// its loader while they go out.
bool UpdateKinds1And3::EntrySequence()
{
    // A wake-up whose send fails ends the run with the 0xD6 timeout text. A wake-up that gets no
    // answer does not end the run.
    m_steps.m_message = QString::fromLatin1(kD6Timeover);
    for (int i = 0; i < kWakes; ++i) {
        if (!m_steps.Send(kWake))
            return Fail();
        m_steps.Uart().ReadReply(1, kWakeReplyMs);
    }
    // The handshake 0xD7 must be answered with 0xD8 before the open command 0xD6 is sent, and the
    // open command must be answered with 0xD7. The && stops after the first handshake that fails.
    return Handshake(kHandshake, kHandshakeReply, kHandshakeReplyMs, kD7Timeover, kNoD8)
        && Handshake(kOpen, kOpenReply, kOpenReplyMs, kD6Timeover, kNoD7);
}

// One command until the device gives the expected reply, seven tries in all
// with the reply waits the devices have always been given. Only the first
// try's send is checked.
bool UpdateKinds1And3::Handshake(quint8 command, quint8 expected, quint32 firstWaitMs, const char *sendFailed,
                                 const char *noReply)
{
    m_steps.m_message = QString::fromLatin1(sendFailed);
    if (!m_steps.Send(command))
        return Fail();
    if (m_steps.ReplyIs(firstWaitMs, expected))
        return true;
    m_steps.m_message = QString::fromLatin1(noReply);
    // The six later tries wait 1500, 2000, 500, 2000, 500 and 500 ms. With the 0xD7 handshake's
    // first wait of 1000 ms, a device that never answers is given 8000 ms in all.
    for (const quint32 waitMs : kRetryWaitsMs) {
        m_steps.Send(command);
        if (m_steps.ReplyIs(waitMs, expected))
            return true;
    }
    return Fail();
}

// sent: the image bytes accepted before this block, which is where it starts.
bool UpdateKinds1And3::SendBlock(const HexImageBlocks::Block &block, int sent)
{
    UsbUart &uart = m_steps.Uart();
    const auto bytes = reinterpret_cast<const quint8 *>(m_image.constData()) + block.m_position;
    for (int sends = 1;; ++sends) {
        m_steps.SetStatus(UpdateSteps::TransferringText(UpdateSteps::Percent(sent, m_image.size())));
        m_steps.ClearPort();
        m_steps.m_message = QStringLiteral("Update Error: Data transfer error!");
        if (uart.SendBlock(bytes, quint32(block.m_wireLength)) != 0)
            return Fail();
        m_steps.m_message = QStringLiteral("Update Error: Data transfer no ack!");
        // A missing or short answer ends the run at once, without sending the block again.
        if (uart.ReadReply(1, kAckWaitMs) != UsbUart::ReplyComplete)
            return Fail();
        if (uart.m_rxBuf[0] == kAck)
            return true;
        // A CRC error reply also ends the run, without a resend. Any other reply byte sends the
        // block again.
        if (uart.m_rxBuf[0] == kCrcError) {
            m_steps.m_message = QStringLiteral("Update Error: Data transfer crc error!");
            return Fail();
        }
        // The block goes out at most kMaxSends (4) times. An unknown reply after the fourth send
        // ends the run.
        if (sends == kMaxSends) {
            m_steps.m_message = QStringLiteral("Update Error: repeat Data transfer over four time!");
            return Fail();
        }
    }
}

void UpdateKinds1And3::CloseDevice()
{
    m_steps.SendClosingCommands(kClose, {0xD6, 0xD5, 0xD1});
}

bool UpdateKinds1And3::Fail()
{
    m_steps.FailureEnding();
    return false;
}
