/*
 * Runs UpdateCommand::onUpdate against an UpdateRig built around a ProgramCardModel, then reads
 * the rig's monitor, wire trace, host dialogs, shown messages and event list. One table sets the
 * adaptor and device states and checks that a refusal sends nothing, opens no dialog and shows
 * exactly one message with its icon. A second table runs each registered kind by id and compares
 * the dialog it opens and the messages that follow. A last test hands the command a kind built
 * only in this file and counts its runs.
 */
#include "tst_UpdateCommand.h"

#include "UpdateRig.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/UpdateCommand.h"
#include "sim/ProgramCardModel.h"

#include <QTest>

namespace {
// A kind the registry does not know, whose update only counts its runs.
class CountingKind : public DeviceKind
{
public:
    // The identity's fields are only carried here; the test passes this object straight to
    // onUpdate and never looks it up by id.
    CountingKind()
        : DeviceKind({6, "counting", "Counting", UsbMatch::serialNumber(QStringLiteral("COUNT")), false, 19200})
    {
    }
    void probe(ProbeContext &) const override {}
    QString versionText(const quint8 *) const override { return {}; }
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::ProgramCard; }
    PreparedTransfer prepareTransfer(const QString &) const override { return {}; }
    // runUpdate is const in the interface, so the counter it bumps has to be mutable; the other
    // overrides return empty values, and the test reads only m_runs.
    void runUpdate(const UpdateContext &) const override { ++m_runs; }
    UpdatePlan planTransfer(const PreparedTransfer &) const override { return {}; }

    mutable int m_runs = 0;
};
}
// Declaring the icon enum as a metatype lets addColumn and QFETCH carry it as a table column.
Q_DECLARE_METATYPE(UpdateHost::Icon)

void tst_UpdateCommand::refusesToStart_data()
{
    QTest::addColumn<ConnectionState>("adaptorState");
    QTest::addColumn<ConnectionState>("deviceState");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<UpdateHost::Icon>("icon");

    const ConnectionState off = ConnectionState::Off;
    const ConnectionState on = ConnectionState::Connected;
    const auto error = UpdateHost::Icon::Error;
    // The rows follow the order of the checks: the adaptor is tested first, so an adaptor that is
    // off gives the USB message even when the device is connected.
    QTest::newRow("no adaptor") << off << off << 5 << QStringLiteral("USB Connection Error!") << error;
    QTest::newRow("adaptor checked before device") << off << on << 2 << QStringLiteral("USB Connection Error!") << error;
    QTest::newRow("device silent") << on << ConnectionState::Silent << 5 << QStringLiteral("ESC Connection Error!")
                                   << error;
    // Kind 0 means no kind chosen; with the device off the connection message still comes before
    // the selection prompt, which only a connected device reaches, and that prompt has no icon.
    QTest::newRow("no kind chosen, so never probed") << on << off << 0 << QStringLiteral("ESC Connection Error!")
                                                     << error;
    QTest::newRow("connected, no kind") << on << on << 0 << QStringLiteral("Please select device!")
                                        << UpdateHost::Icon::None;
}

void tst_UpdateCommand::refusesToStart()
{
    QFETCH(ConnectionState, adaptorState);
    QFETCH(ConnectionState, deviceState);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(UpdateHost::Icon, icon);

    ProgramCardModel card;
    UpdateRig rig(card);
    rig.m_monitor.m_adaptorState = adaptorState;
    rig.m_monitor.m_deviceState = deviceState;

    // The command is a temporary: onUpdate runs to its end on it, and everything afterwards is
    // read from the rig.
    UpdateCommand(rig.context()).onUpdate(DeviceKindRegistry::find(kind));

    // A refusal has to come before any byte goes out or any dialog opens, and it leaves a single
    // event, the message.
    QVERIFY(rig.m_wire.trace().isEmpty());
    QVERIFY(rig.m_host.m_dialogs.isEmpty());
    QCOMPARE(rig.m_events, QStringList{"message: " + message});
    // The icon is read from the first shown message, the one the event list has just matched.
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, icon);
}

void tst_UpdateCommand::runsTheKindsProcedure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("messages");

    // Each row pairs a kind id with the filter text of the dialog it should open and the messages
    // shown after that; only kind 2 shows none.
    QTest::newRow("VEX1") << 1 << "config Files (*.pkc)|*.pkc / *.pkc" << QStringList{"Read File Error!"};
    QTest::newRow("program card") << 2
                                  << "Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*|| / *.upd"
                                  << QStringList{};
    QTest::newRow("SOLTRAX") << 3 << "config Files (*.lmt)|*.lmt / *.lmt" << QStringList{"Read File Error!"};
    QTest::newRow("MIRDA") << 4 << "config Files (*.lmt)|*.lmt / *.lmt" << QStringList{"Read File Error!"};
    QTest::newRow("expansion unit") << 5 << "config Files (*.*)|*.* / *.*" << QStringList{"Read File Error!"};
}

void tst_UpdateCommand::runsTheKindsProcedure()
{
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(QStringList, messages);

    ProgramCardModel card;
    UpdateRig rig(card);

    rig.runUpdate(kind);

    QCOMPARE(rig.m_host.m_dialogs, QStringList{dialog});
    QStringList shown;
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages)
        shown << message.m_text;
    QCOMPARE(shown, messages);
    // The monitor is still running after the procedure, whatever the procedure shows.
    QVERIFY(rig.m_monitor.m_running);
}

// The command has no list of kinds of its own: whatever kind it is given,
// it runs that kind's update.
void tst_UpdateCommand::runsTheProcedureOfTheKindItIsGiven()
{
    ProgramCardModel card;
    UpdateRig rig(card);
    const CountingKind kind;

    UpdateCommand(rig.context()).onUpdate(&kind);

    // One run and no event show that the command called the kind's runUpdate directly and that
    // none of its checks refused.
    QCOMPARE(kind.m_runs, 1);
    QVERIFY(rig.m_events.isEmpty());
}

QTEST_GUILESS_MAIN(tst_UpdateCommand)
