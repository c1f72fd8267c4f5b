#pragma once

#include <QProcess>
#include <QStringList>

// lumetra-sim playing a device on a pseudo-terminal, from its start until
// stop() or its end.
class SimulatorProcess
{
public:
    explicit SimulatorProcess(const QStringList &arguments);
    ~SimulatorProcess();

    // Ends the simulator, which unplugs its device; true once it has ended.
    bool stop();

    QProcess process;
    // The port to open; empty when the simulator did not start.
    QString path;
};
