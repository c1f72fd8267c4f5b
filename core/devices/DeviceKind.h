#pragma once

#include "core/devices/KindIdentity.h"
#include "core/update/PreparedTransfer.h"
#include "core/update/UpdateFileFormat.h"
#include "core/update/UpdatePlan.h"

#include <QString>

#include <functional>
#include <optional>

class ProbeContext;
class QFile;
class QIODevice;
class SerialSession;
struct UpdateContext;

// One kind of device the program talks to, and everything about it: which
// USB device carries its port, the line speed and whether the link echoes;
// the connection monitor's probe and the text of its firmware version; how
// its update file is read and checked, the procedure that sends it, and the
// dry run of that procedure. The kinds are reached through DeviceKindRegistry.
// A kind's type is its protocol; who the kind is comes as its identity.
class DeviceKind
{
public:
    virtual ~DeviceKind();

    DeviceKind(const DeviceKind &) = delete;
    DeviceKind &operator=(const DeviceKind &) = delete;

    const KindIdentity &identity() const { return m_identity; }
    int number() const { return m_identity.number; }
    QString name() const { return QString::fromLatin1(m_identity.name); }
    QString title() const { return QString::fromLatin1(m_identity.title); }
    const UsbMatch &match() const { return m_identity.match; }
    bool echoes() const { return m_identity.echoes; }
    quint32 baudRate() const { return m_identity.baudRate; }
    int radioButton() const { return m_identity.radioButton; }

    // One polling step of a connection monitor's tick.
    virtual void probe(ProbeContext &context) const = 0;
    // Whether the monitor reads the firmware version when the device first answers.
    virtual bool readsVersion() const { return true; }
    // The text of a 7-byte version reply.
    virtual QString versionText(const quint8 reply[7]) const = 0;

    // The format of the update files it takes.
    virtual UpdateFileFormat fileFormat() const = 0;
    // Reads and checks an update file, once: what runUpdate sends and
    // planTransfer describes. Touches no port.
    virtual PreparedTransfer prepareTransfer(const QString &path) const = 0;
    // The update: the file the user chooses (or the one the context brings
    // prepared), sent with this kind's protocol, and the ending of every
    // update. Holds the calling thread until the update is over.
    virtual void runUpdate(const UpdateContext &context) const = 0;
    // What runUpdate would send of a prepared transfer, and the least time it takes.
    virtual UpdatePlan planTransfer(const PreparedTransfer &transfer) const = 0;

protected:
    explicit DeviceKind(const KindIdentity &identity);

    // The plan's units, file and speed for this kind; the kind adds the rest.
    UpdatePlan startPlan(const QString &unit, const PreparedTransfer &transfer) const;

    // What cannot be read where a file cannot be opened.
    struct CannotOpen {
        QString m_text;
        UpdateHost::Icon m_icon;
    };
    // Opens path for the one reading of an update file, when it names a
    // regular file of at most maxBytes bytes of the kind's format.
    // Otherwise the transfer refused, without a byte read.
    std::optional<PreparedTransfer> openUpdateFile(QFile &file, const QString &path, qint64 maxBytes,
                                                   const CannotOpen &cannotOpen) const;
    // When the file is of another format than the kind takes, the transfer
    // refused for that, naming the kinds that take it instead.
    std::optional<PreparedTransfer> refuseOtherFormat(const QString &path, QIODevice &file) const;
    // A file that the kind's checks refused: for what it is, where it is a
    // file of another format.
    PreparedTransfer refuseFile(const QString &path, QIODevice &file, const QString &refusal) const;

    // Reads and checks a hex record file (kinds 4 and 5): its records are the
    // units, its blank lines skipped. maxRecord as UpdateFileCheck::hexRecords takes it.
    PreparedTransfer prepareHexRecords(const QString &path, qint64 maxRecord) const;

    // The ESC models' version: b0 to b3 as two hexadecimal digits each, "01.02.1A.FF".
    static QString hexFieldsVersion(const quint8 reply[7]);

    // The polling step of the adaptor's devices: while the adaptor is
    // connected and the tick allows, writes the one-byte poll and takes its
    // echo, then lets readReply read and judge the answer; an attempt it
    // calls final ends the step. A poll that does not go out ends it as lost().
    static void pollAttempts(ProbeContext &context, quint8 command,
                             const std::function<bool(SerialSession &session)> &readReply);

private:
    KindIdentity m_identity;
};
