#pragma once

#include "platform/component_library.h"
#include "platform/halyard/component.h"
#include "platform/property_page.h"
#include "standins/host/event_feeder.h"
#include "standins/host/host_object.h"

#include <stdexcept>

namespace standin {

/// The editor's component library, registered and loaded. Throws `std::runtime_error` when it does not load.
platform::ComponentLibrary loadEditorLibrary(const std::filesystem::path& folder);

/// Waits a bounded time until the last editor's application has ended.
bool waitUntilUnloadable(const platform::ComponentLibrary& library);

/// A failure of the editor itself, where the project it was given is not at fault.
struct EditorFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One editor, from its creation to its last release, driven as any host would. For one thread at a time,
/// never the editor's GUI thread. What fails throws `std::runtime_error`.
class HostedEditor {
public:
    /// Creates and initialises the component, and starts to feed it. The library and the bay outlive it.
    HostedEditor(const platform::ComponentLibrary& library, PortBay& bay);

    /// A `Recall` must have gone before, and the window only afterwards.
    ~HostedEditor();

    /// Throws `EditorFailure` where the editor fails for a reason of its own.
    void load(const Bytes& project);
    Bytes save();

    SIZE preferredSize();

    /// Returns before the editor is in the window. While it is there, opens the windows of a loaded project.
    void show(HWND window, SIZE size);

    void resize(SIZE size);
    void hide();

    /// Returns once the editor has been told of the changes of the ports that came before, or after a while.
    void awaitPortChanges();

    /// Presents the console on these ports as attached through the host.
    void attachConsole(const HxConsolePortRecord& ports);

    HostObject& host() { return *m_host; }
    ComPtr<IHxServices> services();

private:
    template <class Interface>
    ComPtr<Interface> face();

    IPropertyPage& page();
    void tearDown();

    const platform::ComponentLibrary& m_library;
    ComPtr<HostObject> m_host;
    ComPtr<IHxInitialise> m_component;
    std::optional<EventFeeder> m_feeder;
    ComPtr<IPropertyPage> m_page;
    bool m_shown = false;
};

} // namespace standin
