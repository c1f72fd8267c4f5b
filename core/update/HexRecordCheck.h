#pragma once

#include <QByteArray>
#include <QtGlobal>

// Whether a line of a hex record file is an Intel HEX record: ':' first, then
// digit pairs that spell a length byte, two address bytes, a type byte, as
// many data bytes as the length byte says and a checksum that makes all of
// them add up to 0 (modulo 256); the types are 00 to 05. The devices take
// nothing else, and say so only once their flashing has begun.
class HexRecordCheck
{
public:
    // Bytes of a record besides its data: length, address (2), type, checksum.
    static constexpr int kOverhead = 5;
    static constexpr quint8 kLastType = 0x05;

    struct Problem {
        enum class Kind {
            None,
            NoColon,         // character is where ':' should be
            BadDigit,        // character is no digit
            UnpairedDigit,   // the last digit has no partner
            TooShort,        // bytes spelt, fewer than kOverhead
            LengthMismatch,  // declared data bytes said, carried there
            BadChecksum,     // found, needed
            BadType,         // found
        };
        Kind kind = Kind::None;
        // Counted from 1, as an editor shows them; the line is the reader's.
        int line = 0;
        int column = 0;
        char character = 0;
        int bytes = 0;
        int declared = 0;
        int carried = 0;
        quint8 found = 0;
        quint8 needed = 0;

        bool isProblem() const { return kind != Kind::None; }
    };

    // The devices' files spell digits in upper case; telling what a file is
    // meant for looks past the case.
    enum class Digits { UpperCase, EitherCase };

    // The first thing wrong with the line, from its start; line numbers are
    // left to the caller.
    static Problem checkLine(const QByteArray &line, Digits digits = Digits::UpperCase);
};
