#include "cli/ConsoleEnd.h"

#include "core/serial/Clock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <iterator>
#include <thread>

namespace {
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kEnd = 1;
constexpr char kQuit = 0;

// [0] is read by the watcher, [1] written by the handler and the destructor.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];
std::thread g_watcher;

// A signal handler may do next to nothing: it only hands the request on.
// The interrupted code may be about to look at errno, so it is kept.
void onEndSignal(int)
{
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &kEnd, 1);
    errno = savedErrno;
}

void watch(Clock *clock)
{
    char byte = kQuit;
    for (;;) {
        const ssize_t got = ::read(g_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kQuit)
            return;
        clock->cancelWaits();
    }
}

sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}
}

// The watcher is started with the signals blocked, so that they reach the
// command's thread: without SA_RESTART, a read of the terminal waiting for
// the answer to "Run Update!" then ends, as a cancel.
ConsoleEnd::ConsoleEnd(Clock &clock)
{
    if (::pipe(g_pipe) != 0)
        return;
    for (const int end : g_pipe)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    const sigset_t blocked = endSignals();
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
    g_watcher = std::thread(watch, &clock);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < int(std::size(kSignals)); ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
}

ConsoleEnd::~ConsoleEnd()
{
    if (!g_watcher.joinable())
        return;
    for (int i = 0; i < int(std::size(kSignals)); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    while (::write(g_pipe[1], &kQuit, 1) < 0 && errno == EINTR)
        continue;
    g_watcher.join();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
