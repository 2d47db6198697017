#pragma once

#include "platform/interface.h"

#include <QByteArray>
#include <QString>

class CLibraryFile;
class IClientServices;
class QWidget;

/// The instrument's banks and voices, the edit buffer and the document's state. Reached from
/// `IMemAPI::MAPI_qself` by `dynamic_cast`. For the GUI thread, except the dirty flags.
///
/// Banks and voices count from 0. For one that does not exist the answer is false, -1 or a null text.
class KV_INTERFACE IKestraVoiceData {
public:
    /// An opened import file; opaque outside the console library.
    using ImportHandle = CLibraryFile*;

    /// The kinds of voice, as `getEditVoiceType` and `setEditVoiceName` number them.
    static constexpr int kNormalVoice = 0;
    static constexpr int kDrumVoice = 1;
    static constexpr int kPluginVoice = 2;

    // Banks

    virtual QString bankName(short bank) = 0;
    virtual int bankType(short bank) = 0;
    virtual QString shortBankName(int msb, int lsb) = 0;
    virtual bool isBankEditable(short bank) = 0;

    /// The name of the n-th bank that a part can select; past the last it is null and the outputs are 0.
    virtual QString nthDisplayBank(short n, short& bank, short& msb, short& lsb) = 0;

    /// The bank that the part's bank select names; 0 when that is not listed.
    virtual int bankTableID(int part) = 0;

    // Stored voices

    virtual QString voiceName(short bank, short voice) = 0;
    virtual QString voiceNameCategory(short bank, short voice, QString& category) = 0;
    virtual QString voiceNameAndCategory(short msb, short lsb, short voice, QString& category) = 0;
    virtual void setVoiceName(short bank, short voice, const QString& name) = 0;
    virtual bool initVoice(short bank, short voice) = 0;
    virtual bool moveVoices(short bank, short from, short to, short count) = 0;

    /// The voices `first` to `last` in the clipboard's format, and back.
    virtual bool getVoiceData(short bank, short first, short last, QByteArray& payload) = 0;
    virtual bool setVoiceData(short bank, short voice, const QByteArray& payload) = 0;

    /// Copies from `import` instead of the memory unless that is null.
    virtual bool copyToClipboard(short bank, short first, short last, ImportHandle import) = 0;
    virtual bool canPasteFromClipboard(short bank, short voice) = 0;
    virtual bool pasteFromClipboard(short bank, short voice) = 0;

    // Import files

    /// Null when the file is refused. Give the handle back through `closeImportFile`.
    virtual ImportHandle loadImportFile(const QString& path) = 0;
    virtual void closeImportFile(ImportHandle import) = 0;
    virtual bool copyToMainVoices(ImportHandle import, short sourceBank, short sourceVoice, short targetBank,
                                  short targetVoice, bool notify) = 0;
    virtual QString importBankName(ImportHandle import, short bank) = 0;
    virtual int importBankType(ImportHandle import, short bank) = 0;
    virtual QString importVoiceName(ImportHandle import, short bank, short voice) = 0;

    // The edit buffer

    /// With `open` the voice's editor window opens too.
    virtual bool loadToEditBuffer(short bank, short voice, bool open) = 0;
    virtual bool storeEditBuffer(short bank, short voice) = 0;

    /// The stored voice that the edit buffer came from; `other` when it came from elsewhere.
    virtual void getEditBufferVoice(short& bank, short& voice, bool& other) = 0;

    /// While on, the edit buffer shows the stored voice; the edits come back afterwards.
    virtual void setCompareMode(bool on) = 0;
    virtual bool compareMode() = 0;

    /// Must precede the two name operations.
    virtual void ObserveEditVoiceName() = 0;
    virtual QString getEditVoiceName() = 0;
    virtual void setEditVoiceName(const QString& name, int type) = 0;
    virtual void getEditVoiceType(int& type, QString& text) = 0;

    virtual void setCurrDrumKeyChannel(int key) = 0;
    virtual int getCurrDrumKeyChannel() = 0;

    /// Applies the edit voice's links again and refreshes every view.
    virtual void flush(bool compare) = 0;

    // Auditioning and transfers

    virtual void setMonitorMode(bool on) = 0;
    virtual bool monitorMode() = 0;
    virtual void monitorVoice(short bank, short voice) = 0;
    virtual void monitorImportVoice(ImportHandle import, short bank, short voice) = 0;
    virtual void monitorEditBuffVoice(short bank, short voice) = 0;

    /// Remembers the auditioned voice. False when it is the same as before, unless forced.
    virtual bool setMonitorVoice(int bank, int voice, ImportHandle import, bool force) = 0;
    virtual void getMonitorVoice(int& bank, int& voice, ImportHandle& import) = 0;

    /// Holds back the parameter changes of the edit voice. Calls nest.
    virtual void suppressMIDI(bool on) = 0;

    virtual void stopBulkRequest() = 0;

    // The document

    /// The document's modified state, under two names. The host's project has a flag of its own.
    virtual bool isEditBufferDirty() = 0;
    virtual void setEditBufferDirty(bool dirty) = 0;
    virtual bool isDocDirty() = 0;
    virtual void setDocDirty(bool dirty) = 0;

    /// Set when a voice is stored.
    virtual bool isVoiceLibraryDirty() = 0;
    virtual void setVoiceLibraryDirty(bool dirty) = 0;

    virtual void setCurrentFileName(const QString& name) = 0;
    virtual const QString& getCurrentFileName() = 0;

    // Expansion boards

    /// -1 is no board.
    virtual void selectPluginBoard(int board, bool on) = 0;
    virtual void initPluginBoardData() = 0;
    virtual void setPluginBoardCheck(bool on) = 0;

    /// The dialogs of the boards' native parameters, at most one for each board model.
    virtual void NP_setCurrentNativeParamsEditor(const QString& board, QWidget* dialog) = 0;
    virtual void NP_editorClosing(const QString& board) = 0;
    virtual bool NP_anyPluginNativeParamsDialogsOpen() = 0;

    /// Closes the first dialog of another board, or with `all` of any board. Returns the named board's dialog
    /// when that comes before it.
    virtual QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool all,
                                                         IClientServices* services) = 0;

protected:
    virtual ~IKestraVoiceData() = default;
};
