// The life cycle of a map, its outputs and its boards.

#include "console/description/conversions.h"
#include "console/description/prm_ctrl_tables.h"
#include "console/remote/remote_ctrl_mng.h"
#include "include/settings_keys.h"
#include "platform/user_folders.h"

namespace {

constexpr const char* kProductFolder = "KVEDITOR/Marlo";
constexpr const char* kVoiceFolder = "KVEditor/Marlo/Marlo(Voice)";
constexpr const char* kMultiFile = "QuillonMARLO.tpm";
constexpr const char* kVoiceFile = "SondryMARLO.tpm";
constexpr const char* kPresetCache = "MARLOPRESETS";
constexpr int kConsoleIndex = 1;

} // namespace

// Connects the tables to one another and to the map once, for the life of the map. `m_tables` is
// not yet set in the map while this runs, so nothing called here may use the map's table
// accessors.
CPrmCtrl::Tables::Tables(CPrmCtrl& map)
{
    blocks.attach(map, formats);
    blockAddresses.setMidiFormat(formats);
    voices.setup(blocks, formats, map);
    bulk.attach(map, blocks, voices, formats);
    memoryDescriptions.attachMap(formats);
    copyRules.attachMap(formats);
    specialFunctions.attachMap(map);
}

// Empties the tables in place and does not replace them, because they hold references to each
// other from the constructor. Tables that build on `blocks` and `formats` are emptied before these
// two.
void CPrmCtrl::Tables::clear()
{
    specialFunctions.clear();
    copyRules.clear();
    memoryDescriptions.clear();
    assignStyles.clear();
    bulk.clearTables();
    voices.clear();
    blockAddresses.clear();
    blocks.clear();
    boards.clear();
    formats = {};
    headers.clear();
}

CPrmCtrl::CPrmCtrl(std::function<void()> wakeUp)
    : m_wakeUp(std::move(wakeUp))
    , m_displayStyles(std::make_shared<CDispStyle>())
    , m_tables(std::make_unique<Tables>(*this))
    , m_remote(std::make_unique<CRemoteCtrlMng>())
{}

CPrmCtrl::~CPrmCtrl() = default;

bool CPrmCtrl::open(Kind kind, const QString& folder)
{
    // Held until `load` returns, so no thread that takes the lock meets a load in progress.
    const auto locked = lock();
    m_tables->clear();
    // A new object is put in place and the old one is not emptied: a reader that still holds the
    // old styles can finish with them.
    setDisplayStyles(std::make_shared<CDispStyle>());
    m_messageValues = {};
    m_boardCheck = false;
    m_copyResendArmed = false;
    m_presetsPresent = false;

    // The kind and the folder must be set before `load`, which derives every path from them.
    m_kind = kind;
    m_libraryFolder = folder.isEmpty() ? libraryDir() : folder;
    // The folder beside the libraries may be read-only, and is shared by every user of an installed copy.
    m_userPresetCache = platform::dataFolder() / settings::kProductKey / kPresetCache;
    return load();
}

bool CPrmCtrl::load()
{
    const QString path = definitionPath();
    Tables& tables = *m_tables;
    // The chain runs from left to right and stops at the first failure, so `formats` and `blocks`
    // are filled before the tables that were attached to them. For the voice map the term with
    // `loadStyles` is true without loading anything.
    const bool loaded = tables.headers.load(path) && tables.formats.load(path)
                        && tables.blocks.loadDefinition(path) && tables.blockAddresses.load(path)
                        && tables.voices.load(path) && tables.bulk.loadDefinition(path)
                        && (!isMultiMap() || loadStyles()) && tables.memoryDescriptions.load(path)
                        && tables.copyRules.load(path) && tables.specialFunctions.load(path);
    if (!loaded)
        return false;

    // The remote control starts only once all tables are loaded. Missing presets do not make the
    // voice map fail; they are only recorded in `m_presetsPresent`.
    if (isMultiMap())
        m_remote->init(*this, kConsoleIndex, productFolder());
    else
        m_presetsPresent = loadPresets();
    return true;
}

bool CPrmCtrl::loadStyles()
{
    // The boards come first: the styles list their names and identifying bytes.
    CPlugInBoardBlk& boards = m_tables->boards;
    boards.scanBoards(definitionFolder(), m_tables->formats);
    m_tables->blocks.setBoardTable(&boards);

    // Filled before it is published, so readers get either the empty styles that `open` set or the
    // complete new ones. After a failure the empty ones stay.
    auto styles = std::make_shared<CDispStyle>();
    if (!styles->load(definitionPath(), boards))
        return false;
    setDisplayStyles(std::move(styles));
    return m_tables->assignStyles.load(definitionPath(), boards);
}

QString CPrmCtrl::productFolder() const
{
    return pathBelow(m_libraryFolder, kProductFolder);
}

QString CPrmCtrl::definitionFolder() const
{
    return isMultiMap() ? productFolder() : pathBelow(m_libraryFolder, kVoiceFolder);
}

QString CPrmCtrl::definitionPath() const
{
    const auto locked = lock();
    return pathBelow(definitionFolder(), isMultiMap() ? kMultiFile : kVoiceFile);
}

QString CPrmCtrl::sharedPresetCachePath() const
{
    return pathBelow(productFolder(), kPresetCache);
}

// Neither pointer owns its map, so both maps must live as long as either uses the link.
void CPrmCtrl::linkVoiceMap(CPrmCtrl& voiceMap)
{
    m_voiceMap = &voiceMap;
    voiceMap.m_masterMap = this;
}

std::shared_ptr<const CDispStyle> CPrmCtrl::displayStyles() const
{
    // A map that was never linked is its own master, so no special case is needed. The returned
    // pointer keeps the styles alive after the mutex is released, even if the master is opened
    // again meanwhile.
    const CPrmCtrl& master = *m_masterMap;
    const std::scoped_lock locked(master.m_displayStylesMutex);
    return master.m_displayStyles;
}

void CPrmCtrl::setDisplayStyles(std::shared_ptr<const CDispStyle> styles)
{
    const std::scoped_lock locked(m_displayStylesMutex);
    m_displayStyles = std::move(styles);
}

CEditorBlk& CPrmCtrl::blockTable() const
{
    return m_tables->blocks;
}

const CMidiFormat& CPrmCtrl::formats() const
{
    return m_tables->formats;
}

CVceMem& CPrmCtrl::voiceMemory() const
{
    return m_tables->voices;
}

CBulk& CPrmCtrl::bulk() const
{
    return m_tables->bulk;
}

const CBlkAdrs& CPrmCtrl::blockAddresses() const
{
    return m_tables->blockAddresses;
}

CPlugInBoardBlk& CPrmCtrl::boards() const
{
    return m_tables->boards;
}

CRemoteCtrlMng& CPrmCtrl::remote() const
{
    return *m_remote;
}

void CPrmCtrl::markChanged(const Address& address)
{
    const auto locked = lock();
    // The address is marked before the call, so whoever wakes up finds it. Calling an empty
    // `std::function` would throw, hence the second test.
    if (m_changed.mark(address) && m_wakeUp)
        m_wakeUp();
}

std::optional<Address> CPrmCtrl::takeChanged()
{
    const auto locked = lock();
    return m_changed.take();
}

void CPrmCtrl::setMidiOut(TMIDIProxyInOut* port, int output)
{
    const auto locked = lock();
    TMIDIProxyInOut** slot = elementAt(m_outputs, output);
    if (!slot)
        return;
    *slot = port;
    // The slot is already written here, so the full update can fetch the new port through
    // `midiOut`. Taking a port away, or setting one on the voice map, starts no update.
    if (port && output == kConsoleOutput && isMultiMap())
        m_remote->update(CRemoteCtrlMng::kUpdateAll);
}

TMIDIProxyInOut* CPrmCtrl::midiOut(int output) const
{
    const auto locked = lock();
    TMIDIProxyInOut* const* slot = elementAt(m_outputs, output);
    // Suppression only hides the ports. They stay in their slots and are back as soon as it ends.
    return slot && !m_midiSuppressed ? *slot : nullptr;
}

void CPrmCtrl::setSuppressMidi(bool suppress)
{
    const auto locked = lock();
    m_midiSuppressed = suppress;
}

void CPrmCtrl::setDeviceNumber(int number)
{
    const auto locked = lock();
    m_messageValues.deviceNumber = static_cast<std::uint8_t>(number);
}

MessageValues CPrmCtrl::messageValues() const
{
    const auto locked = lock();
    return m_messageValues;
}

void CPrmCtrl::parameterChangeHook(const ParameterChange& change)
{
    const auto locked = lock();
    if (isMultiMap())
        m_remote->parameterChanged(change);
}

void CPrmCtrl::initPluginBoardData()
{
    const auto locked = lock();
    for (int board = 0; board < boards().boardCount(); ++board) {
        // The pointer is not null here, because `board` stays below the count and the lock keeps
        // the list from changing.
        for (BLK& block : *boards().boardBlocks(board))
            block.currentImage = block.storedImage = block.defaultImage;
    }
}

void CPrmCtrl::setPluginBoardCheck(bool check)
{
    const auto locked = lock();
    m_boardCheck = check;
}

bool CPrmCtrl::selectPluginBoard(int board, bool check)
{
    const auto locked = lock();
    // The old state is fetched and replaced in one step, and is needed for both the copy and the
    // answer. Only a call that turns `true` into `false` copies; `true` to `true` or `false` to
    // `false` just changes the selection.
    const bool wasChecking = std::exchange(m_boardCheck, check);
    std::vector<BLK>* boardBlocks = boards().boardBlocks(board);
    if (wasChecking && !check && boardBlocks) {
        for (BLK& block : *boardBlocks) {
            // Only current images are taken over. A board block without a counterpart in the map
            // keeps its values, and stored images stay as they are.
            if (const BLK* own = blockTable().findSameBlock(block))
                block.currentImage = own->currentImage;
        }
    }
    // This runs for an index without a board as well: the copy is then skipped and no board is in
    // effect.
    boards().selectBoard(board);
    return wasChecking;
}
