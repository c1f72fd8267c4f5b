#pragma once

#include "core/update/PreparedTransfer.h"
#include "core/update/UpdatePlan.h"
#include "core/serial/SerialSession.h"
#include "core/update/UpdateSteps.h"

class ProgramCardDevice;

// Sends a program-card file (firmware *.upd or font *.fnt) to the program
// card, record by record, each acknowledged by the card with 0x01. Its
// status follows the window's language.
class ProgramCardUpdate
{
public:
    static constexpr quint8 kAck = 0x01;
    // The card needs this pause after a record before it answers.
    static constexpr quint32 kAfterWriteMs = 10;

    ProgramCardUpdate(const UpdateContext &context, const ProgramCardDevice &device);

    void run();

    // The dry run: the answers and waits of a transfer whose records are all
    // acknowledged at once, added to a plan of the transfer's records.
    static UpdatePlan plan(UpdatePlan plan);

private:
    bool sendRecord(const QByteArray &record, qint64 number, qint64 offset);
    SerialSession::Read readAnswer();

    UpdateSteps m_steps;
    const ProgramCardDevice &m_device;
};
