#ifndef RILO_TSIMPLEARRAY_H
#define RILO_TSIMPLEARRAY_H

#include "rilo/CObject.h"
#include "rilo/P.h"
#include "rilo/PC.h"
#include "rilo/PFrail.h"

namespace rilo {

/// Identity of two elements: smart pointers compare the pointers they hold, never
/// the objects; other element types compare by value.
template <class T>
inline bool isSameElement(const T& a, const T& b) { return a == b; }
template <class T>
inline bool isSameElement(const P<T>& a, const P<T>& b) { return a.get() == b.get(); }
template <class T>
inline bool isSameElement(const PC<T>& a, const PC<T>& b) { return a.get() == b.get(); }
template <class T>
inline bool isSameElement(const PFrail<T>& a, const PFrail<T>& b) { return a.get() == b.get(); }

/// A growable array whose capacity rises by a fixed step (never by doubling, never
/// shrinking on its own). Every slot holds a valid T; slots at or past the count keep
/// whatever was last copied there. Elements are moved by copy assignment, one slot at
/// a time, so counted element types add and release references as slots are written.
/// Indices are not checked: the owners check them.
template <class T>
class TSimpleArray : public CObject {
public:
    explicit TSimpleArray(int growStep = 10)
        : m_items(nullptr), m_capacity(0), m_count(0), m_growStep(growStep > 0 ? growStep : 10) {}
    ~TSimpleArray() override {
        m_count = 0;
        if (m_capacity > 0) setCapacity(0);
    }
    TSimpleArray(const TSimpleArray&) = delete;
    TSimpleArray& operator=(const TSimpleArray&) = delete;

    T* getItems() const { return m_items; }
    int getCapacity() const { return m_capacity; }
    int getCount() const { return m_count; }
    int getGrowStep() const { return m_growStep; }
    T& operator[](int index) const { return m_items[index]; }

    /// Reallocates to exactly n slots, keeping the first min(count, n) elements.
    void setCapacity(int n) {
        if (n == m_capacity) return;
        int kept = m_count < n ? m_count : n;
        T* fresh = nullptr;
        if (n > 0) {
            fresh = new T[n];
            try {
                for (int i = 0; i < kept; ++i) fresh[i] = m_items[i];
            } catch (...) {
                delete[] fresh;
                throw;
            }
        }
        T* old = m_items;
        m_items = fresh;
        m_capacity = n > 0 ? n : 0;
        m_count = kept > 0 ? kept : 0;
        delete[] old;
    }

    /// The growth rule: room for needed elements, by at least one step.
    void ensureRoom(int needed) {
        if (m_capacity < needed) {
            int grown = m_capacity + m_growStep;
            setCapacity(grown > needed ? grown : needed);
        }
    }

    /// Sets the count (growth rule first); no slot is touched.
    void setCountRaw(int n) {
        ensureRoom(n);
        m_count = n;
    }

    void add(const T& element) {
        ensureRoom(m_count + 1);
        m_items[m_count] = element;
        ++m_count;
    }

    /// Opens n slots at index; they keep stale copies until overwritten.
    void insertGap(int index, int n) {
        ensureRoom(m_count + n);
        for (int i = m_count - 1; i >= index; --i) m_items[i + n] = m_items[i];
        m_count += n;
    }

    /// Copies n elements from index from to index to, safe for overlapping ranges.
    /// The count is not changed.
    void moveRange(int to, int from, int n) {
        ensureRoom(to + n);
        if (n <= 0) return;
        if (to < from) {
            for (int i = 0; i < n; ++i) m_items[to + i] = m_items[from + i];
        } else {
            for (int i = n - 1; i >= 0; --i) m_items[to + i] = m_items[from + i];
        }
    }

    /// The element at from ends up just before the element that was at to
    /// (to = count: at the end). The vacated last slot keeps a stale copy.
    void move(int to, int from) {
        insertGap(to, 1);
        if (from >= to) ++from;
        m_items[to] = m_items[from];
        moveRange(from, from + 1, m_count - from - 1);
        --m_count;
    }

    /// The first index holding the same element (identity), or -1.
    int find(const T& element, int start = 0) const {
        for (int i = start < 0 ? 0 : start; i < m_count; ++i) {
            if (isSameElement(m_items[i], element)) return i;
        }
        return -1;
    }

    /// Removes the first identical element; the slot at the new count keeps a stale copy.
    bool remove(const T& element) {
        int i = find(element);
        if (i < 0) return false;
        moveRange(i, i + 1, m_count - i - 1);
        --m_count;
        return true;
    }

private:
    T* m_items;
    int m_capacity;
    int m_count;
    int m_growStep;
};

} // namespace rilo

#endif
