#pragma once

#include "platform/com_ptr.h"
#include "platform/window_types.h"

#include <functional>
#include <memory>
#include <mutex>

class CForeignWindowWrapper;
class CompIHxInitialise;
class QRect;
class QSize;

/// One stay of an editor in a window of the host: the main window, and the putting in and taking out of the
/// workspace. It keeps the editor alive until it is closed, which must happen before it goes.
///
/// For the GUI thread, except where it says otherwise. Sizes are in the host's pixels.
class EditorView : public std::enable_shared_from_this<EditorView> {
public:
    EditorView(ComPtr<CompIHxInitialise> editor, HWND parent, const QRect& place);
    ~EditorView();

    /// Brings in the workspace and builds the menus.
    void fill();
    /// False once `close` was called, which closing the main window also does.
    bool isOpen() const { return m_open; }
    /// Showing also has the saved windows reopened.
    void setVisible(bool visible);
    void resize(const QSize& size);

    /// [any thread] Gives the host its window back at once.
    void leaveHost();
    /// Cancels running dialogs, takes the editor out and then calls `then`, perhaps after this has returned.
    void close(std::function<void()> then);

private:
    void takeWorkspaceOut();
    void destroyWindow();

    ComPtr<CompIHxInitialise> m_editor;
    bool m_open = true;
    std::mutex m_windowLock; ///< Keeps the window alive for `leaveHost`.
    std::unique_ptr<CForeignWindowWrapper> m_window;
};
