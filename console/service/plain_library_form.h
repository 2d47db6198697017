#pragma once

#include "console/service/library_form.h"

class DefinitionFile;
class DefinitionSection;

/// The fixed layout: two header texts, a directory of names and the voices, each where the definition says.
class PlainLibraryForm : public LibraryForm {
public:
    /// Throws a `DefinitionError`, also for regions or rows that lie outside the image or meet, for voices
    /// closer together than their blocks take, and for an image that does not end with the voice data.
    PlainLibraryForm(const DefinitionFile& file, int imageSize, CPrmCtrl& map);

    int imageSize() const override { return m_imageSize; }
    bool checkHeader(ByteView image) const override;
    bool isContainer() const override { return false; }
    std::optional<Bytes> buildFrame(CPrmCtrl& map) const override;
    std::vector<Row> rows(const CPrmCtrl& map, ByteView image) const override;
    qint64 voiceOffset(ByteView image, int row, int voice) const override;
    int listedVoices(const CPrmCtrl& map, int category) const override;
    qint64 nameOffset(ByteView image, int category, int voice) const override;
    std::span<std::uint8_t> directoryEntry(Bytes& image, int row, int voice) const override;

private:
    struct Header {
        int offset = 0;
        QByteArray text;
    };

    struct DirectoryRow {
        int category = 0;
        int count = 0;
        int offset = 0;
    };

    struct VOICEDATA_DATA {
        int id = 0;
        int voiceCount = 0;
        int offset = 0;
        int stride = 0;
        int blockGroup = 0;
    };

    int regionOffset(const DefinitionSection& section) const;
    Header readHeader(const DefinitionSection& section) const;
    bool writeDirectoryRow(CPrmCtrl& map, int row, Bytes& image) const;

    /// The row of a category, and how many entries precede it.
    std::pair<const DirectoryRow*, qint64> lookUp(int category) const;

    int m_imageSize;
    Header m_header;
    std::vector<QByteArray> m_alternativeHeaders;
    Header m_voiceHeader;
    int m_directoryOffset = 0;
    int m_entrySize = 0;
    std::vector<DirectoryRow> m_directory;
    int m_dataOffset = 0;
    std::vector<VOICEDATA_DATA> m_data;
};
