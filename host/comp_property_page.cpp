/*
 * Places an `EditorView` in a window of the host and takes it out again. `SetObjects` has to
 * supply the editor before `Activate` can open anything. The editor and the view are shared
 * between the host's threads and the GUI thread, so they are copied or moved out under `m_mutex`
 * and used after it is released. Closing has two halves: `leaveHost` on the calling thread, then
 * `closeView` on the GUI thread.
 */
#include "host/comp_property_page.h"

#include "appserver/gui_call.h"
#include "host/comp_hx_initialise.h"
#include "host/editor_view.h"
#include "utilities/com_support.h"
#include "utilities/threading.h"

#include <QRect>

namespace {

QRect toQRect(const RECT& area)
{
    const SIZE size = sizeOf(area);
    return {area.left, area.top, size.width, size.height};
}

} // namespace

CompIPropertyPage::CompIPropertyPage(ServerUse serverUse, IUnknown* outer)
    : ComObject(outer)
    , m_serverUse(std::move(serverUse))
{}

CompIPropertyPage::~CompIPropertyPage() = default;

HRESULT CompIPropertyPage::SetObjects(std::uint32_t count, IUnknown** objects)
{
    if (count != 1 || !objects)
        return S_OK;
    // Another object could offer the same interface; the cast accepts only this library's own
    // editor class and otherwise gives null.
    ComPtr editor(dynamic_cast<CompIHxInitialise*>(queryInterface<IHxInitialise>(*objects).get()));
    if (editor) {
        const std::scoped_lock lock(m_mutex);
        // After the swap `editor` holds the previous component, which is released once the lock
        // has ended. That release may be the last one and tear a whole editor down.
        std::swap(m_component, editor);
    }
    return S_OK;
}

HRESULT CompIPropertyPage::GetPageInfo(PropertyPageInfo* out)
{
    if (!out)
        return E_INVALIDARG;
    const auto editor = component();
    const QSize size = editor ? editor->editorSize() : kDefaultEditorSize;
    *out = {
        .structureSize = sizeof(PropertyPageInfo),
        .title = CreateOLEString(QString::fromLatin1(kEditorName)),
        .size = {size.width(), size.height()},
        .documentText = CreateOLEString(L""),
        .helpFile = CreateOLEString(L""),
    };
    return S_OK;
}

HRESULT CompIPropertyPage::Activate(HWND parent, const RECT* area, bool)
{
    if (!area)
        return S_OK;
    // The rectangle is copied now, since the work may run after the host's call has returned and
    // its `RECT` is gone.
    return handOver([this, parent, place = toQRect(*area)] {
        const auto editor = component();
        // Tested when the work runs, not when it is queued: `Deactivate` may have dropped the
        // editor in between, and a second `Activate` finds the first view still open.
        if (!editor || openView())
            return S_OK;
        auto view = std::make_shared<EditorView>(editor, parent, place);
        {
            const std::scoped_lock lock(m_mutex);
            m_view = view;
        }
        // Filled only after the view is stored, so `leaveHost` can already find it, and outside
        // the lock, which `openView` and others need.
        view->fill();
        return S_OK;
    });
}

HRESULT CompIPropertyPage::Show(std::uint32_t command)
{
    return handOver([this, command] {
        const auto view = openView();
        if (!view)
            return E_UNEXPECTED;
        if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOW)
            return E_INVALIDARG;
        view->setVisible(command != SW_HIDE);
        return S_OK;
    });
}

HRESULT CompIPropertyPage::Move(const RECT* area)
{
    if (!area)
        return S_OK;
    // Only the size is used; the position is dropped. The editor remembers it even with no view
    // open, and `GetPageInfo` reports it from then on.
    const QSize size = toQRect(*area).size();
    if (const auto editor = component())
        editor->setEditorSize(size);
    return handOver([this, size] {
        if (const auto view = openView())
            view->resize(size);
        return S_OK;
    });
}

HRESULT CompIPropertyPage::Deactivate()
{
    leaveHost();
    TSimpleMarshaller::wait([self = ComPtr(this)](const TSimpleMarshaller::Finish& finish) {
        self->closeView([finish] { finish(S_OK); });
    });
    return S_OK;
}

void CompIPropertyPage::finalRelease()
{
    leaveHost();
    // Captures plain `this`, unlike `Deactivate`, because the last reference is already gone. The
    // wait keeps the host's thread here until the page is deleted, as `finish` is called only
    // after that.
    TSimpleMarshaller::wait([this](const TSimpleMarshaller::Finish& finish) {
        closeView([this, finish] {
            delete this;
            finish(S_OK);
        });
    });
}

ComPtr<CompIHxInitialise> CompIPropertyPage::component() const
{
    const std::scoped_lock lock(m_mutex);
    return m_component;
}

std::shared_ptr<EditorView> CompIPropertyPage::openView() const
{
    const std::scoped_lock lock(m_mutex);
    return m_view && m_view->isOpen() ? m_view : nullptr;
}

HRESULT CompIPropertyPage::handOver(std::function<HRESULT()> call)
{
    if (NS_Utilities::mainThreadRunning())
        return call();
    // The queued calls capture a bare `this`, so `self` is what keeps the page alive until they
    // have run.
    postToGuiThread([self = ComPtr(this), call = std::move(call)] { call(); });
    return S_OK;
}

// The half of taking out that needs no GUI thread; after it the host may destroy its window.
void CompIPropertyPage::leaveHost()
{
    std::unique_lock lock(m_mutex);
    // Moved out under the lock and released after it. `m_view` stays in place, because `closeView`
    // still has to take it.
    const auto forgotten = std::move(m_component);
    const auto view = m_view;
    lock.unlock();
    if (view)
        view->leaveHost();
}

void CompIPropertyPage::closeView(std::function<void()> then)
{
    std::unique_lock lock(m_mutex);
    // Taking the view out means that a second close finds none and runs `then` at once, so a
    // waiting caller is still answered.
    const auto view = std::move(m_view);
    lock.unlock();
    if (view)
        view->close(std::move(then));
    else
        then();
}
