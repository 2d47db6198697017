/*
 * Runs one total recall at a time, driven by timers and by reports from the transfer engine. An
 * upload first waits for an identity reply or its time-out, a download begins at once. Each step
 * runs until its progress is complete, which marks the next step as due; a short timer then starts
 * it. Success, failure, cancelling and interruption all end in finishRecall. The shared state is
 * the current run, touched under the memory API's lock, which the same thread may take repeatedly.
 */
#include "console/service/recall_logic.h"

#include "appserver/gui_call.h"
#include "console/service/bulk_types.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/recall_feature.h"
#include "console/service/transfer_timeouts.h"
#include "include/bulk_errors.h"
#include "include/mem_api_lock.h"
#include "platform/halyard/progress_handler.h"
#include "platform/wide_text.h"
#include "utilities/threading.h"

#include <QCoreApplication>

#include <future>

namespace {

constexpr QLatin1String kAllFeatures("All");
constexpr std::uint32_t kRecallTask = 0;

/// The system's code for a time-out, which hosts expect as it is.
constexpr HRESULT kTimedOut = 1460;

QString errorText(int code)
{
    const char* const text = bulkErrorText(code);
    return text ? QCoreApplication::translate("@default", text) : QString();
}

} // namespace

/// One recall. The host may cancel or restart from inside a report, so whoever reports holds a reference, and
/// afterwards goes on only if this is still the running recall.
struct RecallLogic::Run {
    /// Releases the caller of `start`, which therefore returns only after the last report.
    ~Run()
    {
        // Members outlive the destructor's body, so the handler is let go by hand before the
        // waiting caller wakes.
        handler = nullptr;
        ended.set_value();
    }

    // nextStep is the index of the step after the current one, so there is no current step while
    // it is 0.
    recall_feature* currentStep() const { return nextStep > 0 ? plan.steps[nextStep - 1].get() : nullptr; }
    bool hasQueuedSteps() const { return nextStep < plan.steps.size(); }

    void report(int percent, const QString& text) const
    {
        if (handler)
            handler->progress(kRecallTask, percent, kTransferComplete, toWide(text.toStdString()).c_str());
    }

    RecallPlan plan;
    bool uploading = false;
    ComPtr<IHxClientProgressHandler> handler;
    QString completionText;
    Pacer::Interval chosenInterval{};
    std::promise<void> ended;

    // The pace in use: chosenInterval, or a slower one while the instrument has not answered the
    // identity request.
    Pacer::Interval interval{};
    std::size_t nextStep = 0;
    int stepsStarted = 0; ///< Counts the parts of a group too.
    int lastPercent = 0;
    // True between steps, and before the first: a time-out then begins a step, and progress
    // reports are ignored.
    bool stepDue = true;
    bool waitingForIdentity = false;
    bool useSpecialRequest = true;
    bool documentDirty = false;
    bool currentBufferDirty = false;
};

RecallLogic::RecallLogic(KestraIMemAPI& api, CSynthMemory& memory)
    : m_api(api)
    , m_memory(memory)
    , m_recallTimer(api, [this] { timeOut(); })
    , m_specialRequestTimer(api, [this] { specialBulkRequestTimeouted(); })
    , m_identityTimer(api, [this] { identityReplyTimeOut(); })
    , m_pacer(api, [this] { timeOut(); })
{
    // Direct, so that the first step of an upload starts within the identity check, while the lock
    // is held.
    connect(this, &RecallLogic::identityReplyChecked, this, &RecallLogic::timeOut, Qt::DirectConnection);
    connect(this, &RecallLogic::recallComplete, &api.toolkitObject(), &KestraIMemAPIQObject::OnRecallComplete,
            Qt::DirectConnection);
}

RecallLogic::~RecallLogic()
{
    cancel();
    m_pacer.join();
}

// Gives "All;Multi;Normal User 1;Normal User 2;Drum User".
QString RecallLogic::featureNames()
{
    return kAllFeatures + u';' + recallFeatureNames().join(u';');
}

bool RecallLogic::start(unsigned features, bool upload, IHxClientProgressHandler* handler, int intervalMs)
{
    MemAPILock lock(&m_api);
    // An earlier recall ends here without a word to its handler.
    cancel();
    m_api.toolkitObject().giveWayToRecall();

    m_run = std::make_shared<Run>();
    m_run->plan = planRecall(m_memory, features, upload);
    m_run->uploading = upload;
    m_run->handler = ComPtr<IHxClientProgressHandler>(handler);
    m_run->interval = m_run->chosenInterval = Pacer::Interval(std::max(intervalMs, 0));
    m_run->completionText = (upload ? tr("Completed upload of ") : tr("Completed download of "))
                            + (features == 0 ? kAllFeatures : m_run->plan.names.join(QLatin1String(", ")));
    // Taken before anything can end the run, as m_run may be empty or another recall by the time
    // of the wait.
    const std::future<void> ended = m_run->ended.get_future();

    if (upload) {
        m_run->waitingForIdentity = true;
        m_identityTimer.start(transferTimeouts().identityReply);
        m_memory.requestIdentity(this);
    } else {
        nextStep();
    }

    // The timers and reports that end the recall need the lock, so waiting with it held would
    // never finish.
    lock.unlock();
    if (!NS_Utilities::mainThreadRunning())
        ended.wait();
    return true;
}

// Unlike interrupt, does not tell the handler.
void RecallLogic::cancel()
{
    const MemAPILock lock(&m_api);
    finishRecall();
}

void RecallLogic::interrupt()
{
    const MemAPILock lock(&m_api);
    if (const auto run = finishRecall(); run && run->handler)
        run->handler->completed(kRecallTask, E_ABORT);
}

void RecallLogic::onRcvIdentityReply()
{
    const MemAPILock lock(&m_api);
    if (!m_run)
        return;
    // Even a late reply shows that the instrument can take the chosen pace.
    m_run->interval = m_run->chosenInterval;
    closeIdentityCheck();
}

void RecallLogic::identityReplyTimeOut()
{
    const MemAPILock lock(&m_api);
    if (!m_run || !m_run->waitingForIdentity)
        return;
    // No reply does not stop the upload; it only goes on at a slower pace.
    m_run->interval = std::max(m_run->interval, Pacer::kCautiousInterval);
    closeIdentityCheck();
}

void RecallLogic::closeIdentityCheck()
{
    m_identityTimer.stop();
    // A reply after the time-out finds the flag cleared. A second signal would reach timeOut in
    // the middle of a step and send a message out of turn.
    if (std::exchange(m_run->waitingForIdentity, false))
        emit identityReplyChecked();
}

// Serves the recall timer, the pacer and the identity check. Within a step it means the next
// message of an upload, or a download that has been silent for too long.
void RecallLogic::timeOut()
{
    const MemAPILock lock(&m_api);
    if (!m_run)
        return;
    if (m_run->stepDue)
        nextStep();
    else if (m_run->uploading)
        sendNextMessage();
    else
        fail(tr("Receiving timed out!"), kTimedOut);
}

void RecallLogic::nextStep()
{
    // The local reference keeps the run alive when finishRecall empties m_run.
    const auto run = m_run;
    run->stepDue = false;
    if (!run->hasQueuedSteps()) {
        // Ends the recall before the report, so that a host may start another from inside it. An
        // empty plan arrives here at once.
        finishRecall();
        run->report(kTransferComplete, run->completionText);
        return;
    }

    ++run->nextStep;
    ++run->stepsStarted;
    // Marked when the step starts, so a download that breaks off halfway still counts as a change.
    if (!run->uploading) {
        const bool currentVoice = run->currentStep()->name() == kCurrentVoiceStep;
        (currentVoice ? run->currentBufferDirty : run->documentDirty) = true;
    }
    runCurrentStep();
}

void RecallLogic::runCurrentStep()
{
    const auto run = m_run;
    if (!run->uploading) {
        m_recallTimer.start(transferTimeouts().recallWatchdog);
        if (run->useSpecialRequest)
            m_specialRequestTimer.start(transferTimeouts().specialRequest);
    }

    const int value = run->useSpecialRequest ? static_cast<int>(run->interval.count()) : kPlainRequest;
    run->currentStep()->run(m_memory, run->uploading, this, value);
    // The call may already have ended the step or the whole recall; a message scheduled then would
    // belong to neither.
    if (run == m_run && run->uploading && !run->stepDue)
        m_pacer.schedule(run->interval);
}

void RecallLogic::sendNextMessage()
{
    const auto run = m_run;
    const bool sent = m_memory.bulkTimer();
    if (run != m_run || run->stepDue)
        return;

    // With nothing to send and no report of its end, the step would never be over.
    if (sent)
        m_pacer.scheduleNext(run->interval, m_memory.awaitsDelivery());
    else
        interrupt();
}

void RecallLogic::onRcvBulk()
{
    const MemAPILock lock(&m_api);
    // Data has arrived, so the special request was understood and needs no plain one in its place.
    m_specialRequestTimer.stop();
}

void RecallLogic::specialBulkRequestTimeouted()
{
    const MemAPILock lock(&m_api);
    if (!m_run || m_run->stepDue)
        return;
    // Stays off for the rest of the recall. The same step is requested again, without being
    // counted twice.
    m_run->useSpecialRequest = false;
    runCurrentStep();
}

void RecallLogic::onRcvProgressChanged(int percent)
{
    updateProgress(percent, 0);
}

void RecallLogic::onSendProgressChanged(int percent, int part)
{
    updateProgress(percent, part);
}

void RecallLogic::updateProgress(int percent, int part)
{
    const MemAPILock lock(&m_api);
    const auto run = m_run;
    if (!run || run->stepDue)
        return;

    recall_feature& step = *run->currentStep();
    if (step.selectPart(part))
        ++run->stepsStarted;

    const TransferTimeouts timeouts = transferTimeouts();
    // In a group, a finished part is not the end; the step goes on until the part index passes the
    // last bank.
    if (percent >= kTransferComplete && !step.hasMoreParts()) {
        m_memory.stopBulk();
        m_specialRequestTimer.stop();
        run->stepDue = true;
        m_recallTimer.start(!run->uploading && run->hasQueuedSteps() ? timeouts.downloadStepGap
                                                                     : timeouts.stepGap);
    } else if (!run->uploading) {
        m_recallTimer.start(timeouts.recallWatchdog);
    }

    const int done = (run->stepsStarted - 1) * kTransferComplete + percent;
    // Three names, the second step at 50 percent: (1 * 100 + 50) / 3 = 50, with kTransferComplete
    // at 100. The closing part of a group counts as one more, hence the upper limit. Names cannot
    // be empty here, as each step adds at least one.
    const int overall = std::min(done / static_cast<int>(run->plan.names.size()), kTransferComplete);
    if (std::exchange(run->lastPercent, overall) != overall)
        run->report(overall, (run->uploading ? tr("Uploading ") : tr("Downloading ")) + step.name());
}

void RecallLogic::OnRcvErrorOccured(int code)
{
    const MemAPILock lock(&m_api);
    // Errors of the other direction are ignored, and so is code 0.
    if (m_run && !m_run->uploading && code != 0)
        fail(errorText(code), E_FAIL);
}

void RecallLogic::onSendErrorOccurred(int code)
{
    const MemAPILock lock(&m_api);
    if (m_run && m_run->uploading)
        fail(errorText(code), E_FAIL);
}

// Needs a running recall; the callers check for one.
void RecallLogic::fail(const QString& text, HRESULT result)
{
    const auto run = finishRecall();
    run->report(0, text);
    if (run->handler)
        run->handler->completed(kRecallTask, result);
}

/// Answers the recall that was running, if any, for its last reports.
std::shared_ptr<RecallLogic::Run> RecallLogic::finishRecall()
{
    // Emptied first, so that a call coming back in from the signal below finds no recall to end
    // again.
    auto run = std::exchange(m_run, nullptr);
    if (!run)
        return nullptr;

    m_recallTimer.stop();
    m_specialRequestTimer.stop();
    m_identityTimer.stop();
    m_pacer.stop();
    m_memory.stopBulk();
    // An upload that ends during the identity check has begun no step and so announces nothing.
    if (run->stepsStarted > 0)
        emit recallComplete(run->uploading, run->documentDirty, run->currentBufferDirty);
    postToGuiThread(this, [this] { m_api.notifyAllObservers(); });
    // While the caller holds this reference, whoever waits in start stays blocked, so the last
    // reports come before its return.
    return run;
}
