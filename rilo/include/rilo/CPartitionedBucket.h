#ifndef RILO_CPARTITIONEDBUCKET_H
#define RILO_CPARTITIONEDBUCKET_H

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IPartitionedBucket.h"
#include "rilo/IValueList.h"

namespace rilo {

/// IPartitionedBucket over a case-insensitive value list of arrays. An element added
/// under the null key is kept in a partition of its own, which the every-partition
/// operations include.
class CPartitionedBucket : public CObject, public IPartitionedBucket {
public:
    CPartitionedBucket();
    ~CPartitionedBucket() override;

    void add(const String& key, IBase* element) override;
    void addAll(const String& key, IConstEnum* elements) override;
    bool remove(const String& key, IBase* element) override;
    void removeAll(const String& key, IConstEnum* elements) override;
    void clear(const String& key) override;
    int getCount(const String& key) override;
    bool contains(const String& key, IBase* element) override;
    P<IEnum> getEnum(const String& key) override;
    P<IConstEnum> getConstEnum(const String& key) override;
    bool isEmpty(const String& key) override;
    void toString(String& out) const override;
    String toString() const override { return CObject::toString(); }
    void trimToSize(const String& key) override;

private:
    P<IArray> findPartition(const String& key) const;
    P<IArray> makePartition(const String& key);
    /// Every partition: the value list's in its order of names, then the null key's.
    std::vector<P<IArray>> allPartitions() const;
    /// The core of both enumerators: the key's partition (an empty enumerator when it has
    /// none), or with a null key every partition one after another in a Multi.
    template <class E, class Multi, class EnumOf>
    P<E> enumOver(const String& key, EnumOf enumOf) const;

    P<IValueList> partitions;
    /// The partition of the null key, kept outside the value list.
    P<IArray> nullPartition;
};

} // namespace rilo

#endif
