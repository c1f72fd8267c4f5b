#pragma once

#include "cli/ExitCode.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

class DeviceKind;

// Parses the arguments of lumetra-cli's commands and of lumetra-sim with the
// options they share, answers --help (and --version where it is offered),
// and says what is wrong on stderr, each message led by the command as it is
// typed.
class CliArguments
{
public:
    // The width of a terminal that help must fit.
    static constexpr int kHelpColumns = 80;

    // command: as it is typed, "lumetra-cli probe" or "lumetra-sim".
    CliArguments(const QString &command, const QString &description);

    QCommandLineParser &parser() { return m_parser; }
    const QCommandLineParser &parser() const { return m_parser; }
    // --kind K, described as lead and the kinds it may name.
    void addKindOption(const QString &lead);
    // The options every device command of lumetra-cli takes: --kind, --port, --trace.
    void addDeviceOptions();
    // -v, --version: prints the program's name and version.
    void addVersionOption();

    // Parses; on --help or --version prints it and sets exitCode Success, on
    // an error prints it and sets exitCode UsageError. Returns true when the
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

    // Prints "command: message" on stderr.
    void printError(const QString &message) const;

    // The kind --kind names, or null with a message printed.
    const DeviceKind *kind();
    // parse() and kind() together: the kind to work on, or null with
    // exitCode set (Success after --help, UsageError after a message).
    const DeviceKind *parseKind(const QStringList &arguments, ExitCode &exitCode);
    // The whole number option gives, absent when it is not given; nothing,
    // with a message naming what was expected ("milliseconds"), when its
    // value is no whole number from 0 to 4294967295.
    std::optional<quint32> number(const QCommandLineOption &option, quint32 absent, const QString &expected) const;
    QString port() const { return m_parser.value(m_port); }
    bool trace() const { return m_parser.isSet(m_trace); }

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_kind;
    QCommandLineOption m_port;
    QCommandLineOption m_trace;
    bool m_versionOffered = false;
};
