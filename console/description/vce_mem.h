#pragma once

#include "console/description/voice_category.h"
#include "console/export.h"

#include <QStringList>

#include <optional>

struct BLK;
class CEditorBlk;
class CPrmCtrl;

/// Every voice that a map keeps apart from its edit buffer, which is the current images of its blocks.
///
/// Used under the map's lock. An operation fails, and changes nothing, for a category or voice that does not
/// exist, and when a block of the selected board is too short to take the place of the map's own.
class KVCONSOLE_EXPORT CVceMem {
public:
    static constexpr int kAnyVoice = -1;

    /// Before `load`. All three outlive this object.
    void setup(CEditorBlk& blocks, const CMidiFormat& formats, CPrmCtrl& map);

    /// Every stored voice starts as a copy of the edit buffer.
    bool load(const QString& path);
    void clear();

    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    const VCEMEM_INFO* categoryRecord(int category) const;
    std::optional<CategorySummary> categoryInfo(int category) const;
    std::optional<ByteView> initialVoiceImage(int category) const;
    const std::vector<PARAM_INFO>& templates() const { return m_templates; }
    bool isMemoryAddress(int category, const Address& address) const;

    // Whole voices

    /// Also known for a category that stores no voices; 0 for one that does not exist.
    int voiceSize(int category) const;
    std::optional<ByteView> voiceBytes(int category, int voice) const;

    /// The voice in place, to be overwritten exactly; empty when it does not exist.
    std::span<std::uint8_t> voiceStorage(int category, int voice);

    /// Takes exactly one voice of `category`, and makes its name unique there.
    bool setVoiceBytes(int sourceCategory, ByteView bytes, int category, int voice);

    /// Gives the voice the category's initial image, if there is one, under a unique name.
    bool initVoice(int category, int voice);

    /// Moves `count` voices from `first` on to before the voice `target`, which may be the end.
    bool moveVoices(int category, int first, int target, int count);

    // The edit buffer

    bool storeEditBuffer(int category, int voice);

    /// With `allImages` the voice also becomes the default and the stored image.
    bool loadVoiceToEditBuffer(int category, int voice, bool allImages);

    /// The edit buffer in the layout of a voice of the category.
    bool editBufferImage(int category, Bytes& out) const;
    bool setEditBufferImage(int category, ByteView image);

    /// For the compare mode, in the layout of the category that the edit buffer came from. Null stands for a
    /// buffer of this object's own. Restoring with the boards' data deselects the board.
    void backupEditBuffer(Bytes* target, bool withBoards);
    void restoreEditBuffer(const Bytes* source, bool withBoards);

    // Single blocks of a stored voice

    std::optional<VoiceBlock> locateBlock(int category, int voice, const Address& address);

    /// With a `compareLength`, an address that the voice lacks is replaced by the second address of the first
    /// duplicate pair whose first address begins with the same so many bytes.
    std::optional<VoiceBlock> getBlock(int category, int voice, const Address& address,
                                       std::optional<int> compareLength = std::nullopt);

    /// Both refuse an address in mid-block, and fewer bytes than the block has.
    bool putBlock(int category, int voice, const Address& address, ByteView bytes);
    bool storeBlock(int category, int voice, const Address& address, ByteView bytes, bool* changed = nullptr);

    /// The second address of the duplicate pair with this first address, or the reverse; else the address.
    Address mapDuplicateAddress(int type, const Address& address, bool reverse) const;

    // Names

    QString voiceName(int category, int voice) const;
    bool setVoiceName(int category, int voice, const QString& name);

    /// Without regard to case. Never true in a category that allows equal names.
    bool nameExists(int category, const QString& name, int exceptVoice = kAnyVoice) const;

    /// Appends the first free number from 1 to 999, in three columns.
    bool makeUniqueName(int category, QString& name, int maxLength) const;

    // The preset cache

    /// An earlier file stays as it is when the new one cannot be written.
    bool savePresets(const QString& path) const;

    /// After a failure, the voices that were read whole stay.
    bool loadPresets(const QString& path);

private:
    /// Where an address lies in every voice of a category.
    struct Position {
        int offset = 0;
        int length = 0; ///< Up to the end of its block.
        int blockLength = 0;
        int valueLength = 0;
    };

    const Bytes* storedVoice(int category, int voice) const;
    Bytes* storedVoice(int category, int voice);
    bool gather(const VCEMEM_INFO& category, Bytes& out) const;
    bool spread(const VCEMEM_INFO& category, ByteView voice, Bytes BLK::*image);
    void copyDuplicates();
    const VCEMEM_INFO* editBufferCategory() const;
    std::optional<Position> positionOf(const VCEMEM_INFO& category, const Address& address) const;
    std::optional<Position> nameField(int category) const;
    QString tidyName(const VCEMEM_INFO& category, QString name) const;
    QStringList takenNames(int category, int exceptVoice) const;
    void resolveNameClash(int category, int voice);

    CEditorBlk* m_blocks = nullptr;
    const CMidiFormat* m_formats = nullptr;
    CPrmCtrl* m_map = nullptr;
    std::vector<VCEMEM_INFO> m_categories;
    std::vector<VCEMEM_DUPLICATE_ADRS> m_duplicates;
    std::vector<PARAM_INFO> m_templates;
    Bytes m_compareBuffer;
};
