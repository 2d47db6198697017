/*
 * Holds the current parameter values of a map as block images and finds the place of a value from
 * its MIDI address. Nearly every read or write goes through `findParam`, which picks the block,
 * swaps in the selected board's substitute, and works out the parameter and its instance.
 * `setValue` builds on that to store, send, call the owner's hook and follow links, in that order.
 * Solo and mute hold back what is sent, not what is stored, so the image keeps the real value
 * while a part is silent. `attach` must come before `loadDefinition`, and places or pointers
 * handed out last only while the blocks stay as they are.
 */
#include "console/description/editor_blk.h"

#include "console/description/block_reader.h"
#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"

namespace {

/// Whether `ParamPlace` may trust the record.
bool fits(const BLKPRM& parameter, const BLK& block)
{
    const BLKADRINFO* group = elementAt(block.groups, parameter.group);
    const qint64 instances = parameter.names.size();
    // Limits need one entry for each instance, as long as the loaded value, because `paramInfo`
    // copies from them by instance and byte count without further checks.
    const auto fitsLimits = [&](const std::vector<Bytes>& limits) {
        return std::ssize(limits) == instances && std::ranges::all_of(limits, [&](const Bytes& limit) {
                   return std::ssize(limit) == parameter.loadedByteCount;
               });
    };
    // The last instance must still end inside the block. At offset 4 with a stride of 16, eight
    // instances of two bytes need 4 + 16 * 7 + 2 = 118 bytes.
    return group && instances > 0 && parameter.offset >= 0 && parameter.byteCount > 0
           && parameter.byteCount <= parameter.loadedByteCount
           && parameter.offset + group->stride * (instances - 1) + parameter.loadedByteCount <= block.MemSize
           && fitsLimits(parameter.minimum) && fitsLimits(parameter.maximum)
           && std::ssize(parameter.assignStyles) == instances
           && std::ssize(parameter.displayStyles) == instances;
}

} // namespace

void CEditorBlk::attach(CPrmCtrl& owner, const CMidiFormat& formats)
{
    // Only pointers are kept, so both objects must outlive their use here. `clear` leaves them
    // set, and a reload needs no new call.
    m_owner = &owner;
    m_formats = &formats;
}

bool CEditorBlk::loadDefinition(const QString& path)
{
    clear();
    const bool loaded = tryLoad([&] {
        const DefinitionFile file(path);
        m_settings = readMapSettings(file, *m_formats);
        m_blocks = readBlockList(file, *m_formats);
        m_silence = readPartSilence(file, *m_formats);
    });
    // The links are read from the same path in a load of their own, which is not tried when the
    // first part has failed.
    return loaded && m_links.loadAll(path, *m_formats);
}

void CEditorBlk::clear()
{
    // Dropped along with the blocks, so the board table has to be set again before substitutes are
    // used.
    m_boards = nullptr;
    m_settings = {};
    m_blocks.clear();
    m_silence = PartSilence();
    m_links = {};
}

BLK* CEditorBlk::blockOfAddress(int type, const Address& address)
{
    // The first match in list order wins if blocks overlap. This sees the map's own blocks, never
    // a board's substitute.
    const auto found = std::ranges::find_if(
        m_blocks, [&](const BLK& block) { return block.midi == type && block.groupOf(address); });
    return found == m_blocks.end() ? nullptr : &*found;
}

BLK* CEditorBlk::findSameBlock(const BLK& probe)
{
    // Compares the layout and name but not the contents, so a probe from elsewhere finds its
    // counterpart here even when the values differ.
    const auto shape = [](const BLK& block) {
        return std::tie(block.midi, block.MemSize, block.lineCount, block.Name);
    };
    const auto found = std::ranges::find(m_blocks, shape(probe), shape);
    return found == m_blocks.end() ? nullptr : &*found;
}

std::optional<CEditorBlk::FoundBlock> CEditorBlk::findBlock(int type, const Address& address)
{
    BLK* own = blockOfAddress(type, address);
    if (!own)
        return std::nullopt;
    // The address is normalized by the map's own block even when a board's block is returned, so a
    // substitute must list its parameters under the same normalized addresses.
    return FoundBlock{m_boards ? &m_boards->substituteBlock(*own) : own,
                      own->groupOf(address)->normalized(address)};
}

std::optional<ParamPlace> CEditorBlk::findParam(int type, const Address& address)
{
    const auto found = findBlock(type, address);
    if (!found)
        return std::nullopt;

    BLK& block = *found->block;
    // Parameters are listed once, under the address of their first instance, hence the search by
    // the normalized address.
    const auto parameter = std::ranges::find(block.parameters, found->normalized, &BLKPRM::address);
    if (parameter == block.parameters.end())
        return std::nullopt;

    // Takes the address as it was asked for, since the normalized one no longer tells the
    // instances apart.
    const int instance = block.groups[parameter->group].instanceIndex(address);
    // After this check the instance may index the parameter's names, and also its styles and
    // limits, which must be equally many.
    if (instance < 0 || instance >= parameter->names.size())
        return std::nullopt;
    return ParamPlace{&block, &*parameter, instance};
}

std::optional<BLKPRM_INFO> CEditorBlk::paramInfo(int type, const Address& address)
{
    const auto place = findParam(type, address);
    if (!place)
        return std::nullopt;

    const BLKPRM& parameter = *place->parameter;
    const int instance = place->instance;
    const auto limit = [&](const std::vector<Bytes>& limits) {
        // Limits are stored at the loaded length and cut here to the bytes in use, so they compare
        // directly with a value from `readValue`.
        return Bytes(limits[instance].begin(), limits[instance].begin() + parameter.byteCount);
    };
    return BLKPRM_INFO{parameter.byteCount,
                       parameter.link,
                       parameter.assignStyles[instance],
                       parameter.displayStyles[instance],
                       parameter.names.get(instance),
                       limit(parameter.minimum),
                       limit(parameter.maximum)};
}

std::optional<Address> CEditorBlk::elementAddress(int blockIndex, int element) const
{
    const BLK* block = elementAt(m_blocks, blockIndex);
    if (!block || element < 0 || element >= block->MemSize || block->parameters.empty())
        return std::nullopt;

    // Elements run through the parameters of one instance before the next begins: with 10
    // parameters, element 23 is parameter 3 of instance 2. The check for an empty list above also
    // keeps this from dividing by zero.
    const int parameterCount = static_cast<int>(block->parameters.size());
    const int instance = element / parameterCount;
    Address address = block->parameters[element % parameterCount].address;
    if (address.empty())
        return std::nullopt;

    const BLKADRINFO& group = block->groups.front();
    // The instance goes into the first address byte that counts, and nothing is carried into
    // another. With a minimum of 1 there, instance 2 sets it to 3; instance 0 leaves the address
    // as listed.
    for (std::size_t i = 0; instance > 0 && i < address.size(); ++i) {
        if (group.counterMaximum[i] != 0) {
            address.set(i, group.counterMinimum[i] + instance);
            break;
        }
    }
    return address;
}

std::optional<Address> CEditorBlk::neighbourAddress(int type, const Address& address, int places)
{
    const auto place = findParam(type, address);
    if (!place)
        return std::nullopt;
    const std::vector<BLKPRM>& parameters = place->block->parameters;
    // Neighbours follow the order of the block's list, and a negative `places` goes back. Past
    // either end there is none.
    const BLKPRM* neighbour = elementAt(parameters, place->parameter - parameters.data() + places);
    if (!neighbour || neighbour->address.empty())
        return std::nullopt;

    Address inInstance = neighbour->address;
    // Carries the instance over to the neighbour byte by byte. If 08 03 05 was asked for, its
    // parameter is listed at 08 00 05 and the neighbour at 08 00 06, the result is 08 03 06.
    for (std::size_t i = 0; i < inInstance.size(); ++i)
        inInstance.set(i, inInstance[i] + address[i] - place->parameter->address[i]);
    return inInstance;
}

bool CEditorBlk::replaceParam(int type, const Address& address, const BLKPRM& parameter)
{
    const auto place = findParam(type, address);
    // Checked before the old record is overwritten, because later lookups use offsets and instance
    // counts without testing them again. With a board selected, it is the substitute's record that
    // changes.
    if (!place || !fits(parameter, *place->block))
        return false;
    *place->parameter = parameter;
    return true;
}

bool CEditorBlk::fillRepeated(QByteArrayView hex, std::span<std::uint8_t> destination, int length, int stride,
                              int count)
{
    // A count of 0 or less still writes one copy.
    const qint64 copies = std::max(count, 1);
    Bytes bytes;
    // The last copy reaches furthest, so testing it covers the others: length 2, stride 16 and
    // count 4 need bytes 48 and 49. As this comes before the first write, a failure leaves the
    // destination untouched.
    if (stride < 0 || !sliceOf(destination, stride * (copies - 1), length) || !hexToBytes(hex, bytes, length))
        return false;
    for (qint64 copy = 0; copy < copies; ++copy)
        std::ranges::copy(bytes, destination.begin() + stride * copy);
    return true;
}

WriteResult CEditorBlk::setValue(int type, const Address& address, ByteView bytes, WriteOptions options)
{
    const auto place = findParam(type, address);
    // Bytes beyond the parameter's length are ignored, but too few refuse the write before
    // anything is stored.
    if (!place || std::ssize(bytes) < place->parameter->byteCount)
        return {};

    // The caller's bytes may lie in the image.
    const Bytes value(bytes.begin(), bytes.begin() + place->parameter->byteCount);
    std::ranges::copy(value, place->currentValue().begin());

    // The image is already up to date here, so the hook and the links that read it see the new
    // value.
    if (options.transmit) {
        // A silenced part's new value stays in the image without being sent, though the hook still
        // hears of it.
        if (transmitAllowed(address))
            sendChange(place->block->midiformat, address, value);
        if (!options.noHook)
            m_owner->parameterChangeHook({type, address, bytesToValue(value)});
    }
    // `place` is used again after the hook, which must therefore not reload or replace the blocks.
    return {.stored = true,
            .linked =
                options.applyLinks && applyInitLinksOnChange(type, address, value, place->parameter->link)};
}

std::optional<Bytes> CEditorBlk::readValue(int type, const Address& address)
{
    return readParamBytesAt(type, address, 0);
}

std::optional<Bytes> CEditorBlk::readParamBytesAt(int type, const Address& address, int shift)
{
    const auto place = findParam(type, address);
    if (!place)
        return std::nullopt;
    // The shift counts in bytes from the value's own position, and the slice is checked against
    // the whole image, so it may land on another parameter. The sum is made in 64 bits and cannot
    // overflow.
    const auto bytes =
        sliceOf(place->block->currentImage, qint64{place->position()} + shift, place->parameter->byteCount);
    if (!bytes)
        return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

std::span<std::uint8_t> CEditorBlk::valuePointer(int type, const Address& address)
{
    const auto place = findParam(type, address);
    // A view of the live image, empty when the address is unknown. Writing through it sends
    // nothing and calls neither the hook nor the links, unlike `setValue`.
    return place ? place->currentValue() : std::span<std::uint8_t>();
}

ByteView CEditorBlk::defaultPointer(int type, const Address& address)
{
    const auto place = findParam(type, address);
    return place ? ByteView(place->defaultValue()) : ByteView();
}

bool CEditorBlk::storeBlockImage(int type, const Address& address, ByteView bytes)
{
    const auto place = findParam(type, address);
    // A dump must be addressed to the parameter at the start of the block; an address further in
    // is refused.
    if (!place || place->parameter->offset != 0)
        return false;

    // The instrument dumps the map's own block, whichever board stands in for it.
    const int length = blockOfAddress(type, address)->lineCount;
    // Where there are several instances, a dump longer than the stride would run over the next
    // one: 20 bytes at a stride of 16 would spoil its first four.
    const bool reachesNextInstance = place->parameter->names.size() > 1 && length > place->group().stride;
    const auto instance = sliceOf(place->block->currentImage, place->position(), length);
    // The map's block may be longer than the board's that receives the dump, so the length is held
    // against both the image and that block. Nothing is copied unless all the checks pass.
    if (!instance || reachesNextInstance || length > place->block->lineCount || std::ssize(bytes) < length)
        return false;
    std::ranges::copy(bytes.first(length), instance->begin());
    return true;
}

void CEditorBlk::clearSoloMute()
{
    // Only the flags go; the addresses stay for later use. Nothing is sent, so parts already
    // silenced on the instrument need `sendSilence` with false to sound again.
    m_silence.solo.clear();
    m_silence.mute.clear();
}

bool CEditorBlk::transmitAllowed(const Address& address) const
{
    const std::vector<Address>& addresses = m_silence.addresses;
    const auto found = std::ranges::find(addresses, address);
    // An address outside the list may always be sent. For one inside, its position in the list is
    // the part number.
    return found == addresses.end() || !isSilent(static_cast<int>(found - addresses.begin()));
}

bool CEditorBlk::sendSilence(int part, bool silent)
{
    const Address* address = elementAt(m_silence.addresses, part);
    // This is a copy, so zeroing it below leaves the image alone, and a later call with `silent`
    // false sends the stored value again.
    auto value = address ? readValue(m_silence.type, *address) : std::nullopt;
    if (!value)
        return false;
    if (silent)
        std::ranges::fill(*value, 0);
    // Goes out directly instead of through `setValue`, where `transmitAllowed` would hold it back
    // for a part marked silent.
    sendChange(m_silence.type, *address, *value);
    return true;
}

void CEditorBlk::sendChange(int type, const Address& address, ByteView bytes) const
{
    CMidiCtrl(*m_owner).sendParameterChange(type, address, bytes);
}
