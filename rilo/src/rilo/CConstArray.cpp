#include "rilo/CConstArray.h"

#include <vector>

#include "rilo/createObject.h"

namespace rilo {

namespace {

typedef std::vector<PC<IBase>> Elements;
typedef TArrayCore<PC<IBase>, const IBase*> Core;

} // namespace

CConstArray::CConstEnum::CConstEnum(const P<Storage>& storage) : m_cursor(storage, false) {}
bool CConstArray::CConstEnum::hasMore() { return m_cursor.hasMore(); }
int CConstArray::CConstEnum::getCount() { return m_cursor.getCount(); }
PC<IBase> CConstArray::CConstEnum::next() { return m_cursor.take(this); }
void CConstArray::CConstEnum::reset() { m_cursor.reset(); }

CConstArray::CConstArray() : m_core(createObject<Storage>("rilo/src/rilo/CConstArray", 11, 10), this) {}

CConstArray::~CConstArray() {}

void CConstArray::add(const IBase* element) { m_core.add(element); }

void CConstArray::addAll(IConstEnum* source) { insertFromEnum(m_core.count(), source); }

void CConstArray::insertAt(int index, const IBase* element) { m_core.insertAt(index, element); }

void CConstArray::insertAllAt(int index, IConstEnum* source) {
    insertFromEnum(m_core.checkPosition(index, "insertAllAt"), source);
}

void CConstArray::insertAllAt(int index, IConstArray* source) {
    index = m_core.checkPosition(index, "insertAllAt");
    Elements elements = Core::copyOf(source);
    m_core.insertRange(index, elements, static_cast<int>(elements.size()));
}

void CConstArray::insertAllAt(int index, IArray* source) {
    index = m_core.checkPosition(index, "insertAllAt");
    Elements elements = Core::copyOf(source);
    m_core.insertRange(index, elements, static_cast<int>(elements.size()));
}

void CConstArray::insertFromEnum(int index, IConstEnum* source) {
    m_core.insertFromEnum(index, source, [](IConstEnum* e) { return e->next(); });
}

void CConstArray::insertBefore(const IBase* anchor, const IBase* element) { m_core.insertBefore(anchor, element); }

void CConstArray::insertAllBefore(const IBase* anchor, IConstEnum* source) { insertAllAt(indexOf(anchor), source); }

void CConstArray::insertAllBefore(const IBase* anchor, IConstArray* source) {
    insertAllAt(indexOf(anchor), source);
}

void CConstArray::insertAllBefore(const IBase* anchor, IArray* source) { insertAllAt(indexOf(anchor), source); }

bool CConstArray::remove(const IBase* element) { return m_core.remove(element); }

void CConstArray::removeAt(int index) { m_core.removeAt(index); }

void CConstArray::removeAll(IConstEnum* elements) {
    Elements taken;
    while (elements->hasMore()) taken.push_back(elements->next());
    for (const PC<IBase>& element : taken) remove(element.get());
}

void CConstArray::clear() { m_core.clear(); }

void CConstArray::putAt(int index, const IBase* element) { m_core.putAt(index, element); }

void CConstArray::move(int to, int from) { m_core.move(to, from); }

int CConstArray::indexOf(const IBase* element) const { return m_core.indexOfPtr(element); }

int CConstArray::indexOf(const IBase* element, int start) const { return m_core.indexOf(element, start); }

int CConstArray::getCount() const { return m_core.count(); }

void CConstArray::setCount(int count) { m_core.setCount(count); }

int CConstArray::getCount() { return m_core.count(); }

const IBase* CConstArray::getAt(int index) const { return m_core.getAt(index); }

void CConstArray::setAt(int index, const IBase* element) { m_core.setAt(index, element); }

P<IConstEnum> CConstArray::getConstEnum() { return createObject<CConstEnum>(__FILE__, __LINE__, m_core.getStorage()); }

bool CConstArray::contains(const IBase* element) const { return m_core.indexOfPtr(element) != -1; }

bool CConstArray::isEmpty() const { return m_core.count() == 0; }

void CConstArray::removeAll() { m_core.clear(); }

void CConstArray::trimToSize() { m_core.trimToSize(); }

const IBase* CConstArray::getAt(int index) { return m_core.getAt(index); }

void CConstArray::sort(CompareFunc compare, void* userData) {
    TFunctionOrder<PC<IBase>, CompareFunc> order = {compare, userData};
    m_core.sort(order);
}

void CConstArray::sort(bool ascending) { m_core.sort(ascending); }

} // namespace rilo
