/*
 * Loads the descriptions of expansion boards from a folder and lets the selected board's blocks
 * stand in for the map's own blocks of the same name. `scanBoards` fills `m_boards` through
 * `loadBoard`. The selection is only an index, looked up anew at each call, so an index without a
 * board falls back to the caller's own block or to null. The current images can also leave and
 * enter as one run of bytes. Both directions walk boards and blocks in the same order, so such
 * data fits only the set of boards it came from.
 */
#include "console/description/plug_in_board_blk.h"

#include "console/description/block_reader.h"
#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"

#include <QDir>

#include <ranges>

namespace {

std::vector<DSOBJ> readDisplayStyles(const DefinitionFile& file)
{
    std::vector<DSOBJ> styles;
    for (const QByteArray& name : file.section("DispStyleList").items()) {
        const DefinitionSection section = file.section(name);
        DSOBJ style{name, static_cast<std::uint8_t>(section.number("szPrm")), {}};
        // A repeated value keeps its first text.
        for (DefinitionRecord& row : section.records()) {
            QByteArray key = row.token();
            if (!style.texts.contains(key))
                style.texts.emplace(std::move(key), row.text());
        }
        styles.push_back(std::move(style));
    }
    return styles;
}

// `Boards` is deduced, so a const list gives read-only images and a mutable one gives images that
// can be written in place. The view copies no image and must not outlive the boards.
template <class Boards>
auto currentImagesOf(Boards& boards)
{
    return boards | std::views::transform(&PLUGIN_BOARD_DATA::blocks) | std::views::join
           | std::views::transform(&BLK::currentImage);
}

template <class Board, class Block>
Block& substituteIn(Board* board, Block& block)
{
    if (!board)
        return block;
    const auto found = std::ranges::find(board->blocks, block.Name, &BLK::Name);
    return found == board->blocks.end() ? block : *found;
}

} // namespace

bool CPlugInBoardBlk::scanBoards(const QString& definitionFolder, const CMidiFormat& formats)
{
    // This resets the selection too, so an old index cannot pick a board from the new list.
    clear();
    const QDir folder(pathBelow(definitionFolder, QStringLiteral("PlugIn")));
    // A board's index is its place in this order, less the files that failed to load. Adding or
    // removing a file can therefore shift the index of other boards.
    for (const QFileInfo& entry : folder.entryInfoList({QStringLiteral("*.tpm")}, QDir::Files, QDir::Size)) {
        PLUGIN_BOARD_DATA board;
        if (loadBoard(entry.filePath(), formats, board))
            m_boards.push_back(std::move(board));
    }
    return true;
}

bool CPlugInBoardBlk::loadBoard(const QString& path, const CMidiFormat& formats, PLUGIN_BOARD_DATA& board)
{
    // The lists below are partly filled by appending, so they have to start empty. A failure
    // midway leaves the board half filled, which is why `scanBoards` keeps it only on true.
    board = {};
    return tryLoad([&] {
        const DefinitionFile file(path);
        const DefinitionSection head = file.section("PlugInBorad");
        board.name = head.text("Name");
        board.msb = static_cast<std::uint8_t>(head.number("MSB"));
        board.lsb = static_cast<std::uint8_t>(head.number("LSB"));
        board.productNumber = static_cast<std::uint8_t>(head.number("ProductNo"));
        board.voiceFile = head.text("VoiceFile");
        board.filePath = path;

        board.blocks = readBlockList(file, formats);
        board.displayStyles = readDisplayStyles(file);
        board.assignStyles = AS_INFO::readList(file);
        for (const DefinitionSection& section : file.sectionsListedIn("AssignStyleDataList"))
            board.patternLists.push_back(AS_DATA::read(section));
        board.voiceLists = readBoardVoices(pathBelow(QFileInfo(path).path(), board.voiceFile));
    });
}

const PLUGIN_BOARD_DATA* CPlugInBoardBlk::boardInfo(int index) const
{
    return elementAt(m_boards, index);
}

std::vector<BLK>* CPlugInBoardBlk::boardBlocks(int index)
{
    PLUGIN_BOARD_DATA* board = elementAt(m_boards, index);
    return board ? &board->blocks : nullptr;
}

BLK& CPlugInBoardBlk::substituteBlock(BLK& block)
{
    return substituteIn(elementAt(m_boards, m_selected), block);
}

const BLK& CPlugInBoardBlk::substituteBlock(const BLK& block) const
{
    return substituteIn(boardInfo(m_selected), block);
}

const DSOBJ* CPlugInBoardBlk::selectedDispStyle(int index) const
{
    const PLUGIN_BOARD_DATA* board = boardInfo(m_selected);
    return board ? elementAt(board->displayStyles, index) : nullptr;
}

std::size_t CPlugInBoardBlk::boardDataSize() const
{
    std::size_t size = 0;
    for (const Bytes& image : currentImagesOf(m_boards))
        size += image.size();
    return size;
}

bool CPlugInBoardBlk::boardData(Bytes& out) const
{
    // The sum is 0 without boards and also when no block has image bytes. `out` then keeps its old
    // content.
    if (boardDataSize() == 0)
        return false;
    out.clear();
    for (const Bytes& image : currentImagesOf(m_boards))
        out.insert(out.end(), image.begin(), image.end());
    return true;
}

bool CPlugInBoardBlk::setBoardData(ByteView data)
{
    // Checking the whole size first makes the write all or nothing and keeps `first` within
    // `data`. With images of 4 and 6 bytes only 10 bytes are accepted: the first 4 go to one
    // image, the other 6 to the next.
    if (data.empty() || data.size() != boardDataSize())
        return false;
    for (Bytes& image : currentImagesOf(m_boards)) {
        std::ranges::copy(data.first(image.size()), image.begin());
        data = data.subspan(image.size());
    }
    return true;
}
