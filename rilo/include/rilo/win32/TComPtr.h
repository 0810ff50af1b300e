#ifndef RILO_WIN32_TCOMPTR_H
#define RILO_WIN32_TCOMPTR_H

namespace rilo {
namespace win32 {

/// Owns one reference to a COM object and releases it.
template <class T>
class TComPtr {
public:
    TComPtr() : m_ptr(nullptr) {}
    /// Takes a new reference of its own.
    explicit TComPtr(T* ptr) : m_ptr(ptr) {
        if (m_ptr) m_ptr->AddRef();
    }
    ~TComPtr() { reset(); }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    /// Releases the held reference; the slot for a call that hands out a new one.
    T** out() {
        reset();
        return &m_ptr;
    }
    void reset() {
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old) old->Release();
    }

private:
    T* m_ptr;
};

} // namespace win32
} // namespace rilo

#endif
