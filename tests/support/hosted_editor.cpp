/*
 * Drives one editor component through its COM interfaces. The constructor creates it, initialise
 * gives it the host, and activate puts its property page into a new window; the destructor takes
 * these steps back in reverse. The page is made on first use and kept, so activate, show and
 * deactivate speak to the same object. A component or page that cannot be created throws, while
 * the result of load goes to the caller.
 */
#include "tests/support/hosted_editor.h"

#include "include/class_ids.h"
#include "platform/memory_stream.h"
#include "platform/task_memory.h"
#include "platform/windows/native_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test {

HostedEditor::HostedEditor(const platform::ComponentLibrary& library, ComPtr<TestHost> host)
    : m_library(library)
    , m_host(std::move(host))
{
    if (failed(library.createInstance(CLSID_QuillonEditor, nullptr, IHxInitialise::kId, m_component.out())))
        throw std::runtime_error("The editor cannot be created. " + library.loadError());
}

HostedEditor::~HostedEditor()
{
    deactivate();
    m_page.reset();
    m_component->Uninitialise();
}

void HostedEditor::initialise()
{
    std::uint32_t flags = kHxProcessMidi;
    EXPECT_EQ(m_component->Initialise(m_host->unknown(), m_host.get(), 0, 0, &flags), S_OK);
}

IPropertyPage& HostedEditor::page()
{
    if (!m_page) {
        ClassIdList pages;
        as<ISpecifyPropertyPages>()->GetPages(&pages);
        // Takes over the array that GetPages allocated before the count is checked, so the throw
        // below frees it too.
        const TaskPtr<CLSID> ids(pages.ids);
        if (pages.count != 1
            || failed(m_library.createInstance(*ids, nullptr, IPropertyPage::kId, m_page.out())))
            throw std::runtime_error("The editor's page cannot be created.");
    }
    return *m_page;
}

void HostedEditor::activate()
{
    m_window = platform::createWindow(kNoWindow, kWindowArea);
    platform::showWindow(m_window);
    IUnknown* object = m_component.get();
    EXPECT_EQ(page().SetObjects(1, &object), S_OK);
    EXPECT_EQ(page().Activate(m_window, &kWindowArea, false), S_OK);
}

void HostedEditor::show()
{
    EXPECT_EQ(page().Show(SW_SHOW), S_OK);
}

void HostedEditor::deactivate()
{
    // Lets the destructor call this after a test has already done so.
    if (m_window == kNoWindow)
        return;
    EXPECT_EQ(page().Deactivate(), S_OK);
    // The page has left the window by now, and the cleared handle marks the editor as inactive.
    platform::destroyWindow(std::exchange(m_window, kNoWindow));
}

Bytes HostedEditor::save()
{
    const auto stream = makeCom<MemoryStream>();
    EXPECT_EQ(as<IPersistStream>()->Save(stream.get(), true), S_OK);
    return stream->bytes();
}

HRESULT HostedEditor::load(Bytes project)
{
    return as<IPersistStream>()->Load(makeCom<MemoryStream>(std::move(project)).get());
}

} // namespace test
