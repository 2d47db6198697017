#pragma once

#include "console/description/address.h"

/// The elements that are not simply the value of their parameter. Any other number is an ordinary one.
enum class SpecialKind : std::int16_t {
    Ordinary = 0,
    Category = 17,    ///< The argument picks a list of "parts.ini".
    ValueMatch = 32,  ///< Whether one of four bytes in a row equals the argument; edited as `SwitchBit`.
    VoiceSelect = 33, ///< On a bank MSB that the LSB and the program follow.
    BankSelect = 34,  ///< The same.
    PartGate = 35,    ///< Ordinary, but blank while the part's governing parameter is.
    SwitchBit = 37,   ///< The input of the insertion effect that the argument names.
};

enum class WriteMode {
    Relative, ///< By the reference's value, within the range.
    Absolute, ///< To the reference's value, unchecked.
    Reset,
};

/// A short text fits one field of the display.
enum class TextLength { Short, Long };

/// One parameter during one read or write of the console.
struct PARAM_REF {
    int midiFormat = 0;
    Address address; ///< Empty when it names nothing.
    int argument = 0;
    SpecialKind kind = SpecialKind::Ordinary;
    int value = 0;
    bool valid = false; ///< There is a value to show.

    /// The same block of the same part.
    bool sharesBlockWith(const Address& other) const
    {
        return !address.empty() && address.high() == other.high() && address.mid() == other.mid();
    }

    bool names(const Address& other) const { return sharesBlockWith(other) && address.low() == other.low(); }
};
