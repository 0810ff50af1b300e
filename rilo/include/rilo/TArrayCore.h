#ifndef RILO_TARRAYCORE_H
#define RILO_TARRAYCORE_H

#include <typeinfo>
#include <utility>
#include <vector>

#include "rilo/CCastError.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IBase.h"
#include "rilo/IComparable.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/TCleaningSimpleArray.h"
#include "rilo/interfaceCast.h"

namespace rilo {

/// In-place heap sort (not stable). The root is left out of the build phase and
/// sifted at the start of every extraction; ties take the left child.
template <class T, class Compare>
void heapSiftDown(T* items, int node, int limit, Compare& compare) {
    int child = 2 * node + 1;
    while (child <= limit) {
        if (child < limit && compare(items[child + 1], items[child]) > 0) ++child;
        if (compare(items[node], items[child]) >= 0) return;
        std::swap(items[node], items[child]);
        node = child;
        child = 2 * node + 1;
    }
}

template <class T, class Compare>
void heapSort(T* items, int m, Compare compare) {
    if (m < 2) return;
    for (int node = m / 2 - 1; node >= 1; --node) heapSiftDown(items, node, m - 1, compare);
    for (int last = m - 1; last > 0; --last) {
        heapSiftDown(items, 0, last, compare);
        std::swap(items[0], items[last]);
    }
}

/// The elements' own order: nulls before every object when ascending (after when
/// descending); otherwise the first operand's IComparable::compareTo.
template <class T>
struct TComparableOrder {
    bool ascending;
    int operator()(const T& a, const T& b) const {
        if (!a.get()) return b.get() ? (ascending ? -1 : 1) : 0;
        if (!b.get()) return ascending ? 1 : -1;
        const IComparable* comparable = interfaceCast<IComparable>(a.get());
        if (!comparable) throw CCastError(a.get(), typeid(IComparable));
        int result = comparable->compareTo(b.get());
        return ascending ? result : -result;
    }
};

/// A caller's compare function with its user data.
template <class T, class Function>
struct TFunctionOrder {
    Function function;
    void* userData;
    int operator()(const T& a, const T& b) const { return function(a, b, userData); }
};

/// The operations that the array and the constant array share, over a counted storage
/// of T (P<IBase> or PC<IBase>) whose raw pointers are Ptr. Index arguments are checked
/// here; owner names the array in the errors.
template <class T, class Ptr>
class TArrayCore {
public:
    typedef TCleaningSimpleArray<T> Storage;

    TArrayCore(const P<Storage>& storage, const IBase* owner) : m_storage(storage), m_owner(owner) {}

    const P<Storage>& getStorage() const { return m_storage; }
    int count() const { return m_storage->getCount(); }

    /// An end position: -1 means the count; others must lie in [0, count].
    int checkPosition(int index, const char* method) const {
        int n = count();
        if (index == -1) return n;
        if (index < 0 || index > n) invalid("index", method);
        return index;
    }

    void checkIndex(int index, const char* method) const {
        if (index < 0 || index >= count()) invalid("index", method);
    }

    void add(Ptr element) { m_storage->add(T(element)); }

    void insertAt(int index, Ptr element) {
        index = checkPosition(index, "insertAt");
        insertOne(index, element);
    }

    /// Inserts total slots at a checked position: the given elements first, nulls for
    /// the rest (a source that fell short of its count).
    void insertRange(int index, const std::vector<T>& elements, int total) {
        if (total <= 0) return;
        int n = count();
        m_storage->setCount(n + total);
        m_storage->moveRange(index + total, index, n - index);
        int given = static_cast<int>(elements.size());
        for (int i = 0; i < total; ++i) (*m_storage)[index + i] = i < given ? elements[i] : T();
    }

    /// Inserts at a checked position what source yields (take(source) hands out one
    /// element), all taken before anything changes. A source that knows its count is read
    /// exactly that often; when it throws, the elements taken so far are inserted (nulls
    /// for the rest of its count) and the error passes on.
    template <class Source, class Take>
    void insertFromEnum(int index, Source* source, Take take) {
        std::vector<T> elements;
        int total = 0;
        try {
            total = source->getCount();
            if (total == -1) {
                while (source->hasMore()) {
                    elements.push_back(take(source));
                    total = static_cast<int>(elements.size());
                }
            } else {
                elements.reserve(total > 0 ? static_cast<size_t>(total) : 0);
                for (int i = 0; i < total; ++i) elements.push_back(take(source));
            }
        } catch (...) {
            insertRange(index, elements, total);
            throw;
        }
        insertRange(index, elements, total);
    }

    /// A copy of the elements of a source array, taken before this array changes
    /// (the source may be this array itself).
    template <class Source>
    static std::vector<T> copyOf(Source* source) {
        std::vector<T> elements;
        int k = source->getCount();
        elements.reserve(k > 0 ? static_cast<size_t>(k) : 0);
        for (int i = 0; i < k; ++i) elements.push_back(T(source->getAt(i)));
        return elements;
    }

    int indexOfPtr(const IBase* element, int start = 0) const {
        int n = count();
        T* items = m_storage->getItems();
        for (int i = start; i < n; ++i) {
            if (items[i].get() == element) return i;
        }
        return -1;
    }

    int indexOf(const IBase* element, int start) const {
        if (start < 0) invalid("start", "indexOf");
        return indexOfPtr(element, start);
    }

    void insertBefore(const IBase* anchor, Ptr element) {
        int position = indexOfPtr(anchor);
        insertOne(position < 0 ? count() : position, element);
    }

    bool remove(const IBase* element) {
        int i = indexOfPtr(element);
        if (i < 0) return false;
        m_storage->removeAt(i);
        return true;
    }

    void removeAt(int index) {
        checkIndex(index, "removeAt");
        m_storage->removeAt(index);
    }

    void clear() { m_storage->clear(); }

    void putAt(int index, Ptr element) {
        index = checkPosition(index, "putAt");
        int present = indexOfPtr(element);
        if (present >= 0) {
            m_storage->move(index, present);
        } else {
            insertOne(index, element);
        }
    }

    void move(int to, int from) {
        int n = count();
        if (to < 0 || to > n) invalid("to", "move");
        if (from < 0 || from >= n) invalid("from", "move");
        m_storage->move(to, from);
    }

    void setCount(int k) {
        if (k < 0) invalid("count", "setCount");
        m_storage->setCount(k);
    }

    Ptr getAt(int index) const {
        checkIndex(index, "getAt");
        return (*m_storage)[index].get();
    }

    void setAt(int index, Ptr element) {
        checkIndex(index, "setAt");
        (*m_storage)[index] = T(element);
    }

    void trimToSize() { m_storage->trimToSize(); }

    template <class Compare>
    void sort(Compare compare) {
        heapSort(m_storage->getItems(), count(), compare);
    }

    void sort(bool ascending) {
        TComparableOrder<T> order = {ascending};
        sort(order);
    }

    [[noreturn]] void invalid(const char* argument, const char* method) const {
        throw CInvalidArgError(String(argument), String(method), m_owner);
    }

private:
    void insertOne(int index, Ptr element) {
        m_storage->insertGap(index, 1);
        (*m_storage)[index] = T(element);
    }

    P<Storage> m_storage;
    const IBase* m_owner;
};

/// The position logic of the array enumerators over a shared storage: they see every
/// later change of the array and keep the storage alive.
template <class T>
class TArrayCursor {
public:
    typedef TCleaningSimpleArray<T> Storage;

    TArrayCursor(const P<Storage>& storage, bool reverse) : m_storage(storage), m_index(0), m_reverse(reverse) {
        reset();
    }

    bool hasMore() const { return m_index >= 0 && m_index < m_storage->getCount(); }
    /// The array's whole current count, whatever has been taken already.
    int getCount() const { return m_storage->getCount(); }
    void reset() { m_index = m_reverse ? m_storage->getCount() - 1 : 0; }

    /// The current element, then advance; past the end (in either direction, also
    /// when the array shrank below the position) CEndOfEnumError naming owner.
    T take(const IBase* owner) {
        if (!hasMore()) throw CEndOfEnumError(owner);
        T element = (*m_storage)[m_index];
        m_index += m_reverse ? -1 : 1;
        return element;
    }

private:
    P<Storage> m_storage;
    int m_index;
    bool m_reverse;
};

} // namespace rilo

#endif
