#ifndef RILO_WCONSTARRAY_H
#define RILO_WCONSTARRAY_H

#include "rilo/CConstArray.h"
#include "rilo/IArray.h"
#include "rilo/IConstArray.h"
#include "rilo/P.h"
#include "rilo/createObject.h"

namespace rilo {

/// Holds one constant array as a member: a CConstArray, operations forwarded.
class WConstArray {
public:
    WConstArray() : m_array(createObject<CConstArray>(__FILE__, __LINE__)) {}

    IConstArray* get() const { return m_array.get(); }
    IConstArray* operator->() const { return m_array.get(); }
    const P<IConstArray>& ref() const { return m_array; }

    void add(const IBase* element) { m_array->add(element); }
    void addAll(IConstEnum* source) { m_array->addAll(source); }
    void insertAt(int index, const IBase* element) { m_array->insertAt(index, element); }
    void insertAllAt(int index, IConstEnum* source) { m_array->insertAllAt(index, source); }
    void insertAllAt(int index, IConstArray* source) { m_array->insertAllAt(index, source); }
    void insertAllAt(int index, IArray* source) { m_array->insertAllAt(index, source); }
    void insertBefore(const IBase* anchor, const IBase* element) { m_array->insertBefore(anchor, element); }
    void insertAllBefore(const IBase* anchor, IConstEnum* source) { m_array->insertAllBefore(anchor, source); }
    void insertAllBefore(const IBase* anchor, IConstArray* source) { m_array->insertAllBefore(anchor, source); }
    void insertAllBefore(const IBase* anchor, IArray* source) { m_array->insertAllBefore(anchor, source); }
    bool remove(const IBase* element) { return m_array->remove(element); }
    void removeAt(int index) { m_array->removeAt(index); }
    void removeAll(IConstEnum* elements) { m_array->removeAll(elements); }
    void clear() { m_array->clear(); }
    void putAt(int index, const IBase* element) { m_array->putAt(index, element); }
    void move(int to, int from) { m_array->move(to, from); }
    int indexOf(const IBase* element) const { return m_array->indexOf(element); }
    int indexOf(const IBase* element, int start) const { return m_array->indexOf(element, start); }
    void setCount(int count) { m_array->setCount(count); }
    int getCount() const { return m_array->getCount(); }
    const IBase* getAt(int index) const { return m_array->getAt(index); }
    void setAt(int index, const IBase* element) { m_array->setAt(index, element); }
    P<IConstEnum> getConstEnum() { return m_array->getConstEnum(); }
    bool contains(const IBase* element) const { return m_array->contains(element); }
    bool isEmpty() const { return m_array->isEmpty(); }
    void trimToSize() { m_array->trimToSize(); }
    void sort(IConstArray::CompareFunc compare, void* userData) { m_array->sort(compare, userData); }
    void sort(bool ascending) { m_array->sort(ascending); }

private:
    P<IConstArray> m_array;
};

} // namespace rilo

#endif
