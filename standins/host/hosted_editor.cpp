/*
 * Drives one editor component through its COM interfaces: creates and initialises it, feeds it
 * MIDI events, loads and saves its state as a stream, and places its property page in a window.
 * The constructor brings up the component, then the feeder; `tearDown` takes everything down in
 * the reverse order, both for the destructor and for a failed start. The page is made at its first
 * use by `page`, and `m_shown` records whether it is active, which decides what `show`, `resize`
 * and `hide` do.
 */
#include "standins/host/hosted_editor.h"

#include "include/class_ids.h"
#include "platform/memory_stream.h"
#include "platform/task_memory.h"

#include <sstream>

using namespace std::chrono_literals;

namespace standin {
namespace {

constexpr const char* kEditorLibrary = "libkvgenericeditor.so";
constexpr auto kUnloadLimit = 20s;
constexpr auto kUnloadPoll = 5ms;

std::string describe(const char* what, HRESULT status)
{
    std::ostringstream text;
    text << what << " (status 0x" << std::hex << status << ')';
    return text.str();
}

// Only `S_OK` passes: another success code, such as `S_FALSE`, throws as well.
void check(HRESULT status, const char* what)
{
    if (status != S_OK)
        throw std::runtime_error(describe(what, status));
}

RECT areaOf(SIZE size)
{
    return {0, 0, size.width, size.height};
}

} // namespace

platform::ComponentLibrary loadEditorLibrary(const std::filesystem::path& folder)
{
    platform::ComponentLibrary library(folder / kEditorLibrary);
    if (!library.isLoaded())
        throw std::runtime_error("cannot load the editor: " + library.loadError());
    // This host already has the library, so a registry that cannot be written does no harm.
    library.registerServer();
    return library;
}

bool waitUntilUnloadable(const platform::ComponentLibrary& library)
{
    // The deadline is looked at only after the library has refused, so one that becomes ready
    // during the last sleep still counts as unloadable.
    const auto deadline = std::chrono::steady_clock::now() + kUnloadLimit;
    while (library.canUnloadNow() != S_OK) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kUnloadPoll);
    }
    return true;
}

// Asks the component anew at each call and returns a reference of its own, so `m_component` must
// be set.
template <class Interface>
ComPtr<Interface> HostedEditor::face()
{
    auto found = queryInterface<Interface>(m_component.get());
    check(found ? S_OK : E_NOINTERFACE, "the editor lacks an interface");
    return found;
}

HostedEditor::HostedEditor(const platform::ComponentLibrary& library, PortBay& bay)
    : m_library(library)
    , m_host(makeCom<HostObject>(bay))
{
    check(library.createInstance(CLSID_QuillonEditor, nullptr, IHxInitialise::kId, m_component.out()),
          "cannot create the editor");
    m_feeder.emplace(bay, *m_host);
    // A destructor does not run for an object whose constructor throws, so what has been made by
    // now is taken down by hand.
    try {
        std::uint32_t flags = kHxProcessMidi;
        // It fails where its description is missing or damaged, and has then shown the user why.
        if (m_component->Initialise(m_host->unknown(), m_host.get(), 0, 0, &flags) != S_OK)
            throw std::runtime_error("the editor did not start; it has said why in its own window");
        m_feeder->start(face<IHxEventFilter>());
    } catch (...) {
        tearDown();
        throw;
    }
}

HostedEditor::~HostedEditor()
{
    tearDown();
}

// The order matters: `hide` still needs the page, and the page and the feeder are let go while the
// component is initialised. The component's last reference held here goes after `Uninitialise`.
void HostedEditor::tearDown()
{
    hide();
    m_page.reset();
    m_feeder.reset();
    m_component->Uninitialise();
    m_component.reset();
}

void HostedEditor::load(const Bytes& project)
{
    // The editor refuses a stream that it cannot take in with `E_FAIL`, whether its contents are damaged or
    // of another version of the form; it answers otherwise where it fails itself.
    const HRESULT status = face<IPersistStream>()->Load(makeCom<MemoryStream>(project).get());
    if (status == E_FAIL)
        throw std::runtime_error("it is damaged or incomplete");
    if (status != S_OK)
        throw EditorFailure(describe("the editor failed to take it in", status));
    // A load binds the console to the project's ports.
    if (m_host->hasAttachedConsole())
        m_host->notify(kHxConsolePortChanged);
}

Bytes HostedEditor::save()
{
    const auto stream = makeCom<MemoryStream>();
    // The `true` asks the editor to clear its mark of unsaved changes.
    check(face<IPersistStream>()->Save(stream.get(), true), "the editor does not give its state");
    return stream->bytes();
}

SIZE HostedEditor::preferredSize()
{
    PropertyPageInfo info;
    check(page().GetPageInfo(&info), "the editor's page has no size");
    // The caller owns the strings in the page's description and frees them here, although only the
    // size is used; `CoTaskMemFree` accepts null.
    for (wchar_t* text : {info.title, info.documentText, info.helpFile})
        CoTaskMemFree(text);
    return info.size;
}

void HostedEditor::show(HWND window, SIZE size)
{
    // A second call while the page is active only shows it again and ignores `window` and `size`.
    // The flag is set before `Show`, so that `hide` deactivates the page even if showing it fails.
    if (!m_shown) {
        const RECT area = areaOf(size);
        check(page().Activate(window, &area, false), "cannot activate the editor's page");
        m_shown = true;
    }
    check(m_page->Show(SW_SHOW), "cannot show the editor's page");
}

void HostedEditor::resize(SIZE size)
{
    const RECT area = areaOf(size);
    // While the page is not active the size is dropped, and `m_page` may still be null; the next
    // `show` brings its own size.
    if (m_shown)
        m_page->Move(&area);
}

void HostedEditor::hide()
{
    // The flag is cleared as it is read, so a repeated call does nothing, as when `tearDown`
    // follows an earlier `hide`.
    if (std::exchange(m_shown, false))
        m_page->Deactivate();
}

void HostedEditor::awaitPortChanges()
{
    // Opening a port of a busy JACK server can take seconds.
    constexpr std::chrono::seconds kLimit{10};
    if (m_feeder)
        m_feeder->awaitPortChanges(kLimit);
}

void HostedEditor::attachConsole(const HxConsolePortRecord& ports)
{
    // Ports and mode are set before the notice, so that an editor that asks the host on hearing it
    // finds both.
    m_host->setAttachedConsole(ports);
    m_host->setConsoleMode(true);
    m_host->notify(kHxConsolePortChanged);
}

ComPtr<IHxServices> HostedEditor::services()
{
    return face<IHxServices>();
}

IPropertyPage& HostedEditor::page()
{
    if (!m_page) {
        ClassIdList pages;
        check(face<ISpecifyPropertyPages>()->GetPages(&pages), "the editor has no page");
        const TaskPtr<CLSID> first(pages.ids);
        check(m_library.createInstance(*first, nullptr, IPropertyPage::kId, m_page.out()),
              "cannot create the editor's page");
    }
    // A page forgets its component whenever it is deactivated.
    if (!m_shown) {
        IUnknown* component = m_component.get();
        check(m_page->SetObjects(1, &component), "the editor's page refuses the editor");
    }
    return *m_page;
}

} // namespace standin
