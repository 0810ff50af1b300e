#ifndef RILO_P_H
#define RILO_P_H

#include <cstddef>
#include <type_traits>

#include "rilo/AdoptRef.h"
#include "rilo/IBase.h"

namespace rilo {

/// One counted reference to a T, or null.
template <class T>
class P {
public:
    P() : m_ptr(nullptr) {}
    P(std::nullptr_t) : m_ptr(nullptr) {}
    /// Adds a reference: the caller keeps its own.
    P(T* ptr) : m_ptr(ptr) { if (m_ptr) m_ptr->addRef(); }
    /// Takes over the caller's reference (a new object's first one).
    P(T* ptr, AdoptRef) : m_ptr(ptr) {}
    P(const P& other) : m_ptr(other.m_ptr) { if (m_ptr) m_ptr->addRef(); }
    template <class D, class = typename std::enable_if<std::is_convertible<D*, T*>::value>::type>
    P(const P<D>& other) : m_ptr(other.get()) { if (m_ptr) m_ptr->addRef(); }
    P(P&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class D, class = typename std::enable_if<std::is_convertible<D*, T*>::value>::type>
    P(P<D>&& other) noexcept : m_ptr(other.detach()) {}
    ~P() { if (m_ptr) m_ptr->release(); }

    /// The new pointer is stored before the old one is released, so a destructor
    /// reached through that release never sees this pointer half-assigned.
    P& operator=(T* ptr) { reset(ptr); return *this; }
    P& operator=(const P& other) { reset(other.m_ptr); return *this; }
    template <class D>
    P& operator=(const P<D>& other) { reset(other.get()); return *this; }
    P& operator=(P&& other) noexcept {
        if (this != &other) adopt(other.detach());
        return *this;
    }
    template <class D>
    P& operator=(P<D>&& other) noexcept { adopt(other.detach()); return *this; }
    P& operator=(std::nullptr_t) { adopt(nullptr); return *this; }

    void reset(T* ptr = nullptr) {
        if (ptr) ptr->addRef();
        adopt(ptr);
    }
    /// Stores ptr without adding a reference; releases the old pointee last.
    void adopt(T* ptr) {
        T* old = m_ptr;
        m_ptr = ptr;
        if (old) old->release();
    }
    /// Gives up the reference without releasing it.
    T* detach() { T* p = m_ptr; m_ptr = nullptr; return p; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool isNull() const { return m_ptr == nullptr; }

    static P adopted(T* ptr) { return P(ptr, adoptRef); }

private:
    T* m_ptr;
};

template <class T, class U> bool operator==(const P<T>& a, const P<U>& b) { return a.get() == b.get(); }
template <class T, class U> bool operator!=(const P<T>& a, const P<U>& b) { return a.get() != b.get(); }
template <class T> bool operator==(const P<T>& a, std::nullptr_t) { return a.get() == nullptr; }
template <class T> bool operator!=(const P<T>& a, std::nullptr_t) { return a.get() != nullptr; }
template <class T, class U> bool operator==(const P<T>& a, const U* b) { return a.get() == b; }
template <class T, class U> bool operator!=(const P<T>& a, const U* b) { return a.get() != b; }

/// Hands a new object's initial reference to a P without adding one.
template <class T>
P<T> adopt(T* ptr) { return P<T>(ptr, adoptRef); }

} // namespace rilo

#endif
