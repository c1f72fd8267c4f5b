#pragma once

#include <QByteArray>
#include <QList>

// Update files of each format, as the devices' toolchains write them, and
// the units each device receives from them.
namespace UpdateFiles {
// One Intel HEX record of that type, address and data, with its checksum,
// as a line without its line end.
QByteArray intelHexLine(quint8 type, quint16 address, const QByteArray &data);
// count data records of dataBytes bytes each, then the end record; every
// line ends with CR LF.
QByteArray intelHexFile(int count, int dataBytes = 16);
// The record a device receives from each line that is not blank: ':' and
// the bytes its digit pairs spell.
QList<QByteArray> recordsOf(const QByteArray &hexFile);

// count blocks of a 2-byte big-endian length and payloadBytes bytes each,
// written as one run of digit pairs.
QByteArray hexImageFile(int count, int payloadBytes = 8);
QList<QByteArray> blocksOf(const QByteArray &imageFile);

// count records of a 2-byte little-endian length and data, the first of
// firstDataBytes bytes, each further one a byte longer.
QByteArray programCardFile(int count, int firstDataBytes = 40);
QList<QByteArray> cardRecordsOf(const QByteArray &cardFile);
}
