#pragma once

#include "platform/window_types.h"

#include <QObject>

#include <memory>

class CForeignWindowWrapper;
class QWidget;
class QWindow;

/// [GUI thread] Keeps a wrapper's window inside a host's X11 window for as long as it exists, and does for it
/// what a window manager does only for top-level windows: it hands it the keyboard and keeps its dialogs
/// above it.
class Embedding : public QObject {
public:
    Embedding(CForeignWindowWrapper& wrapper, HWND host);
    ~Embedding() override;

    /// Waits until the X server has carried out all that Qt has asked of it, so that nothing of it can
    /// overtake a later request of the host.
    static void synchronise();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOwnDialog(const QWidget& widget) const;
    void regainFocus();
    void renewFocus();

    CForeignWindowWrapper& m_wrapper;
    std::unique_ptr<QWindow> m_host;
    std::unique_ptr<QWindow> m_hostTopLevel;
};
