#pragma once

#include "console/export.h"
#include "include/kestra_voice_data.h"
#include "include/ui_event.h"
#include "utilities/docu_save_load.h"

#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BulkTransfers;
class CSynthMemory;
class DocumentCommands;
class EditVoiceNames;
class KestraIMemAPI;
class NativeParamsDialogs;

/// The side of the memory API that needs signals, timers or the GUI thread. It lives on that thread.
///
/// Other libraries connect to it by signature, so the spelling of every signal and slot is a contract.
class KVCONSOLE_EXPORT KestraIMemAPIQObject final : public QObject,
                                                    public NS_Utilities::TDocuSaveLoad,
                                                    public IKestraVoiceData {
    Q_OBJECT

public:
    /// The server, which has its memory by now, outlives this object.
    explicit KestraIMemAPIQObject(KestraIMemAPI& server);
    ~KestraIMemAPIQObject() override;

    KestraIMemAPI& server() const { return m_server; }
    CSynthMemory& memory() const;
    QObject* qObject() { return this; }

    /// The workspace and its window; null off the GUI thread.
    QWidget* mainWidget() const;
    QWidget* topLevelWidget() const;

    /// [any thread] Tells every observer, on the GUI thread.
    void NotifyAll();
    void uiEvent(UiEvent) {}

    /// [any thread] Marks both the document and the host's project modified.
    void markModified();

    /// Closes the voice editor's windows when the edit buffer holds another type of voice than before.
    void CloseUnwantedEditorWindows();

    // Transfers

    /// [any thread] Ends the user's transfer for a total recall, and tells whoever follows it.
    void giveWayToRecall();

    /// [any thread] Ends the user's transfer and a running total recall, whose rest would mix with what
    /// follows.
    void stopEveryTransfer();

    /// [any thread] Milliseconds between the messages of a dump.
    int getTransmitInterval() const;
    bool TurnOffThruPort(bool off);

    /// [without the lock] Stops the transfer, restores MIDI thru and joins the pacing thread, for good.
    void shutDownTransfers();

    // TDocuSaveLoad, of which only the dirty flag matters: it is that of the host's project

    QString DSL_moduleName() const override { return QStringLiteral("Kestra Editor"); }
    const char* DSL_hostAppName() const override { return "Kestra Editor Application Name"; }
    void DSL_newSession() override { DSL_discardCurrentDocument(nullptr, 0); }
    HRESULT DSL_saveViaStream(QDataStream&, int) override { return S_OK; }
    HRESULT DSL_loadViaStream(QDataStream&, int) override { return S_OK; }
    void DSL_eraseCurrentDocument(int) override {}
    void DSL_updateDocumentStatus(QString&) override {}

    // IKestraVoiceData

    QString bankName(short bank) override;
    int bankType(short bank) override;
    QString shortBankName(int msb, int lsb) override;
    bool isBankEditable(short bank) override;
    QString nthDisplayBank(short n, short& bank, short& msb, short& lsb) override;
    int bankTableID(int part) override;

    QString voiceName(short bank, short voice) override;
    QString voiceNameCategory(short bank, short voice, QString& category) override;
    QString voiceNameAndCategory(short msb, short lsb, short voice, QString& category) override;
    void setVoiceName(short bank, short voice, const QString& name) override;
    bool initVoice(short bank, short voice) override;
    bool moveVoices(short bank, short from, short to, short count) override;
    bool getVoiceData(short bank, short first, short last, QByteArray& payload) override;
    bool setVoiceData(short bank, short voice, const QByteArray& payload) override;
    bool copyToClipboard(short bank, short first, short last, ImportHandle import) override;
    bool canPasteFromClipboard(short bank, short voice) override;
    bool pasteFromClipboard(short bank, short voice) override;

    ImportHandle loadImportFile(const QString& path) override;
    void closeImportFile(ImportHandle import) override;
    bool copyToMainVoices(ImportHandle import, short sourceBank, short sourceVoice, short targetBank,
                          short targetVoice, bool notify) override;
    QString importBankName(ImportHandle import, short bank) override;
    int importBankType(ImportHandle import, short bank) override;
    QString importVoiceName(ImportHandle import, short bank, short voice) override;

    bool loadToEditBuffer(short bank, short voice, bool open) override;
    bool storeEditBuffer(short bank, short voice) override;
    void getEditBufferVoice(short& bank, short& voice, bool& other) override;
    void setCompareMode(bool on) override;
    bool compareMode() override;
    void ObserveEditVoiceName() override;
    QString getEditVoiceName() override;
    void setEditVoiceName(const QString& name, int type) override;
    void getEditVoiceType(int& type, QString& text) override;
    void setCurrDrumKeyChannel(int key) override;
    int getCurrDrumKeyChannel() override { return m_drumKey; }
    void flush(bool compare) override;

    void setMonitorMode(bool on) override { m_monitorMode = on; }
    bool monitorMode() override { return m_monitorMode; }
    void monitorVoice(short bank, short voice) override;
    void monitorImportVoice(ImportHandle import, short bank, short voice) override;
    void monitorEditBuffVoice(short bank, short voice) override;
    bool setMonitorVoice(int bank, int voice, ImportHandle import, bool force) override;
    void getMonitorVoice(int& bank, int& voice, ImportHandle& import) override;
    void suppressMIDI(bool on) override;

    bool isEditBufferDirty() override { return m_editBufferDirty; }
    void setEditBufferDirty(bool dirty) override;
    bool isDocDirty() override { return isEditBufferDirty(); }
    void setDocDirty(bool dirty) override { setEditBufferDirty(dirty); }
    bool isVoiceLibraryDirty() override { return m_voiceLibraryDirty; }
    void setVoiceLibraryDirty(bool dirty) override { m_voiceLibraryDirty = dirty; }
    void setCurrentFileName(const QString& name) override;
    const QString& getCurrentFileName() override { return m_currentFileName; }

    void selectPluginBoard(int board, bool on) override;
    void initPluginBoardData() override;
    void setPluginBoardCheck(bool on) override;
    void NP_setCurrentNativeParamsEditor(const QString& board, QWidget* dialog) override;
    void NP_editorClosing(const QString& board) override;
    bool NP_anyPluginNativeParamsDialogsOpen() override;
    QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool all,
                                                 IClientServices* services) override;

public slots:
    // Transfers. The engine's reports come on the thread that drives it.

    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);
    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    void bulkTimer();
    /// Stops the user's transfer, but not a total recall that it has given way to.
    void stopBulkRequest() override;
    void cancelBulkReceive() { stopBulkRequest(); }
    void onRcvIdentityReply();
    void identityReplyTimeOut();
    void specialBulkRequestTimeOuted();
    void onRcvProgressChanged(int percent);
    void onSendProgressChanged(int percent, int section);
    void OnRcvErrorOccured(int code);
    void onRcvBulk();

    // Trying out voices: put the multi aside, take it back, forget it.

    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

    // Documents

    void fileOpen(const QString& name, const bool markModified);
    void fileSave(const QString& name);
    void fileNew();

    /// [any thread] The console asks for a window, or with three times -1 says that it has made an edit.
    void internalOpenGuiWindow(int a, int b, int c);

    /// [any thread] Of the calls that the GUI thread has not yet taken, the last counts.
    void internalRemoteControlFocus(int high, int mid, int low);

    void dirty(bool modified) { setEditBufferDirty(modified); }
    void voiceNameChangedNormal(int);
    void voiceNameChangedDrum(int);
    void voiceNameChangedPlugin(int);
    void updateRemote();
    void OnRecallComplete(bool uploading, bool documentDirty, bool currentBufferDirty);
    void internalRemoteControlFocusSlot();

    // Declared last, so that the slots above keep their numbers.

    /// The user has backed out of a save, so the New or Open that waited for it is dropped.
    void fileSaveCancelled();

    /// [any thread] The dump is not sent, or not all of it, and the transfer has ended.
    void onSendErrorOccurred(int code);

signals:
    /// During a receive these two come on the thread of the MIDI input. A `BulkError` of a transmission
    /// comes on the GUI thread.
    void bulkRcvErrorOccurred(int code);
    void bulkProgressChanged(int percent);

    void openGuiWindow(int a, int b, int c);
    void remoteControlFocus(int high, int mid, int low);
    void voiceStored(int bank, int voice);
    void voiceLibraryModified();
    void newDoc();
    void voiceLibraryOpened();
    void enterCompareMode(bool on);

    /// Only for a change that is made on the GUI thread.
    void onDirty(bool dirty);

    void voiceLibrarySaved();
    void editVoiceNameChanged(const QString& name, int type);
    void currentFileNameChanged(const QString& name);

    /// Twice -2 when the compare mode has changed, and twice -1 after a plain `flush`.
    void editBufferLoaded(short bank, short voice);

    void signalDrumKeyNoteChange(int key);
    void identityReplyChecked(int bank);

private:
    struct MonitoredVoice {
        static constexpr int kNoBank = -2;

        int bank = kNoBank;
        int voice = -1;
        ImportHandle import = nullptr;

        friend bool operator==(const MonitoredVoice&, const MonitoredVoice&) = default;
    };

    /// Stops a running send, has `queue` fill the engine under the lock, and sends that without pauses.
    void startAudition(const std::function<void()>& queue);

    void announceEditVoiceName(int type);
    void exchangeComparedVoice(bool showStored);
    void flushLinkedParam(const QString& table, int part);

    KestraIMemAPI& m_server;

    // Any thread
    const std::unique_ptr<BulkTransfers> m_transfers;
    std::atomic<bool> m_editBufferDirty = false;
    std::atomic<bool> m_voiceLibraryDirty = false;
    std::atomic<bool> m_notifyAllPosted = false;
    std::mutex m_focusMutex;
    std::optional<std::array<int, 3>> m_postedFocus;

    // GUI thread
    const std::unique_ptr<DocumentCommands> m_documents;
    const std::unique_ptr<EditVoiceNames> m_names;
    const std::unique_ptr<NativeParamsDialogs> m_boardDialogs;
    QString m_currentFileName;
    MonitoredVoice m_monitored;
    int m_drumKey = 0;
    int m_midiSuppressions = 0;
    bool m_monitorMode = false;
    bool m_switchingCompareMode = false;
};
