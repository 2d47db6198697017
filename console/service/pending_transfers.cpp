// TODO(transfers): these bodies only let the library link. A real definition replaces each; then delete this
// file.

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"

// Drops the bytes, so no receiver hears of progress, an end or an error through this body.
[[gnu::weak]] void CSynthMemory::receiveMidi(ByteView, bool) {}
// The receiver is neither kept nor called, and the result is false for every voice.
[[gnu::weak]] bool CSynthMemory::monitorImportVoice(CLibraryFile&, int, int, QObject*)
{
    return false;
}
[[gnu::weak]] bool CSynthMemory::monitorVoice(int, int, QObject*)
{
    return false;
}
[[gnu::weak]] bool CSynthMemory::monitorEditBuffVoice(QObject*, int)
{
    return false;
}
[[gnu::weak]] void KestraIMemAPI::createRecall() {}
[[gnu::weak]] void KestraIMemAPI::destroyRecall() {}
// E_NOTIMPL tells a host that the operation is not offered, where E_FAIL would say that it went
// wrong. The handler is not called and the last parameter is not written.
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_totalRecall(void*, bool, unsigned, IHxClientProgressHandler*,
                                                      HRESULT*)
{
    return E_NOTIMPL;
}
// Writes none of the output parameters, so a caller must look at the result before reading them.
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_recallFeatureSet(std::uint32_t*, wchar_t**, std::uint32_t*, bool*,
                                                           std::uint32_t*)
{
    return E_NOTIMPL;
}
[[gnu::weak]] void KestraIMemAPI::MAPI_cancelRecall() {}
[[gnu::weak]] void KestraIMemAPIQObject::shutDownTransfers() {}
// The function passed in is not called.
[[gnu::weak]] void KestraIMemAPIQObject::startAudition(const std::function<void()>&) {}
[[gnu::weak]] void KestraIMemAPIQObject::requestPresetVoiceBulk() {}
[[gnu::weak]] void KestraIMemAPIQObject::requestMultiBulk() {}
[[gnu::weak]] void KestraIMemAPIQObject::requestUserVoiceBulk(int) {}
[[gnu::weak]] void KestraIMemAPIQObject::sendMultiBulk() {}
[[gnu::weak]] void KestraIMemAPIQObject::sendUserVoiceBulk(int) {}
[[gnu::weak]] void KestraIMemAPIQObject::bulkTimer() {}
[[gnu::weak]] void KestraIMemAPIQObject::stopBulkRequest() {}
[[gnu::weak]] void KestraIMemAPIQObject::onRcvIdentityReply() {}
[[gnu::weak]] void KestraIMemAPIQObject::identityReplyTimeOut() {}
[[gnu::weak]] void KestraIMemAPIQObject::specialBulkRequestTimeOuted() {}
[[gnu::weak]] void KestraIMemAPIQObject::onRcvProgressChanged(int) {}
[[gnu::weak]] void KestraIMemAPIQObject::onSendProgressChanged(int, int) {}
[[gnu::weak]] void KestraIMemAPIQObject::OnRcvErrorOccured(int) {}
[[gnu::weak]] void KestraIMemAPIQObject::onRcvBulk() {}
// RecallLogic connects its recallComplete signal here directly, so the call comes on the thread
// that ends the recall, while it holds the memory API's lock. The flags are the direction, then
// whether a download step for the document or for the current buffer was begun.
[[gnu::weak]] void KestraIMemAPIQObject::OnRecallComplete(bool, bool, bool) {}
