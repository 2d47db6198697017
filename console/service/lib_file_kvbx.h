#pragma once

#include "console/service/library_form.h"

class DefinitionFile;

/// The chunked container: a header, a catalogue of chunks, and chunks of entries that hold names or point at
/// the voices. Every image starts as a copy of a template file. `CLibraryFile` reads and writes it.
class CLibFileKVBX : public LibraryForm {
public:
    /// Throws a `DefinitionError`, also for a template in `folder` that is unreadable or too short.
    CLibFileKVBX(const DefinitionFile& file, const QString& folder);

    /// The offset of the chunk's entry 0, or -1.
    qint64 findChunk(ByteView image, const QByteArray& id) const;

    int imageSize() const override { return static_cast<int>(m_template.size()); }
    bool checkHeader(ByteView image) const override;
    bool isContainer() const override { return true; }
    std::optional<Bytes> buildFrame(CPrmCtrl& map) const override;
    std::vector<Row> rows(const CPrmCtrl& map, ByteView image) const override;
    qint64 voiceOffset(ByteView image, int row, int voice) const override;
    int listedVoices(const CPrmCtrl& map, int category) const override;
    qint64 nameOffset(ByteView image, int category, int voice) const override;
    std::span<std::uint8_t> directoryEntry(Bytes&, int, int) const override { return {}; }

private:
    struct KVBX_CHUNK {
        QByteArray listId;
        QByteArray dataId;
    };

    struct KVBX_DATA {
        int chunkRow = 0;
        int firstEntry = 0;
    };

    void loadDefinition(const DefinitionFile& file);
    void loadTemplate(const QString& path);
    bool writeRootEntry(const CPrmCtrl& map, int category, int voice, qint64 offset, Bytes& image) const;

    int m_headerSize = 0;
    int m_prefixSize = 0; ///< Header and catalogue.
    QByteArray m_rootId;
    int m_rootAttributeOffset = 0;
    std::vector<KVBX_CHUNK> m_chunks;
    std::vector<KVBX_DATA> m_data;
    Bytes m_template;
};
