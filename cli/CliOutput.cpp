/*
 * Records the first failed write, print or flush of standard output in one shared reason, refuses
 * every later write, and lets finish() turn the exit code into Failure.
 */
#include "cli/CliOutput.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {
// Why the first write failed; empty while none has.
QString &failure()
{
    static QString reason;
    return reason;
}
}

bool CliOutput::write(const QByteArray &bytes)
{
    if (!failure().isEmpty())
        return false;
    // Cleared so fail() can tell a system error from a failure that set no errno.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        return fail();
    return true;
}

bool CliOutput::print(const char *format, ...)
{
    if (!failure().isEmpty())
        return false;
    errno = 0;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vfprintf(stdout, format, arguments);
    va_end(arguments);
    // vfprintf returns a negative count on error; fail() records it and returns false.
    return written >= 0 || fail();
}

ExitCode CliOutput::finish(ExitCode exitCode)
{
    errno = 0;
    if (failure().isEmpty() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        fail();
    if (failure().isEmpty())
        return exitCode;
    std::fprintf(stderr, "%s: standard output could not be written: %s\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(failure()));
    return ExitCode::Failure;
}

bool CliOutput::fail()
{
    failure() = errno != 0 ? qt_error_string(errno) : QStringLiteral("write error");
    return false;
}
