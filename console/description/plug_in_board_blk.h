#pragma once

#include "console/description/asgn_style.h"
#include "console/description/block.h"
#include "console/description/board_voices.h"
#include "console/description/disp_style.h"

class CMidiFormat;

/// One model of expansion board.
struct PLUGIN_BOARD_DATA {
    QString name;
    std::uint8_t msb = 0;
    std::uint8_t lsb = 0;
    std::uint8_t productNumber = 0;
    QString filePath;
    QString voiceFile; ///< In the folder of `filePath`.
    std::vector<BLK> blocks;
    std::vector<DSOBJ> displayStyles;
    std::vector<AS_INFO> assignStyles;
    std::vector<AS_DATA> patternLists;
    std::vector<PLUG_VOICE_MSB> voiceLists;

    /// What the instrument reports for a slot with this board.
    Bytes identity() const { return {msb, lsb, productNumber}; }
};

/// The expansion boards that the multi map knows. Used under the map's lock.
class KVCONSOLE_EXPORT CPlugInBoardBlk {
public:
    static constexpr int kNoBoard = -1;

    /// Replaces the boards by those in the sub-folder "PlugIn", the larger file first, and selects none. A
    /// faulty board is skipped, so the answer is always true.
    bool scanBoards(const QString& definitionFolder, const CMidiFormat& formats);
    static bool loadBoard(const QString& path, const CMidiFormat& formats, PLUGIN_BOARD_DATA& board);
    void clear() { *this = {}; }

    int boardCount() const { return static_cast<int>(m_boards.size()); }
    const std::vector<PLUGIN_BOARD_DATA>& boards() const { return m_boards; }

    // Null for a board that does not exist.
    const PLUGIN_BOARD_DATA* boardInfo(int index) const;
    std::vector<BLK>* boardBlocks(int index);

    /// An index without a board acts like `kNoBoard`.
    void selectBoard(int index) { m_selected = index; }

    /// The selected board's block of the same name, or else the block itself.
    BLK& substituteBlock(BLK& block);
    const BLK& substituteBlock(const BLK& block) const;

    /// Null without a selected board that has the style.
    const DSOBJ* selectedDispStyle(int index) const;

    // The current images of all blocks of all boards, one after the other. False when there are none, or when
    // `data` has another size.
    std::size_t boardDataSize() const;
    bool boardData(Bytes& out) const;
    bool setBoardData(ByteView data);

private:
    std::vector<PLUGIN_BOARD_DATA> m_boards;
    int m_selected = kNoBoard;
};
