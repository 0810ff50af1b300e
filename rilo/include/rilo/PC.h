#ifndef RILO_PC_H
#define RILO_PC_H

#include <cstddef>
#include <type_traits>

#include "rilo/AdoptRef.h"
#include "rilo/P.h"

namespace rilo {

/// One counted reference to a read-only T, or null.
template <class T>
class PC {
public:
    PC() : m_ptr(nullptr) {}
    PC(std::nullptr_t) : m_ptr(nullptr) {}
    PC(const T* ptr) : m_ptr(ptr) { if (m_ptr) m_ptr->addRef(); }
    PC(const T* ptr, AdoptRef) : m_ptr(ptr) {}
    PC(const PC& other) : m_ptr(other.m_ptr) { if (m_ptr) m_ptr->addRef(); }
    template <class D, class = typename std::enable_if<std::is_convertible<const D*, const T*>::value>::type>
    PC(const PC<D>& other) : m_ptr(other.get()) { if (m_ptr) m_ptr->addRef(); }
    template <class D, class = typename std::enable_if<std::is_convertible<const D*, const T*>::value>::type>
    PC(const P<D>& other) : m_ptr(other.get()) { if (m_ptr) m_ptr->addRef(); }
    PC(PC&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class D, class = typename std::enable_if<std::is_convertible<const D*, const T*>::value>::type>
    PC(PC<D>&& other) noexcept : m_ptr(other.detach()) {}
    template <class D, class = typename std::enable_if<std::is_convertible<const D*, const T*>::value>::type>
    PC(P<D>&& other) noexcept : m_ptr(other.detach()) {}
    ~PC() { if (m_ptr) m_ptr->release(); }

    PC& operator=(const T* ptr) { reset(ptr); return *this; }
    PC& operator=(const PC& other) { reset(other.m_ptr); return *this; }
    PC& operator=(PC&& other) noexcept {
        if (this != &other) adopt(other.detach());
        return *this;
    }
    PC& operator=(std::nullptr_t) { adopt(nullptr); return *this; }

    void reset(const T* ptr = nullptr) {
        if (ptr) ptr->addRef();
        adopt(ptr);
    }
    void adopt(const T* ptr) {
        const T* old = m_ptr;
        m_ptr = ptr;
        if (old) old->release();
    }
    const T* detach() { const T* p = m_ptr; m_ptr = nullptr; return p; }

    const T* get() const { return m_ptr; }
    const T* operator->() const { return m_ptr; }
    const T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool isNull() const { return m_ptr == nullptr; }

private:
    const T* m_ptr;
};

template <class T, class U> bool operator==(const PC<T>& a, const PC<U>& b) { return a.get() == b.get(); }
template <class T, class U> bool operator!=(const PC<T>& a, const PC<U>& b) { return a.get() != b.get(); }

} // namespace rilo

#endif
