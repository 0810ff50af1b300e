#include "rilo/CArray.h"

#include <vector>

#include "rilo/createObject.h"

namespace rilo {

namespace {

typedef std::vector<P<IBase>> Elements;

} // namespace

CArray::CEnum::CEnum(const P<Storage>& storage, bool reverse) : m_cursor(storage, reverse) {}
bool CArray::CEnum::hasMore() { return m_cursor.hasMore(); }
int CArray::CEnum::getCount() { return m_cursor.getCount(); }
PC<IBase> CArray::CEnum::next() { return m_cursor.take(this); }
void CArray::CEnum::reset() { m_cursor.reset(); }
P<IBase> CArray::CEnum::nextMutable() { return m_cursor.take(this); }

CArray::CConstEnum::CConstEnum(const P<Storage>& storage, bool reverse) : m_cursor(storage, reverse) {}
bool CArray::CConstEnum::hasMore() { return m_cursor.hasMore(); }
int CArray::CConstEnum::getCount() { return m_cursor.getCount(); }
PC<IBase> CArray::CConstEnum::next() { return m_cursor.take(this); }
void CArray::CConstEnum::reset() { m_cursor.reset(); }

CArray::CArray(int growStep)
    : m_core(createObject<Storage>(__FILE__, __LINE__, growStep > 0 ? growStep : 10), this) {}

CArray::~CArray() {}

void CArray::add(IBase* element) { m_core.add(element); }

void CArray::addAll(IEnum* source) { insertFromEnum(m_core.count(), source); }

void CArray::addAll(IArray* source) {
    Elements elements = TArrayCore<P<IBase>, IBase*>::copyOf(source);
    m_core.insertRange(m_core.count(), elements, static_cast<int>(elements.size()));
}

void CArray::insertAt(int index, IBase* element) { m_core.insertAt(index, element); }

void CArray::insertAllAt(int index, IEnum* source) {
    insertFromEnum(m_core.checkPosition(index, "insertAllAt"), source);
}

void CArray::insertAllAt(int index, IArray* source) {
    index = m_core.checkPosition(index, "insertAllAt");
    Elements elements = TArrayCore<P<IBase>, IBase*>::copyOf(source);
    m_core.insertRange(index, elements, static_cast<int>(elements.size()));
}

void CArray::insertFromEnum(int index, IEnum* source) {
    m_core.insertFromEnum(index, source, [](IEnum* e) { return e->nextMutable(); });
}

void CArray::insertBefore(IBase* anchor, IBase* element) { m_core.insertBefore(anchor, element); }

void CArray::insertAllBefore(IBase* anchor, IEnum* source) { insertAllAt(indexOf(anchor), source); }

void CArray::insertAllBefore(IBase* anchor, IArray* source) { insertAllAt(indexOf(anchor), source); }

bool CArray::remove(IBase* element) { return m_core.remove(element); }

void CArray::removeAt(int index) { m_core.removeAt(index); }

void CArray::removeAll(IEnum* elements) {
    Elements taken;
    while (elements->hasMore()) taken.push_back(elements->nextMutable());
    for (const P<IBase>& element : taken) remove(element.get());
}

void CArray::removeAll(IArray* elements) {
    Elements taken = TArrayCore<P<IBase>, IBase*>::copyOf(elements);
    for (int i = static_cast<int>(taken.size()) - 1; i >= 0; --i) remove(taken[i].get());
}

void CArray::clear() { m_core.clear(); }

void CArray::putAt(int index, IBase* element) { m_core.putAt(index, element); }

void CArray::move(int to, int from) { m_core.move(to, from); }

int CArray::indexOf(IBase* element) const { return m_core.indexOfPtr(element); }

int CArray::indexOf(IBase* element, int start) const { return m_core.indexOf(element, start); }

void CArray::setCount(int count) { m_core.setCount(count); }

int CArray::getCount() const { return m_core.count(); }

IBase* CArray::getAt(int index) const { return m_core.getAt(index); }

void CArray::setAt(int index, IBase* element) { m_core.setAt(index, element); }

int CArray::getCount() { return m_core.count(); }

P<IEnum> CArray::getEnum() { return createObject<CEnum>(__FILE__, __LINE__, m_core.getStorage(), false); }

P<IConstEnum> CArray::getConstEnum() {
    return createObject<CConstEnum>(__FILE__, __LINE__, m_core.getStorage(), false);
}

P<IEnum> CArray::getReverseEnum() { return createObject<CEnum>(__FILE__, __LINE__, m_core.getStorage(), true); }

P<IConstEnum> CArray::getReverseConstEnum() {
    return createObject<CConstEnum>(__FILE__, __LINE__, m_core.getStorage(), true);
}

bool CArray::contains(IBase* element) const { return m_core.indexOfPtr(element) != -1; }

bool CArray::isEmpty() const { return m_core.count() == 0; }

void CArray::removeAll() { m_core.clear(); }

void CArray::trimToSize() { m_core.trimToSize(); }

IBase* CArray::getAt(int index) { return m_core.getAt(index); }

void CArray::sort(CompareFunc compare, void* userData) {
    TFunctionOrder<P<IBase>, CompareFunc> order = {compare, userData};
    m_core.sort(order);
}

void CArray::sort(bool ascending) { m_core.sort(ascending); }

} // namespace rilo
