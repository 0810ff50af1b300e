#ifndef RILO_CVARIANTMAP_H
#define RILO_CVARIANTMAP_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/CVariantTree.h"
#include "rilo/IArray.h"
#include "rilo/IVariant.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// String keys in ascending order by the strings' case-sensitive comparison, one
/// variant each. The typed getters never convert: an entry of another kind counts
/// as absent. put, remove and get cost O(log n) in any order of calls.
class CVariantMap : public IVariant, public CObject {
public:
    /// Maps and arrays nested deeper than this (5,000) are refused by clone. A thread
    /// with the default 1 MB stack clones about 10,700 levels of arrays and 13,000 of
    /// maps before its stack runs out (measured in this build): the rest is the
    /// caller's room.
    static const int maxCloneNesting;

    CVariantMap();
    ~CVariantMap() override;

    /// "Key: " key LF "Value: " value LF for each entry in key order, as UTF-8; a
    /// tree of any depth (the nested maps and arrays are walked without recursion).
    String toString() const override;
    /// A new map of the values' clones; a tree nested deeper than maxCloneNesting
    /// raises CError.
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

    int getCount() const { return static_cast<int>(m_tree.empty() ? m_entries.size() : m_tree.size()); }

private:
    friend class CJsonPrinter;  // walks the entries in key order without copying the keys
    friend class CJsonParser;   // hands over each object's entries at once
    friend class CVariantText;  // writes the text of a whole tree in one loop
    friend class CVariantTree;  // orders its keys as the block does

    /// a->compare(b, 0, -1), with a direct path for two UTF-16 keys.
    static int compareKeys(const IString* a, const IString* b);

    typedef std::pair<String, P<IVariant>> Entry;
    /// A small map: in ascending key order, no key twice, one block searched by
    /// halving (the parser's objects, built at once; the printer walks them in place).
    typedef std::vector<Entry> Entries;
    /// Entries a block holds at most; beyond, the map is a tree until it is empty.
    static const size_t blockLimit = 32;

    /// The entries in key order, of either shape, borrowed (the map must not change
    /// while a cursor walks it).
    class Cursor {
    public:
        /// At the end of no map.
        Cursor() : m_at(nullptr), m_end(nullptr), m_leaf(nullptr), m_index(0) {}
        explicit Cursor(const CVariantMap& map);
        bool atEnd() const { return m_leaf ? false : m_at == m_end; }
        const IString* key() const { return m_leaf ? m_leaf->keys[m_index].text : m_at->first.get(); }
        IVariant* value() const { return m_leaf ? m_leaf->values[m_index] : m_at->second.get(); }
        void next() {
            if (!m_leaf) {
                ++m_at;
            } else if (++m_index == m_leaf->count) {
                m_leaf = m_leaf->next;
                m_index = 0;
            }
        }
    private:
        const Entry* m_at;
        const Entry* m_end;
        const CVariantTree::Leaf* m_leaf; // null in a block, and at the tree's end
        int m_index;
    };

    /// The first block entry whose key is not below name.
    Entries::iterator lowerBound(const String& name);
    /// Gives the key's value (borrowed, maybe null); false when the key is absent.
    bool find(const String& name, IVariant*& value) const;
    /// Moves the block into the tree.
    void growIntoTree();
    /// Fills an empty map with the entries in [first, last), moved out: the same map
    /// as putting them one by one in that order (a later equal key replaces the value
    /// and keeps the first key), with one sort at most (entries that arrive in key
    /// order are not sorted); up to blockLimit entries in one block sized at once.
    void takeEntries(Entry* first, Entry* last);

    Entries m_entries; // empty while the tree holds the entries
    /// A map that grew beyond blockLimit entries: a key put or removed in the middle
    /// moves few others.
    CVariantTree m_tree;
};

} // namespace rilo

#endif
