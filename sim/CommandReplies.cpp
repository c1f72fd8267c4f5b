/*
 * Keeps a queue of faults for each command, each fault lasting a number of receipts.
 * interceptsCommand logs the command and checks the unplug count. It then takes the head fault of
 * that command's queue, counting it down and removing it at zero unless its count is kAlways.
 */
#include "sim/CommandReplies.h"

#include "sim/DeviceLink.h"

void CommandReplies::answerFor(quint8 command, int times)
{
    append(command, Reply::Usual, times);
}

void CommandReplies::silentFor(quint8 command, int times)
{
    append(command, Reply::Silent, times);
}

void CommandReplies::wrongRepliesFor(quint8 command, int times, quint8 reply)
{
    append(command, Reply::Wrong, times, reply);
}

void CommandReplies::append(quint8 command, Reply reply, int times, quint8 byte)
{
    // A count of 0 or less queues nothing.
    if (times > 0)
        m_faults[command].append({reply, byte, times});
}

CommandReplies::Fault CommandReplies::takeFault(quint8 command)
{
    auto queue = m_faults.find(command);
    // With no fault queued, the default Fault's Usual reply lets the device act.
    if (queue == m_faults.end() || queue->isEmpty())
        return {};
    Fault fault = queue->first();
    if (fault.m_times != kAlways && --queue->first().m_times == 0)
        queue->removeFirst();
    return fault;
}

bool CommandReplies::interceptsCommand(quint8 command, DeviceLink &link, quint32 delayMs)
{
    m_received.append(char(command));
    // An m_unplugAt of 0 never matches, since the log holds at least one command here.
    if (m_received.size() == m_unplugAt) {
        link.unplug();
        return true;
    }
    const Fault fault = takeFault(command);
    if (fault.m_reply == Reply::Wrong)
        link.send(QByteArray(1, char(fault.m_byte)), delayMs);
    return fault.m_reply != Reply::Usual;
}
