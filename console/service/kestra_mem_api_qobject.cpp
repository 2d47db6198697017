// The flags of the toolkit-side object, and the calls that it carries to the GUI thread.

#include "console/service/kestra_mem_api_qobject.h"

#include "appserver/gui_call.h"
#include "console/remote/remote_ctrl_mng.h"
#include "console/service/bulk_transfers.h"
#include "console/service/document_commands.h"
#include "console/service/edit_voice_names.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/native_params_dialogs.h"
#include "include/mem_api_lock.h"
#include "utilities/threading.h"

#include <QMdiArea>

using NS_Utilities::mainThreadRunning;

namespace {

// Calls that may arrive on any thread are brought to the GUI thread here before signals go out or
// observers are told. Atomic flags and a mutex-guarded focus keep repeated calls from piling up:
// while one is waiting to be taken, later ones join it.
constexpr int kNotSet = -1;

} // namespace

KestraIMemAPIQObject::KestraIMemAPIQObject(KestraIMemAPI& server)
    : m_server(server)
    , m_transfers(std::make_unique<BulkTransfers>(*this))
    , m_documents(std::make_unique<DocumentCommands>(*this))
    , m_names(std::make_unique<EditVoiceNames>())
    , m_boardDialogs(std::make_unique<NativeParamsDialogs>())
{
    // The SLOT text is matched by signature at run time, so renaming the slot or changing its
    // parameters would break the link without a compile error.
    memory().connectOpenGuiWindow(this, SLOT(internalOpenGuiWindow(int, int, int)));
}

// Defined here because the unique_ptr members need the complete helper types, which the header
// merely declares.
KestraIMemAPIQObject::~KestraIMemAPIQObject() = default;

CSynthMemory& KestraIMemAPIQObject::memory() const
{
    return m_server.memory();
}

QWidget* KestraIMemAPIQObject::mainWidget() const
{
    return mainThreadRunning() ? m_server.MAPI_workspace() : nullptr;
}

QWidget* KestraIMemAPIQObject::topLevelWidget() const
{
    const QWidget* workspace = mainWidget();
    return workspace ? workspace->window() : nullptr;
}

void KestraIMemAPIQObject::NotifyAll()
{
    if (mainThreadRunning()) {
        m_server.notifyAllObservers();
    } else if (!m_notifyAllPosted.exchange(true)) {
        postToGuiThread(this, [this] {
            // Cleared before the observers run, so a change reported during the round posts
            // another. Three calls from the MIDI thread before the GUI thread gets here cost one
            // round.
            m_notifyAllPosted = false;
            m_server.notifyAllObservers();
        });
    }
}

void KestraIMemAPIQObject::markModified()
{
    DSL_setDocumentDirty(true);
    setEditBufferDirty(true);
}

void KestraIMemAPIQObject::setEditBufferDirty(bool dirty)
{
    // The exchange has to stand first: with the operands swapped, other threads would no longer
    // store the flag.
    if (m_editBufferDirty.exchange(dirty) != dirty && mainThreadRunning())
        emit onDirty(dirty);
}

void KestraIMemAPIQObject::internalOpenGuiWindow(int a, int b, int c)
{
    if (!mainThreadRunning())
        postToGuiThread(this, [this, a, b, c] { internalOpenGuiWindow(a, b, c); });
    else if (a == kNotSet && b == kNotSet && c == kNotSet)
        markModified();
    else
        emit openGuiWindow(a, b, c);
}

void KestraIMemAPIQObject::internalRemoteControlFocus(int high, int mid, int low)
{
    if (mainThreadRunning()) {
        emit remoteControlFocus(high, mid, low);
        return;
    }
    const std::scoped_lock locked(m_focusMutex);
    // A post goes out only if no focus was waiting. With (1, 2, 3) and then (4, 5, 6) before the
    // GUI thread responds, one call emits (4, 5, 6).
    if (!std::exchange(m_postedFocus, std::array{high, mid, low}))
        postToGuiThread(this, [this] { internalRemoteControlFocusSlot(); });
}

void KestraIMemAPIQObject::internalRemoteControlFocusSlot()
{
    std::unique_lock locked(m_focusMutex);
    const auto focus = std::exchange(m_postedFocus, std::nullopt);
    // Released before the signal, so that a receiver may set a new focus without a deadlock.
    locked.unlock();

    // A focus with -1 in any part is dropped, and so is a call that finds nothing waiting.
    if (focus && std::ranges::count(*focus, kNotSet) == 0) {
        const auto [high, mid, low] = *focus;
        emit remoteControlFocus(high, mid, low);
    }
}

void KestraIMemAPIQObject::updateRemote()
{
    const MemAPILock lock(&m_server);
    memory().multiMap().remote().update(CRemoteCtrlMng::kUpdateAll);
}
