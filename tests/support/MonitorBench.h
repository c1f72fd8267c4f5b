#pragma once

#include "core/link/ConnectionMonitor.h"
#include "core/link/MonitorView.h"
#include "core/serial/ManualClock.h"
#include "core/serial/PortFinder.h"
#include "core/serial/PortOpener.h"
#include "core/serial/PortSource.h"
#include "core/serial/SerialSession.h"
#include "sim/MemoryPort.h"
#include "sim/MemoryWire.h"

#include <QStringList>

// A host with a list of USB serial ports, one of which leads to a device
// model on virtual time, and a view that records what the monitor shows.
struct FakePortSource : PortSource {
    QList<PortInfo> list;
    int calls = 0;
    QList<PortInfo> ports() override
    {
        ++calls;
        return list;
    }
    void add(quint16 vid, quint16 pid, const QString &serial, const QString &port)
    {
        PortInfo info;
        info.portName = port;
        info.vendorId = vid;
        info.productId = pid;
        info.serialNumber = serial;
        list.append(info);
    }
};

struct FakeOpener : PortOpener {
    explicit FakeOpener(MemoryWire &wire)
        : wire(wire)
    {
    }
    MemoryWire &wire;
    QString refusal;  // when set, every open fails with it
    QStringList opened;
    std::unique_ptr<SerialPort> open(const QString &portName, QString *errorText) override
    {
        if (!refusal.isEmpty() || wire.isUnplugged()) {
            *errorText = refusal.isEmpty() ? QStringLiteral("No such device") : refusal;
            return nullptr;
        }
        opened << portName;
        return std::make_unique<MemoryPort>(wire);
    }
};

struct RecordingView : MonitorView {
    QList<QPair<ConnectionState, ConnectionState>> repaints;
    QStringList versions;
    QStringList messages;
    QStringList openProblems;
    void showConnection(ConnectionState a, ConnectionState d) override { repaints.append({a, d}); }
    void showVersion(const QString &t) override { versions << t; }
    void showMessage(const QString &t) override { messages << t; }
    void showOpenProblem(const QString &t) override { openProblems << t; }
};

struct MonitorBench {
    explicit MonitorBench(DeviceModel *model)
        : wire(clock, model)
        , finder(source)
        , opener(wire)
        , session(clock)
        , monitor(session, finder, view)
    {
        session.setPortOpener(&opener);
    }
    // Runs one tick and tells how long it held the link thread.
    quint64 tick()
    {
        const quint64 start = clock.nowMs();
        monitor.onTimer();
        return clock.nowMs() - start;
    }
    QPair<ConnectionState, ConnectionState> states() const { return {monitor.adaptorState(), monitor.deviceState()}; }
    // What the host wrote since the given trace position.
    QByteArray writtenSince(int traceIndex) const
    {
        QByteArray all;
        for (int i = traceIndex; i < wire.trace().size(); ++i)
            if (wire.trace()[i].type == MemoryWire::Event::HostWrite)
                all += wire.trace()[i].bytes;
        return all;
    }

    ManualClock clock;
    MemoryWire wire;
    FakePortSource source;
    PortFinder finder;
    FakeOpener opener;
    RecordingView view;
    SerialSession session;
    ConnectionMonitor monitor;
};
