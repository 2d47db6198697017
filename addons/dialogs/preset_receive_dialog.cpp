#include "addons/dialogs/preset_receive_dialog.h"

#include "include/prefs_query.h"

#include <QLabel>
#include <QPushButton>

PresetReceiveDialog::PresetReceiveDialog(QWidget* parent)
    : TransferDialog(parent, "PresetReceiveDialog", {303, 237})
    , m_explanation(makePlaced<QLabel>("textLabel1", this, {12, 16, 188, 146}))
    , m_close(makePlaced<QPushButton>("CloseButton", this, {212, 16, 82, 25}))
    , m_setup(makePlaced<QPushButton>("SetupButton", this, {212, 78, 82, 25}))
    , m_status(makePlaced<QLabel>("Status", this, {10, 172, 291, 21}))
    , m_start(makePlaced<QPushButton>("StartButton", this, {112, 201, 82, 25}))
    , m_stop(makePlaced<QPushButton>("StopButton", this, m_start->geometry()))
{
    setCursor(Qt::ArrowCursor);
    makeBar("ReceiveProgressBar", this, {12, 172, 282, 22});
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignTop);

    QPalette red = m_status->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_status->setPalette(red);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->hide();
    m_stop->hide();

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_setup, &QPushButton::clicked, this, &PresetReceiveDialog::launchSetup);
    connect(m_start, &QPushButton::clicked, this, &PresetReceiveDialog::StartTransfer);
    connect(m_stop, &QPushButton::clicked, this, &PresetReceiveDialog::stopTransfer);
    languageChange();
}

void PresetReceiveDialog::languageChange()
{
    setWindowTitle(tr("Receive Preset Voices"));
    m_explanation->setText(
        tr("Preset Voice data must be loaded.\n"
           "In order to load Preset Voice data appropriate ports must be selected. \n"
           "Press the \"Setup\" button and select the ports, then press the \"Start\" button."));
    m_close->setText(tr("&Close"));
    m_setup->setText(tr("&Setup"));
    m_start->setText(tr("Start"));
    m_stop->setText(tr("Stop"));
}

void PresetReceiveDialog::execute()
{
    const IMemAPI* const api = memoryAPI();
    const IPrefsQuery* const prefs = api ? api->MAPI_prefs() : nullptr;
    if (!prefs || prefs->PQ_value(Preference::PresetsPresent).toInt() != 0) {
        finish();
        return;
    }
    followProgressAndErrors(*api);
    links().toMemory(*api, SIGNAL(startBulkTransfer()), SLOT(requestPresetVoiceBulk()));
    links().toMemory(*api, SIGNAL(stopBulkTransfer()), SLOT(stopBulkRequest()));
    run();
}

void PresetReceiveDialog::StartTransfer()
{
    showControls(true);
    showFailure(false);
    beginTransfer([this] { emit startBulkTransfer(); }, &DialogTimeouts::presetProgress);
}

void PresetReceiveDialog::stopTransfer()
{
    endTransfer();
    showControls(false);
    emit stopBulkTransfer();
}

void PresetReceiveDialog::transferFailed(const QString& text)
{
    stopTransfer();
    showWhyItEnded(text);
}

// The other transfer is not stopped in turn.
void PresetReceiveDialog::transferEndedByAnother(const QString& text)
{
    showControls(false);
    showWhyItEnded(text);
}

void PresetReceiveDialog::showWhyItEnded(const QString& text)
{
    if (!text.isEmpty())
        m_status->setText(text);
    showFailure(true);
}

void PresetReceiveDialog::showControls(bool transferring)
{
    m_start->setVisible(!transferring);
    m_stop->setVisible(transferring);
    m_setup->setEnabled(!transferring);
    m_close->setEnabled(!transferring);
}

void PresetReceiveDialog::showFailure(bool failed)
{
    m_status->setVisible(failed);
    bar().setVisible(!failed);
}
