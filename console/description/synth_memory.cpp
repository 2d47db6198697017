// The life cycle of the maps, and what MIDI input brings them.

#include "console/description/synth_memory.h"

#include "console/description/definition_trail.h"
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

/// Tells the user when the map cannot serve, naming where its definition file is damaged where the loaders
/// can say.
bool openOrComplain(CPrmCtrl& map, CPrmCtrl::Kind kind, const QString& folder, const QString& complaint)
{
    const DefinitionTrail trail;
    // The library image is read only with a document or a project, so a fault in its sections would
    // otherwise show as a failed save, or as a project refused as if it were damaged.
    const std::optional<QString> fault =
        map.open(kind, folder) ? CLibraryFile::definitionFault(map) : std::optional(trail.fault());
    if (!fault)
        return true;

    QStringList lines{complaint};
    if (!fault->isEmpty())
        lines << *fault;
    lines << " - Check your KVEditor folder is installed correctly";
    NS_Utilities::showMessage(QMessageBox::Critical, nullptr, "Marlo Quillon", lines.join('\n'));
    return false;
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
