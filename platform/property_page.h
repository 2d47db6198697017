#pragma once

#include "platform/unknown.h"
#include "platform/window_types.h"

/// The three texts are task memory that the caller frees.
struct PropertyPageInfo {
    std::uint32_t structureSize = 0;
    wchar_t* title = nullptr;
    SIZE size;
    wchar_t* documentText = nullptr;
    wchar_t* helpFile = nullptr;
    std::uint32_t helpContext = 0;
};
static_assert(sizeof(PropertyPageInfo) == 48);

/// `ids` is task memory that the caller frees.
struct ClassIdList {
    std::uint32_t count = 0;
    CLSID* ids = nullptr;
};

/// A component's user interface inside a window of the host. Any thread may call.
class KV_INTERFACE IPropertyPage : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0xC968F1D3, 0x78DB, 0x42AE, 0x9CA3, 0x3BAF2E4861B6);

    virtual HRESULT SetPageSite(IUnknown* site) = 0;

    /// May return before the page is inside `parent`, as may `Show` and `Move`.
    virtual HRESULT Activate(HWND parent, const RECT* area, bool modal) = 0;

    /// Takes the page out of its window and forgets the objects.
    virtual HRESULT Deactivate() = 0;

    virtual HRESULT GetPageInfo(PropertyPageInfo* out) = 0;

    /// Names the component to show; precedes every `Activate`.
    virtual HRESULT SetObjects(std::uint32_t count, IUnknown** objects) = 0;

    /// `command` is `SW_HIDE`, `SW_SHOWNORMAL` or `SW_SHOW`.
    virtual HRESULT Show(std::uint32_t command) = 0;

    virtual HRESULT Move(const RECT* area) = 0;
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;
    virtual HRESULT Help(const wchar_t* helpFolder) = 0;
    virtual HRESULT TranslateAccelerator(MSG* message) = 0;
};

class KV_INTERFACE ISpecifyPropertyPages : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x02E42737, 0xAF37, 0x4079, 0xACE9, 0x2B9A764E6F77);

    /// [any thread] The class ids of the component's pages.
    virtual HRESULT GetPages(ClassIdList* out) = 0;
};
