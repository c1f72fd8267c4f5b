/*
 * Drives a ConnectionMonitor from a blocking loop in place of a window's timer, and keeps what the
 * monitor reports through the view methods for a terminal command to print. The session's opener
 * is chosen, traced or plain, before the monitor gets the override and kind. The control methods
 * pass through to the monitor.
 */
#include "cli/CliConnection.h"

#include "core/devices/DeviceKind.h"
#include "core/link/LinkWorker.h"
#include "core/serial/TracingPortOpener.h"

#include <algorithm>
#include <cstdio>

namespace {
// Names the device as this host shows it: "10c4:ea60" on Linux.
QString notFound(const UsbMatch &match)
{
    // A by-id match is named by its description alone; others read "no USB device with ... was
    // found".
    const QString device = match.isById() ? match.description() : QStringLiteral("with ") + match.description();
    return QStringLiteral("no USB device %1 was found: see what 'lumetra-cli ports' lists, or name the device's port "
                          "with --port")
        .arg(device);
}

void printTrace(quint64 atMs, bool written, const QByteArray &bytes)
{
    // One stderr line per chunk, e.g. "     120 ms > 0A FF": time right-aligned in 8 columns, ">"
    // for written, "<" for read, bytes as upper-case hex.
    std::fprintf(stderr, "%8llu ms %s %s\n", static_cast<unsigned long long>(atMs), written ? ">" : "<",
                 bytes.toHex(' ').toUpper().constData());
}
}

CliConnection::CliConnection(const DeviceKind &kind, const QString &portOverride, bool trace)
    : m_kind(kind)
    , m_portOverride(portOverride)
    , m_finder(m_source)
    , m_session(m_clock)
    , m_monitor(m_session, m_finder, *this)
{
    if (trace) {
        // Both openers are declared before m_session, so they outlive the session that holds this
        // pointer.
        m_tracingOpener = std::make_unique<TracingPortOpener>(m_opener, m_clock, printTrace);
        m_session.setPortOpener(m_tracingOpener.get());
    } else {
        m_session.setPortOpener(&m_opener);
    }
    m_monitor.setPortOverride(portOverride);
    m_monitor.chooseKind(kind);
}

CliConnection::~CliConnection() = default;

bool CliConnection::connect(quint64 timeoutMs)
{
    const quint64 end = m_clock.nowMs() + timeoutMs;
    for (;;) {
        m_monitor.onTimer();
        if (m_monitor.deviceState() == ConnectionState::Connected)
            return true;
        const quint64 now = m_clock.nowMs();
        if (now >= end || m_clock.waitsCancelled())
            return false;
        // Each wait is one timer period at most, cut to what is left of the deadline, so the loop
        // ends close to timeoutMs.
        m_clock.waitMs(quint32(std::min<quint64>(LinkWorker::kTimer1PeriodMs, end - now)));
    }
}

QString CliConnection::failure() const
{
    // Most specific first: interruption, an open error the monitor reported, no adaptor (found by
    // search or named by --port), and only then a device that stayed silent.
    if (m_clock.waitsCancelled())
        return QStringLiteral("interrupted before the device answered");
    if (!m_openProblem.isEmpty())
        return QStringLiteral("cannot open %1").arg(m_openProblem);
    if (m_monitor.adaptorState() != ConnectionState::Connected && m_portOverride.isEmpty())
        return notFound(m_kind.match());
    if (m_monitor.adaptorState() != ConnectionState::Connected)
        return QStringLiteral("cannot open %1").arg(m_portOverride);
    return QStringLiteral("the device did not answer its probe");
}

void CliConnection::stopMonitor()
{
}

void CliConnection::restartMonitor()
{
}

ConnectionState CliConnection::adaptorState() const
{
    return m_monitor.adaptorState();
}

ConnectionState CliConnection::deviceState() const
{
    return m_monitor.deviceState();
}

void CliConnection::dropConnection()
{
    m_monitor.dropConnection();
}

void CliConnection::markUpdateDone()
{
    m_monitor.markUpdateDone();
}

void CliConnection::showConnection(ConnectionState, ConnectionState)
{
}

void CliConnection::showVersion(const QString &text)
{
    m_version = text;
}

void CliConnection::showMessage(const QString &text)
{
    m_messages << text;
}

void CliConnection::showOpenProblem(const QString &text)
{
    m_openProblem = text;
}
