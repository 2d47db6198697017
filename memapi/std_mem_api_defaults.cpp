// The operations of `StdIMemAPI` that touch none of its state.

#include "memapi/std_mem_api.h"

#include <QString>

// The cast to 32 unsigned bits makes a negative code print as its bit pattern, in lower case and
// without padding: -1 gives "error code:0xffffffff", 1 gives "error code:0x1".
HRESULT StdIMemAPI::MAPI_translateErrorCode(HRESULT code, QString* text)
{
    if (!text)
        return E_FAIL;
    *text = QStringLiteral("error code:0x%1").arg(static_cast<std::uint32_t>(code), 0, 16);
    return S_OK;
}

// Ignores the port number, so messages from different ports are read alike.
HRESULT StdIMemAPI::MAPI_readMIDIFromPort(int, ByteView message, bool addF0, bool fromConsole)
{
    return MAPI_readMIDI(message, addF0, fromConsole);
}

HRESULT StdIMemAPI::MAPI_totalRecall(void*, bool, unsigned, IHxClientProgressHandler*, HRESULT*)
{
    return E_FAIL;
}

HRESULT StdIMemAPI::MAPI_recallFeatureSet(std::uint32_t*, wchar_t**, std::uint32_t*, bool*, std::uint32_t*)
{
    return E_NOTIMPL;
}

// The flags are set despite the failure, so a caller that ignores the status finds the parameter
// visible and enabled.
HRESULT StdIMemAPI::MAPI_getIndParamEditState(short, short, short, bool& visible, bool& enabled)
{
    visible = true;
    enabled = true;
    return E_FAIL;
}

// The refusal travels through `err`; the other two pointers are left unwritten.
int StdIMemAPI::MAPI_getKarvoFromInpatch(short, short, short, bool*, TSingleBaseAddress*, HRESULT* err)
{
    setOptional(err, E_NOTIMPL);
    return 0;
}

// The `int&` argument keeps its old value here, so test the result for null before using it.
const unsigned short* StdIMemAPI::MAPI_meterTable(int, int&, HRESULT* err) const
{
    setOptional(err, E_NOTIMPL);
    return nullptr;
}

CSimpleNotifier* StdIMemAPI::MAPI_fsNotifier(HRESULT* err) const
{
    setOptional(err, E_NOTIMPL);
    return nullptr;
}
