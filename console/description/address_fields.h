#pragma once

#include "console/description/address.h"

#include <vector>

class CMidiFormat;
class DefinitionRecord;

/// Two fields: a MIDI type, then an address of that type's length. For use inside `tryLoad`.
TypedAddress readTypedAddress(DefinitionRecord& record, const CMidiFormat& formats);

/// Two fields: a MIDI type, then an address of the given length. For use inside `tryLoad`.
TypedAddress readTypedAddress(DefinitionRecord& record, int length);

/// Four addresses and a number.
struct AddressQuad {
    std::array<Address, 4> addresses;
    int number = 0;

    /// For use inside `tryLoad`.
    static AddressQuad read(DefinitionRecord& record, int length);
};

/// `start + times * step`. Bytes carry at 256, and a carry out of the first is lost.
Address steppedAddress(const Address& start, const Address& step, int times);

/// `start` and the addresses that follow it `step` by `step`, `count` in all.
std::vector<Address> repeatAddresses(const Address& start, const Address& step, int count);
