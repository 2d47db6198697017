#pragma once

#include "console/export.h"
#include "console/service/pacer.h"
#include "platform/status.h"

#include <QObject>

#include <memory>

class CSynthMemory;
class IHxClientProgressHandler;
class KestraIMemAPI;

/// The total recall: makes the instrument and the editor agree, by one bulk transfer after another.
///
/// [any thread] Every operation takes the memory API's lock, and the host's progress handler is called under
/// it. Made and destroyed on the GUI thread, without that lock.
class KVCONSOLE_EXPORT RecallLogic : public QObject {
    Q_OBJECT

public:
    /// Both outlive this object.
    RecallLogic(KestraIMemAPI& api, CSynthMemory& memory);

    /// Cancels, and joins the pacing thread.
    ~RecallLogic() override;

    /// "All", then the names of the bits of `start`'s mask from the lowest on, separated by semicolons.
    static QString featureNames();

    /// Ends any running transfer and starts a recall; a mask of 0 selects all. Off the GUI thread it returns
    /// when this recall has ended, so the caller must hold no lock. Always true. `handler` may be null.
    bool start(unsigned features, bool upload, IHxClientProgressHandler* handler, int intervalMs);
    void cancel();

    /// Something else needs the engines: a running recall ends, and the host hears that it failed.
    void interrupt();

public slots:
    void onRcvProgressChanged(int percent);
    void onSendProgressChanged(int percent, int part);

    /// Starts the step that is due. Otherwise an upload sends its next message, and a download has timed out.
    void timeOut();
    void onRcvIdentityReply();
    void identityReplyTimeOut();
    void onRcvBulk();

private slots:
    void OnRcvErrorOccured(int code);
    void onSendErrorOccurred(int code);
    void specialBulkRequestTimeouted();

signals:
    void recallComplete(bool bUploading, bool bDocDirty, bool bCurrentBufferDirty);
    void identityReplyChecked();

private:
    struct Run;

    void closeIdentityCheck();
    void nextStep();
    void runCurrentStep();
    void sendNextMessage();
    void updateProgress(int percent, int part);
    void fail(const QString& text, HRESULT result);
    std::shared_ptr<Run> finishRecall();

    KestraIMemAPI& m_api;
    CSynthMemory& m_memory;
    std::shared_ptr<Run> m_run;  ///< Null while idle.
    TransferTimer m_recallTimer; ///< The pause before a step, or the watchdog of a download.
    TransferTimer m_specialRequestTimer;
    TransferTimer m_identityTimer;
    Pacer m_pacer;
};
