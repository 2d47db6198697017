#pragma once

#include "appserver/export.h"
#include "platform/window_types.h"

#include <QMainWindow>

#include <memory>
#include <mutex>

class Embedding;
class HostLink;

/// A main window that lives inside a window of the host. It tells its owner when the host is activated, and
/// posts the keys that no widget wants to the host window. It is deleted when closed.
///
/// Operations belong to the GUI thread unless they say otherwise. Positions and sizes that come from the host
/// are in the host's pixels, whatever Qt's scale factor.
class KVAPPSERVER_EXPORT CForeignWindowWrapper : public QMainWindow {
    Q_OBJECT

public:
    /// Called on the host's thread under `lock`, with 1 or 0, and never once the wrapper is detached. It must
    /// not wait for the GUI thread.
    using FocusCallback = void (*)(QObject* wrapper, int active);

    /// A null `pos` is (0, 0), a null `size` is empty, and `focus` may be null.
    CForeignWindowWrapper(HWND parent, const QPoint* pos, const QSize* size, FocusCallback focus);
    ~CForeignWindowWrapper() override;

    /// [any thread] Attaches to a window of the host, becomes the hidden child of the widget that owns
    /// `parent`, or hides and detaches when there is no `parent`. The own window's parent and style change
    /// only with `reparentNow`. Off the GUI thread detaching takes effect at once, and all else is posted.
    void mySetParent(HWND parent, const QPoint* pos, const QSize* size, bool reparentNow);

    /// [any thread] Hides the window and takes it out of the host window, which stays recorded and may be
    /// destroyed as soon as this returns. Does not wait for the GUI thread. The wrapper cannot be shown until
    /// it is attached again.
    void myRemoveParent();

    /// [any thread]
    HWND hostWindow() const;
    /// [any thread] The host's MDI child or top-level window whose messages are watched; none when detached.
    HWND topWindow() const;
    /// [any thread]
    HWND ownWindow() const;
    /// [any thread]
    bool insideMdiChild() const;
    /// [any thread] Held while attaching, detaching and reporting.
    std::recursive_mutex& lock() const;

    /// [any thread] Whether the host window is the active MDI child or, outside one, `topWindow` is active.
    bool isHostActive() const;

    /// Has X11 send the keys here. The wrapper does so itself when shown in an active host, at a mouse
    /// press and after a dialog; its owner does it when told that the host was activated.
    void takeFocus();

    /// The size does not follow the host window by itself.
    void resizeToHost(const QSize& size);

    /// How many of the host's pixels make one of Qt's here.
    qreal hostPixelRatio() const;
    /// The same for a wrapper that is made now, on the screen that Qt gives a new window.
    static qreal hostPixelRatioOfNew();

    void setVisible(bool visible) override;

    /// There is no dock menu.
    QMenu* createPopupMenu() override { return nullptr; }

signals:
    void aboutToHide();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void attachToHost(HWND host, const QRect& place, bool reparentNow);
    void attachToWidget(QWidget& widget);
    void leaveHost(bool reparentNow);
    void forgetOwnWindow();
    bool isRemoved() const;
    void postKey(std::uint32_t message, const QKeyEvent& event) const;

    const std::shared_ptr<HostLink> m_link;
    std::unique_ptr<Embedding> m_embedding;
    HWND m_ownWindow = kNoWindow; ///< Guarded by `lock`.
};
