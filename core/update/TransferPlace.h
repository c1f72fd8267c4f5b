#pragma once

#include <QtGlobal>

// Where a transfer stands: the unit (block or record) going out, the first
// being 1, of all the units of the file, and the furthest unit the device
// has accepted. Unit 0 is before the first one, while the device is being
// readied for the transfer. A transfer that starts over from its first
// unit keeps the furthest accepted, and the unit it was sending until it
// sends another.
struct TransferPlace {
    enum class Unit { Block, Record };

    Unit m_unitKind = Unit::Record;
    qint64 m_unit = 0;
    qint64 m_units = 0;
    qint64 m_accepted = 0;
};
