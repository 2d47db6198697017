#pragma once

// Small stand-ins for what the component gives a memory API. Any thread may call, unless a class says
// otherwise.

#include "include/client_services.h"
#include "include/prefs_query.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/halyard/preferences.h"
#include "platform/transport/port_accessor.h"
#include "tests/support/recording_port.h"

#include <QVariant>

#include <functional>
#include <map>

namespace test {

/// The host's settings. MIDI thru is on at first, and there is no console.
class HostPreferencesDouble final : public ComObject<IHxPreferences> {
public:
    static constexpr HxMidiThru kInitialThru{.enabled = 1, .hostData = {17, 42}};

    HxMidiThru thru() const;
    void attachConsole(HxPortHandle input, HxPortHandle output);
    void setConsoleMode(std::uint32_t mode);

    HRESULT ReadProperty(const GUID& id, void* value, std::uint32_t size) override;
    HRESULT WriteProperty(const GUID& id, const void* value, std::uint32_t size) override;

private:
    mutable std::mutex m_mutex;
    HxMidiThru m_thru = kInitialThru;
    std::optional<HxConsolePortRecord> m_console;
    std::uint32_t m_consoleMode = 0;
};

/// The project's preferences. They travel through a stream as texts.
class PreferencesDouble final : public IPrefsQuery {
public:
    HostPreferencesDouble& host() const { return *m_host; }

    QVariant PQ_value(int id) const override;
    QUuid PQ_portId(bool output) const override;
    HRESULT PQ_setValue(int id, const QVariant& value) override;
    HRESULT PQ_hostObject(void** out) override { return m_host->QueryInterface(IHxPreferences::kId, out); }
    HRESULT PQ_save(QDataStream& stream) override;
    HRESULT PQ_load(QDataStream& stream) override;
    HRESULT PQ_saveLayout(QDataStream*) override { return S_OK; }
    HRESULT PQ_loadLayout(QDataStream*) override { return S_OK; }

private:
    const ComPtr<HostPreferencesDouble> m_host = makeCom<HostPreferencesDouble>();
    mutable std::mutex m_mutex;
    std::map<int, QVariant> m_values;
};

/// [GUI thread] A window manager that opens nothing and remembers what it was asked.
class ClientServicesDouble final : public IClientServices {
public:
    struct Extension {
        QUuid addOn;
        int index = 0;

        friend bool operator==(const Extension&, const Extension&) = default;
    };

    std::vector<Extension> opened;
    std::vector<QWidget*> closed;

    /// Runs in place of the extension, if it is set.
    std::function<void(const Extension&)> onOpen;

    /// What `CS_findExtension` finds for every add-on, by index.
    std::map<int, QWidget*> windows;

    HRESULT CS_openExtension(const QUuid* id, int index, QWidget** out, const QRect*, bool) override;
    HRESULT CS_findExtension(const QUuid* id, int index, QWidget** out) override;
    HRESULT CS_closeWindow(QWidget* window) override;

    HRESULT CS_workspace(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_addOnPath(IGenericEditorPluginInterface*, QString*) override { return E_NOTIMPL; }
    HRESULT CS_findAddOn(const QUuid*, IGenericEditorPluginInterface**) override { return E_NOTIMPL; }
    HRESULT CS_reparentWindow(QWidget*, QWidget*, const QPoint*, bool) override { return E_NOTIMPL; }
    HRESULT CS_reopenWindows(bool) override { return E_NOTIMPL; }
    HRESULT CS_menu(const QString*, QMenu**) override { return E_NOTIMPL; }
    HRESULT CS_widgetById(int, QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_activeWindow(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_refreshPorts() override { return S_OK; }
    HRESULT CS_closeEditor() override { return E_NOTIMPL; }
    HRESULT CS_showHelp(const QString*) override { return E_NOTIMPL; }
    HRESULT CS_saveLayout(QDataStream*) override { return E_NOTIMPL; }
    HRESULT CS_loadLayout(QDataStream*) override { return E_NOTIMPL; }
    void* CS_component() override { return nullptr; }
};

/// One device on the host's port lists.
struct ListedDevice {
    const char* name;
    TMIDIProxyInOut::PortIds ids;
    std::array<HxPortHandle, 2> handles;
};

inline constexpr ListedDevice kMarloPorts{
    "Marlo", {QUuid(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), QUuid(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}, {11, 12}};
inline constexpr ListedDevice kConsolePorts{
    "Console", {QUuid(3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), QUuid(4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}, {13, 14}};

/// A port proxy that records what is sent, passes it on, and lists the two devices above.
class PortDouble final : public RecordingPort, public IMIDIPortAccessor {
public:
    using Cable = std::function<void(ByteView)>;

    /// Gets every message on the sender's thread, under the sender's locks. May be empty.
    void setCable(Cable cable);

    bool sendMIDI(ByteView message) override;

    QUuid portIdByName(const QString& text, bool output) const override { return portMap(output).key(text); }
    QString portName(const QUuid& id) const override;
    int portCount(bool output) const override { return static_cast<int>(portMap(output).size()); }
    TSystemMIDIMap portMap(bool output) const override;

private:
    std::mutex m_cableMutex;
    Cable m_cable;
};

} // namespace test
