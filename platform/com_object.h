#pragma once

#include "platform/unknown.h"

#include <atomic>

namespace detail {

template <class Base>
struct InterfaceOf {
    using Type = Base;
};

template <class Base>
    requires requires { typename Base::Interface; }
struct InterfaceOf<Base> {
    using Type = typename Base::Interface;
};

} // namespace detail

/// Interface queries and the reference count for a class that implements the given bases. A base is an
/// interface, or a partial implementation that names its interface `Interface`.
///
/// The count starts at 1. An object with an outer object forwards all three operations to it, and its
/// owner ends it through `innerRelease`.
template <class First, class... Others>
class KV_INTERFACE ComObject : public First, public Others... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        return m_outer ? m_outer->QueryInterface(iid, out) : innerQuery(iid, out);
    }

    std::uint32_t AddRef() override { return m_outer ? m_outer->AddRef() : ++m_references; }
    std::uint32_t Release() override { return m_outer ? m_outer->Release() : innerRelease(); }

    /// Answers for this object's own interfaces, without asking the outer object.
    virtual HRESULT innerQuery(const IID& iid, void** out)
    {
        if (!out)
            return E_NOINTERFACE;
        *out = iid == IID_IUnknown ? unknown() : nullptr;
        if (!*out && !(offer<First>(iid, out) || ... || offer<Others>(iid, out)))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    /// Gives up one of this object's own references, whether or not it has an outer object.
    std::uint32_t innerRelease()
    {
        const std::uint32_t remaining = --m_references;
        if (remaining == 0)
            finalRelease();
        return remaining;
    }

    /// The object's identity; adds no reference.
    IUnknown* unknown() { return static_cast<First*>(this); }

protected:
    explicit ComObject(IUnknown* outer = nullptr)
        : m_outer(outer)
    {}

    ~ComObject() override = default;

    /// Runs on the thread that gave up the last reference.
    virtual void finalRelease() { delete this; }

    IUnknown* outer() const { return m_outer; }

private:
    template <class Base>
    bool offer(const IID& iid, void** out)
    {
        using Offered = typename detail::InterfaceOf<Base>::Type;
        if (iid != Offered::kId)
            return false;
        *out = static_cast<Offered*>(static_cast<Base*>(this));
        return true;
    }

    std::atomic<std::uint32_t> m_references = 1;
    IUnknown* const m_outer;
};
