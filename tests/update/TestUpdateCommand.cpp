/*
 * Checks how UpdateCommand gates and dispatches. OnUpdate with a kind number either refuses with a
 * message, before any dialog or wire traffic, or runs that kind's procedure. SetProcedure can
 * replace that procedure, and ProbeProcedure records what the command reports while the procedure
 * runs.
 */
#include "TestUpdateCommand.h"

#include "UpdateRig.h"

#include "sim/ProgramCardModel.h"
#include "core/update/UpdateCommand.h"
#include "core/update/UpdateProcedure.h"

#include <QTest>

namespace {
// A procedure that only counts its runs and notes whether the command reports itself running
// during Run.
class ProbeProcedure : public UpdateProcedure
{
public:
    explicit ProbeProcedure(const UpdateCommand &command)
        : m_command(command)
    {
    }

    void Run() override { m_runningSeen = m_command.IsRunning(); ++m_runs; }

    // Held by reference, so the command must outlive the probe.
    const UpdateCommand &m_command;
    bool m_runningSeen = false;
    int m_runs = 0;
};
}

void TestUpdateCommand::refusesToStart_data()
{
    QTest::addColumn<int>("adaptorState");
    QTest::addColumn<int>("deviceState");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    // The adaptor is checked first, then the device, then the kind. Adaptor 0 gives the USB error
    // whatever else is set, and device 0 or 1 gives the ESC error. Only a fully connected line
    // reaches the kind check: kind 0 asks for a device with no icon, and kind 6 is passed over
    // without any message.
    const int error = int(UpdateHost::Icon::Error);
    QTest::newRow("no adaptor") << 0 << 0 << 5 << QStringLiteral("USB Connection Error!") << error;
    QTest::newRow("adaptor checked before device") << 0 << 2 << 2 << QStringLiteral("USB Connection Error!") << error;
    QTest::newRow("device silent") << 2 << 1 << 5 << QStringLiteral("ESC Connection Error!") << error;
    QTest::newRow("no kind chosen, so never probed") << 2 << 0 << 0 << QStringLiteral("ESC Connection Error!") << error;
    QTest::newRow("connected, no kind") << 2 << 2 << 0 << QStringLiteral("Please select device!") << int(UpdateHost::Icon::None);
    QTest::newRow("unknown kind") << 2 << 2 << 6 << QString() << 0;
}

void TestUpdateCommand::refusesToStart()
{
    QFETCH(int, adaptorState);
    QFETCH(int, deviceState);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(int, icon);

    ProgramCardModel card;
    UpdateRig rig(card);
    rig.m_uart.m_adaptorState = adaptorState;
    rig.m_uart.m_deviceState = deviceState;
    UpdateCommand command(rig.context());

    command.OnUpdate(kind);

    // A refusal never touches the wire or opens a dialog, and it shows at most one message.
    QVERIFY(rig.m_wire.trace().isEmpty());
    QVERIFY(rig.m_host.m_dialogs.isEmpty());
    QStringList events;
    if (!message.isEmpty())
        events << "message: " + message;
    QCOMPARE(rig.m_events, events);
    if (!message.isEmpty())
        QCOMPARE(int(rig.m_host.m_messages.at(0).m_icon), icon);
}

void TestUpdateCommand::runsTheKindsProcedure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("messages");

    // No file is set for the host to choose. Every kind except the program card then reports a
    // read error, and the program card shows nothing.
    QTest::newRow("VEX1") << 1 << "config Files (*.pkc)|*.pkc / *.pkc" << QStringList{"Read File Error!"};
    QTest::newRow("program card") << 2
                                  << "Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*|| / *.upd"
                                  << QStringList{};
    QTest::newRow("SOLTRAX") << 3 << "config Files (*.lmt)|*.lmt / *.lmt" << QStringList{"Read File Error!"};
    QTest::newRow("MIRDA") << 4 << "config Files (*.lmt)|*.lmt / *.lmt" << QStringList{"Read File Error!"};
    QTest::newRow("expansion unit") << 5 << "config Files (*.*)|*.* / *.*" << QStringList{"Read File Error!"};
}

void TestUpdateCommand::runsTheKindsProcedure()
{
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(QStringList, messages);

    ProgramCardModel card;
    UpdateRig rig(card);
    UpdateCommand command(rig.context());

    command.OnUpdate(kind);

    QCOMPARE(rig.m_host.m_dialogs, QStringList{dialog});
    QStringList shown;
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages)
        shown << message.m_text;
    QCOMPARE(shown, messages);
    // After any kind's procedure the monitor is running again and the command no longer reports
    // running.
    QVERIFY(rig.m_monitor.m_running);
    QVERIFY(!command.IsRunning());
}

void TestUpdateCommand::runsAProcedureAddedLater()
{
    ProgramCardModel card;
    UpdateRig rig(card);
    UpdateCommand command(rig.context());
    // The reference is taken before ownership moves into the command, and it stays valid as long
    // as the command holds the procedure.
    auto procedure = std::make_unique<ProbeProcedure>(command);
    ProbeProcedure &kind1 = *procedure;
    command.SetProcedure(1, std::move(procedure));

    command.OnUpdate(1);

    QCOMPARE(kind1.m_runs, 1);
    // IsRunning is true during Run and false afterwards.
    QVERIFY(kind1.m_runningSeen);
    QVERIFY(!command.IsRunning());
}
