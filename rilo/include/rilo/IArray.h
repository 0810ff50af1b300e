#ifndef RILO_IARRAY_H
#define RILO_IARRAY_H

#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/P.h"

namespace rilo {

/// A growable list of counted IBase references (nulls allowed). Searches compare
/// pointers, never values. Where a position is taken, -1 means the end.
/// The slot order is fixed.
class IArray : public virtual IBase {
public:
    /// Negative, zero or positive as a orders before, with or after b.
    typedef int (*CompareFunc)(const P<IBase>& a, const P<IBase>& b, void* userData);

    virtual void add(IBase* element) = 0;
    virtual void addAll(IEnum* source) = 0;
    virtual void addAll(IArray* source) = 0;
    virtual void insertAt(int index, IBase* element) = 0;
    virtual void insertAllAt(int index, IEnum* source) = 0;
    virtual void insertAllAt(int index, IArray* source) = 0;
    /// Before the first element identical to anchor; appended when anchor is absent.
    virtual void insertBefore(IBase* anchor, IBase* element) = 0;
    virtual void insertAllBefore(IBase* anchor, IEnum* source) = 0;
    virtual void insertAllBefore(IBase* anchor, IArray* source) = 0;
    /// Removes the first identical element; false when there is none.
    virtual bool remove(IBase* element) = 0;
    virtual void removeAt(int index) = 0;
    /// One occurrence per element taken from the source.
    virtual void removeAll(IEnum* elements) = 0;
    virtual void removeAll(IArray* elements) = 0;
    virtual void clear() = 0;
    /// Moves an element already present to the position, else inserts it there.
    virtual void putAt(int index, IBase* element) = 0;
    /// The element at from ends up just before the one that was at to.
    virtual void move(int to, int from) = 0;
    virtual int indexOf(IBase* element) const = 0;
    virtual int indexOf(IBase* element, int start) const = 0;
    /// Growing appends nulls; shrinking releases the cut elements at once.
    virtual void setCount(int count) = 0;
    virtual int getCount() const = 0;
    /// The stored pointer, borrowed.
    virtual IBase* getAt(int index) const = 0;
    virtual void setAt(int index, IBase* element) = 0;
    /// Second entry of getCount (same behaviour).
    virtual int getCount() = 0;
    virtual P<IEnum> getEnum() = 0;
    virtual P<IConstEnum> getConstEnum() = 0;
    virtual P<IEnum> getReverseEnum() = 0;
    virtual P<IConstEnum> getReverseConstEnum() = 0;
    virtual bool contains(IBase* element) const = 0;
    virtual bool isEmpty() const = 0;
    /// Second entry of clear (same behaviour).
    virtual void removeAll() = 0;
    virtual void trimToSize() = 0;
    /// Second entry of getAt (same behaviour).
    virtual IBase* getAt(int index) = 0;
    /// Heap sort (not stable) with the caller's order.
    virtual void sort(CompareFunc compare, void* userData) = 0;
    /// Heap sort by the elements' IComparable order; nulls first when ascending.
    virtual void sort(bool ascending) = 0;
};

} // namespace rilo

#endif
