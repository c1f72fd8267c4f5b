/*
 * Words the failure box for an UpdateFailure: place, cause and nextStep each give one part, and
 * box puts them after the failed step's own text.
 */
#include "core/update/UpdateFailureText.h"

QString UpdateFailureText::place(const TransferPlace &place)
{
    // Each word carries a note for translators, and the chosen word fills every %1 below.
    const QString unit = place.m_unitKind == TransferPlace::Unit::Block ? tr("block", "a unit of an update file")
                                                                         : tr("record", "a unit of an update file");
    // The cases are tried in order: no units at all, a failure before the first unit, nothing
    // accepted, and otherwise the last unit accepted.
    if (place.m_units == 0)
        return tr("The update failed before the transfer began; the file has no %1 to send.").arg(unit);
    if (place.m_unit == 0)
        return tr("The update failed before %1 1 of %2, while the device was being readied; nothing of the file "
                  "was sent.")
            .arg(unit)
            .arg(place.m_units);
    // arg fills both %1 markers with the unit word, so unit 5 of 40 with none accepted reads "at
    // record 5 of 40. The device had accepted no record."
    if (place.m_accepted == 0)
        return tr("The update failed at %1 %2 of %3. The device had accepted no %1.")
            .arg(unit)
            .arg(place.m_unit)
            .arg(place.m_units);
    return tr("The update failed at %1 %2 of %3. The device had accepted up to %1 %4.")
        .arg(unit)
        .arg(place.m_unit)
        .arg(place.m_units)
        .arg(place.m_accepted);
}

QString UpdateFailureText::cause(UpdateFailure::Cause cause)
{
    switch (cause) {
    case UpdateFailure::Cause::DeviceGone:
        return tr("The device was disconnected.");
    case UpdateFailure::Cause::DeviceSilent:
        return tr("The device stopped answering.");
    case UpdateFailure::Cause::Refused:
        return tr("The device did not accept what was sent.");
    case UpdateFailure::Cause::Ended:
        return tr("The update was stopped before it ended.");
    }
    return {};
}

QString UpdateFailureText::nextStep(const UpdateFailure &failure)
{
    // A device left in update mode gets the power-cycle advice whatever the cause, so the cause
    // switch is reached only for Restart::Again.
    if (failure.m_restart == UpdateFailure::Restart::AfterPowerCycle)
        return tr("It may have been left waiting in its update mode, from which a new update cannot start: switch "
                  "it off (disconnect its battery) for a few seconds and on again, and check its cable; when both "
                  "lamps are green, press Update and choose the same file.");
    switch (failure.m_cause) {
    case UpdateFailure::Cause::DeviceGone:
        return tr("Connect it again; when both lamps are green, press Update and choose the same file to send it "
                  "from the start.");
    case UpdateFailure::Cause::DeviceSilent:
        return tr("Check that it is powered and that its cable is in firmly; when both lamps are green, press "
                  "Update and choose the same file to send it from the start.");
    case UpdateFailure::Cause::Refused:
        return tr("Check that the file is the one made for this device, then press Update to send it from the "
                  "start.");
    case UpdateFailure::Cause::Ended:
        return tr("When both lamps are green, press Update and choose the same file to send it from the start.");
    }
    // Reached only for a value outside the enumerators, and the sentence is then empty.
    return {};
}

QString UpdateFailureText::box(const UpdateFailure &failure)
{
    // The cause and the next step share one paragraph through a translatable "%1 %2", so a
    // language can change their order or separator.
    return failure.m_text + QStringLiteral("\n\n") + place(failure.m_place) + QStringLiteral("\n\n")
        + tr("%1 %2", "a sentence, then the next").arg(cause(failure.m_cause), nextStep(failure));
}
