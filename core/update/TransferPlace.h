#pragma once

#include <QtGlobal>

// Where a transfer stands: the unit (block or record) going out, the first
// being 1, of all the units of the file. Unit 0 is before the first one, while
// the device is being readied for the transfer.
struct TransferPlace {
    qint64 m_unit = 0;
    qint64 m_units = 0;
};
