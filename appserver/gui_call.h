#pragma once

#include "appserver/export.h"

#include <functional>

class QObject;

/// [any thread] Has the call run later on the GUI thread, in the order of posting. False when there is no
/// application server. A call still waiting when the application ends is destroyed without running.
KVAPPSERVER_EXPORT bool postToGuiThread(std::function<void()> call);

/// The same, but the call is dropped once `context` is gone. The context lives on the GUI thread, and the
/// caller keeps it alive until this returns.
KVAPPSERVER_EXPORT bool postToGuiThread(QObject* context, std::function<void()> call);
