#ifndef RILO_CVARIANTMAP_H
#define RILO_CVARIANTMAP_H

#include <cstdint>
#include <utility>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IVariant.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// String keys in ascending order by the strings' case-sensitive comparison, one
/// variant each. The typed getters never convert: an entry of another kind counts
/// as absent.
class CVariantMap : public IVariant, public CObject {
public:
    CVariantMap();
    ~CVariantMap() override;

    /// "Key: " key LF "Value: " value LF for each entry in key order.
    String toString() const override;
    /// A new map of the values' clones.
    P<IVariant> clone() const override;

    /// Null when the key is absent.
    P<IVariant> get(const String& name) const;
    bool contains(const String& name) const;
    bool getBool(const String& name, bool defaultValue) const;
    int64_t getInt64(const String& name, int64_t defaultValue) const;
    double getDouble(const String& name, double defaultValue) const;
    String getString(const String& name, const String& defaultValue) const;
    P<CVariantMap> getMap(const String& name, CVariantMap* defaultValue) const;

    /// Sets the entry; a value it replaces loses the map's reference.
    void put(const String& name, IVariant* value);
    void putBool(const String& name, bool value);
    void putInt64(const String& name, int64_t value);
    void putDouble(const String& name, double value);
    void putString(const String& name, const String& value);
    /// An absent key changes nothing.
    void remove(const String& name);
    /// A new array of the keys (IString objects) in key order.
    P<IArray> getKeys() const;

    int getCount() const { return static_cast<int>(m_entries.size()); }

private:
    friend class CJsonPrinter;  // walks the entries in key order without copying the keys
    friend class CJsonParser;   // hands over each object's entries at once

    typedef std::pair<String, P<IVariant>> Entry;
    /// In ascending key order, no key twice: one block for the whole map, searched
    /// by halving.
    typedef std::vector<Entry> Entries;

    /// a->compare(b, 0, -1), with a direct path for two UTF-16 keys.
    static int compareKeys(const IString* a, const IString* b);
    /// The first entry whose key is not below name.
    Entries::const_iterator lowerBound(const String& name) const;
    /// Fills an empty map with the entries in [first, last), moved out: the same map
    /// as putting them one by one in that order (a later equal key replaces the value
    /// and keeps the first key), in one block sized at once and with one sort at
    /// most (entries that arrive in key order are not sorted).
    void takeEntries(Entry* first, Entry* last);

    Entries m_entries;
};

} // namespace rilo

#endif
