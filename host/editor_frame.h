#pragma once

#include <QMdiSubWindow>

/// The workspace's frame around an add-on's window. Closing either of the two closes both.
class EditorFrame final : public QMdiSubWindow {
    Q_OBJECT

public:
    /// Takes over the window and shows it in the workspace. A tool window stays on top.
    EditorFrame(QMdiArea& workspace, QWidget* window, bool toolWindow);

    /// Null for a window without a frame, such as a dialog or the toolbar.
    static EditorFrame* of(const QObject* window);
    /// The window's frame, or else the window itself.
    static QWidget* outermost(QWidget* window);

    /// The frame's position in the workspace, whichever part of it is in view, with the size of the window
    /// inside.
    QRect placement() const;
    /// A placement that fills the workspace exactly maximizes the window. Otherwise the frame goes to its
    /// place, however small the view, but no further left or up than the workspace's corner.
    void setPlacement(const QRect& placement);
    /// Moves the frame as far into the workspace's view as its size allows, where the workspace placed it,
    /// for a window that the user asks to see. A hidden workspace has neither its size nor its frames' places
    /// yet, so there this waits until it is shown, unless a placement comes first.
    void keepInView();

signals:
    /// The window has agreed to close.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPoint scrolledBy() const;
    void activateFrameBeneath();

    bool m_closing = false;
    bool m_keepInViewWhenShown = false;
};
