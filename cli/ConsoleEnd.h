#pragma once

class Clock;

// Lets lumetra-cli end in order when its console asks it to: every wait of
// the clock is cut short, so a probe or an update ends at its next wait the
// way it ends when the device is gone (an update with its failure ending),
// the port is closed and the exit status says it failed. One at a time.
//
// Windows asks through the console's control events: Ctrl+C, Ctrl+Break,
// and the console window closed, the user logging off or the machine
// shutting down, after which it ends the program within seconds. Other hosts
// ask through SIGINT (Ctrl+C), SIGTERM and SIGHUP (the terminal closed);
// their default handling comes back when the command is done.
class ConsoleEnd
{
public:
    explicit ConsoleEnd(Clock &clock);
    ~ConsoleEnd();

    ConsoleEnd(const ConsoleEnd &) = delete;
    ConsoleEnd &operator=(const ConsoleEnd &) = delete;
};
