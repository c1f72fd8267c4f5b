// lumetra with a serial port whose opening never returns, as a driver stuck
// in its open does: the link thread waits in a read(2) on a pipe that nobody
// writes to, where no cancellation reaches it. It says so on stdout first.
#include "windows/main/Application.h"
#include "core/link/LinkThread.h"
#include "core/serial/PortOpener.h"
#include "core/serial/SteadyClock.h"
#include "core/serial/PortSource.h"

#include <cstdio>
#include <unistd.h>

namespace {
struct StuckOpener : PortOpener {
    std::unique_ptr<SerialPort> open(const QString &, QString *) override
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return nullptr;
        std::puts("opening the port");
        std::fflush(stdout);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(pipeEnds[0], &byte, 1);
        return nullptr;
    }
};

struct NoUsbDevices : PortSource {
    QList<PortInfo> ports() override { return {}; }
};
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    StartOptions options;
    options.port = QStringLiteral("/dev/ttyStuck0");
    app.setStartOptions(options);
    LinkThread link(std::make_unique<SteadyClock>(), std::make_unique<NoUsbDevices>(),
                    std::make_unique<StuckOpener>());
    return app.run(link);
}
