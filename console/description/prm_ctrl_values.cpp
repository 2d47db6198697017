// Reading, writing, converting and showing the parameters of a map.

#include "console/description/conversions.h"
#include "console/description/prm_ctrl_tables.h"

namespace {

/// As many of the bytes as the parameter has; nothing when it is absent or they are too few.
std::optional<ByteView> bytesOf(const std::optional<BLKPRM_INFO>& info, ByteView bytes)
{
    // With a byteCount of 2, four bytes given are cut to the first two, while a single byte gives
    // nothing.
    return info ? sliceOf(bytes, 0, info->byteCount) : std::nullopt;
}

// Turns a pointer into the tables into a copy. The callers make it while they hold the lock, so
// the record they return stays valid after the lock is gone.
template <class Record>
std::optional<Record> copyOf(const Record* record)
{
    return record ? std::optional(*record) : std::nullopt;
}

} // namespace

// The special functions run after `setValue` because they read the flag and key back from the
// map's image and need the new bytes there. Both steps share one lock, so no other holder of it
// sees the value without its consequences. Whether a flag was cleared is not reported; the result
// is that of the write alone.
WriteResult CPrmCtrl::writeParam(int type, const Address& address, ByteView deviceBytes, WriteOptions options)
{
    const auto locked = lock();
    const WriteResult result = blockTable().setValue(type, address, deviceBytes, options);
    m_tables->specialFunctions.onParameterChanged(type, address);
    return result;
}

// Unlike `writeParam`, this does not itself call the special functions.
bool CPrmCtrl::storeReceivedBlock(int type, const Address& address, ByteView bytes)
{
    const auto locked = lock();
    return blockTable().storeBlockImage(type, address, bytes);
}

std::optional<Bytes> CPrmCtrl::readParamBytes(int type, const Address& address) const
{
    const auto locked = lock();
    return blockTable().readValue(type, address);
}

std::optional<Bytes> CPrmCtrl::readParamBytesAt(int type, const Address& address, int shift) const
{
    const auto locked = lock();
    return blockTable().readParamBytesAt(type, address, shift);
}

// Hands out a writable view of the map's own bytes, not a copy. The lock taken here ends with the
// call, so a caller that uses the view must hold the map's lock itself.
std::span<std::uint8_t> CPrmCtrl::paramBytes(int type, const Address& address)
{
    const auto locked = lock();
    const std::span<std::uint8_t> value = blockTable().valuePointer(type, address);
    // While the resend is armed, just asking for an existing parameter also runs the copy rules on
    // its bytes. `CSpecialPrmInfo` reads its flags and keys through here too.
    if (m_copyResendArmed && !value.empty())
        applyParamCopy(type, address, value);
    return value;
}

ByteView CPrmCtrl::defaultBytesPointer(int type, const Address& address) const
{
    const auto locked = lock();
    return blockTable().defaultPointer(type, address);
}

bool CPrmCtrl::paramExists(int type, const Address& address) const
{
    const auto locked = lock();
    return blockTable().paramExists(type, address);
}

std::optional<BLKPRM_INFO> CPrmCtrl::paramInfo(int type, const Address& address) const
{
    const auto locked = lock();
    return blockTable().paramInfo(type, address);
}

std::optional<Address> CPrmCtrl::relativeParamAddress(int type, const Address& address, int places) const
{
    const auto locked = lock();
    return blockTable().neighbourAddress(type, address, places);
}

bool CPrmCtrl::applyInitLinks(int type, const Address& address, ByteView deviceBytes, int link)
{
    const auto locked = lock();
    return blockTable().applyInitLinkAttributes(type, address, deviceBytes, link);
}

void CPrmCtrl::refreshBlocks()
{
    const auto locked = lock();
    blockTable().applyAllInitLinks();
}

std::optional<Bytes> CPrmCtrl::decodeValue(int type, const Address& address, ByteView deviceBytes) const
{
    const auto locked = lock();
    // `paramInfo` takes the lock a second time, so it has to be one that its holder may take
    // again.
    const auto info = paramInfo(type, address);
    const auto bytes = bytesOf(info, deviceBytes);
    // `bytes` is set only when `info` is, so `info` needs no check of its own.
    return bytes ? m_tables->assignStyles.decode(info->assignStyle, *bytes) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::encodeValue(int type, const Address& address, ByteView valueBytes) const
{
    const auto locked = lock();
    const auto info = paramInfo(type, address);
    const auto bytes = bytesOf(info, valueBytes);
    return bytes ? m_tables->assignStyles.encode(info->assignStyle, *bytes) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::minValue(int type, const Address& address) const
{
    const auto locked = lock();
    const auto info = paramInfo(type, address);
    // The record's limit goes through the assign style, so an absent parameter gives nothing.
    return info ? m_tables->assignStyles.minValue(info->assignStyle, info->minimum) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::maxValue(int type, const Address& address) const
{
    const auto locked = lock();
    const auto info = paramInfo(type, address);
    return info ? m_tables->assignStyles.maxValue(info->assignStyle, info->maximum) : std::nullopt;
}

// Expects bytes in the form that `decodeValue` returns, not device bytes; `libHeaderText` passes
// them that way.
std::optional<QString> CPrmCtrl::valueText(int type, const Address& address, ByteView valueBytes) const
{
    const auto locked = lock();
    const auto info = paramInfo(type, address);
    const auto bytes = bytesOf(info, valueBytes);
    return bytes ? displayStyles()->text(info->displayStyle, *bytes, &blockTable()) : std::nullopt;
}

QString CPrmCtrl::styleText(int fileStyle, int value) const
{
    const auto styles = displayStyles();
    const DSOBJ* style = styles->fileStyle(fileStyle);
    if (!style)
        return {};
    // File styles are counted from 0 here but follow the others in the numbering of `text`, so 3
    // becomes `kFirstFileStyle + 3`. The value is first laid out in as many bytes as the style
    // uses.
    return styles->text(CDispStyle::kFirstFileStyle + fileStyle, valueToBytes(value, style->significantBytes))
        .value_or(QString());
}

int CPrmCtrl::displayStyleCount() const
{
    return displayStyles()->count();
}

int CPrmCtrl::assignStyleCount() const
{
    const auto locked = lock();
    return m_tables->assignStyles.count();
}

std::optional<MIDI_TYPE> CPrmCtrl::typeRecord(int index) const
{
    const auto locked = lock();
    return copyOf(formats().type(index));
}

std::optional<MIDI_FRMT> CPrmCtrl::midiFormat(int index) const
{
    const auto locked = lock();
    return copyOf(formats().format(index));
}

std::int32_t CPrmCtrl::bytesToValue(ByteView bytes)
{
    // The leading `::` picks the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::bytesToValue(bytes);
}

// An absent block or position gives 0, which a caller cannot tell from a stored 0.
std::uint8_t CPrmCtrl::blockByte(int block, int position) const
{
    const auto locked = lock();
    const ByteView image = blockImage(block);
    const std::uint8_t* byte = elementAt(image, position);
    return byte ? *byte : 0;
}

// A view of the current image, empty for an absent block. Hold the map's lock for as long as it is
// read.
ByteView CPrmCtrl::blockImage(int block) const
{
    const auto locked = lock();
    const BLK* found = blockTable().block(block);
    return found ? ByteView(found->currentImage) : ByteView();
}
