#pragma once

#include "platform/export.h"
#include "platform/window_types.h"

#include <chrono>
#include <functional>

/// The window was resized, or perhaps only moved. Word parameter: the width; long parameter: the height.
inline constexpr std::uint32_t WM_SIZE = 0x0005;
/// A top-level window became active (low 16 bits of the word parameter not 0) or inactive.
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
/// The user asks to close a top-level window.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
/// A mouse button went down in a top-level window or in one of the host's windows below it.
inline constexpr std::uint32_t WM_MOUSEACTIVATE = 0x0021;
/// The frame is drawn as active (word parameter not 0) or inactive.
inline constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
/// Word parameter: the X11 key symbol; long parameter: the X11 key code.
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
/// Word parameter: the MDI child that loses the activation; long parameter: the one that gains it.
inline constexpr std::uint32_t WM_MDIACTIVATE = 0x0222;

using LRESULT = std::int32_t;

namespace platform {

/// Called with no lock of the window service held. An empty handler answers 0 to every message.
using MessageHandler = std::function<LRESULT(const MSG&)>;

/// [any thread] Returns the handler that is replaced, which may still be running on the host's thread.
KVPLATFORM_EXPORT MessageHandler setMessageHandler(HWND window, MessageHandler handler);

/// [any thread] The window's present handler.
KVPLATFORM_EXPORT MessageHandler messageHandler(HWND window);

/// [host's thread] Calls the window's handler at once and returns its answer.
KVPLATFORM_EXPORT LRESULT sendMessage(const MSG& message);

/// [any thread] Queues the message and never waits. False for an unknown window, or one whose queue is full.
KVPLATFORM_EXPORT bool postMessage(const MSG& message);

/// [host's thread] Sends the queued messages, and those that X11 events stand for, to their handlers. With
/// none at hand it first waits for at most `limit`; it may return sooner, so call it in a loop. Only one
/// thread of the process dispatches. False once the connection to the X server has broken. The wait also ends
/// when the descriptor `input` can be read.
KVPLATFORM_EXPORT bool dispatchMessages(std::chrono::milliseconds limit = {}, int input = -1);

/// [any thread, or a signal handler] Ends the wait of the present or the next `dispatchMessages`.
KVPLATFORM_EXPORT void wakeDispatcher();

} // namespace platform
