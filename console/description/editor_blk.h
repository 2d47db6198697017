#pragma once

#include "console/description/init_link.h"
#include "console/description/map_settings.h"
#include "console/description/param_place.h"
#include "console/description/param_write.h"
#include "console/description/part_silence.h"

class CPlugInBoardBlk;
class CPrmCtrl;

/// The blocks of one parameter map: which byte of which image an address means, and what writing it entails.
///
/// [under the map's lock] Pointers and spans lead into the table, and are valid until it is loaded again. An
/// operation that fails changes nothing and sends nothing.
class KVCONSOLE_EXPORT CEditorBlk {
public:
    struct FoundBlock {
        BLK* block;
        Address normalized; ///< The same address in instance 0.
    };

    /// Before loading. Both outlive the table.
    void attach(CPrmCtrl& owner, const CMidiFormat& formats);
    bool loadDefinition(const QString& path);

    /// Also forgets the board table.
    void clear();

    /// While a board is selected there, its blocks stand in for those of the same name. Not owned.
    void setBoardTable(CPlugInBoardBlk* boards) { m_boards = boards; }
    CPlugInBoardBlk* boardTable() const { return m_boards; }

    const CMidiFormat& formats() const { return *m_formats; }
    const MapSettings& settings() const { return m_settings; }
    char voiceNameTerminator() const { return m_settings.voiceNames.terminator; }
    const ASSIGN_RULE_DATA* assignRule(int index) const { return elementAt(m_settings.assignRules, index); }

    // Lookups. The first block that holds an address decides, even when it has no such parameter.

    int blockCount() const { return static_cast<int>(m_blocks.size()); }
    BLK* block(int index) { return elementAt(m_blocks, index); }

    std::optional<FoundBlock> findBlock(int type, const Address& address);
    std::optional<ParamPlace> findParam(int type, const Address& address);
    bool paramExists(int type, const Address& address) { return findParam(type, address).has_value(); }
    std::optional<BLKPRM_INFO> paramInfo(int type, const Address& address);

    /// The map's own block, whichever board is selected.
    BLK* blockOfAddress(int type, const Address& address);

    /// The map's own block with the probe's type, sizes and name.
    BLK* findSameBlock(const BLK& probe);

    /// Elements count through the parameters of instance 0, then those of instance 1, and so on.
    std::optional<Address> elementAddress(int blockIndex, int element) const;

    /// The address of the parameter that many places further on in the same instance of the block.
    std::optional<Address> neighbourAddress(int type, const Address& address, int places);

    /// Refuses a record that does not fit the block.
    bool replaceParam(int type, const Address& address, const BLKPRM& parameter);

    /// Writes `length` bytes, given as hex pairs, `count` times (at least once), `stride` bytes apart.
    static bool fillRepeated(QByteArrayView hex, std::span<std::uint8_t> destination, int length, int stride,
                             int count);

    // Values, as device bytes. A span is empty when there is no such parameter.

    WriteResult setValue(int type, const Address& address, ByteView bytes, WriteOptions options = {});
    std::optional<Bytes> readValue(int type, const Address& address);
    std::optional<Bytes> readParamBytesAt(int type, const Address& address, int shift);
    std::span<std::uint8_t> valuePointer(int type, const Address& address);
    ByteView defaultPointer(int type, const Address& address);

    /// Replaces the instance that begins at the address. Refuses fewer bytes than an instance has.
    bool storeBlockImage(int type, const Address& address, ByteView bytes);

    // Initial-value links. `value` is the source's, and only a link of `BLKPRM::kNoLink` answers false.

    /// Gives the targets their attributes and values, and sends the values when the data set says so.
    bool applyInitLinksOnChange(int type, const Address& source, ByteView value, int link);

    /// Gives the targets their attributes and, on the multi map, their defaults. Changes no current value.
    bool applyInitLinkAttributes(int type, const Address& source, ByteView value, int link);
    void applyAllInitLinks();

    /// False when the target is absent, or the item is empty or too long for it.
    bool applyInitDataItem(int type, const Address& target, const INITDATAITEM& item, bool transmit);

    // Solo and mute. The setters answer false for a part that has no such switch.

    bool setSolo(int part, bool on) { return m_silence.solo.set(part, on); }
    bool setMute(int part, bool on) { return m_silence.mute.set(part, on); }
    bool isSolo(int part) const { return m_silence.solo.test(part); }
    bool isMuted(int part) const { return m_silence.mute.test(part); }
    bool isSilent(int part) const { return m_silence.isSilent(part); }
    bool anySolo() const { return m_silence.solo.any(); }
    bool anyMuted() const { return m_silence.mute.any(); }
    void clearSoloMute();
    int silenceAddressCount() const { return static_cast<int>(m_silence.addresses.size()); }

    /// False for the silence parameter of a silent part: sending it would make the part sound.
    bool transmitAllowed(const Address& address) const;

    /// Sends zeros, or else the current value, to the part's silence parameter.
    bool sendSilence(int part, bool silent);

private:
    void sendChange(int type, const Address& address, ByteView bytes) const;

    CPrmCtrl* m_owner = nullptr;
    const CMidiFormat* m_formats = nullptr;
    CPlugInBoardBlk* m_boards = nullptr;
    MapSettings m_settings;
    std::vector<BLK> m_blocks;
    PartSilence m_silence;
    CinitLink m_links;
};
