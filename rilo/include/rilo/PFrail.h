#ifndef RILO_PFRAIL_H
#define RILO_PFRAIL_H

#include <cstddef>

#include "rilo/AdoptRef.h"

namespace rilo {

/// A pointer that holds a counted reference only when its flag says so; a raw
/// pointer is held uncounted, so listener lists do not keep their listeners alive.
template <class T>
class PFrail {
public:
    PFrail() : m_ptr(nullptr), m_counted(true) {}
    PFrail(std::nullptr_t) : m_ptr(nullptr), m_counted(true) {}
    /// Uncounted: no reference is added and none is ever released.
    PFrail(T* ptr) : m_ptr(ptr), m_counted(false) {}
    /// Counted: adds a reference now and releases it later.
    PFrail(T* ptr, bool counted) : m_ptr(ptr), m_counted(counted) {
        if (m_ptr && m_counted) m_ptr->addRef();
    }
    PFrail(const PFrail& other) : m_ptr(other.m_ptr), m_counted(other.m_counted) {
        if (m_ptr && m_counted) m_ptr->addRef();
    }
    ~PFrail() { if (m_ptr && m_counted) m_ptr->release(); }

    PFrail& operator=(const PFrail& other) {
        T* old = m_ptr;
        bool oldCounted = m_counted;
        if (other.m_ptr && other.m_counted) other.m_ptr->addRef();
        m_ptr = other.m_ptr;
        m_counted = other.m_counted;
        if (old && oldCounted) old->release();
        return *this;
    }

    /// Drops the reference if counted; the pointer becomes null, the flag stays.
    void release() {
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old && m_counted) old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool isCounted() const { return m_counted; }

private:
    T* m_ptr;
    bool m_counted;
};

} // namespace rilo

#endif
