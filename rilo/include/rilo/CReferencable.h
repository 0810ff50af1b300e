#ifndef RILO_CREFERENCABLE_H
#define RILO_CREFERENCABLE_H

namespace rilo {

/// The intrusive reference count behind every object. A new object starts at 1;
/// that first reference belongs to whoever made it.
class CReferencable {
public:
    /// The count while an object is being destroyed: a destructor that takes and
    /// drops a reference to itself never reaches zero a second time.
    static const long DYING_COUNT = -1000000; // 0xFFF0BDC0

    CReferencable() : m_count(1) {}
    /// Copies keep the source's count; only unshared objects (thrown errors) are copied.
    CReferencable(const CReferencable& other) : m_count(other.m_count) {}
    CReferencable& operator=(const CReferencable&) { return *this; }

    virtual ~CReferencable() {}
    virtual void addRef() const;
    virtual void release() const;
    virtual void destroy() const;
    /// Adds a reference unless the count is 0 or less (the object is dying, maybe on
    /// another thread); false then. For lists that hold objects without a reference.
    bool tryAddRef() const;

    long getRefCount() const { return m_count; }

private:
    mutable volatile long m_count;
};

} // namespace rilo

#endif
