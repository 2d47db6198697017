// The life cycle of the maps, and what MIDI input brings them.

#include "console/description/synth_memory.h"

#include "console/remote/remote_ctrl_mng.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/library_file.h"
#include "include/kestra_voice_data.h"
#include "utilities/message_box.h"

namespace {

std::unique_ptr<CPrmCtrl> makeMap(KestraIMemAPI* owner)
{
    return std::make_unique<CPrmCtrl>([owner] {
        if (owner)
            owner->wakeTask();
    });
}

/// Why the map cannot serve, on a line of its own; empty where its loaders do not say.
///
/// The library image is read only with a document or a project, so its sections are checked here: a fault
/// found later would fail every save and refuse every project as if the project were damaged.
std::optional<QString> faultOf(CPrmCtrl& map, CPrmCtrl::Kind kind, const QString& folder)
{
    if (!map.open(kind, folder))
        return QString();
    const std::optional<QString> fault = CLibraryFile::definitionFault(map);
    return fault ? '\n' + *fault : fault;
}

bool openOrComplain(CPrmCtrl& map, CPrmCtrl::Kind kind, const QString& folder, const QString& complaint)
{
    const std::optional<QString> fault = faultOf(map, kind, folder);
    if (fault)
        NS_Utilities::showMessage(QMessageBox::Critical, nullptr, "Marlo Quillon",
                                  complaint + *fault
                                      + "\n - Check your KVEditor folder is installed correctly");
    return !fault;
}

} // namespace

CSynthMemory::CSynthMemory(KestraIMemAPI* owner, QString folder)
    : m_folder(std::move(folder))
    , m_voiceMap(makeMap(owner))
    , m_multiMap(makeMap(owner))
{
    m_multiMap->remote().setMemoryApi(owner);
    createMaps();
}

CSynthMemory::~CSynthMemory() = default;

bool CSynthMemory::createMaps()
{
    if (std::exchange(m_created, true))
        m_multiMap->open(CPrmCtrl::Kind::Multi, m_folder);
    else if (!openBothMaps())
        return false;

    const auto locked = m_multiMap->lock();
    m_multiMap->refreshBlocks();
    m_banks.load(*m_voiceMap, m_folder);
    m_multiMap->remote().setVoiceBanks(&m_banks);
    initPluginVoices();
    return true;
}

bool CSynthMemory::openBothMaps()
{
    using enum CPrmCtrl::Kind;
    if (!openOrComplain(*m_multiMap, Multi, m_folder, "Failed creating memory map!")
        || !openOrComplain(*m_voiceMap, Voice, m_folder, "Failed creating voice memory map!"))
        return false;
    m_multiMap->linkVoiceMap(*m_voiceMap);
    m_loaded = true;
    return true;
}

void CSynthMemory::initPluginVoices()
{
    for (int category = 0; const auto counted = m_multiMap->categoryInfo(category); ++category) {
        if (bankType(category) != IKestraVoiceData::kPluginVoice)
            continue;
        for (int voice = 0; voice < counted->voiceCount; ++voice)
            m_voiceMap->initVoice(category, voice);
    }
}

std::optional<Address> CSynthMemory::receiveRemoteMidi(ByteView message)
{
    const auto locked = m_multiMap->lock();
    return m_multiMap->remote().receiveMidi(static_cast<std::uint8_t>(byteAt(0, message)),
                                            static_cast<std::uint8_t>(byteAt(1, message)),
                                            static_cast<std::uint8_t>(byteAt(2, message)), true);
}

void CSynthMemory::connectOpenGuiWindow(QObject* receiver, const char* slot)
{
    QObject::connect(&m_multiMap->remote(), SIGNAL(openGuiWindow(int, int, int)), receiver, slot,
                     Qt::DirectConnection);
}
