/*
 * Keeps variants sorted by name in a B+ tree: values sit in the leaves, and inner nodes hold
 * separators that steer the descent. put and take go down from m_root through insert and erase,
 * and on the way back each parent links a new right sibling or mends a child that became too
 * small. Leaves are chained by next, with m_first and m_last at the ends. Every leaf key and every
 * separator holds its own reference on its text, so moving a key leaves the count alone, while
 * copying or dropping one must change it.
 */
#include "rilo/CVariantTree.h"

#include <cstring>

#include "rilo/CVariantMap.h"
#include "rilo/ICharEncoding.h"

namespace rilo {

namespace {

const int leastCount = CVariantTree::order / 2; // below, a node (not the root) is mended

/// The first position whose key is not below key (of count keys).
inline int lowerBound(const CVariantTree::Key* keys, int count, const CVariantTree::Key& key) {
    // Linear: the keys lie side by side, and a scan runs through adjacent lines
    // that the processor fetches ahead, where halving waits for each in turn.
    int i = 0;
    while (i < count && CVariantTree::less(keys[i], key)) ++i;
    return i;
}

/// The child of an inner node whose keys are at or below key.
inline int childIndex(const CVariantTree::Inner* inner, const CVariantTree::Key& key) {
    // A key equal to a separator belongs to the right of it, because a separator is a copy of a
    // right leaf's first key. With separators 10 and 20, key 10 gives child 1 and key 25 gives
    // child 2, the last one.
    int i = 0, separators = inner->count - 1;
    while (i < separators && !CVariantTree::less(key, inner->keys[i])) ++i;
    return i;
}

/// The child of an inner node for key.
inline CVariantTree::Node* childFor(const CVariantTree::Inner* inner, const CVariantTree::Key& key, int& i) {
    i = childIndex(inner, key);
    return inner->children[i];
}

// Adds the reference a key needs before it is stored; keyOf takes none, so a key made just for a
// lookup needs no release.
inline CVariantTree::Key owned(const CVariantTree::Key& key) {
    key.text->addRef();
    return key;
}

} // namespace

// Packs the leading UTF-16 units four to a word, the first one highest, so that comparing the
// words as numbers compares the units in order: "AB" makes prefix[0] 0x0041004200000000. units
// stays -1 for another encoding, or when a packed unit is 0xD800 or above, where unit order and
// code point order part; prefix may be partly filled by then.
CVariantTree::Key CVariantTree::keyOf(const IString* text) {
    Key key = {{0, 0, 0}, -1, const_cast<IString*>(text)};
    if (text->getEncodingId() != encodingIdUTF16) return key;
    const uint16_t* data = static_cast<const uint16_t*>(text->getData());
    int length = text->getSize() / 2;
    int n = length > prefixUnits ? prefixUnits : length;
    for (int i = 0; i < n; ++i) {
        if (data[i] >= 0xD800) return key;
        key.prefix[i / 4] |= static_cast<uint64_t>(data[i]) << (48 - 16 * (i % 4));
    }
    // The full length, even when it exceeds the units that were packed and checked.
    key.units = length;
    return key;
}

bool CVariantTree::lessByText(const Key& a, const Key& b) { return CVariantMap::compareKeys(a.text, b.text) < 0; }

CVariantTree::CVariantTree() : m_root(nullptr), m_first(nullptr), m_last(nullptr), m_size(0) {}

CVariantTree::~CVariantTree() {
    if (m_root) destroy(m_root);
}

void CVariantTree::destroy(Node* node) {
    if (node->leaf) {
        Leaf* leaf = static_cast<Leaf*>(node);
        for (int i = 0; i < leaf->count; ++i) {
            leaf->keys[i].text->release();
            if (leaf->values[i]) leaf->values[i]->release();
        }
        delete leaf;
        return;
    }
    Inner* inner = static_cast<Inner*>(node);
    for (int i = 0; i < inner->count; ++i) destroy(inner->children[i]);
    // count is the number of children; there is one separator fewer, each with a reference apart
    // from that of the leaf key it was copied from.
    for (int i = 0; i + 1 < inner->count; ++i) inner->keys[i].text->release();
    delete inner;
}

// Gives the address of the slot in the leaf, so a name stored with a null value differs from an
// absent name, which gives nullptr. The address holds until the next put or take, which may shift
// entries or free the leaf.
IVariant* const* CVariantTree::find(const IString* name) const {
    if (!m_root) return nullptr;
    Key key = keyOf(name);
    const Node* node = m_root;
    while (!node->leaf) {
        int i;
        node = childFor(static_cast<const Inner*>(node), key, i);
    }
    const Leaf* leaf = static_cast<const Leaf*>(node);
    int i = lowerBound(leaf->keys, leaf->count, key);
    if (i == leaf->count || less(key, leaf->keys[i])) return nullptr;
    return &leaf->values[i];
}

void CVariantTree::put(const IString* name, IVariant* value) {
    Key key = keyOf(name);
    if (!m_root) {
        Leaf* leaf = new Leaf;
        leaf->count = 0;
        leaf->leaf = true;
        leaf->next = nullptr;
        m_root = m_first = m_last = leaf;
    }
    // Keys put in ascending order (the usual case) go to the end without a search.
    Leaf* last = m_last;
    // A key above the last leaf's last key is above all keys in the tree, so no separator has to
    // change. An empty or full last leaf is left to insert.
    if (last->count > 0 && last->count < order && less(last->keys[last->count - 1], key)) {
        last->keys[last->count] = owned(key);
        if (value) value->addRef();
        last->values[last->count++] = value;
        ++m_size;
        return;
    }
    Split split = insert(m_root, key, value);
    // The old root itself was split. The tree grows taller at this one place, which keeps all
    // leaves at the same depth.
    if (split.right) {
        Inner* root = new Inner;
        root->leaf = false;
        root->count = 2;
        root->children[0] = m_root;
        root->children[1] = split.right;
        root->keys[0] = split.separator;
        m_root = root;
    }
}

// Returns the new right sibling and its separator if node had to be split, else a null right. The
// caller must link the sibling, or its entries cannot be reached from above.
CVariantTree::Split CVariantTree::insert(Node* node, const Key& key, IVariant* value) {
    Split none = {nullptr, Key()};
    if (node->leaf) {
        Leaf* leaf = static_cast<Leaf*>(node);
        int i = lowerBound(leaf->keys, leaf->count, key);
        if (i < leaf->count && !less(key, leaf->keys[i])) {
            IVariant* old = leaf->values[i];
            // The new reference is taken before the old one is dropped, so putting the value that
            // is already there cannot destroy it.
            if (value) value->addRef();
            leaf->values[i] = value;
            if (old) old->release();
            return none;
        }
        ++m_size;
        Leaf* into = leaf;
        Split split = none;
        if (leaf->count == order) {
            // At the end of the last leaf (keys put in ascending order) the left one
            // stays full; elsewhere each side keeps half.
            int keep = i == order && !leaf->next ? order : order / 2;
            Leaf* right = new Leaf;
            right->leaf = true;
            right->count = order - keep;
            std::memcpy(right->keys, leaf->keys + keep, sizeof(Key) * (order - keep));
            std::memcpy(right->values, leaf->values + keep, sizeof(IVariant*) * (order - keep));
            leaf->count = keep;
            right->next = leaf->next;
            leaf->next = right;
            if (m_last == leaf) m_last = right;
            // After a split in half, position keep still goes to the end of the left leaf: with an
            // order of 8, position 4 stays left and position 5 becomes 1 on the right. When the
            // left leaf stays full, i equals keep, hence the second condition.
            if (i > keep || keep == order) {
                into = right;
                i -= keep;
            }
            split.right = right;
        }
        std::memmove(into->keys + i + 1, into->keys + i, sizeof(Key) * (into->count - i));
        std::memmove(into->values + i + 1, into->values + i, sizeof(IVariant*) * (into->count - i));
        into->keys[i] = owned(key);
        if (value) value->addRef();
        into->values[i] = value;
        ++into->count;
        // Read after the insertion, since the new key may have become the right leaf's first.
        if (split.right) split.separator = owned(static_cast<Leaf*>(split.right)->keys[0]);
        return split;
    }
    Inner* inner = static_cast<Inner*>(node);
    int i;
    Split below = insert(childFor(inner, key, i), key, value);
    if (!below.right) return none;
    // The new child goes in at i + 1, its separator at i.
    if (inner->count < order) {
        std::memmove(inner->keys + i + 1, inner->keys + i, sizeof(Key) * (inner->count - 1 - i));
        std::memmove(inner->children + i + 2, inner->children + i + 1, sizeof(Node*) * (inner->count - 1 - i));
        inner->keys[i] = below.separator;
        inner->children[i + 1] = below.right;
        ++inner->count;
        return none;
    }
    // A full node has no room for one more child, so the split is laid out in scratch arrays. With
    // an order of 8 there are 9 children and 8 keys: the left node keeps 4 children and 3 keys,
    // keys[3] moves up, and the right node gets 5 children and 4 keys.
    Key keys[order];
    Node* children[order + 1];
    std::memcpy(keys, inner->keys, sizeof(Key) * i);
    keys[i] = below.separator;
    std::memcpy(keys + i + 1, inner->keys + i, sizeof(Key) * (order - 1 - i));
    std::memcpy(children, inner->children, sizeof(Node*) * (i + 1));
    children[i + 1] = below.right;
    std::memcpy(children + i + 2, inner->children + i + 1, sizeof(Node*) * (order - 1 - i));
    // The left node keeps `keep` children; the key between the halves moves up.
    const int keep = (order + 1) / 2;
    Inner* right = new Inner;
    right->leaf = false;
    right->count = order + 1 - keep;
    std::memcpy(inner->keys, keys, sizeof(Key) * (keep - 1));
    std::memcpy(inner->children, children, sizeof(Node*) * keep);
    inner->count = keep;
    std::memcpy(right->keys, keys + keep, sizeof(Key) * (order - keep));
    std::memcpy(right->children, children + keep, sizeof(Node*) * (order + 1 - keep));
    Split split = {right, keys[keep - 1]};
    return split;
}

// Hands the tree's reference on the value to the caller, who must release it if it is not null.
// When the name is absent, value is left untouched.
bool CVariantTree::take(const IString* name, IVariant*& value) {
    if (!m_root) return false;
    if (!erase(m_root, keyOf(name), value)) return false;
    --m_size;
    // A merge can leave the root with a single child and thus no separator, so the node is deleted
    // without releasing a key.
    while (!m_root->leaf && m_root->count == 1) {
        Inner* root = static_cast<Inner*>(m_root);
        m_root = root->children[0];
        delete root;
    }
    if (m_size == 0) {
        destroy(m_root);
        m_root = m_first = m_last = nullptr;
    }
    return true;
}

bool CVariantTree::erase(Node* node, const Key& key, IVariant*& value) {
    if (node->leaf) {
        Leaf* leaf = static_cast<Leaf*>(node);
        int i = lowerBound(leaf->keys, leaf->count, key);
        if (i == leaf->count || less(key, leaf->keys[i])) return false;
        value = leaf->values[i];
        // Just the key's reference is dropped; the value's goes out with value. A separator with
        // the same text may remain above: it has its own reference and still divides the keys
        // correctly.
        leaf->keys[i].text->release();
        std::memmove(leaf->keys + i, leaf->keys + i + 1, sizeof(Key) * (leaf->count - 1 - i));
        std::memmove(leaf->values + i, leaf->values + i + 1, sizeof(IVariant*) * (leaf->count - 1 - i));
        --leaf->count;
        return true;
    }
    Inner* inner = static_cast<Inner*>(node);
    int i;
    if (!erase(childFor(inner, key, i), key, value)) return false;
    if (inner->children[i]->count < leastCount) mendChild(inner, i);
    return true;
}

// Enlarges children[i] by one entry from a neighbour that has more than leastCount, the left one
// first, or else merges it with a neighbour.
void CVariantTree::mendChild(Inner* parent, int i) {
    Node* child = parent->children[i];
    Node* left = i > 0 ? parent->children[i - 1] : nullptr;
    Node* right = i + 1 < parent->count ? parent->children[i + 1] : nullptr;
    if (!left && !right) return;
    if (child->leaf) {
        Leaf* c = static_cast<Leaf*>(child);
        if (left && left->count > leastCount) {
            Leaf* l = static_cast<Leaf*>(left);
            std::memmove(c->keys + 1, c->keys, sizeof(Key) * c->count);
            std::memmove(c->values + 1, c->values, sizeof(IVariant*) * c->count);
            c->keys[0] = l->keys[l->count - 1];
            c->values[0] = l->values[l->count - 1];
            --l->count;
            ++c->count;
            // The borrowed entry keeps its references, but the separator is a copy, so the old one
            // is released and the new one gets its own.
            parent->keys[i - 1].text->release();
            parent->keys[i - 1] = owned(c->keys[0]);
            return;
        }
        if (right && right->count > leastCount) {
            Leaf* r = static_cast<Leaf*>(right);
            c->keys[c->count] = r->keys[0];
            c->values[c->count] = r->values[0];
            ++c->count;
            std::memmove(r->keys, r->keys + 1, sizeof(Key) * (r->count - 1));
            std::memmove(r->values, r->values + 1, sizeof(IVariant*) * (r->count - 1));
            --r->count;
            parent->keys[i].text->release();
            parent->keys[i] = owned(r->keys[0]);
            return;
        }
        // The child is below leastCount and the neighbour not above it, so both fit in one node:
        // with an order of 8, at most 3 + 4 = 7 entries.
        int j = left ? i - 1 : i; // children j and j + 1 become one
        Leaf* l = static_cast<Leaf*>(parent->children[j]);
        Leaf* r = static_cast<Leaf*>(parent->children[j + 1]);
        std::memcpy(l->keys + l->count, r->keys, sizeof(Key) * r->count);
        std::memcpy(l->values + l->count, r->values, sizeof(IVariant*) * r->count);
        l->count += r->count;
        // The left leaf survives, so m_first stays right. next and m_last must let go of r before
        // it is deleted, because put appends through m_last.
        l->next = r->next;
        if (m_last == r) m_last = l;
        parent->keys[j].text->release();
        std::memmove(parent->keys + j, parent->keys + j + 1, sizeof(Key) * (parent->count - 2 - j));
        std::memmove(parent->children + j + 1, parent->children + j + 2, sizeof(Node*) * (parent->count - 2 - j));
        --parent->count;
        delete r;
        return;
    }
    Inner* c = static_cast<Inner*>(child);
    if (left && left->count > leastCount) {
        Inner* l = static_cast<Inner*>(left);
        std::memmove(c->keys + 1, c->keys, sizeof(Key) * (c->count - 1));
        std::memmove(c->children + 1, c->children, sizeof(Node*) * c->count);
        // Keys turn through the parent: its separator comes down and the neighbour's last key goes
        // up, which keeps the moved subtree between the right bounds. Each key just moves, so no
        // reference count changes.
        c->keys[0] = parent->keys[i - 1];
        c->children[0] = l->children[l->count - 1];
        ++c->count;
        parent->keys[i - 1] = l->keys[l->count - 2];
        --l->count;
        return;
    }
    if (right && right->count > leastCount) {
        Inner* r = static_cast<Inner*>(right);
        c->keys[c->count - 1] = parent->keys[i];
        c->children[c->count] = r->children[0];
        ++c->count;
        parent->keys[i] = r->keys[0];
        std::memmove(r->keys, r->keys + 1, sizeof(Key) * (r->count - 2));
        std::memmove(r->children, r->children + 1, sizeof(Node*) * (r->count - 1));
        --r->count;
        return;
    }
    int j = left ? i - 1 : i;
    Inner* l = static_cast<Inner*>(parent->children[j]);
    Inner* r = static_cast<Inner*>(parent->children[j + 1]);
    // The separator comes down between the two runs of keys: nodes with 3 and 4 children give 2 +
    // 1 + 3 = 6 keys for 7 children. Its reference moves along, so it is not released as in the
    // leaf merge.
    l->keys[l->count - 1] = parent->keys[j];
    std::memcpy(l->keys + l->count, r->keys, sizeof(Key) * (r->count - 1));
    std::memcpy(l->children + l->count, r->children, sizeof(Node*) * r->count);
    l->count += r->count;
    std::memmove(parent->keys + j, parent->keys + j + 1, sizeof(Key) * (parent->count - 2 - j));
    std::memmove(parent->children + j + 1, parent->children + j + 2, sizeof(Node*) * (parent->count - 2 - j));
    --parent->count;
    delete r;
}

} // namespace rilo
