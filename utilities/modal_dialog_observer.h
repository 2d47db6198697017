#pragma once

#include "utilities/export.h"

#include <QObject>

/// Tells whether a modal dialog is open, and closes it on request.
class KVUTILITIES_EXPORT TModalDialogObserver : public QObject {
    Q_OBJECT

public:
    explicit TModalDialogObserver(QObject* parent = nullptr);

    QObject* qObject() { return this; }

    /// [any thread] True while a modal widget is open.
    bool moreProcessingNeeded() const;

public slots:
    /// Rejects the topmost modal widget once the event loop runs again; repeat while `moreProcessingNeeded`.
    /// Does nothing off the GUI thread.
    void cancelAllDialogs();
};
