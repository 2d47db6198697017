/*
 * Owns the driver of one console and stands between it and the application. `init` replaces the
 * driver and starts the timer, and the other calls are handed on only while a driver exists. Timer
 * events and the slot go through `runLocked`, which takes both locks, whereas `update` takes the
 * map's alone and the remaining calls rely on their caller.
 */
#include "console/remote/remote_ctrl_mng.h"

#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"
#include "console/remote/console_driver.h"
#include "console/remote/template_reader.h"
#include "include/mem_api_lock.h"
#include "utilities/message_box.h"
#include "utilities/threading.h"

#include <QTimerEvent>

using NS_Utilities::mainThreadRunning;

namespace {

constexpr std::array kConsoleNames{"NONE", "Corvan"};

void complain(const TemplateReader::Complaint& complaint)
{
    // A message box may only be opened on the GUI thread, so elsewhere the complaint is dropped.
    if (mainThreadRunning())
        NS_Utilities::showMessage(QMessageBox::Warning, nullptr, complaint.caption, complaint.text);
}

} // namespace

CRemoteCtrlMng::CRemoteCtrlMng() = default;

CRemoteCtrlMng::~CRemoteCtrlMng()
{
    if (m_driver)
        m_driver->signOff();
}

void CRemoteCtrlMng::init(CPrmCtrl& map, int consoleIndex, const QString& folder)
{
    // A box runs an event loop, so nothing of the earlier load may be left by then.
    if (mainThreadRunning())
        m_timer.stop();
    // The member is emptied before the old driver signs off, so a call that comes back in
    // meanwhile finds none. The old driver is destroyed at the end of this statement.
    if (const auto earlier = std::exchange(m_driver, nullptr))
        earlier->signOff();
    // Stays set even if loading fails below, so a map alone does not mean that there is a driver.
    m_map = &map;

    const auto* name = elementAt(kConsoleNames, consoleIndex);
    // An index outside the list counts as the first name.
    TemplateReader reader(name ? *name : kConsoleNames.front());
    auto layout = reader.MakeList(folder);
    // Complaints are shown even when a layout was made in spite of them.
    std::ranges::for_each(reader.complaints(), complain);
    if (!layout) {
        complain({"RemoteCtrl-MakeList"});
        return;
    }

    // The callback may capture `this` because the driver belongs to this object. The driver is
    // started only after it has been stored, so that calls arriving during the start already reach
    // it.
    m_driver =
        std::make_unique<ConsoleDriver>(map, std::move(*layout), [this](int display, int page, int previous) {
            emit openGuiWindow(display, page, previous);
        });
    m_driver->start();
    if (mainThreadRunning())
        m_timer.start(static_cast<int>(ConsoleDisplay::kTick.count()), this);
}

void CRemoteCtrlMng::setVoiceBanks(const CVoiceBanks* banks)
{
    if (m_driver)
        m_driver->setVoiceBanks(banks);
}

std::optional<Address> CRemoteCtrlMng::receiveMidi(std::uint8_t status, std::uint8_t data1,
                                                   std::uint8_t data2, bool fromConsole)
{
    return m_driver ? m_driver->receiveMidi(status, data1, data2, fromConsole) : std::nullopt;
}

void CRemoteCtrlMng::update(unsigned flags)
{
    if (!m_map)
        return;
    // The lock needs a name to last until the method returns; as a mere temporary it would be
    // released at once.
    const auto locked = m_map->lock();
    if (m_driver)
        m_driver->update(flags);
}

bool CRemoteCtrlMng::parameterChanged(const ParameterChange& change)
{
    // The answer is true whether or not a driver was there to take the change.
    if (m_driver)
        m_driver->parameterChanged(change);
    return true;
}

void CRemoteCtrlMng::setMuteLed(int part, bool muted)
{
    if (m_driver)
        m_driver->strips().setMuteLed(part, muted);
}

void CRemoteCtrlMng::setSoloLed(int part, bool on)
{
    if (m_driver)
        m_driver->strips().setSoloLed(part, on);
}

std::optional<int> CRemoteCtrlMng::timerId() const
{
    return m_timer.isActive() ? std::optional(m_timer.timerId()) : std::nullopt;
}

void CRemoteCtrlMng::OnTimer()
{
    runLocked(&ConsoleDriver::runPendingRefresh);
}

void CRemoteCtrlMng::timerEvent(QTimerEvent* event)
{
    // Events of other timers are ignored.
    if (event->timerId() == m_timer.timerId())
        runLocked(&ConsoleDriver::tick);
}

void CRemoteCtrlMng::runLocked(void (ConsoleDriver::*action)())
{
    // The API's lock comes before the map's, and they are released in reverse. Taking them the
    // other way round could deadlock with a thread that keeps this order.
    const MemAPILock apiLocked(m_api);
    if (!m_map)
        return;
    const auto mapLocked = m_map->lock();
    if (m_driver)
        std::invoke(action, *m_driver);
}
