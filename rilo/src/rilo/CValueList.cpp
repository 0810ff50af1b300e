/*
 * Keeps named values in a bucket table whose key is the name, lower-cased when the list ignores
 * case, while the entry keeps the name as it was first given. The setters end in setValue() and
 * the getters start from findEntry(), and both build the key with keyOf(), so they agree on what
 * counts as the same name. The table holds references: a list made by clone() or assign() has its
 * own entries but shares the value objects.
 */
#include "rilo/CValueList.h"

#include <typeinfo>

#include "rilo/CArray.h"
#include "rilo/CBool.h"
#include "rilo/CCastError.h"
#include "rilo/CDouble.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CFloat.h"
#include "rilo/CInt.h"
#include "rilo/CInt64.h"
#include "rilo/IURI.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/valueBoxes.h"

namespace rilo {

CValueList::CNameEnum::CNameEnum(const CValueList* list) : m_list(list), m_index(0) { reset(); }

bool CValueList::CNameEnum::hasMore() { return m_index < m_names.size(); }

int CValueList::CNameEnum::getCount() { return -1; }

// Hands out the names in the order reset() collected them; past the last one it throws, so callers
// ask hasMore() first.
PC<IBase> CValueList::CNameEnum::next() {
    if (m_index >= m_names.size()) throw CEndOfEnumError();
    return PC<IBase>(m_names[m_index++].get());
}

// Takes a snapshot of the names in bucket order, which is neither sorted nor the order of
// insertion. Names set or removed later show up only after another reset().
void CValueList::CNameEnum::reset() {
    m_names.clear();
    m_index = 0;
    const Table& table = m_list->getTable();
    m_names.reserve(static_cast<size_t>(table.getEntryCount()));
    for (int i = 0; i < table.getBucketCount(); ++i) {
        for (Table::Node* node = table.getBuckets()[i]; node; node = node->next) m_names.push_back(node->value.name);
    }
}

CValueList::CValueList(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

// The const_cast only fits the parameter type of assign(), which calls nothing but reading methods
// on its source.
CValueList::CValueList(const CValueList& source) : CObject(), IValueList(), m_caseSensitive(source.m_caseSensitive) {
    assign(const_cast<CValueList*>(&source));
}

CValueList::~CValueList() {}

String CValueList::keyOf(const String& name) const { return m_caseSensitive ? name : String(name->toLower()); }

// The pointer leads into the table's node, so use it before the list is changed.
const CValueList::Entry* CValueList::findEntry(const String& name) const {
    Table::Node* node = m_table.find(keyOf(name));
    return node ? &node->value : nullptr;
}

bool CValueList::isCaseSensitive() const { return m_caseSensitive; }

bool CValueList::hasValue(const String& name) const { return findEntry(name) != nullptr; }

// An empty result means either that the name is missing or that null was stored under it;
// hasValue() tells the two apart.
P<IBase> CValueList::getValue(const String& name) const {
    const Entry* entry = findEntry(name);
    return entry ? entry->value : P<IBase>();
}

bool CValueList::getBool(const String& name, bool defaultValue) const {
    return getBoolValue(getValue(name).get(), defaultValue);
}

int CValueList::getInt(const String& name, int defaultValue) const {
    return getIntValue(getValue(name).get(), defaultValue);
}

int64_t CValueList::getInt64(const String& name, int64_t defaultValue) const {
    return getInt64Value(getValue(name).get(), defaultValue);
}

float CValueList::getFloat(const String& name, float defaultValue) const {
    return getFloatValue(getValue(name).get(), defaultValue);
}

double CValueList::getDouble(const String& name, double defaultValue) const {
    return getDoubleValue(getValue(name).get(), defaultValue);
}

// A missing name, a stored null and a value that is not a string all end as a null text and so
// give the default.
String CValueList::getString(const String& name, const String& defaultValue) const {
    P<IBase> value = getValue(name);
    String text(interfaceCast<IString>(value.get()));
    return text.isNull() ? defaultValue : text;
}

// The result takes its own reference while the local one still holds the value.
P<IURI> CValueList::getURI(const String& name, IURI* defaultValue) const {
    P<IBase> value = getValue(name);
    IURI* uri = interfaceCast<IURI>(value.get());
    return P<IURI>(uri ? uri : defaultValue);
}

P<IValueList> CValueList::getValueList(const String& name, IValueList* defaultValue) const {
    P<IBase> value = getValue(name);
    IValueList* list = interfaceCast<IValueList>(value.get());
    return P<IValueList>(list ? list : defaultValue);
}

// Builds a new array at each call, empty when the name is missing or holds no array. Adding to it
// does not change the stored array, but the lists inside are the same objects.
P<IArray> CValueList::getValueListArray(const String& name) const {
    P<IArray> result = createObject<CArray>(__FILE__, __LINE__, 10);
    P<IBase> value = getValue(name);
    if (IArray* stored = interfaceCast<IArray>(value.get())) {
        for (int i = 0; i < stored->getCount(); ++i) {
            IBase* element = stored->getAt(i);
            IValueList* list = interfaceCast<IValueList>(element);
            // A null element is passed on as null; only an object of another type raises the
            // error.
            if (element && !list) throw CCastError(element, typeid(IValueList));
            result->add(list);
        }
    }
    return result;
}

// Returns true when the name is new and false when an existing value was replaced. A null value is
// stored like any other and makes hasValue() true.
bool CValueList::setValue(const String& name, IBase* value) {
    String key = keyOf(name);
    if (Table::Node* node = m_table.find(key)) {
        // Only the value changes: in a list that ignores case, setting "Size" and then "SIZE"
        // leaves one entry, still enumerated as "Size".
        node->value.value = value;
        return false;
    }
    Entry entry = {name, P<IBase>(value)};
    m_table.put(key, entry);
    return true;
}

// The temporary from createObject() lives until the whole statement ends, so the raw pointer stays
// valid until setValue() has taken its reference. The other boxing setters rely on this too.
bool CValueList::setInt(const String& name, int value) {
    return setValue(name, createObject<CInt>(__FILE__, __LINE__, value).get());
}

bool CValueList::setInt64(const String& name, int64_t value) {
    return setValue(name, createObject<CInt64>(__FILE__, __LINE__, value).get());
}

bool CValueList::setBool(const String& name, bool value) {
    return setValue(name, createObject<CBool>(__FILE__, __LINE__, value).get());
}

bool CValueList::setDouble(const String& name, double value) {
    return setValue(name, createObject<CDouble>(__FILE__, __LINE__, value).get());
}

bool CValueList::setFloat(const String& name, float value) {
    return setValue(name, createObject<CFloat>(__FILE__, __LINE__, value).get());
}

bool CValueList::setString(const String& name, const String& value) { return setValue(name, value.get()); }

bool CValueList::setObject(const String& name, IBase* object) { return setValue(name, object); }

// Stores a new array, so later changes to the caller's array do not reach this list. An element
// that is not a value list is stored as null, and a null array as an empty one.
bool CValueList::setValueListArray(const String& name, const P<IArray>& array) {
    P<IArray> lists = createObject<CArray>(__FILE__, __LINE__, 10);
    if (array) {
        for (int i = 0; i < array->getCount(); ++i) lists->add(dynamic_cast<IValueList*>(array->getAt(i)));
    }
    return setValue(name, lists.get());
}

bool CValueList::removeValue(const String& name) { return m_table.remove(keyOf(name)); }

void CValueList::clear() { m_table.clear(); }

P<IConstEnum> CValueList::getNameEnum() const { return createObject<CNameEnum>(__FILE__, __LINE__, this); }

P<IValueList> CValueList::clone() const { return createObject<CValueList>("rilo/src/rilo/CValueList", 166, *this); }

void CValueList::assign(IValueList* source) {
    if (source == this) return;
    // Hold the source: clearing this list may drop the last other reference to it.
    P<IValueList> keep(source);
    clear();
    // Must come after the clearing and before the first setValue(): the flag decides how keys are
    // built, and entries keyed under the other setting would not be found.
    m_caseSensitive = source->isCaseSensitive();
    P<IConstEnum> names = source->getNameEnum();
    while (names->hasMore()) {
        PC<IBase> name = names->next();
        String text(interfaceCast<IString>(name.get()));
        // The name comes from the source's own entry, so its spelling carries over along with the
        // value.
        setValue(text, source->getValue(text).get());
    }
}

} // namespace rilo
