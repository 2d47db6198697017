#include "console/remote/remote_ctrl_mng.h"

// No console template is read yet, so the manager stays inactive and has nothing to show.

void CRemoteCtrlMng::init(CPrmCtrl&, int, const QString&) {}

void CRemoteCtrlMng::update(unsigned) {}

bool CRemoteCtrlMng::parameterChanged(const ParameterChange&)
{
    return true;
}

void CRemoteCtrlMng::setMuteLed(int, bool) {}

void CRemoteCtrlMng::setSoloLed(int, bool) {}

std::optional<Address> CRemoteCtrlMng::receiveMidi(std::uint8_t, std::uint8_t, std::uint8_t, bool)
{
    return std::nullopt;
}
