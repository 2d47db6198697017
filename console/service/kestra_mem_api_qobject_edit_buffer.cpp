// The voice that is being edited: loading, storing and comparing it, its name and its expansion board.

#include "console/description/multi_addresses.h"
#include "console/description/symbol_dictionary.h"
#include "console/description/vce_mem.h"
#include "console/service/edit_voice_names.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/native_params_dialogs.h"
#include "console/service/voice_editor_windows.h"
#include "include/mem_api_lock.h"

#include <QPointer>

namespace {

// What `editBufferLoaded` says in place of a bank and a voice.
constexpr short kFlushed = -1;
constexpr short kCompareSwitched = -2;

constexpr int kElementCount = 4;
constexpr int kElementEqBlock = 0x44;
constexpr int kDrumKeyEqBlock = 0x4A;
constexpr int kEqTypeOffset = 0;
constexpr int kWholeTable = -1;

void applyLinksAgain(CPrmCtrl& map, const Address& address)
{
    const auto info = map.paramInfo(multi::kType, address);
    const auto bytes = map.readParamBytes(multi::kType, address);
    if (info && bytes)
        map.applyInitLinks(multi::kType, address, *bytes, info->link);
}

bool isStoredVoice(const CPrmCtrl::EditBufferSource& source)
{
    return source.origin == CPrmCtrl::EditBufferSource::Origin::StoredVoice;
}

} // namespace

bool KestraIMemAPIQObject::loadToEditBuffer(short bank, short voice, bool open)
{
    IClientServices* services = m_server.MAPI_cs();
    MemAPILock lock(&m_server);
    if (!services || !memory().loadToEditBuffer(bank, voice))
        return false;
    memory().setCompareMode(false);
    lock.unlock();

    if (open) {
        setMonitorVoice(-1, 0, nullptr, true);
        // A window may run an event loop, in which the editor can be closed.
        const QPointer<QObject> alive(this);
        voiceEditor::openMainWindow(*services);
        if (!alive)
            return false;
    }

    dirty(false);
    CloseUnwantedEditorWindows();
    memory().voiceMap().refreshBlocks();
    flush(false);
    emit editBufferLoaded(bank, voice);
    emit enterCompareMode(false);
    NotifyAll();
    return true;
}

bool KestraIMemAPIQObject::storeEditBuffer(short bank, short voice)
{
    MemAPILock lock(&m_server);
    if (!memory().storeEditBuffer(bank, voice))
        return false;
    lock.unlock();

    NotifyAll();
    m_editBufferDirty = false;
    m_voiceLibraryDirty = true;
    emit voiceStored(bank, voice);
    return true;
}

void KestraIMemAPIQObject::getEditBufferVoice(short& bank, short& voice, bool& other)
{
    const auto source = memory().voiceMap().editBufferSource();
    bank = static_cast<short>(source.category);
    voice = static_cast<short>(source.voice);
    other = !isStoredVoice(source);
}

void KestraIMemAPIQObject::CloseUnwantedEditorWindows()
{
    IClientServices* services = m_server.MAPI_cs();
    if (!services)
        return;

    MemAPILock lock(&m_server);
    const auto source = memory().voiceMap().editBufferSource();
    const bool known = source.origin != CPrmCtrl::EditBufferSource::Origin::Unknown;
    const int type = known ? source.type : CSynthMemory::kNoVoiceType;
    const int before = memory().lastEditVoiceType();
    memory().setLastEditVoiceType(type);
    lock.unlock();

    if (before != CSynthMemory::kNoVoiceType && before != type)
        voiceEditor::closeAllWindows(*services);
}

bool KestraIMemAPIQObject::compareMode()
{
    const MemAPILock lock(&m_server);
    return memory().compareMode();
}

void KestraIMemAPIQObject::setCompareMode(bool on)
{
    IClientServices* services = m_server.MAPI_cs();
    if (!services)
        return;

    MemAPILock lock(&m_server);
    const bool switched = on != memory().compareMode();
    memory().setCompareMode(on);
    lock.unlock();

    if (switched) {
        const QPointer<QObject> alive(this);
        m_switchingCompareMode = true;
        if (on)
            voiceEditor::openCompareTransmission(*services, on);
        if (alive)
            exchangeComparedVoice(on);
        if (!on)
            voiceEditor::openCompareTransmission(*services, on);
        if (!alive)
            return;
        m_switchingCompareMode = false;
        NotifyAll();
        emit editBufferLoaded(kCompareSwitched, kCompareSwitched);
    }
    emit enterCompareMode(on);
}

void KestraIMemAPIQObject::exchangeComparedVoice(bool showStored)
{
    const MemAPILock lock(&m_server);
    CPrmCtrl& map = memory().voiceMap();
    const auto locked = map.lock();

    const auto source = map.editBufferSource();
    if (isStoredVoice(source) && showStored) {
        map.voiceMemory().backupEditBuffer(nullptr, true);
        map.loadVoiceToEditBuffer(source.category, source.voice);
    } else if (isStoredVoice(source)) {
        map.voiceMemory().restoreEditBuffer(nullptr, true);
    }
    map.refreshBlocks();
}

void KestraIMemAPIQObject::flush(bool compare)
{
    MemAPILock lock(&m_server);
    for (int element = 0; element < kElementCount; ++element)
        applyLinksAgain(memory().voiceMap(), {kElementEqBlock, element, kEqTypeOffset});
    applyLinksAgain(memory().voiceMap(), {kDrumKeyEqBlock, m_drumKey, kEqTypeOffset});
    lock.unlock();

    const short reason = compare ? kCompareSwitched : kFlushed;
    emit editBufferLoaded(reason, reason);
    NotifyAll();
}

void KestraIMemAPIQObject::flushLinkedParam(const QString& table, int part)
{
    const auto found = voiceBlockSymbols().find(table.toStdString());
    if (found == voiceBlockSymbols().end())
        return;

    struct Parameter {
        short a, b, c;
        int value;
    };

    const MemAPILock lock(&m_server);
    std::vector<Parameter> parameters;
    for (const PRM_SYMBOL& row : found->second) {
        const bool fixed = row.word > 0xFF;
        const auto a = static_cast<short>(fixed ? row.word >> 8 : row.word);
        const auto c = static_cast<short>(fixed && part == kWholeTable ? row.word & 0xFF : part);
        parameters.push_back({a, row.offset, c, m_server.MAPI_getValue(a, row.offset, c)});
    }

    // Another type gives every parameter another value, so that none of the writes is skipped as unchanged.
    const Parameter& type = parameters.front();
    m_server.MAPI_setValue(type.a, 0, type.c, !type.value, 0, 0);
    for (const auto& [a, b, c, value] : parameters)
        m_server.MAPI_setValue(a, b, c, value, 0, 0);
}

void KestraIMemAPIQObject::setCurrDrumKeyChannel(int key)
{
    m_drumKey = key;
    emit signalDrumKeyNoteChange(key);
}

void KestraIMemAPIQObject::getEditVoiceType(int& type, QString& text)
{
    const QString bank = bankName(static_cast<short>(memory().voiceMap().editBufferSource().category));
    type = bank.contains(u"Norm") ? kNormalVoice : bank.contains(u"Drum") ? kDrumVoice : kPluginVoice;
    text = type == kNormalVoice ? "Normal" : type == kDrumVoice ? "Drum" : "Plugin";
}

void KestraIMemAPIQObject::ObserveEditVoiceName()
{
    m_names->observe(m_server, *this,
                     {SLOT(voiceNameChangedNormal(int)), SLOT(voiceNameChangedDrum(int)),
                      SLOT(voiceNameChangedPlugin(int))});
}

QString KestraIMemAPIQObject::getEditVoiceName()
{
    int type = kNormalVoice;
    QString typeText;
    getEditVoiceType(type, typeText);
    return m_names->name(type).value_or(QString());
}

void KestraIMemAPIQObject::setEditVoiceName(const QString& name, int type)
{
    if (!m_switchingCompareMode)
        m_names->setName(type, name);
}

void KestraIMemAPIQObject::announceEditVoiceName(int type)
{
    if (const auto name = m_names->name(type))
        emit editVoiceNameChanged(*name, type);
}

void KestraIMemAPIQObject::voiceNameChangedNormal(int)
{
    announceEditVoiceName(kNormalVoice);
}

void KestraIMemAPIQObject::voiceNameChangedDrum(int)
{
    announceEditVoiceName(kDrumVoice);
}

void KestraIMemAPIQObject::voiceNameChangedPlugin(int)
{
    announceEditVoiceName(kPluginVoice);
}

void KestraIMemAPIQObject::selectPluginBoard(int board, bool on)
{
    memory().voiceMap().selectPluginBoard(board, on);
}

void KestraIMemAPIQObject::initPluginBoardData()
{
    memory().voiceMap().initPluginBoardData();
    selectPluginBoard(CPrmCtrl::kNoBoard, true);
}

void KestraIMemAPIQObject::setPluginBoardCheck(bool on)
{
    memory().voiceMap().setPluginBoardCheck(on);
}

void KestraIMemAPIQObject::NP_setCurrentNativeParamsEditor(const QString& board, QWidget* dialog)
{
    m_boardDialogs->set(board, dialog);
}

void KestraIMemAPIQObject::NP_editorClosing(const QString& board)
{
    m_boardDialogs->set(board, nullptr);
}

bool KestraIMemAPIQObject::NP_anyPluginNativeParamsDialogsOpen()
{
    return m_boardDialogs->anyOpen();
}

QWidget* KestraIMemAPIQObject::NP_closeAllButOneNativeParamsDialog(const QString& board, bool all,
                                                                   IClientServices* services)
{
    return m_boardDialogs->closeFirstOther(all ? QString() : board, services);
}
