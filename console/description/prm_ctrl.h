#pragma once

#include "console/description/changed_addresses.h"
#include "console/description/editor_blk.h"
#include "console/description/midi_ctrl.h"
#include "console/description/voice_category.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

class CBlkAdrs;
class CBulk;
class CDispStyle;
class CRemoteCtrlMng;
class CVceMem;
class TMIDIProxyInOut;
struct BULKOUTITEM;

/// One parameter map: the description of one kind of the instrument's memory, and the image of that memory.
///
/// [any thread] Operations take the map's lock themselves. Whoever uses a pointer, a span or a table that the
/// map hands out holds `lock` meanwhile. An operation that fails changes nothing.
class KVCONSOLE_EXPORT CPrmCtrl {
public:
    enum class Kind { Multi, Voice };

    static constexpr int kInstrumentOutput = 0;
    static constexpr int kConsoleOutput = 1;
    static constexpr int kNoBoard = -1;

    struct EditBufferSource {
        enum class Origin { Unknown = -1, StoredVoice = 0, TypeOnly = 1 };

        Origin origin = Origin::Unknown;
        int type = 0;
        int category = 0; ///< With `TypeOnly`: the first of that type, or the number of categories.
        int voice = 0;
    };

    /// `wakeUp` tells whoever drains `takeChanged` that there is work. It runs under the map's lock, so it
    /// must not take the memory API's.
    explicit CPrmCtrl(std::function<void()> wakeUp = {});
    virtual ~CPrmCtrl();

    /// Empties the map and loads it from below `folder`, by default the library's. The outputs, the console's
    /// flags and the link to the other map stay. After a failure the map holds what was loaded until then.
    bool open(Kind kind, const QString& folder = {});

    bool isMultiMap() const { return m_kind == Kind::Multi; }
    QString definitionPath() const;

    /// For the multi map: its parts copy from the voices of that map, which borrows the styles of this one.
    void linkVoiceMap(CPrmCtrl& voiceMap);
    CPrmCtrl* linkedVoiceMap() const { return m_voiceMap; }

    /// Recursive. Comes after the memory API's lock and the bulk lock, and the multi map's before the voice
    /// map's.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(m_mutex); }

    // These stay where they are for the life of the map.

    CEditorBlk& blockTable() const;
    const CMidiFormat& formats() const;
    CVceMem& voiceMemory() const;
    CBulk& bulk() const;
    const CBlkAdrs& blockAddresses() const;
    CPlugInBoardBlk& boards() const;
    CRemoteCtrlMng& remote() const;

    // Parameters. Device bytes are those of images and messages; value bytes are the number, big-endian.

    /// The special functions of the address run afterwards, whether the write succeeded or not.
    WriteResult writeParam(int type, const Address& address, ByteView deviceBytes, WriteOptions options = {});
    bool storeReceivedBlock(int type, const Address& address, ByteView bytes);
    std::optional<Bytes> readParamBytes(int type, const Address& address) const;
    std::optional<Bytes> readParamBytesAt(int type, const Address& address, int shift) const;

    /// The current value in place; empty when there is none. Runs the copy rules when they are armed.
    std::span<std::uint8_t> paramBytes(int type, const Address& address);
    ByteView defaultBytesPointer(int type, const Address& address) const;

    bool paramExists(int type, const Address& address) const;
    std::optional<BLKPRM_INFO> paramInfo(int type, const Address& address) const;
    std::optional<Address> relativeParamAddress(int type, const Address& address, int places) const;
    bool applyInitLinks(int type, const Address& address, ByteView deviceBytes, int link);

    /// Brings every linked parameter's attributes in line with the current values.
    void refreshBlocks();

    std::optional<Bytes> decodeValue(int type, const Address& address, ByteView deviceBytes) const;
    std::optional<Bytes> encodeValue(int type, const Address& address, ByteView valueBytes) const;

    /// As value bytes.
    std::optional<Bytes> minValue(int type, const Address& address) const;
    std::optional<Bytes> maxValue(int type, const Address& address) const;

    std::optional<QString> valueText(int type, const Address& address, ByteView valueBytes) const;

    /// `fileStyle` counts the styles of the definition file from 0. Empty when there is no text.
    QString styleText(int fileStyle, int value) const;
    int displayStyleCount() const;
    int assignStyleCount() const;

    std::optional<MIDI_TYPE> typeRecord(int index) const;
    std::optional<MIDI_FRMT> midiFormat(int index) const;
    static std::int32_t bytesToValue(ByteView bytes);

    /// Of a block's current image; 0 and empty outside it.
    std::uint8_t blockByte(int block, int position) const;
    ByteView blockImage(int block) const;

    // The editor's own switches. Setting one marks its address of pseudo_addresses.h.

    bool isMuted(int part) const;
    bool isSoloed(int part) const;
    void setMute(int part, bool on, bool send);
    void setSolo(int part, bool on, bool send);

    /// Marks nothing.
    void clearSoloMute();

    /// Whether the insertion effect takes input `bit`. It takes eight at most: a ninth stays off.
    bool maskBit(int bit);
    void setMaskBit(int bit, bool on);

    /// The receive switches of a part.
    bool partBit(int part, int bit);
    void setPartBit(int part, int bit, bool on);

    // What changed as a consequence of a write, or behind the memory API's back.

    void markChanged(const Address& address);
    std::optional<Address> takeChanged();

    // MIDI.

    /// The port is not owned and may be null.
    void setMidiOut(TMIDIProxyInOut* port, int output);

    /// Null while MIDI is suppressed.
    TMIDIProxyInOut* midiOut(int output) const;
    void setSuppressMidi(bool suppress);

    void setDeviceNumber(int number);
    int deviceNumber() const { return messageValues().deviceNumber; }
    MessageValues messageValues() const;

    // The console.

    void parameterChangeHook(const ParameterChange& change);

    /// What the host reports: that the console is in use, and that its latest message is meant for the
    /// editor.
    void setConsoleFlag(bool on) { m_consoleFlag = on; }
    void setRemoteFlag(bool on) { m_remoteFlag = on; }
    bool consoleFlag() const { return m_consoleFlag; }
    bool remoteFlag() const { return m_remoteFlag; }

    // Expansion boards, which only the multi map has.

    void initPluginBoardData();

    /// When `check` goes from true to false, the board takes over the values of the map's own blocks. Answers
    /// the `check` of the call before.
    bool selectPluginBoard(int board, bool check);
    void setPluginBoardCheck(bool check);

    // Stored voices; see `CVceMem`.

    int categoryCount() const;
    const VCEMEM_INFO* categoryRecord(int category) const;
    std::optional<CategorySummary> categoryInfo(int category) const;
    std::optional<ByteView> initialVoiceImage(int category) const;
    std::optional<ByteView> voiceBytes(int category, int voice) const;
    bool loadVoiceToEditBuffer(int category, int voice, bool allImages = false);
    bool storeEditBuffer(int category, int voice);
    bool setVoiceName(int category, int voice, const QString& name);
    bool moveVoices(int category, int first, int target, int count);
    bool setVoiceBytes(int sourceCategory, ByteView bytes, int category, int voice);
    bool initVoice(int category, int voice);
    EditBufferSource editBufferSource() const;

    /// How the current voice of a voice type is sent, or null.
    const BULKOUTITEM* bulkItem(int voiceType) const;

    /// An image of the edit buffer, put aside to be written back later. It outlasts `open`.
    void keepImage(Bytes image);
    Bytes takeKeptImage();

    /// One row of a header template, for one stored voice. Empty when there is none.
    QString libHeaderText(int headerTemplate, int category, int row, int voice) const;

    /// The same as value bytes. Nothing for a text row.
    std::optional<Bytes> libHeaderValue(int headerTemplate, int category, int row, int voice) const;

    /// Into the own cache of the user that the map was opened for. The presets count as present afterwards
    /// even when it cannot be written: they are in memory.
    void savePresets();

    /// From the user's own cache, or else from the one that an installer may have put beside the libraries.
    bool loadPresets();
    bool presetsPresent() const { return m_presetsPresent; }

    // Copy rules: a part takes over values of the voice that it plays. The instrument does so by itself when
    // the program changes, so the copies are marked but not sent.

    /// False unless the address is a part's program and the part's bank is listed.
    bool applyParamCopy(int type, const Address& trigger, ByteView program, bool noHook = false);
    void copyParameter(int bank, int program, const TypedAddress& source, const TypedAddress& destination,
                       bool noHook = false);

    /// Moves a part whose bank is not listed to the first voice of the first bank. False when it did not.
    bool resetUnknownBank(int type, const Address& trigger);

    /// The same for every part. True when any was moved.
    bool resendCopyParams();

    /// The next time that the rules apply, they send the part's own values and do not copy the voice's.
    void armCopyResend() { m_copyResendArmed = true; }
    void disarmCopyResend() { m_copyResendArmed = false; }
    bool copyResendArmed() const { return m_copyResendArmed; }

private:
    struct Tables;
    struct BankSelect;

    bool load();
    bool loadStyles();
    QString productFolder() const;
    QString definitionFolder() const;
    QString sharedPresetCachePath() const;
    std::shared_ptr<const CDispStyle> displayStyles() const;
    void setDisplayStyles(std::shared_ptr<const CDispStyle> styles);
    std::optional<std::uint32_t> readBits(const Address& address, int bit);
    bool writeBits(const Address& address, std::uint32_t bits);
    std::optional<BankSelect> bankSelectOf(int type, const Address& trigger) const;

    mutable std::recursive_mutex m_mutex;
    const std::function<void()> m_wakeUp;
    std::atomic<Kind> m_kind = Kind::Multi;
    QString m_libraryFolder;
    std::filesystem::path m_userPresetCache; ///< of the user that the map was opened for
    std::atomic<CPrmCtrl*> m_masterMap = this;
    std::atomic<CPrmCtrl*> m_voiceMap = nullptr;

    ChangedAddresses m_changed;
    MessageValues m_messageValues;
    std::array<TMIDIProxyInOut*, 2> m_outputs{};
    Bytes m_keptImage;
    bool m_midiSuppressed = false;
    bool m_boardCheck = false;
    std::atomic<bool> m_copyResendArmed = false;
    std::atomic<bool> m_presetsPresent = false;
    std::atomic<bool> m_consoleFlag = false;
    std::atomic<bool> m_remoteFlag = false;

    // The multi map reads voices under its own lock, so the voice map must reach these without that lock.
    mutable std::mutex m_displayStylesMutex;
    std::shared_ptr<const CDispStyle> m_displayStyles;

    const std::unique_ptr<Tables> m_tables;
    const std::unique_ptr<CRemoteCtrlMng> m_remote;
};
