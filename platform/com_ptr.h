#pragma once

#include "platform/unknown.h"

#include <concepts>
#include <utility>

/// Owns one reference to a counted object. Like any value, one pointer is not shared between threads.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}

    /// Adds a reference of its own.
    explicit ComPtr(T* object)
        : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    /// Takes over the reference that the caller holds.
    static ComPtr adopt(T* object)
    {
        ComPtr pointer;
        pointer.m_object = object;
        return pointer;
    }

    ComPtr(const ComPtr& other)
        : ComPtr(other.m_object)
    {}

    ComPtr(ComPtr&& other) noexcept
        : m_object(other.detach())
    {}

    template <std::derived_from<T> Derived>
    ComPtr(ComPtr<Derived> other)
        : m_object(other.detach())
    {}

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    ~ComPtr() { reset(); }

    void reset()
    {
        if (T* object = detach())
            object->Release();
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* detach() { return std::exchange(m_object, nullptr); }

    /// Empties the pointer and gives its place to a call that hands out a `T` through `void**`.
    void** out()
    {
        reset();
        return reinterpret_cast<void**>(&m_object);
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

template <class T, class... Arguments>
ComPtr<T> makeCom(Arguments&&... arguments)
{
    return ComPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

/// Null when the object is null or lacks the interface.
template <class Interface>
ComPtr<Interface> queryInterface(IUnknown* object)
{
    void* found = nullptr;
    if (!object || failed(object->QueryInterface(Interface::kId, &found)))
        return nullptr;
    return ComPtr<Interface>::adopt(static_cast<Interface*>(found));
}
