#include "addons/dialogs/transfer_dialog.h"

#include "appserver/gui_call.h"
#include "include/bulk_errors.h"
#include "utilities/message_box.h"
#include "utilities/threading.h"

#include <QPointer>

namespace {

constexpr int kComplete = 100;

} // namespace

TransferDialog::TransferDialog(QWidget* parent, const char* name, const QSize& size)
    : ModalDialog(parent, name)
{
    setFixedSize(size);
    m_silence.setSingleShot(true);
    m_silence.setTimerType(Qt::PreciseTimer);
    m_silence.callOnTimeout(this, &TransferDialog::timeout);
}

TransferDialog::~TransferDialog()
{
    // Before the members go, since the MIDI thread may be reporting.
    links().clear();
}

void TransferDialog::makeBar(const char* name, QWidget* parent, const QRect& place)
{
    m_bar = makePlaced<QProgressBar>(name, parent, place);
    // A bar without a value is blank, and looks like a field to type into.
    m_bar->setValue(0);
}

void TransferDialog::followProgress(const IMemAPI& api)
{
    links().fromMemory(api, SIGNAL(bulkProgressChanged(int)), SLOT(setProgress(int)));
}

void TransferDialog::followProgressAndErrors(const IMemAPI& api)
{
    followProgress(api);
    links().fromMemory(api, SIGNAL(bulkRcvErrorOccurred(int)), SLOT(getBulkRcvError(int)));
}

void TransferDialog::beginTransfer(const std::function<void()>& start, Patience patience)
{
    m_transferring = true;
    m_patience = patience;
    start();
    // Only now, or the progress 0 that a request reports at once would cut the first wait short.
    if (m_transferring && patience)
        m_silence.start(dialogTimeouts().firstAnswer);
}

void TransferDialog::endTransfer()
{
    m_transferring = false;
    m_silence.stop();
}

void TransferDialog::closeWithMessage(const QString& text)
{
    const QPointer alive(this);
    if (!text.isEmpty())
        NS_Utilities::showMessage(QMessageBox::Information, this, messageCaption(), text);
    if (alive)
        done(Rejected);
}

void TransferDialog::setProgress(int percent)
{
    if (NS_Utilities::mainThreadRunning()) {
        showProgress(percent);
    } else if (!m_progressInFlight.exchange(true) || percent >= kComplete) {
        postToGuiThread(this, [this, percent] {
            m_progressInFlight = false;
            showProgress(percent);
        });
    }
}

void TransferDialog::showProgress(int percent)
{
    if (percent >= kComplete) {
        endTransfer();
        m_bar->setValue(kComplete);
        transferCompleted();
    } else if (m_transferring) {
        m_bar->setValue(percent);
        if (m_patience)
            m_silence.start(dialogTimeouts().*m_patience);
    }
}

void TransferDialog::getBulkRcvError(int code)
{
    // Posted from the GUI thread too: the sender holds the memory API's lock, and a box may follow.
    if (code != 0)
        postToGuiThread(this, [this, code] { showError(code); });
}

void TransferDialog::showError(int code)
{
    if (!m_transferring)
        return;
    endTransfer();
    if (code == kBulkEndedByAnother) {
        transferEndedByAnother(sharedText("Stopped by another transfer"));
        return;
    }
    const char* const text = bulkErrorText(code);
    transferFailed(text ? sharedText(text) : QString());
}

void TransferDialog::timeout()
{
    endTransfer();
    transferTimedOut(sharedText("Bulk Data Timeout Error!"));
}
