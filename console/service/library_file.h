#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

#include <memory>
#include <optional>

class CPrmCtrl;
class LibraryForm;
class QDataStream;
class QIODevice;

/// The stored voices of one parameter map as an image in the instrument's library format, and back. The map's
/// definition file chooses the plain or the container form.
///
/// [one thread at a time, under the memory API's lock] What is refused changes nothing. With a faulty
/// definition everything is refused.
class KVCONSOLE_EXPORT CLibraryFile {
public:
    /// One voice of the held image.
    struct VoiceData {
        std::span<std::uint8_t> bytes;
        int blockGroup = 0; ///< For `blockAddress`.
    };

    /// The name is only a label where streams are used. The map outlives this object.
    CLibraryFile(CPrmCtrl& map, QString name);
    virtual ~CLibraryFile();

    /// [GUI thread, at the start, before the map is used] Why the map's definition file cannot describe its
    /// image, naming the file and, where it can, the section. Nothing when the image holds every voice of the
    /// map.
    static std::optional<QString> definitionFault(CPrmCtrl& map);

    /// Returns the map before.
    CPrmCtrl& setMap(CPrmCtrl& map);

    unsigned imageSize() const;

    /// Whether the image is whole, has this map's header and holds every voice where it says, with data bytes
    /// only in what dumps carry.
    bool accepts(ByteView image) const;

    // A document: the linked map's image, this map's, and in the plain form the mute and solo record.

    /// An older file stays as it is unless the new one is complete.
    bool saveFile();

    /// Fills the stored voices; the edit buffer stays. False with `partialLoad` for a file that is just the
    /// linked map's image, which has been applied.
    bool openFile();

    bool partialLoad() const { return m_partialLoad; }
    bool muteSoloApplied() const { return m_muteSoloApplied; }

    bool writeToDevice(QIODevice& device);
    bool readFromDevice(QIODevice& device);

    // The host's project.

    virtual bool writeToStream(QDataStream& stream);

    /// Hands the image out for `loadFromBuffer` without applying it. Mute and solo are taken over at once.
    virtual bool readFromStream(QDataStream& stream, Bytes* image);
    virtual bool loadFromBuffer(ByteView image);

    // An import: the file's image is held, and the map is not touched.

    bool importFile();

    /// 0, empty, nothing or false without a held image, and for a voice that it lacks.
    int voiceCount(int category) const;
    QString voiceName(int category, int voice) const;
    std::optional<VoiceData> voiceDataAddress(int row, int voice);
    std::optional<TypedAddress> blockAddress(int blockGroup, int index) const;

    /// Copies a held voice into the map, if the target is made of the same blocks.
    bool applyVoice(int row, int voice, int targetCategory, int targetVoice);

    /// Replaces a held voice and its directory entry by a voice in the layout of the map's memory.
    bool replaceVoice(int row, int voice, ByteView bytes);
    void writeDirectoryEntry(int row, int voice, ByteView bytes);

private:
    struct HeldVoice;

    bool loadDefinition();

    /// With the packing for a voice of `category`.
    std::optional<HeldVoice> heldVoice(int row, int voice, int category);
    bool hasMuteSoloRecord() const;
    std::optional<Bytes> buildImage() const;
    void applyImage(ByteView image);

    CPrmCtrl* m_map;
    const QString m_name;
    std::unique_ptr<LibraryForm> m_form; ///< Null when the definition is faulty.
    Bytes m_heldImage;
    bool m_partialLoad = false;
    bool m_muteSoloApplied = false;
};

/// By the last three characters of the name: 0 to 3 for the generations of files that can be imported, 4 and
/// 5 for related files that cannot, else -1.
KVCONSOLE_EXPORT int importFileClass(const QString& name);
