#ifndef RILO_TFRAILARRAY_H
#define RILO_TFRAILARRAY_H

#include <vector>

#include "rilo/CFrailArrayTemplateBase.h"
#include "rilo/CReferencable.h"
#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/PFrail.h"
#include "rilo/TCleaningSimpleArray.h"
#include "rilo/createObject.h"

namespace rilo {

/// A listener list of T objects. Entries are frail (no reference, so the list never
/// keeps a listener alive) or counted, as the caller chooses when adding; removing or
/// clearing releases the counted ones only. Not locked: the owner serialises.
template <class T>
class TFrailArray : public CFrailArrayTemplateBase {
public:
    typedef TCleaningSimpleArray<PFrail<IBase>> Storage;

    TFrailArray() : m_storage(createObject<Storage>("rilo/include/rilo/TFrailArray", 17, 10)) {}
    TFrailArray(const TFrailArray&) = delete;
    TFrailArray& operator=(const TFrailArray&) = delete;

    /// Appends an entry; a counted one takes a reference to the listener.
    void add(T* listener, bool counted = false) {
        m_storage->add(PFrail<IBase>(static_cast<IBase*>(listener), counted));
    }

    /// Drops the first entry holding the listener (released at once when counted);
    /// false when there is none.
    bool remove(T* listener) { return m_storage->remove(PFrail<IBase>(static_cast<IBase*>(listener))); }

    bool contains(T* listener) const {
        return m_storage->find(PFrail<IBase>(static_cast<IBase*>(listener))) >= 0;
    }

    int getCount() const { return m_storage->getCount(); }

    /// The listener at index, borrowed.
    T* getAt(int index) const {
        IBase* entry = (*m_storage)[index].get();
        return entry ? dynamic_cast<T*>(entry) : nullptr;
    }

    /// Whether the entry at index holds a reference.
    bool isCountedAt(int index) const {
        const PFrail<IBase>& entry = (*m_storage)[index];
        return entry.get() && entry.isCounted();
    }

    void clear() { m_storage->clear(); }

    /// Calls f with each listener from the last entry to the first. The count is read
    /// again at each step, so a call may remove entries (its own among them).
    template <class F>
    void forEachFromLast(F&& f) const {
        for (int i = getCount() - 1; i >= 0; --i) {
            if (i >= getCount()) continue;
            if (T* listener = getAt(i)) f(listener);
        }
    }

    /// A counted reference to the listener at index, for a call made after the owner's
    /// lock is let go; taken under that lock. Null for an empty entry and for an object
    /// whose count has already reached 0 (released on another thread, its destructor
    /// about to remove it): such an object is left alone rather than revived.
    P<T> liveAt(int index) const {
        T* listener = getAt(index);
        if (!listener) return P<T>();
        const CReferencable* counted = dynamic_cast<const CReferencable*>(static_cast<const IBase*>(listener));
        if (!counted) return P<T>(listener);
        return counted->tryAddRef() ? P<T>(listener, adoptRef) : P<T>();
    }

    /// liveAt for every entry, last entry first, the refused ones left out.
    std::vector<P<T>> liveSnapshotFromLast() const {
        std::vector<P<T>> out;
        for (int i = getCount() - 1; i >= 0; --i)
            if (P<T> listener = liveAt(i)) out.push_back(listener);
        return out;
    }

    /// The shared storage, for owners that deliver over a snapshot.
    const P<Storage>& getStorage() const { return m_storage; }

private:
    P<Storage> m_storage;
};

} // namespace rilo

#endif
