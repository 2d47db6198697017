#include "console/service/kestra_mem_api_task.h"

#include "console/service/kestra_mem_api.h"
#include "utilities/threading.h"

namespace {

constexpr unsigned kBackOffMilliseconds = 1;

} // namespace

KestraMemAPITask::KestraMemAPITask(KestraIMemAPI& api)
    : MemAPITask(&api)
    , m_owner(api)
{}

KestraMemAPITask::~KestraMemAPITask()
{
    stop();
}

void KestraMemAPITask::run()
{
    CPrmCtrl& map = m_owner.memory().multiMap();
    do {
        while (const auto changed = map.takeChanged())
            m_owner.alertAddress(changed->high(), changed->low(), changed->mid());
    } while (waitForAlert());
}

void KestraMemAPITask::processSingleElement(int block)
{
    const auto elements = m_owner.MAPI_blockElements(block);
    if ((elements.flags & (m_owner.MAPI_reservedFlag() | m_owner.MAPI_transmitFlag())) == 0)
        return;

    for (int element = elements.count - 1; element >= 0 && lockPolitely(); --element) {
        if (const auto address = m_owner.MAPI_blockElementAddress(block, element))
            alertProxy(address->high(), address->low(), address->mid());
        m_owner.MAPI_lock(false);
    }
}

bool KestraMemAPITask::lockPolitely()
{
    while (!terminationRequested()) {
        if (m_owner.MAPI_tryLock() == S_OK)
            return true;
        NS_Utilities::milisecondDelay(kBackOffMilliseconds);
    }
    return false;
}
