// The parameters and blocks of the multi, as numbers and texts.

#include "console/description/conversions.h"
#include "console/description/multi_addresses.h"
#include "console/description/pseudo_addresses.h"
#include "console/description/synth_memory.h"

namespace {

constexpr int kAllAttributes = -1;

// One receive switch is editable exactly when another parameter of its part is.
constexpr int kDependentPartBit = 0x0B;

// The first filter and level parameters of a drum key mean nothing while the key plays a whole voice.
constexpr int kDrumKeyBlock = 0x47;
constexpr int kDrumKeyTypeOffset = 0x01;
constexpr int kDrumKeyPlaysVoice = 1;
constexpr int kDrumKeyDetailBlock = 0x4A;
constexpr int kLastWaveOnlyOffset = 0x07;

int valueOrZero(const std::optional<Bytes>& bytes)
{
    return bytes ? bytesToValue(*bytes) : 0;
}

bool readSwitch(CPrmCtrl& map, const Address& address)
{
    if (address.high() == pseudo::kPartBitBlock)
        return map.partBit(address.mid(), address.low());
    switch (address.low()) {
    case pseudo::kMute:
        return map.isMuted(address.mid());
    case pseudo::kSolo:
        return map.isSoloed(address.mid());
    case pseudo::kMaskBit:
        return map.maskBit(address.mid());
    default:
        return false;
    }
}

void writeSwitch(CPrmCtrl& map, const Address& address, bool on)
{
    if (address.high() == pseudo::kPartBitBlock)
        map.setPartBit(address.mid(), address.low(), on);
    else if (address.low() == pseudo::kMute)
        map.setMute(address.mid(), on, true);
    else if (address.low() == pseudo::kSolo)
        map.setSolo(address.mid(), on, true);
    else if (address.low() == pseudo::kMaskBit)
        map.setMaskBit(address.mid(), on);
}

} // namespace

bool CSynthMemory::isValidAddress(const Address& address) const
{
    return pseudo::holds(address) || m_multiMap->paramExists(multi::kType, address);
}

int CSynthMemory::value(const Address& address) const
{
    if (pseudo::holds(address))
        return readSwitch(*m_multiMap, address);
    const auto locked = m_multiMap->lock();
    const ByteView stored = m_multiMap->paramBytes(multi::kType, address);
    return valueOrZero(m_multiMap->decodeValue(multi::kType, address, stored));
}

int CSynthMemory::minValue(const Address& address) const
{
    return pseudo::holds(address) ? 0 : valueOrZero(m_multiMap->minValue(multi::kType, address));
}

int CSynthMemory::maxValue(const Address& address) const
{
    return pseudo::holds(address) ? 1 : valueOrZero(m_multiMap->maxValue(multi::kType, address));
}

bool CSynthMemory::setValue(const Address& address, int value)
{
    if (!pseudo::holds(address))
        return writeParameter(address, value);
    writeSwitch(*m_multiMap, address, value != 0);
    return true;
}

bool CSynthMemory::writeParameter(const Address& address, int value)
{
    CPrmCtrl& map = *m_multiMap;
    const auto locked = map.lock();
    const auto info = map.paramInfo(multi::kType, address);
    if (!info)
        return false;
    const auto bytes = map.encodeValue(multi::kType, address, valueToBytes(value, info->byteCount));
    if (!bytes)
        return false;

    const WriteResult written = map.writeParam(multi::kType, address, *bytes);
    if (!written || (written.linked && !map.applyInitLinks(multi::kType, address, *bytes, info->link)))
        return false;
    map.applyParamCopy(multi::kType, address, *bytes);
    return true;
}

std::optional<QString> CSynthMemory::valueText(const Address& address, int value) const
{
    const auto info = m_multiMap->paramInfo(multi::kType, address);
    if (!info)
        return std::nullopt;
    return m_multiMap->valueText(multi::kType, address, valueToBytes(value, info->byteCount));
}

std::optional<QString> CSynthMemory::paramLabel(const Address& address) const
{
    const auto info = m_multiMap->paramInfo(multi::kType, address);
    if (!info)
        return std::nullopt;
    const bool meaningless =
        address.high() == kDrumKeyDetailBlock && address.low() <= kLastWaveOnlyOffset
        && value({kDrumKeyBlock, address.mid(), kDrumKeyTypeOffset}) == kDrumKeyPlaysVoice;
    return info->displayStyle == BLKPRM_INFO::kNoDisplayStyle || meaningless ? QString()
                                                                             : info->name.trimmed();
}

std::optional<CSynthMemory::EditState> CSynthMemory::isParamEditable(const Address& address) const
{
    const int part = address.mid();
    const bool dependent = address == pseudo::partBit(part, kDependentPartBit);
    const auto info =
        m_multiMap->paramInfo(multi::kType, dependent ? multi::ofPart(part, multi::kGoverning) : address);
    if (!info)
        return std::nullopt;
    return EditState{.editable = info->displayStyle != BLKPRM_INFO::kNoDisplayStyle,
                     .comparing = m_compareMode};
}

int CSynthMemory::blockCount() const
{
    const auto locked = m_multiMap->lock();
    return m_multiMap->blockTable().blockCount();
}

unsigned CSynthMemory::blockWord(int block) const
{
    const auto locked = m_multiMap->lock();
    const BLK* found = m_multiMap->blockTable().block(block);
    return found ? found->attribute : 0;
}

int CSynthMemory::blockByte(int block, int) const
{
    return block == pseudo::kSwitchBlock || block == pseudo::kPartBitBlock ? kAllAttributes : 0;
}

CSynthMemory::BlockElements CSynthMemory::blockImage(int block) const
{
    return {.count = static_cast<int>(blockWord(block))};
}

int CSynthMemory::byteAt(int position, ByteView bytes)
{
    const std::uint8_t* byte = elementAt(bytes, position);
    return byte ? *byte : 0;
}

std::optional<Address> CSynthMemory::paramAddress(int block, int index) const
{
    const auto locked = m_multiMap->lock();
    return m_multiMap->blockTable().elementAddress(block, index);
}
