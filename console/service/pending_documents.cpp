// TODO(documents): these bodies only let the library link. A real definition replaces each; then delete this
// file.

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"

// A weak definition gives way to an ordinary one of the same signature at link time, without a
// duplicate-symbol error. This body leaves the stream untouched and answers E_FAIL, so the caller
// learns that nothing was saved.
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_saveViaStream(QDataStream&)
{
    return E_FAIL;
}
// Reads nothing from the stream and changes no state, so the memory stays as it was before the
// call.
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_loadViaStream(QDataStream&)
{
    return E_FAIL;
}
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_saveIStream(IStream*)
{
    return E_FAIL;
}
[[gnu::weak]] HRESULT KestraIMemAPI::MAPI_loadIStream(IStream*)
{
    return E_FAIL;
}
[[gnu::weak]] void KestraIMemAPIQObject::fileOpen(const QString&, const bool) {}
[[gnu::weak]] void KestraIMemAPIQObject::fileSave(const QString&) {}
[[gnu::weak]] void KestraIMemAPIQObject::fileNew() {}
[[gnu::weak]] void KestraIMemAPIQObject::setCurrentFileName(const QString&) {}
// The name is not looked at: the answer is null for every path.
[[gnu::weak]] CLibraryFile* KestraIMemAPIQObject::loadImportFile(const QString&)
{
    return nullptr;
}
[[gnu::weak]] void KestraIMemAPIQObject::closeImportFile(ImportHandle) {}
[[gnu::weak]] bool KestraIMemAPIQObject::copyToMainVoices(ImportHandle, short, short, short, short, bool)
{
    return false;
}
[[gnu::weak]] QString KestraIMemAPIQObject::importVoiceName(ImportHandle, short, short)
{
    return {};
}
