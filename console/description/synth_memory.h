#pragma once

#include "console/description/prm_ctrl.h"
#include "console/description/voice_banks.h"
#include "platform/halyard/preferences.h"

class CLibraryFile;
class IStream;
class KestraIMemAPI;
class QDataStream;
class QObject;

/// The one way from the memory service to the instrument's description: the multi map, the voice map and the
/// list of banks.
///
/// [any thread, under the memory API's lock] A map that could not be loaded is empty. What is absent answers
/// nothing, false or 0, and changes nothing.
class KVCONSOLE_EXPORT CSynthMemory {
public:
    static constexpr int kNoVoiceType = -1;

    struct EditState {
        bool editable = false;
        bool comparing = false;
    };

    struct BlockElements {
        int count = 0;
        int flags = 0;
    };

    struct NameAndCategory {
        QString name;
        QString category;
    };

    /// [GUI thread] Loads both maps from below `folder`, by default the library's. The owner may be null.
    explicit CSynthMemory(KestraIMemAPI* owner, QString folder = {});
    virtual ~CSynthMemory();

    /// [GUI thread] The first call loads both maps, and tells the user when it cannot. A later one gives the
    /// multi its initial values and keeps the user's voices: stop every transfer before it, and set the
    /// device number after it.
    bool createMaps();

    /// Whether the first `createMaps` loaded both maps, library sections included; only then are they linked.
    /// The bank list may be missing.
    bool isLoaded() const { return m_multiMap->linkedVoiceMap() != nullptr; }

    // These stay where they are for the life of this object.

    CPrmCtrl& multiMap() const { return *m_multiMap; }
    CPrmCtrl& voiceMap() const { return *m_voiceMap; }
    const CVoiceBanks& banks() const { return m_banks; }

    bool compareMode() const { return m_compareMode; }
    void setCompareMode(bool on) { m_compareMode = on; }
    int lastEditVoiceType() const { return m_lastEditVoiceType; }
    void setLastEditVoiceType(int type) { m_lastEditVoiceType = type; }

    // One parameter of the multi, or one of pseudo_addresses.h

    bool isValidAddress(const Address& address) const;
    int value(const Address& address) const;
    int minValue(const Address& address) const;
    int maxValue(const Address& address) const;

    /// Stores the value, sends it and applies all that follows from it.
    bool setValue(const Address& address, int value);

    std::optional<QString> valueText(const Address& address, int value) const;
    std::optional<QString> paramLabel(const Address& address) const;
    std::optional<EditState> isParamEditable(const Address& address) const;

    // Blocks of the multi

    int blockCount() const;
    unsigned blockWord(int block) const;

    /// The attribute bits of a parameter: all of them in the blocks of pseudo-addresses, and none elsewhere.
    int blockByte(int block, int index) const;
    BlockElements blockImage(int block) const;
    static int byteAt(int position, ByteView bytes);
    std::optional<Address> paramAddress(int block, int index) const;

    // Banks and names

    std::optional<QString> partBankText(int part, int voice) const;
    std::optional<QString> partVoiceName(int part, int voice) const;
    std::optional<QString> partShortBankName(int part) const;
    std::optional<int> bankTableID(int part) const;
    std::optional<QString> bankText(int msb, int lsb, int voice) const;
    std::optional<QString> shortBankName(int msb, int lsb) const;

    /// Its `name` is the one to show.
    std::optional<CVoiceBanks::BankInfo> nthDisplayBank(int n) const;

    /// Number, category and name, each followed by a blank.
    std::optional<QString> voiceName(int category, int voice) const;
    std::optional<NameAndCategory> voiceNameCategory(int category, int voice) const;

    /// Characters that MIDI cannot carry become question marks.
    void setVoiceName(int category, int voice, const QString& name);

    QString bankName(int category) const;
    bool isBankEditable(int category) const;

    /// `kNoVoiceType` for a category that does not exist.
    int bankType(int category) const;

    /// The banks that can be requested, and those that can be sent.
    std::optional<QString> requestName(int n) const;
    std::optional<QString> userBankName(int n) const;

    // Stored voices

    bool loadToEditBuffer(int category, int voice);
    bool storeEditBuffer(int category, int voice);

    /// Puts the voices `first` to `last` before the voice `target`.
    bool moveVoices(int category, int first, int last, int target);

    /// In the format of voice_payload.h. Storing stops at the end of the category, and makes names unique.
    std::optional<QByteArray> getVoiceData(int category, int first, int last) const;
    bool setVoiceData(int category, int voice, const QByteArray& payload);

    /// The image of the category's initial voice.
    std::optional<Bytes> importCategory(int category) const;

    /// Puts the multi aside before voices are tried out, writes it back and sends the parts' values that
    /// the instrument took from those voices, or forgets it.
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

    // MIDI input

    /// With `prefixF0` the message lacks its first byte.
    void receiveMidi(ByteView message, bool prefixF0);

    /// Answers the parameter that the message moved the console's focus to.
    std::optional<Address> receiveRemoteMidi(ByteView message);

    /// `slot` is spelt as `SLOT` spells it.
    void connectOpenGuiWindow(QObject* receiver, const char* slot);

    // Bulk transfers. The engine reports to the receiver's slots `onRcvProgressChanged`, `OnRcvErrorOccured`,
    // `onRcvBulk`, `onRcvIdentityReply` and `onSendProgressChanged` until `stopBulk`.

    /// `value` is the interval that a special request asks for, or -1 for a plain request.
    void requestPresetVoiceBulk(QObject* receiver, int value);
    void requestMultiBulk(QObject* receiver, int value);
    void requestCurrentVoiceBulk(QObject* receiver, int value);
    void requestUserVoiceBulk(int bank, QObject* receiver, int value);
    void requestIdentity(QObject* receiver);

    /// The user bank being received has had one of its voices replaced.
    bool hasReceivedUserVoice() const;

    /// These queue messages, which `bulkTimer` sends.
    void sendMultiBulk(QObject* receiver);
    void sendUserVoiceBulk(int bank, QObject* receiver);
    void sendMultipleHeader();
    void sendMultipleFooter(QObject* receiver);
    void sendCurrentVoice(QObject* receiver);
    bool monitorImportVoice(CLibraryFile& import, int category, int voice, QObject* receiver);
    bool monitorVoice(int category, int voice, QObject* receiver);
    bool monitorEditBuffVoice(QObject* receiver, int category);

    void stopBulk();

    /// Sends the next message of each map. False when there was none.
    bool bulkTimer();
    /// Whether a map has sent all of its run and only waits to hear that it has gone out.
    bool awaitsDelivery() const;

    /// The progress of the latest send, in percent.
    int bulkCustomEvent() const;

    /// Switches the host's MIDI thru off, or back to what it was. False when that changed nothing.
    bool turnOffThruPort(IHxPreferences* host, bool off);

    // Documents and streams

    bool fileOpen(const QString& path);
    bool fileSave(const QString& path);
    bool saveViaStream(QDataStream& stream);
    bool loadViaStream(QDataStream& stream);
    bool loadIStream(IStream* stream);

    /// Null when the file is refused.
    std::unique_ptr<CLibraryFile> openImportFile(const QString& path);

private:
    struct BankSelect {
        int msb = 0;
        int lsb = 0;
    };

    bool openBothMaps();
    void initPluginVoices();
    bool writeParameter(const Address& address, int value);
    BankSelect bankOfPart(int part) const;
    CBulk& sendingFor(QObject* receiver, const CPrmCtrl& map);

    const QString m_folder;
    const std::unique_ptr<CPrmCtrl> m_voiceMap;
    CVoiceBanks m_banks;
    const std::unique_ptr<CPrmCtrl> m_multiMap; ///< Refers to the two above.
    bool m_created = false;
    bool m_compareMode = false;
    int m_lastEditVoiceType = kNoVoiceType;

    mutable std::recursive_mutex
        m_bulkMutex; ///< A step's last report stops the engines from inside that step.
    const CPrmCtrl* m_sendingMap = nullptr;
    std::optional<HxMidiThru> m_savedThru; ///< While MIDI thru is switched off.
};
