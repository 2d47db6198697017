#pragma once

#include "console/description/byte_key_hash.h"
#include "console/export.h"
#include "platform/bytes.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <unordered_map>

class CEditorBlk;
class CPlugInBoardBlk;

/// A table of texts for the values of a parameter.
struct DSOBJ {
    QByteArray name;
    int significantBytes = 0; ///< How many value bytes, counted from the last, make the key; 0 is all.
    std::unordered_map<QByteArray, QString, ByteKeyHash>
        texts; ///< By the value bytes as upper-case hex pairs.
};

/// Turns value bytes into the text that the editor shows. Once loaded, any thread may read it.
class KVCONSOLE_EXPORT CDispStyle {
public:
    // Numbers below these are the built-in formats.
    static constexpr int kFirstFileStyle = 100;
    static constexpr int kFirstBoardStyle = 500;

    /// The boards lend their names to the styles "PlugInBoardName" and "PlugInVoiceFileName".
    bool load(const QString& path, const CPlugInBoardBlk& boards);
    void clear() { m_styles.clear(); }

    int count() const { return static_cast<int>(m_styles.size()); }

    /// Style `kFirstFileStyle + index`, or null.
    const DSOBJ* fileStyle(int index) const;

    /// Board styles are those of the board selected in `blocks`, and need the map's lock.
    std::optional<QString> text(int style, ByteView value, const CEditorBlk* blocks = nullptr) const;
    std::optional<QString> tableText(int style, ByteView value, const CEditorBlk* blocks = nullptr) const;
    static std::optional<QString> builtinText(int style, ByteView value);

    /// The first four bytes at most, big-endian.
    static std::uint32_t rawValue(ByteView value);

private:
    std::vector<DSOBJ> m_styles;
};
