#pragma once

#include "platform/component_library.h"
#include "platform/halyard/component.h"
#include "platform/property_page.h"
#include "platform/stream.h"
#include "tests/support/test_host.h"

#include <optional>

namespace test {

/// One editor, driven as a host drives it, from a thread that knows nothing of Qt. A step that fails, fails
/// the test.
class HostedEditor {
public:
    static constexpr RECT kWindowArea{0, 0, 996, 716};

    /// Creates the component, which is not yet initialised.
    HostedEditor(const platform::ComponentLibrary& library, ComPtr<TestHost> host);
    HostedEditor(const HostedEditor&) = delete;
    HostedEditor& operator=(const HostedEditor&) = delete;
    /// Takes the editor out, uninitialises and releases it.
    ~HostedEditor();

    void initialise();
    /// Puts the editor into a new window. It may not be there yet when this returns.
    void activate();
    void show();
    /// Takes the editor out and destroys the window.
    void deactivate();

    Bytes save();
    HRESULT load(Bytes project);

    IHxInitialise& component() const { return *m_component; }
    /// Made by the first call.
    IPropertyPage& page();
    HWND window() const { return m_window; }
    template <class Interface>
    ComPtr<Interface> as() const
    {
        return queryInterface<Interface>(m_component.get());
    }

private:
    const platform::ComponentLibrary& m_library;
    const ComPtr<TestHost> m_host;
    ComPtr<IHxInitialise> m_component;
    ComPtr<IPropertyPage> m_page;
    HWND m_window = kNoWindow;
};

} // namespace test
