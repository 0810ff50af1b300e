#ifndef RILO_CVARIANTMAP_H
#define RILO_CVARIANTMAP_H

#include <cstdint>
#include <map>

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

    struct KeyOrder {
        bool operator()(const String& a, const String& b) const { return compareKeys(a.get(), b.get()) < 0; }
    };
    /// a->compare(b, 0, -1), with a direct path for two UTF-16 keys.
    static int compareKeys(const IString* a, const IString* b);
    typedef std::map<String, P<IVariant>, KeyOrder> Entries;

    Entries m_entries;
};

} // namespace rilo

#endif
