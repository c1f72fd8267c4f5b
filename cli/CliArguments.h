#pragma once

#include <QCommandLineParser>
#include <QStringList>

class DeviceKind;

// Parses a sub-command's arguments with the options every device command
// shares (--kind, --port, --trace) and answers --help.
class CliArguments
{
public:
    CliArguments(const QString &command, const QString &description);

    QCommandLineParser &parser() { return m_parser; }
    // Parses; on --help prints the help and sets exitCode 0, on an error
    // prints it and sets exitCode 2. Returns true when the command should run.
    bool parse(const QStringList &arguments, int &exitCode);
    // The parser's help with its usage line naming the command as it is
    // typed ("lumetra-cli probe"); Qt names only the program's file.
    static QString helpText(const QCommandLineParser &parser, const QString &command);
    // The kind --kind names, or null with a message printed.
    const DeviceKind *kind();
    QString port() const { return m_parser.value(m_port); }
    bool trace() const { return m_parser.isSet(m_trace); }

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_kind;
    QCommandLineOption m_port;
    QCommandLineOption m_trace;
};
