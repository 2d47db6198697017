#pragma once

#include "console/export.h"
#include "platform/bytes.h"

#include <QString>

#include <optional>

class CPlugInBoardBlk;
class DefinitionFile;
class DefinitionSection;

/// An assign style: the value of such a parameter is the index of the byte pattern that the instrument holds.
struct AS_INFO {
    short minimum = 0;
    short maximum = 0;
    short dataIndex = 0; ///< Of its pattern list, which several styles may share.

    /// The section "AssignStyleList". For use inside `tryLoad`.
    static std::vector<AS_INFO> readList(const DefinitionFile& file);
};

struct AS_DATA {
    int patternSize = 0;
    std::vector<Bytes> patterns;

    /// One pattern section. For use inside `tryLoad`.
    static AS_DATA read(const DefinitionSection& section);
};

/// Converts between a parameter's device bytes and its value bytes, a big-endian number. A result is as long
/// as the bytes given, which must be all of the parameter's. Once loaded, any thread may read it.
class KVCONSOLE_EXPORT CAsgnStyle {
public:
    /// Assign types below this are a `PackingType`.
    static constexpr int kFirstStyle = 100;

    /// The boards add their identifying bytes to the pattern list "PlugInBoardType".
    bool load(const QString& path, const CPlugInBoardBlk& boards);
    bool loadStyleList(const QString& path);
    bool loadPatternLists(const QString& path, const CPlugInBoardBlk& boards);
    void clear() { *this = {}; }

    int count() const { return static_cast<int>(m_styles.size()); }

    // Nothing for too few bytes, an unknown style, or bytes or a value that the style has no pattern for.
    std::optional<Bytes> decode(int type, ByteView device) const;
    std::optional<Bytes> encode(int type, ByteView value) const;

    /// The value bytes of a parameter's limit. An assign style has limits of its own.
    std::optional<Bytes> minValue(int type, ByteView deviceMinimum) const;
    std::optional<Bytes> maxValue(int type, ByteView deviceMaximum) const;

    // These count styles from 0. A pattern of another size than the parameter is aligned with its last byte.
    std::optional<Bytes> findPattern(int style, ByteView device) const;
    std::optional<Bytes> patternBytes(int style, ByteView value) const;
    static std::uint32_t valueIndex(ByteView value);

private:
    const AS_DATA* patternsOf(int style) const;
    std::optional<Bytes> limit(int type, ByteView device, short AS_INFO::*which) const;

    std::vector<AS_INFO> m_styles;
    std::vector<AS_DATA> m_patternLists;
};
