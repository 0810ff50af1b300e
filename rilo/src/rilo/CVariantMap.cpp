/*
 * Maps names to variants in key order, in one of two stores: a sorted vector, searched by halving,
 * up to blockLimit entries, and a tree beyond that. At most one of them holds entries, and a tree
 * that is not empty is the one in use, so the methods test m_tree.empty() first. growIntoTree()
 * moves everything across; should removals empty the tree, put() fills the vector again. Cursor
 * hides the difference from code that walks the map.
 */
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

#include "CVariantNesting.h"
#include "CVariantRelease.h"
#include "CVariantText.h"

namespace rilo {

// Orders keys by code point, which UTF-16 units alone do not: U+FF5E is the unit 0xFF5E and
// U+10000 starts with 0xD800, so comparing units would put the larger code point first. Such pairs
// go to the general comparison at the end.
int CVariantMap::compareKeys(const IString* a, const IString* b) {
    if (a->getEncodingId() == encodingIdUTF16 && b->getEncodingId() == encodingIdUTF16) {
        // Below the surrogates a unit is its own code point: the first difference
        // there, or one key ending before such a unit, decides as the code points
        // would. Anything else (surrogates involved) takes the general comparison.
        const uint16_t* x = static_cast<const uint16_t*>(a->getData());
        const uint16_t* y = static_cast<const uint16_t*>(b->getData());
        // getSize() counts bytes, two to a unit.
        int nx = a->getSize() / 2, ny = b->getSize() / 2;
        int n = nx < ny ? nx : ny;
        int i = 0;
        while (i < n && x[i] == y[i]) ++i;
        if (i < n) {
            if (x[i] < 0xD800 && y[i] < 0xD800) return x[i] < y[i] ? -1 : 1;
        } else if (nx == ny) {
            // Same length and no difference found: the keys are equal.
            return 0;
        } else if ((nx > ny ? x[i] : y[i]) < 0xD800) {
            // One key is the start of the other and the shorter sorts first: "ab" against "abc"
            // stops at i = 2, where 'c' is below 0xD800, and gives -1.
            return nx < ny ? -1 : 1;
        }
    }
    return a->compare(b, 0, -1);
}

// Sets up both walks, over the vector's range and from the tree's first leaf. The pointers lead
// into the map, so it must not change while a cursor is in use.
CVariantMap::Cursor::Cursor(const CVariantMap& map)
    : m_at(map.m_entries.data()),
      m_end(map.m_entries.data() + map.m_entries.size()),
      m_leaf(map.m_tree.first()),
      m_index(0) {}

CVariantMap::Entries::iterator CVariantMap::lowerBound(const String& name) {
    return std::lower_bound(m_entries.begin(), m_entries.end(), name, [](const Entry& entry, const String& key) {
        return compareKeys(entry.first.get(), key.get()) < 0;
    });
}

// On a miss value is left untouched, so callers must set it beforehand or look only at the result.
// On a hit it is a borrowed pointer, and null when null was stored.
bool CVariantMap::find(const String& name, IVariant*& value) const {
    if (!m_tree.empty()) {
        IVariant* const* slot = m_tree.find(name.get());
        if (slot) value = *slot;
        return slot != nullptr;
    }
    // lowerBound() changes nothing; the cast is needed only because it returns a mutable iterator.
    Entries::iterator found = const_cast<CVariantMap*>(this)->lowerBound(name);
    if (found == m_entries.end() || compareKeys(found->first.get(), name.get()) != 0) return false;
    value = found->second.get();
    return true;
}

// The tree must hold its own references by the time the vector lets go of its entries.
void CVariantMap::growIntoTree() {
    // In key order: each entry goes in at the end without a search.
    for (Entry& entry : m_entries) m_tree.put(entry.first.get(), entry.second.get());
    // Swapping with an empty vector also gives the memory back, which clear() would not do.
    Entries().swap(m_entries);
}

// Fills an empty map from a range of entries, which are moved from and may be reordered. Nothing
// is merged with entries already present, so the map must be empty.
void CVariantMap::takeEntries(Entry* first, Entry* last) {
    m_entries.reserve(static_cast<size_t>(last - first));
    // Parsed objects mostly come in key order: then they are moved over as they are.
    Entry* unsorted = first;
    // Stops at the first key not greater than the one before it: for a, c, b, a that is b, and the
    // sort then gives a, a, b, c.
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
            // Of the two entries for a, the first gives the key and the second the value.
            m_entries.back().second = std::move(entry->second);
        } else {
            m_entries.push_back(std::move(*entry));
        }
    }
    // Checked only now, since duplicates do not count towards the limit.
    if (m_entries.size() > blockLimit) growIntoTree();
}

// Also the limit for CVariantArray::clone(): both count on the same thread-wide counter, so it
// bounds the depth of maps and arrays mixed.
const int CVariantMap::maxCloneNesting = 5000;

CVariantMap::CVariantMap() {}

CVariantMap::~CVariantMap() {
    // Nested maps and arrays die after this one, in the loop of the outermost
    // dying container, not in one destructor inside the other.
    CVariantRelease release;
    for (Entry& entry : m_entries) release.take(entry.second);
    m_tree.giveValues([&release](IVariant*& slot) {
        // The slot owns a counted reference. It is adopted without counting again, and the slot is
        // nulled so that the tree does not release it a second time.
        P<IVariant> value(slot, adoptRef);
        slot = nullptr;
        release.take(value);
    });
}

String CVariantMap::toString() const { return CVariantText::of(this); }

// Deep copy: values are cloned recursively, one nesting level per container, and stored nulls stay
// null.
P<IVariant> CVariantMap::clone() const {
    CVariantNesting level(maxCloneNesting, "CVariantMap::clone");
    P<CVariantMap> copy = createObject<CVariantMap>(__FILE__, __LINE__);
    if (m_tree.empty()) {
        copy->m_entries.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            // The source is already sorted and free of duplicates, so entries are appended without
            // comparing keys.
            copy->m_entries.emplace_back(entry.first, entry.second ? entry.second->clone() : P<IVariant>());
        }
    } else {
        for (Cursor entry(*this); !entry.atEnd(); entry.next()) {
            P<IVariant> value = entry.value() ? entry.value()->clone() : P<IVariant>();
            copy->m_tree.put(entry.key(), value.get());
        }
    }
    return copy;
}

P<IVariant> CVariantMap::get(const String& name) const {
    // Stays null when find() misses, which makes the result empty.
    IVariant* value = nullptr;
    find(name, value);
    return P<IVariant>(value);
}

bool CVariantMap::contains(const String& name) const {
    IVariant* value;
    return find(name, value);
}

// The typed getters do not convert: a value of another kind gives the default, just as a missing
// name does.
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
    if (!m_tree.empty()) {
        m_tree.put(name.get(), value);
        return;
    }
    // Keys arriving in ascending order are appended after a single comparison, without a search.
    if (m_entries.empty() || compareKeys(m_entries.back().first.get(), name.get()) < 0) {
        // A new key would exceed the limit, so the entries move to the tree first and the new one
        // follows them there.
        if (m_entries.size() == blockLimit) {
            growIntoTree();
            m_tree.put(name.get(), value);
        } else {
            m_entries.emplace_back(name, P<IVariant>(value));
        }
        return;
    }
    Entries::iterator found = lowerBound(name);
    if (found != m_entries.end() && compareKeys(found->first.get(), name.get()) == 0) {
        // Replacing adds no entry, so this works on a full vector without growing it.
        found->second = value;
    } else if (m_entries.size() == blockLimit) {
        growIntoTree();
        m_tree.put(name.get(), value);
    } else {
        // found is the first larger key, so inserting before it keeps the order.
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
    // Unlink first: the value's destructor must not see a half-removed entry.
    P<IVariant> value;
    if (!m_tree.empty()) {
        IVariant* taken;
        // take() hands over the tree's reference, so it is adopted; taken is read only when the
        // key was found.
        if (m_tree.take(name.get(), taken)) value = P<IVariant>(taken, adoptRef);
        return;
    }
    Entries::iterator found = lowerBound(name);
    if (found == m_entries.end() || compareKeys(found->first.get(), name.get()) != 0) return;
    value = std::move(found->second);
    m_entries.erase(found);
}

P<IArray> CVariantMap::getKeys() const {
    P<IArray> keys = createObject<CArray>(__FILE__, __LINE__, 10);
    // Sized once: an array of step 10 filled one by one copies itself n / 10 times.
    keys->setCount(getCount());
    int i = 0;
    // Stores the key objects themselves, in key order; the cast is there because setAt() takes a
    // non-const pointer.
    for (Cursor entry(*this); !entry.atEnd(); entry.next()) keys->setAt(i++, const_cast<IString*>(entry.key()));
    return keys;
}

} // namespace rilo
