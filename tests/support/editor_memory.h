#pragma once

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "standins/instrument/live_synthesizer.h"
#include "tests/support/build_folders.h"
#include "tests/support/editor_doubles.h"
#include "tests/support/temporary_folder.h"

namespace test {

/// The real memory API on a copy of the generated definition files, bound to a simulated instrument whose
/// answers arrive on a thread of their own. A message that the instrument cannot accept fails the test. The
/// editor is opened for a user whose data lie in the same folder, so its presets reach no other editor.
///
/// Make and destroy it on the GUI thread. The device number and the transmit interval are 0 at first.
class EditorMemory {
public:
    /// `prepare` may change the copied files, which lie below "KVEDITOR" in the folder, before they are read.
    explicit EditorMemory(const std::function<void(const TemporaryFolder&)>& prepare = {});
    ~EditorMemory();

    KestraIMemAPI& api() const { return *m_api; }
    KestraIMemAPIQObject& object() const { return m_api->toolkitObject(); }
    CSynthMemory& memory() const { return m_api->memory(); }

    /// Of the instrument that the editor is plugged into.
    instrument::Synthesizer& synthesizer() { return m_plugged->panel(); }

    /// From now on this editor talks to the other's instrument, and the other to nobody. The other must
    /// outlive this one.
    void takeInstrumentOf(EditorMemory& other);

    /// Pulls the cable: messages are still recorded, but reach nobody.
    void unplug() { port.setCable({}); }

    /// Of the editor and of its instrument.
    void setDeviceNumber(int number);

    int get(const Address& address) const;
    HRESULT set(const Address& address, int value);

    /// The exact bytes of the edited multi, and of a bank's voices.
    Bytes multiImage() const;
    std::vector<Bytes> bankImage(int bank) const;

    /// Where the editor keeps the presets that it has received.
    std::filesystem::path presetCache() const { return userPresetCache(folder.path()); }

    /// Releases the memory API before this object goes.
    void close();

    const TemporaryFolder folder;
    PreferencesDouble prefs;
    ClientServicesDouble services;
    PortDouble port;
    PortDouble consolePort;

private:
    void plugInto(EditorMemory& owner);
    void deliver(ByteView answer);

    ComPtr<KestraIMemAPI> m_api;
    EditorMemory* m_instrumentOwner = this;
    instrument::LiveSynthesizer* m_plugged = nullptr;

    std::mutex m_listenerMutex;
    KestraIMemAPI* m_listener = nullptr; ///< Gets the answers of this object's own instrument.
    instrument::LiveSynthesizer m_instrument{[this](ByteView answer) { deliver(answer); }};
};

} // namespace test
