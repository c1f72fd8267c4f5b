#pragma once

#include "cli/ExitCode.h"

#include <QCommandLineParser>
#include <QStringList>

class DeviceKind;

// Parses a sub-command's arguments with the options every device command
// shares (--kind, --port, --trace) and answers --help.
class CliArguments
{
public:
    // The width of a terminal that help must fit.
    static constexpr int kHelpColumns = 80;

    CliArguments(const QString &command, const QString &description);

    QCommandLineParser &parser() { return m_parser; }
    // Parses; on --help prints the help and sets exitCode Success, on an
    // error prints it and sets exitCode UsageError. Returns true when the
    // command should run.
    bool parse(const QStringList &arguments, ExitCode &exitCode);

    // Gives a command's parser its description, wrapped to fit the help's
    // width, and -h, --help. Qt's own help option would add --help-all, for
    // Qt's options, which no command takes.
    static void describe(QCommandLineParser &parser, const QString &description);
    // The parser's help with its usage line naming the command as it is
    // typed ("lumetra-cli probe"); Qt names only the program's file.
    static QString helpText(const QCommandLineParser &parser, const QString &command);
    // text with each line broken between words so that none is longer than
    // kHelpColumns - 1 characters (a word longer than that stands alone).
    static QString wrapped(const QString &text);

    // The kind --kind names, or null with a message printed.
    const DeviceKind *kind();
    // parse() and kind() together: the kind to work on, or null with
    // exitCode set (Success after --help, UsageError after a message).
    const DeviceKind *parseKind(const QStringList &arguments, ExitCode &exitCode);
    QString port() const { return m_parser.value(m_port); }
    bool trace() const { return m_parser.isSet(m_trace); }

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_kind;
    QCommandLineOption m_port;
    QCommandLineOption m_trace;
};
