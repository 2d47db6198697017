#pragma once

#include "platform/unknown.h"

/// A byte stream that the host owns, such as the editor's place in its project. One thread at a time.
class KV_INTERFACE IStream : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x32CB1474, 0xB50F, 0x4B32, 0x967C, 0x1CC6D61F0FF6);

    /// `S_FALSE` when the stream ends before `size` bytes. `done` may be null.
    virtual HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* done) = 0;

    /// `done` may be null.
    virtual HRESULT Write(const void* bytes, std::uint32_t size, std::uint32_t* done) = 0;
};

/// An object whose state the host keeps in its project. Any thread may call.
class KV_INTERFACE IPersistStream : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0xE0492A57, 0xBF62, 0x4D3A, 0xBA59, 0x89D39BB60396);

    virtual HRESULT GetClassID(CLSID* out) = 0;

    /// `S_OK` when there are unsaved changes.
    virtual HRESULT IsDirty() = 0;

    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
    virtual HRESULT GetSizeMax(std::uint64_t* out) = 0;
};
