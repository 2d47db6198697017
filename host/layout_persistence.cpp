// How the window manager saves the open windows and opens them again.

#include "appserver/app_server.h"
#include "appserver/gui_call.h"
#include "host/comp_hx_initialise.h"
#include "host/editor_frame.h"
#include "host/nested_work.h"
#include "host/user_interface_server.h"
#include "include/editor_extensions.h"
#include "include/mem_api_lock.h"
#include "utilities/gui_state.h"
#include "utilities/threading.h"

#include <QMdiArea>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>

using NS_Utilities::mainThreadRunning;

namespace {

/// For a window that was saved one pixel high.
constexpr int kUnfoldedHeight = 100;

/// Nothing for a rectangle that no window can have had; adding a frame to it could overflow.
std::optional<QRect> usableGeometry(QRect stored)
{
    constexpr QRect kReach(QPoint(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX),
                           QPoint(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (!stored.isValid() || !kReach.contains(stored.topLeft()) || !kReach.contains(stored.bottomRight()))
        return std::nullopt;
    if (stored.top() == stored.bottom())
        stored.setHeight(kUnfoldedHeight);
    return stored;
}

// A panel is a scroll area around its extension.
IEditorExtensions* extensionOf(QWidget* window)
{
    if (auto* const extension = dynamic_cast<IEditorExtensions*>(window))
        return extension;
    const auto* const scrollArea = qobject_cast<QScrollArea*>(window);
    return scrollArea ? dynamic_cast<IEditorExtensions*>(scrollArea->widget()) : nullptr;
}

std::optional<SavedWindow> describe(const EditorFrame& frame, int windowIndex)
{
    IEditorExtensions* const extension = extensionOf(frame.widget());
    IGenericEditorPluginInterface* addOn = nullptr;
    if (windowIndex == 0 || !extension || failed(extension->EX_owner(&addOn)) || !addOn)
        return std::nullopt;
    const auto record = extensionRecord(*addOn, windowIndex, RecordForm::Plain);
    const auto alternative = extensionRecord(*addOn, windowIndex, RecordForm::Alternative);
    if (!record || record->flags.testFlag(ExtensionFlag::Command) || !alternative)
        return std::nullopt;

    SavedWindow saved{WindowKey{windowIndex, alternative->addOnId}.toString(),
                      frame.placement(),
                      {},
                      static_cast<unsigned>(frame.windowState().toInt())};
    if (auto* const persistent = dynamic_cast<IPersistPrivateData*>(frame.widget()))
        persistent->savePrivateData(&saved.privateData);
    return saved;
}

} // namespace

HRESULT CUserInterfaceServer::UI_streamLayout(bool load, QDataStream* stream)
{
    if (!stream)
        return E_FAIL;
    if (!load) {
        writeLayout(*stream, layoutToSave());
    } else {
        WindowLayout layout = readLayout(*stream);
        m_owner.applyInstrumentPorts();
        const std::scoped_lock lock(m_layoutLock);
        m_savedLayout = std::move(layout);
        m_snapshot.clear();
    }
    return S_OK;
}

// The windows that the next showing would bring: those of a hidden editor, else a loaded layout that has not
// been reopened yet, else the one that is being reopened, else the open windows.
WindowLayout CUserInterfaceServer::layoutToSave() const
{
    {
        const std::scoped_lock lock(m_layoutLock);
        if (!m_snapshot.empty())
            return m_snapshot;
        if (!m_savedLayout.empty())
            return m_savedLayout;
    }
    return m_layoutInReopen ? *m_layoutInReopen : openWindows();
}

WindowLayout CUserInterfaceServer::openWindows() const
{
    WindowLayout layout;
    if (!m_workspace)
        return layout;
    const MemAPILock lock(m_owner.memoryAPI());
    for (const QMdiSubWindow* subWindow : m_workspace->subWindowList(QMdiArea::StackingOrder)) {
        const auto* const frame = qobject_cast<const EditorFrame*>(subWindow);
        if (!frame || frame->isHidden())
            continue;
        if (auto saved = describe(*frame, m_windows.indexOf(frame->widget())))
            layout.push_back(std::move(*saved));
    }
    return layout;
}

void CUserInterfaceServer::UI_takeLayoutSnapshot()
{
    WindowLayout layout = layoutToSave();
    const std::scoped_lock lock(m_layoutLock);
    m_snapshot = std::move(layout);
}

void CUserInterfaceServer::UI_restoreLayoutSnapshot()
{
    std::unique_lock lock(m_layoutLock);
    WindowLayout snapshot = std::exchange(m_snapshot, {});
    if (!mainThreadRunning())
        return;
    const bool restores = !snapshot.empty();
    if (restores)
        m_savedLayout = std::move(snapshot);
    lock.unlock();

    if (restores)
        m_owner.applyInstrumentPorts();
    UI_scheduleReopen(false);
}

bool CUserInterfaceServer::hasSavedLayout() const
{
    const std::scoped_lock lock(m_layoutLock);
    return !m_savedLayout.empty();
}

bool CUserInterfaceServer::UI_scheduleReopen(bool force)
{
    const bool hasLayout = hasSavedLayout();
    if ((hasLayout || force || m_firstReopenPending) && !m_reopenScheduled.exchange(true))
        postToGuiThread(this, [this] { UI_reopenSavedEditorWindows(); });
    return hasLayout;
}

bool CUserInterfaceServer::UI_reopenSavedEditorWindows()
{
    if (!mainThreadRunning())
        return false;

    const NestedWork scope;
    WindowLayout layout;
    // Nothing can open without a memory API, so the layout and the default windows wait for one.
    const bool canOpen = m_workspace && m_owner.memoryAPI();
    if (canOpen) {
        const QScopedValueRollback<const WindowLayout*> reopening(m_layoutInReopen, &layout);
        CAppServer::PrepareForBusyAction();
        m_firstReopenPending = false;
        {
            const std::scoped_lock lock(m_layoutLock);
            layout.swap(m_savedLayout);
        }
        for (const SavedWindow& saved : layout)
            reopen(saved);
        if (layout.empty())
            openByWindowKey(WindowKey{kAllExtensions, {}}.toString(), nullptr, 0);
    }
    m_reopenScheduled = false;
    // A project was loaded meanwhile, and the request to show it found this reopen still scheduled.
    if (canOpen && hasSavedLayout())
        UI_scheduleReopen(false);
    m_owner.broadcastUiEvent(UiEvent::WindowsReopened);
    return !layout.empty();
}

// A project comes from outside, and must not be able to run a command.
bool CUserInterfaceServer::mayReopen(const WindowKey& key) const
{
    const auto forbids = [&](const TAddOnDescriptor& descriptor) {
        if (descriptor.id != key.addOnId)
            return false;
        if (key.index > descriptor.addOn->GetExtensionCount(nullptr))
            return true;
        const auto record = extensionRecord(*descriptor.addOn, key.index, RecordForm::Alternative);
        return !record || record->flags.testFlag(ExtensionFlag::Command);
    };
    return !key.addOnId.isNull() && key.index >= 1 && std::ranges::none_of(m_owner.addOnList(), forbids);
}

void CUserInterfaceServer::reopen(const SavedWindow& saved)
{
    const auto key = WindowKey::parse(saved.key);
    if (!key || !mayReopen(*key))
        return;

    const std::optional<QRect> geometry = usableGeometry(saved.geometry);
    // The first window is measured against a workspace that must have its size by then.
    NestedWork::processPendingEvents();
    QWidget* const window =
        openByWindowKey(saved.key, geometry ? &*geometry : nullptr, NS_Utilities::kControlModifier);
    if (auto* const persistent = dynamic_cast<IPersistPrivateData*>(window)) {
        const MemAPILock lock(m_owner.memoryAPI());
        persistent->loadPrivateData(&saved.privateData);
    }
}
