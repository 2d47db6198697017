#pragma once

#include "console/export.h"
#include "platform/bytes.h"

#include <QString>

#include <optional>

class CPrmCtrl;

/// Where things lie in one form of library image. Row i holds the voices of category i.
///
/// An image passed in is `imageSize` bytes long. The map's lock is held.
class LibraryForm {
public:
    struct Row {
        int voiceCount = 0;
        int blockGroup = 0; ///< The map's list of the blocks of one voice.
        bool skipsOffsets =
            false; ///< Each block is preceded by as many bytes as its first parameter's offset.
    };

    virtual ~LibraryForm() = default;

    virtual int imageSize() const = 0;
    virtual bool checkHeader(ByteView image) const = 0;
    virtual bool isContainer() const = 0;

    /// Everything of the map's image but the voices' data. Nothing when some of it does not fit.
    virtual std::optional<Bytes> buildFrame(CPrmCtrl& map) const = 0;

    /// The rows that have a place in the image; the others have no voices.
    virtual std::vector<Row> rows(const CPrmCtrl& map, ByteView image) const = 0;

    /// The start of a voice that `rows` counts. Not checked against the image; negative when unknown.
    virtual qint64 voiceOffset(ByteView image, int row, int voice) const = 0;

    virtual int listedVoices(const CPrmCtrl& map, int category) const = 0;
    virtual qint64 nameOffset(ByteView image, int category, int voice) const = 0;

    /// Empty in a form without a directory.
    virtual std::span<std::uint8_t> directoryEntry(Bytes& image, int row, int voice) const = 0;
};

/// A name of fixed width as text: up to the first zero, without trailing blanks.
KVCONSOLE_EXPORT QString nameField(ByteView bytes);

/// Where the name starts in every voice of the category.
std::optional<int> nameOffsetInVoice(CPrmCtrl& map, int category);
