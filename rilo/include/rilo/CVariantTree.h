#ifndef RILO_CVARIANTTREE_H
#define RILO_CVARIANTTREE_H

#include <cstddef>
#include <cstdint>

#include "rilo/IString.h"
#include "rilo/IVariant.h"

namespace rilo {

/// The entries of a large CVariantMap in ascending key order: a B+-tree whose nodes
/// hold up to `order` keys side by side, each with its first units beside it. A
/// search reads a few adjacent cache lines per level, five levels at 100,000 keys,
/// and the key's string only where two prefixes tie; a balanced binary tree waits
/// for memory at each of its seventeen. put, find and take cost O(log n).
class CVariantTree {
public:
    static const int order = 16;
    static const int prefixUnits = 12;

    /// A key as the nodes keep it; in a node it owns one reference to its text.
    struct Key {
        /// The first prefixUnits UTF-16 units, 16 bits each, the first one highest
        /// in prefix[0]; 0 past the end. Below the surrogates a unit is its own code
        /// point, so where two prefixes differ they order as the keys do.
        uint64_t prefix[3];
        /// For a UTF-16 key whose first prefixUnits units are all below the
        /// surrogates, its length in units; -1 for any other key.
        int units;
        IString* text;
    };
    /// The key of text, borrowing it (no reference taken).
    static Key keyOf(const IString* text);
    static bool less(const Key& a, const Key& b) {
        if (a.units >= 0 && b.units >= 0) {
            for (int i = 0; i < 3; ++i) {
                if (a.prefix[i] != b.prefix[i]) return a.prefix[i] < b.prefix[i];
            }
            // Equal prefixes of keys no longer than the prefix: the shorter key is
            // the other's start (the rest of the longer one is U+0000s).
            if (a.units <= prefixUnits && b.units <= prefixUnits) return a.units < b.units;
        }
        return lessByText(a, b);
    }

    struct Node {
        int count; // keys of a leaf, children of an inner node
        bool leaf;
    };
    /// Entries; each value slot owns one reference (or is null).
    struct Leaf : Node {
        Key keys[order];
        IVariant* values[order];
        Leaf* next; // the leaf of the following keys
    };
    /// keys[i] is the least key under children[i + 1].
    struct Inner : Node {
        Key keys[order - 1];
        Node* children[order];
    };

    CVariantTree();
    /// Releases the keys and whatever values are still held.
    ~CVariantTree();
    CVariantTree(const CVariantTree&) = delete;
    CVariantTree& operator=(const CVariantTree&) = delete;

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    /// The leaf of the least keys; null when empty.
    const Leaf* first() const { return m_first; }
    /// The value slot of the key, null when absent.
    IVariant* const* find(const IString* name) const;
    /// Sets the entry (a value it replaces is released; an equal key already there
    /// stays), taking a reference to value.
    void put(const IString* name, IVariant* value);
    /// Removes the entry, handing its value's reference to the caller through value;
    /// false (value untouched) when absent.
    bool take(const IString* name, IVariant*& value);
    /// Hands every value's reference to give(IVariant*&), which may leave it behind to
    /// be released with the tree.
    template <class F>
    void giveValues(F give) {
        for (Leaf* leaf = m_first; leaf; leaf = leaf->next) {
            for (int i = 0; i < leaf->count; ++i) give(leaf->values[i]);
        }
    }

private:
    static bool lessByText(const Key& a, const Key& b);
    struct Split {
        Node* right; // null when the node did not split
        Key separator; // owning
    };
    Split insert(Node* node, const Key& key, IVariant* value);
    bool erase(Node* node, const Key& key, IVariant*& value);
    void mendChild(Inner* parent, int i);
    static void destroy(Node* node);

    Node* m_root;
    Leaf* m_first;
    Leaf* m_last;
    size_t m_size;
};

} // namespace rilo

#endif
