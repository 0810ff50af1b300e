#ifndef RILO_TCLEANINGSIMPLEARRAY_H
#define RILO_TCLEANINGSIMPLEARRAY_H

#include "rilo/CObject.h"
#include "rilo/TSimpleArray.h"

namespace rilo {

/// A counted holder of a TSimpleArray that never keeps stale copies: whenever slots
/// fall out of use they are reset to a default T at once (their references released),
/// so every slot at or past the count is a default T. Shared, counted, between an
/// array object and its enumerators.
template <class T>
class TCleaningSimpleArray : public CObject {
public:
    /// A grow step <= 0 means 10.
    explicit TCleaningSimpleArray(int growStep = 10) : m_array(growStep > 0 ? growStep : 10) {}

    TSimpleArray<T>& getArray() { return m_array; }
    const TSimpleArray<T>& getArray() const { return m_array; }
    T* getItems() const { return m_array.getItems(); }
    int getCount() const { return m_array.getCount(); }
    int getCapacity() const { return m_array.getCapacity(); }
    int getGrowStep() const { return m_array.getGrowStep(); }
    T& operator[](int index) const { return m_array[index]; }

    void add(const T& element) { m_array.add(element); }

    /// Growing leaves the new slots default; shrinking resets the cut slots.
    void setCount(int n) {
        int old = m_array.getCount();
        m_array.setCountRaw(n);
        cleanFrom(n, old);
    }

    void clear() {
        int old = m_array.getCount();
        m_array.setCountRaw(0);
        cleanFrom(0, old);
    }

    bool remove(const T& element) {
        if (!m_array.remove(element)) return false;
        cleanFrom(m_array.getCount(), m_array.getCount() + 1);
        return true;
    }

    void removeAt(int index) {
        int n = m_array.getCount();
        m_array.moveRange(index, index + 1, n - index - 1);
        m_array.setCountRaw(n - 1);
        cleanFrom(n - 1, n);
    }

    void insertGap(int index, int n) { m_array.insertGap(index, n); }
    void moveRange(int to, int from, int n) { m_array.moveRange(to, from, n); }

    /// As TSimpleArray::move; the vacated slot past the count is reset as well.
    void move(int to, int from) {
        m_array.move(to, from);
        cleanFrom(m_array.getCount(), m_array.getCount() + 1);
    }

    int find(const T& element, int start = 0) const { return m_array.find(element, start); }

    void trimToSize() {
        if (m_array.getCount() < m_array.getCapacity()) m_array.setCapacity(m_array.getCount());
    }

private:
    /// Resets slots [from, min(capacity, to)).
    void cleanFrom(int from, int to) {
        int end = to < m_array.getCapacity() ? to : m_array.getCapacity();
        for (int i = from < 0 ? 0 : from; i < end; ++i) m_array[i] = T();
    }

    TSimpleArray<T> m_array;
};

} // namespace rilo

#endif
