#pragma once

#include "include/editor_extensions.h"
#include "include/editor_plugin_interface.h"
#include "include/ui_event.h"
#include "tests/support/test_memory.h"

#include <QUuid>
#include <QWidget>

#include <atomic>

namespace test {

/// A memory API with two ports, whose project holds the preferences, one value and the layout.
class EditorMemory final : public TestMemory {
public:
    static constexpr Address kSavedValue{1, 2, 3};

    struct Received {
        int port = 0;
        Bytes message;
        bool addF0 = true;
        bool fromConsole = false;
        friend bool operator==(const Received&, const Received&) = default;
    };

    EditorMemory();

    std::vector<Received> received() const;
    void setDirty();

    unsigned MAPI_proxiesNeeded() const override { return m_proxies.size(); }
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                           IClientServices* services) override;
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override;
    HRESULT MAPI_setPortsFromPreferences() override;
    HRESULT MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole) override;
    HRESULT MAPI_saveViaStream(QDataStream& stream) override;
    HRESULT MAPI_loadViaStream(QDataStream& stream) override;

private:
    std::array<TMIDIProxyInOut*, 2> m_proxies{};
    std::vector<Received> m_received;
};

/// An add-on with one extension of each kind.
class PanelsAddOn final : public ComObject<IGenericEditorPluginInterface> {
public:
    static constexpr QUuid kAddOnId{0x7E57, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    enum Index { Mixer = 1, Detail, Notes, New, Dialog, Solo, Toolbar };

    PanelsAddOn();
    ~PanelsAddOn() override;

    HRESULT Initialise(IMemAPI* api, IClientServices* clientServices) override;
    HRESULT Reserved4() override { return S_OK; }
    HRESULT Notify(UiEvent event) override;
    int GetExtensionCount(HRESULT*) override { return Toolbar; }
    ExtensionInfo* GetExtensionInfo(unsigned index, HRESULT* status) override;
    ExtensionInfo* GetExtensionInfoAlt(unsigned index, HRESULT* status) override;
    HRESULT FreeExtensionInfo(ExtensionInfo* info) override;
    QWidget* CreateExtension(unsigned windowIndex, HRESULT* status) override;
    IEditorExtensions* QueryExtension(QWidget* window, HRESULT* status) override;
    HRESULT AttachExtension(QWidget*, unsigned) override { return E_NOTIMPL; }

    /// The add-on that was made last, while it lives.
    static inline std::atomic<PanelsAddOn*> latest = nullptr;
    static inline std::atomic<int> alive = 0;
    static inline std::atomic<int> dialogsRejected = 0;

    EditorMemory* memory = nullptr;
    IClientServices* services = nullptr;
    int initialisations = 0;
    int liveExtensions = 0;
    /// Of the windows made from now on: the least size, as a fixed-size panel has.
    QSize leastSize{0, 0};
    std::atomic<int> commandsRun = 0;
    std::atomic<int> reopens = 0;
};

/// Has the test's copy of the component use the two classes above.
void supplyEditorDoubles();

} // namespace test
