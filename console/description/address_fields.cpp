/*
 * Reads typed addresses from definition records and derives series of addresses from a start and a
 * step. The readers take their fields strictly in file order.
 */
#include "console/description/address_fields.h"

#include "console/description/definition_record.h"
#include "console/description/midi_format.h"

#include <algorithm>

TypedAddress readTypedAddress(DefinitionRecord& record, const CMidiFormat& formats)
{
    const int type = record.number();
    return {type, record.address(formats.addressLength(type))};
}

TypedAddress readTypedAddress(DefinitionRecord& record, int length)
{
    // A braced list is evaluated from left to right, so the type is read before the address.
    return {record.number(), record.address(length)};
}

AddressQuad AddressQuad::read(DefinitionRecord& record, int length)
{
    AddressQuad quad;
    for (Address& address : quad.addresses)
        address = record.address(length);
    quad.number = record.looseNumber();
    return quad;
}

Address steppedAddress(const Address& start, const Address& step, int times)
{
    constexpr int kBitsPerByte = 8;
    Address result = start;
    qint64 carry = 0;
    // Goes from the last byte to the first, as in written addition: hex 01 00 F0 plus one step of
    // 00 00 20 gives 110 in the last byte, so 10 stays, 1 carries, and the result is 01 01 10.
    for (std::size_t position = start.size(); position-- > 0;) {
        const qint64 sum = carry + start[position] + qint64{step[position]} * times;
        result.set(position, static_cast<std::uint8_t>(sum));
        carry = sum >> kBitsPerByte;
    }
    return result;
}

std::vector<Address> repeatAddresses(const Address& start, const Address& step, int count)
{
    std::vector<Address> addresses;
    // A negative count gives an empty list; unclamped, it would become a huge size here.
    addresses.reserve(std::max(count, 0));
    for (int repeat = 0; repeat < count; ++repeat)
        addresses.push_back(steppedAddress(start, step, repeat));
    return addresses;
}
