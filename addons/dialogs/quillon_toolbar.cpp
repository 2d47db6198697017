#include "addons/dialogs/quillon_toolbar.h"

namespace {

constexpr QSize kSmallestSize{300, 34};

} // namespace

void CQuillonToolbar::buildButtons()
{
    addCommonButtons();
    addSeparator();
    addButton("MixerButton", "kestra_ToolbarMixerIcon.png", "Show Part Mixer");
    addNameLabel();
    setMinimumSize(kSmallestSize);
}

void CQuillonToolbar::connectButtons(QObject* receiver)
{
    connectButton("OpenButton", receiver, SLOT(launchOpen()));
    connectButton("SaveButton", receiver, SLOT(launchSave()));
    connectButton("SetupButton", receiver, SLOT(launchSetup()));
    connectButton("TransmitButton", receiver, SLOT(launchTransmit()));
    connectButton("ReceiveButton", receiver, SLOT(launchReceive()));
    connectButton("MixerButton", receiver, SLOT(launchMixer()));
}
