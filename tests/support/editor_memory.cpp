/*
 * Joins a real memory API to port doubles and a simulated instrument, so that tests can edit
 * values and compare images. What the editor sends runs through the port's cable into the
 * synthesizer of the instrument's owner. Answers return through that owner's deliver, which hands
 * them to the memory API named by its listener. The owner's mutex guards the listener, because
 * answers arrive on another thread.
 */
#include "tests/support/editor_memory.h"

#include "console/description/multi_addresses.h"
#include "console/description/vce_mem.h"
#include "include/mem_api_lock.h"
#include "tests/support/scoped_variable.h"

#include <gmock/gmock.h>

namespace test {

EditorMemory::EditorMemory(const std::function<void(const TemporaryFolder&)>& prepare)
{
    copyDefinitionsTo(folder.path());
    if (prepare)
        prepare(folder);

    prefs.PQ_setValue(Preference::InputPortId, kMarloPorts.ids[TMIDIProxyInOut::kInput].toString());
    prefs.PQ_setValue(Preference::OutputPortId, kMarloPorts.ids[TMIDIProxyInOut::kOutput].toString());
    port.setPorts(kMarloPorts.ids, IMemAPI::kInstrumentPort);

    {
        // The maps take their user's folders when they open.
        const ScopedVariable ownUser("XDG_DATA_HOME", folder.path().c_str());
        m_api = KestraIMemAPI::create(QString::fromStdString(folder.path()));
    }
    m_api->MAPI_associate(&port, &prefs, IMemAPI::kInstrumentPort, &services);
    m_api->MAPI_associate(&consolePort, &prefs, IMemAPI::kConsolePort, &services);
    // Comes last because it registers the memory API as listener, which must exist by then.
    plugInto(*this);
}

EditorMemory::~EditorMemory()
{
    close();
    EXPECT_THAT(m_instrument.panel().malformed(), testing::IsEmpty());
}

void EditorMemory::close()
{
    {
        // deliver holds this mutex throughout its call, so after this block no answer is inside
        // the memory API or can reach it, and the reset can follow. The comparison spares a
        // listener that another editor has since registered.
        const std::scoped_lock locked(m_instrumentOwner->m_listenerMutex);
        if (m_instrumentOwner->m_listener == m_api.get())
            m_instrumentOwner->m_listener = nullptr;
    }
    m_api.reset();
}

void EditorMemory::takeInstrumentOf(EditorMemory& other)
{
    other.unplug();
    {
        const std::scoped_lock locked(m_listenerMutex);
        // Otherwise late answers of this object's own instrument would mix with those of the
        // other's.
        m_listener = nullptr;
    }
    plugInto(other);
}

void EditorMemory::plugInto(EditorMemory& owner)
{
    m_instrumentOwner = &owner;
    m_plugged = &owner.m_instrument;
    port.setCable([&owner](ByteView message) { owner.m_instrument.send(message); });
    const std::scoped_lock locked(owner.m_listenerMutex);
    owner.m_listener = m_api.get();
}

void EditorMemory::deliver(ByteView answer)
{
    // As the host does, without the first byte.
    const std::scoped_lock locked(m_listenerMutex);
    if (m_listener)
        m_listener->MAPI_readMIDIFromPort(IMemAPI::kInstrumentPort, answer.subspan(1), true, false);
}

void EditorMemory::setDeviceNumber(int number)
{
    // Both ends must agree: the editor gets the number through its preferences, the instrument
    // that is plugged in at the moment directly.
    prefs.PQ_setValue(Preference::DeviceNumber, number);
    m_api->MAPI_associate(&port, &prefs, IMemAPI::kInstrumentPort, nullptr);
    synthesizer().setDeviceNumber(number);
}

int EditorMemory::get(const Address& address) const
{
    // The low part goes before the middle one, here and in set.
    return m_api->MAPI_getValue(address.high(), address.low(), address.mid());
}

HRESULT EditorMemory::set(const Address& address, int value)
{
    return m_api->MAPI_setValue(address.high(), address.low(), address.mid(), value, m_api->MAPI_writeFlags(),
                                IMemAPI::kWriteMode);
}

Bytes EditorMemory::multiImage() const
{
    // The API's lock comes before the map's, as in bankImage; opposite orders could deadlock.
    const MemAPILock lock(m_api.get());
    const auto locked = memory().multiMap().lock();
    Bytes image;
    EXPECT_TRUE(memory().multiMap().voiceMemory().editBufferImage(multi::kCategory, image));
    return image;
}

std::vector<Bytes> EditorMemory::bankImage(int bank) const
{
    const MemAPILock lock(m_api.get());
    const auto locked = memory().voiceMap().lock();
    const VCEMEM_INFO* record = memory().voiceMap().categoryRecord(bank);
    // The voices are copied while both locks are held; a bank without a record gives an empty
    // list.
    return record ? record->voices : std::vector<Bytes>();
}

} // namespace test
