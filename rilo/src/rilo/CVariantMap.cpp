#include "rilo/CVariantMap.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "rilo/CArray.h"
#include "rilo/ICharEncoding.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantString.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"

namespace rilo {

int CVariantMap::compareKeys(const IString* a, const IString* b) {
    if (a->getEncodingId() == encodingIdUTF16 && b->getEncodingId() == encodingIdUTF16) {
        // Below the surrogates a unit is its own code point: the first difference
        // there, or one key ending before such a unit, decides as the code points
        // would. Anything else (surrogates involved) takes the general comparison.
        const uint16_t* x = static_cast<const uint16_t*>(a->getData());
        const uint16_t* y = static_cast<const uint16_t*>(b->getData());
        int nx = a->getSize() / 2, ny = b->getSize() / 2;
        int n = nx < ny ? nx : ny;
        int i = 0;
        while (i < n && x[i] == y[i]) ++i;
        if (i < n) {
            if (x[i] < 0xD800 && y[i] < 0xD800) return x[i] < y[i] ? -1 : 1;
        } else if (nx == ny) {
            return 0;
        } else if ((nx > ny ? x[i] : y[i]) < 0xD800) {
            return nx < ny ? -1 : 1;
        }
    }
    return a->compare(b, 0, -1);
}

CVariantMap::Entries::const_iterator CVariantMap::lowerBound(const String& name) const {
    return std::lower_bound(m_entries.begin(), m_entries.end(), name, [](const Entry& entry, const String& key) {
        return compareKeys(entry.first.get(), key.get()) < 0;
    });
}

void CVariantMap::takeEntries(Entry* first, Entry* last) {
    m_entries.reserve(static_cast<size_t>(last - first));
    // Parsed objects mostly come in key order: then they are moved over as they are.
    Entry* unsorted = first;
    while (unsorted != last && (unsorted == first || compareKeys((unsorted - 1)->first.get(), unsorted->first.get()) < 0)) {
        ++unsorted;
    }
    if (unsorted != last) {
        // Equal keys stay in their order, so the last value of each key is the one kept.
        std::stable_sort(first, last, [](const Entry& a, const Entry& b) {
            return compareKeys(a.first.get(), b.first.get()) < 0;
        });
    }
    for (Entry* entry = first; entry != last; ++entry) {
        if (!m_entries.empty() && compareKeys(m_entries.back().first.get(), entry->first.get()) == 0) {
            m_entries.back().second = std::move(entry->second);
        } else {
            m_entries.push_back(std::move(*entry));
        }
    }
}

CVariantMap::CVariantMap() {}

CVariantMap::~CVariantMap() {}

String CVariantMap::toString() const {
    String text = String::empty();
    for (const Entries::value_type& entry : m_entries) {
        text += "Key: ";
        text += entry.first;
        text += "\nValue: ";
        text += entry.second ? entry.second->toString() : String::lit("null");
        text += "\n";
    }
    return text;
}

P<IVariant> CVariantMap::clone() const {
    P<CVariantMap> copy = createObject<CVariantMap>(__FILE__, __LINE__);
    for (const Entries::value_type& entry : m_entries) {
        copy->put(entry.first, entry.second ? entry.second->clone().get() : nullptr);
    }
    return copy;
}

P<IVariant> CVariantMap::get(const String& name) const {
    Entries::const_iterator found = lowerBound(name);
    if (found == m_entries.end() || compareKeys(found->first.get(), name.get()) != 0) return P<IVariant>();
    return found->second;
}

bool CVariantMap::contains(const String& name) const {
    Entries::const_iterator found = lowerBound(name);
    return found != m_entries.end() && compareKeys(found->first.get(), name.get()) == 0;
}

bool CVariantMap::getBool(const String& name, bool defaultValue) const {
    P<IVariant> value = get(name);
    const CVariantBoolean* kind = interfaceCast<CVariantBoolean>(value.get());
    return kind ? kind->get() : defaultValue;
}

int64_t CVariantMap::getInt64(const String& name, int64_t defaultValue) const {
    P<IVariant> value = get(name);
    const CVariantInt64* kind = interfaceCast<CVariantInt64>(value.get());
    return kind ? kind->get() : defaultValue;
}

double CVariantMap::getDouble(const String& name, double defaultValue) const {
    P<IVariant> value = get(name);
    const CVariantDouble* kind = interfaceCast<CVariantDouble>(value.get());
    return kind ? kind->get() : defaultValue;
}

String CVariantMap::getString(const String& name, const String& defaultValue) const {
    P<IVariant> value = get(name);
    const CVariantString* kind = interfaceCast<CVariantString>(value.get());
    return kind ? kind->get() : defaultValue;
}

P<CVariantMap> CVariantMap::getMap(const String& name, CVariantMap* defaultValue) const {
    P<IVariant> value = get(name);
    CVariantMap* kind = interfaceCast<CVariantMap>(value.get());
    return P<CVariantMap>(kind ? kind : defaultValue);
}

void CVariantMap::put(const String& name, IVariant* value) {
    // Keys put in ascending order (the usual case) go to the end without a search.
    if (m_entries.empty() || compareKeys(m_entries.back().first.get(), name.get()) < 0) {
        m_entries.emplace_back(name, P<IVariant>(value));
        return;
    }
    Entries::iterator found = m_entries.begin() + (lowerBound(name) - m_entries.cbegin());
    if (found != m_entries.end() && compareKeys(found->first.get(), name.get()) == 0) {
        found->second = value;
    } else {
        m_entries.emplace(found, name, P<IVariant>(value));
    }
}

void CVariantMap::putBool(const String& name, bool value) {
    put(name, createObject<CVariantBoolean>(__FILE__, __LINE__, value).get());
}

void CVariantMap::putInt64(const String& name, int64_t value) {
    put(name, createObject<CVariantInt64>(__FILE__, __LINE__, value).get());
}

void CVariantMap::putDouble(const String& name, double value) {
    put(name, createObject<CVariantDouble>(__FILE__, __LINE__, value).get());
}

void CVariantMap::putString(const String& name, const String& value) {
    put(name, createObject<CVariantString>(__FILE__, __LINE__, value).get());
}

void CVariantMap::remove(const String& name) {
    Entries::iterator found = m_entries.begin() + (lowerBound(name) - m_entries.cbegin());
    if (found == m_entries.end() || compareKeys(found->first.get(), name.get()) != 0) return;
    // Unlink first: the value's destructor must not see a half-removed entry.
    P<IVariant> value = found->second;
    m_entries.erase(found);
}

P<IArray> CVariantMap::getKeys() const {
    P<IArray> keys = createObject<CArray>(__FILE__, __LINE__, 10);
    for (const Entries::value_type& entry : m_entries) keys->add(entry.first.get());
    return keys;
}

} // namespace rilo
