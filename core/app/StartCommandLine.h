#pragma once

#include "core/app/StartOptions.h"

#include <QString>
#include <QStringList>

// The window program's command line, read before any window system is
// opened, so that help, the version and a mistyped option are answered on
// the terminal with or without a display, as lumetra-cli answers them.
// Needs a QCoreApplication for the program's name and version.
class StartCommandLine
{
public:
    // Reads the arguments, the program's path first.
    explicit StartCommandLine(const QStringList &arguments);

    // False when the program answers and ends at once: help or the version
    // on stdout with exit status 0, a usage error on stderr with status 2.
    bool startsWindows() const { return m_answer.isEmpty(); }
    const QString &answer() const { return m_answer; }
    bool answerIsError() const { return m_exitCode != 0; }
    int exitCode() const { return m_exitCode; }

    const StartOptions &options() const { return m_options; }

private:
    StartOptions m_options;
    QString m_answer;
    int m_exitCode = 0;
};
