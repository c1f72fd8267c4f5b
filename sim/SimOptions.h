#pragma once

#include "cli/ExitCode.h"
#include "sim/SimDeviceFactory.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <memory>

class CliArguments;
class DeviceKind;
class ScriptedModel;

// lumetra-sim's command line: the device it plays, with its faults, and how
// it serves it.
class SimOptions
{
public:
    SimOptions();
    ~SimOptions();

    // Reads the program's arguments; false with exitCode set when the
    // program should not go on (after --help or --version, or a message).
    bool parse(const QStringList &arguments, ExitCode &exitCode);

    // The device to play: the kind's model, or the scripted one without a
    // kind; behind an echo where --echo asks for one.
    SimDevice takeDevice();
    bool paced() const { return m_paced; }
    QString linkPath() const { return m_linkPath; }
    QString recordLogPath() const { return m_recordLogPath; }

private:
    void addOptions(CliArguments &args);
    bool readKind(CliArguments &args);
    bool readFaults(const CliArguments &args);
    bool readCounts(const CliArguments &args);
    bool readAnswers(const CliArguments &args);
    bool fitsTheKind(const CliArguments &args) const;

    QCommandLineOption m_echo;
    QCommandLineOption m_answer;
    QCommandLineOption m_link;
    QCommandLineOption m_pace;
    QCommandLineOption m_replyDelay;
    QCommandLineOption m_entryDelay;
    QCommandLineOption m_d6Answers;
    QCommandLineOption m_silent;
    QCommandLineOption m_wrongReplies;
    QCommandLineOption m_silentRecords;
    QCommandLineOption m_crcErrors;
    QCommandLineOption m_faultsAfter;
    QCommandLineOption m_unplugAfter;
    QCommandLineOption m_shortVersion;
    QCommandLineOption m_recordLog;

    const DeviceKind *m_kind = nullptr;
    SimFaults m_faults;
    std::unique_ptr<ScriptedModel> m_scripted;
    bool m_echoes = false;
    bool m_paced = false;
    QString m_linkPath;
    QString m_recordLogPath;
};
