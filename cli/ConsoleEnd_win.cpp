#include "cli/ConsoleEnd.h"

#include "core/serial/Clock.h"

#include <windows.h>

#include <mutex>

namespace {
// Windows ends the program some five seconds after a close, logoff or
// shutdown event reached it; the command gets most of that to end in order.
constexpr DWORD kEndingGraceMs = 4000;

std::mutex g_mutex;
Clock *g_clock = nullptr;
// Set while no command runs; made once and kept for the program's life, as a
// handler may still wait on it when the command has ended.
HANDLE g_commandEnded = CreateEventW(nullptr, TRUE, TRUE, nullptr);

// Runs on a thread the system starts for each event.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_clock)
            return FALSE;
        g_clock->cancelWaits();
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // The program is ended as soon as this returns.
    WaitForSingleObject(g_commandEnded, kEndingGraceMs);
    return TRUE;
}
}

ConsoleEnd::ConsoleEnd(Clock &clock)
{
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_clock = &clock;
        ResetEvent(g_commandEnded);
    }
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

ConsoleEnd::~ConsoleEnd()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_clock = nullptr;
    SetEvent(g_commandEnded);
}
