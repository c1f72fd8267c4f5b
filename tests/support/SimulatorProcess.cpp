/*
 * Runs the simulator for one test: the constructor waits up to five seconds for its first line and
 * takes it, trimmed, as the port path, and stop (also run by the destructor) terminates it.
 */
#include "support/SimulatorProcess.h"

namespace {
constexpr int kWaitMs = 5000;
}

SimulatorProcess::SimulatorProcess(const QStringList &arguments)
{
    process.start(QStringLiteral(LUMETRA_SIM), arguments);
    if (process.waitForReadyRead(kWaitMs))
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

bool SimulatorProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return true;
    process.terminate();
    return process.waitForFinished(kWaitMs);
}
