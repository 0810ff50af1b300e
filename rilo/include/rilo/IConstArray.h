#ifndef RILO_ICONSTARRAY_H
#define RILO_ICONSTARRAY_H

#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/PC.h"

namespace rilo {

class IArray;

/// The read-only twin of IArray: counted const references. Not a base of IArray,
/// nor IArray of it. The slot order is fixed.
class IConstArray : public virtual IBase {
public:
    typedef int (*CompareFunc)(const PC<IBase>& a, const PC<IBase>& b, void* userData);

    virtual void add(const IBase* element) = 0;
    virtual void addAll(IConstEnum* source) = 0;
    virtual void insertAt(int index, const IBase* element) = 0;
    virtual void insertAllAt(int index, IConstEnum* source) = 0;
    virtual void insertAllAt(int index, IConstArray* source) = 0;
    virtual void insertAllAt(int index, IArray* source) = 0;
    virtual void insertBefore(const IBase* anchor, const IBase* element) = 0;
    virtual void insertAllBefore(const IBase* anchor, IConstEnum* source) = 0;
    virtual void insertAllBefore(const IBase* anchor, IConstArray* source) = 0;
    virtual void insertAllBefore(const IBase* anchor, IArray* source) = 0;
    virtual bool remove(const IBase* element) = 0;
    virtual void removeAt(int index) = 0;
    virtual void removeAll(IConstEnum* elements) = 0;
    virtual void clear() = 0;
    virtual void putAt(int index, const IBase* element) = 0;
    virtual void move(int to, int from) = 0;
    virtual int indexOf(const IBase* element) const = 0;
    virtual int indexOf(const IBase* element, int start) const = 0;
    virtual int getCount() const = 0;
    virtual void setCount(int count) = 0;
    /// Second entry of getCount (same behaviour).
    virtual int getCount() = 0;
    virtual const IBase* getAt(int index) const = 0;
    virtual void setAt(int index, const IBase* element) = 0;
    virtual P<IConstEnum> getConstEnum() = 0;
    virtual bool contains(const IBase* element) const = 0;
    virtual bool isEmpty() const = 0;
    /// Second entry of clear (same behaviour).
    virtual void removeAll() = 0;
    virtual void trimToSize() = 0;
    /// Second entry of getAt (same behaviour).
    virtual const IBase* getAt(int index) = 0;
    virtual void sort(CompareFunc compare, void* userData) = 0;
    virtual void sort(bool ascending) = 0;
};

} // namespace rilo

#endif
