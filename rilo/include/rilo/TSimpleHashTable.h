#ifndef RILO_TSIMPLEHASHTABLE_H
#define RILO_TSIMPLEHASHTABLE_H

#include <cstring>

#include "rilo/CSimpleHashTableTemplateBase.h"
#include "rilo/String.h"

namespace rilo {

/// How a key type hashes and compares. Integral keys hash to themselves.
template <class K>
struct TSimpleHashTraits {
    static unsigned int hashOf(const K& key) { return static_cast<unsigned int>(key); }
    static bool areEqual(const K& a, const K& b) { return a == b; }
};

/// Strings hash by IString::hashCode and are equal as whole texts, exactly.
template <>
struct TSimpleHashTraits<String> {
    static unsigned int hashOf(const String& key) { return key->hashCode(); }
    static bool areEqual(const String& a, const String& b) {
        return a.length() == b.length() && a->equals(b.get(), 0, -1);
    }
};

/// A chained hash table whose bucket count doubles (10, 20, 40, ...) once the entries
/// reach 0.8 of the buckets. Owners walk the chains through getBuckets: buckets in
/// increasing index, each chain from its head (the latest insertion first). Not locked.
template <class K, class V, class Traits = TSimpleHashTraits<K>>
class TSimpleHashTable : public CSimpleHashTableTemplateBase {
public:
    struct Node {
        unsigned int hash;
        K key;
        V value;
        Node* next;
        Node(unsigned int h, const K& k, const V& v) : hash(h), key(k), value(v), next(nullptr) {}
    };

    TSimpleHashTable()
        : m_loadFactor(0.8), m_growthFactor(2.0), m_buckets(nullptr), m_bucketCount(0), m_entryCount(0) {}
    ~TSimpleHashTable() override { clear(); }
    TSimpleHashTable(const TSimpleHashTable&) = delete;
    TSimpleHashTable& operator=(const TSimpleHashTable&) = delete;

    Node** getBuckets() const { return m_buckets; }
    int getBucketCount() const { return m_bucketCount; }
    int getEntryCount() const { return m_entryCount; }

    /// The node of key, or null; the key's hash goes to hashOut when given.
    Node* find(const K& key, unsigned int* hashOut = nullptr) const {
        unsigned int hash = Traits::hashOf(key);
        if (hashOut) *hashOut = hash;
        if (m_bucketCount == 0) return nullptr;
        for (Node* node = m_buckets[hash % static_cast<unsigned int>(m_bucketCount)]; node; node = node->next) {
            if (node->hash == hash && Traits::areEqual(node->key, key)) return node;
        }
        return nullptr;
    }

    /// A present key gets the new value; nothing else changes.
    void put(const K& key, const V& value) {
        unsigned int hash = 0;
        if (Node* found = find(key, &hash)) {
            found->value = value;
            return;
        }
        // Rounded to a double on purpose: x87 registers would carry 10 x 0.8 as slightly
        // more than 8 and delay the growth by one insertion.
        volatile double threshold = static_cast<double>(m_bucketCount) * m_loadFactor;
        if (static_cast<double>(m_entryCount + 1) >= threshold) grow();
        Node* node = new Node(hash, key, value);
        Node*& head = m_buckets[hash % static_cast<unsigned int>(m_bucketCount)];
        node->next = head;
        head = node;
        ++m_entryCount;
    }

    bool remove(const K& key) {
        if (m_bucketCount == 0) return false;
        unsigned int hash = Traits::hashOf(key);
        Node** link = &m_buckets[hash % static_cast<unsigned int>(m_bucketCount)];
        for (Node* node = *link; node; link = &node->next, node = node->next) {
            if (node->hash == hash && Traits::areEqual(node->key, key)) {
                *link = node->next;
                --m_entryCount;
                delete node;
                return true;
            }
        }
        return false;
    }

    /// Destroys every node and frees the buckets; the next put starts with 10 buckets.
    void clear() {
        Node** buckets = m_buckets;
        int count = m_bucketCount;
        m_buckets = nullptr;
        m_bucketCount = 0;
        m_entryCount = 0;
        for (int i = 0; i < count; ++i) {
            Node* node = buckets[i];
            while (node) {
                Node* next = node->next;
                delete node;
                node = next;
            }
        }
        delete[] buckets;
    }

private:
    void grow() {
        int grown = m_bucketCount == 0 ? 10 : static_cast<int>(m_bucketCount * m_growthFactor);
        if (grown <= m_bucketCount) grown = m_bucketCount + 1;
        Node** fresh = new Node*[grown];
        std::memset(fresh, 0, sizeof(Node*) * static_cast<size_t>(grown));
        for (int i = 0; i < m_bucketCount; ++i) {
            Node* node = m_buckets[i];
            while (node) {
                Node* next = node->next;
                Node*& head = fresh[node->hash % static_cast<unsigned int>(grown)];
                node->next = head;
                head = node;
                node = next;
            }
        }
        delete[] m_buckets;
        m_buckets = fresh;
        m_bucketCount = grown;
    }

    double m_loadFactor;
    double m_growthFactor;
    Node** m_buckets;
    int m_bucketCount;
    int m_entryCount;
};

} // namespace rilo

#endif
