#pragma once

#include "console/service/library_form.h"

/// How the blocks of a stored voice lie in a library image. Worked out once for a whole bank.
class VoicePacking {
public:
    /// Nothing unless the category's voices hold every block of the row. The map's lock is held.
    static std::optional<VoicePacking> of(CPrmCtrl& map, const LibraryForm::Row& row, int category);

    /// The bytes that one voice takes in the image.
    qint64 packedSize() const { return m_packedSize; }

    // `voice` is one of the category, and `packed` is `packedSize` bytes long.
    void pack(ByteView voice, std::span<std::uint8_t> packed) const;
    void unpack(ByteView packed, std::span<std::uint8_t> voice) const;

    /// Whether the blocks of a packed voice, which dumps carry, hold data bytes only.
    bool fitsDumps(ByteView packed) const;

private:
    struct Run {
        std::ptrdiff_t inVoice = 0;
        qint64 inImage = 0;
        std::size_t length = 0;
    };

    std::vector<Run> m_runs;
    qint64 m_packedSize = 0;
};
