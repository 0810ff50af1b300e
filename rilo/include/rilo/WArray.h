#ifndef RILO_WARRAY_H
#define RILO_WARRAY_H

#include "rilo/CArray.h"
#include "rilo/IArray.h"
#include "rilo/P.h"
#include "rilo/createObject.h"

namespace rilo {

/// Holds one array as a member: a CArray with grow step 10, operations forwarded.
class WArray {
public:
    WArray() : m_array(createObject<CArray>(__FILE__, __LINE__, 10)) {}

    IArray* get() const { return m_array.get(); }
    IArray* operator->() const { return m_array.get(); }
    const P<IArray>& ref() const { return m_array; }

    void add(IBase* element) { m_array->add(element); }
    void addAll(IEnum* source) { m_array->addAll(source); }
    void addAll(IArray* source) { m_array->addAll(source); }
    void insertAt(int index, IBase* element) { m_array->insertAt(index, element); }
    void insertAllAt(int index, IEnum* source) { m_array->insertAllAt(index, source); }
    void insertAllAt(int index, IArray* source) { m_array->insertAllAt(index, source); }
    void insertBefore(IBase* anchor, IBase* element) { m_array->insertBefore(anchor, element); }
    void insertAllBefore(IBase* anchor, IEnum* source) { m_array->insertAllBefore(anchor, source); }
    void insertAllBefore(IBase* anchor, IArray* source) { m_array->insertAllBefore(anchor, source); }
    bool remove(IBase* element) { return m_array->remove(element); }
    void removeAt(int index) { m_array->removeAt(index); }
    void removeAll(IEnum* elements) { m_array->removeAll(elements); }
    void removeAll(IArray* elements) { m_array->removeAll(elements); }
    void clear() { m_array->clear(); }
    void putAt(int index, IBase* element) { m_array->putAt(index, element); }
    void move(int to, int from) { m_array->move(to, from); }
    int indexOf(IBase* element) const { return m_array->indexOf(element); }
    int indexOf(IBase* element, int start) const { return m_array->indexOf(element, start); }
    void setCount(int count) { m_array->setCount(count); }
    int getCount() const { return m_array->getCount(); }
    IBase* getAt(int index) const { return m_array->getAt(index); }
    void setAt(int index, IBase* element) { m_array->setAt(index, element); }
    P<IEnum> getEnum() { return m_array->getEnum(); }
    P<IConstEnum> getConstEnum() { return m_array->getConstEnum(); }
    P<IEnum> getReverseEnum() { return m_array->getReverseEnum(); }
    P<IConstEnum> getReverseConstEnum() { return m_array->getReverseConstEnum(); }
    bool contains(IBase* element) const { return m_array->contains(element); }
    bool isEmpty() const { return m_array->isEmpty(); }
    void trimToSize() { m_array->trimToSize(); }
    void sort(IArray::CompareFunc compare, void* userData) { m_array->sort(compare, userData); }
    void sort(bool ascending) { m_array->sort(ascending); }

private:
    P<IArray> m_array;
};

} // namespace rilo

#endif
