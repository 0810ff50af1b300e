#include "rilo/CPartitionedBucket.h"

#include "rilo/CArray.h"
#include "rilo/CConstMultiEnum.h"
#include "rilo/CEmptyEnum.h"
#include "rilo/CMultiEnum.h"
#include "rilo/CValueList.h"
#include "rilo/interfaceCast.h"

namespace rilo {

namespace {

const int growStep = 10;

IBase* mutableElement(const PC<IBase>& element) {
    return const_cast<IBase*>(element.get());
}

} // namespace

CPartitionedBucket::CPartitionedBucket() : partitions(new CValueList(false), adoptRef) {}

CPartitionedBucket::~CPartitionedBucket() {}

P<IArray> CPartitionedBucket::findPartition(const String& key) const {
    if (key.isNull()) return nullPartition;
    P<IBase> value = partitions->getValue(key);
    return P<IArray>(interfaceCast<IArray>(value.get()));
}

P<IArray> CPartitionedBucket::makePartition(const String& key) {
    P<IArray> partition = findPartition(key);
    if (partition) return partition;
    partition = P<IArray>(new CArray(growStep), adoptRef);
    if (key.isNull()) nullPartition = partition;
    else partitions->setValue(key, partition.get());
    return partition;
}

std::vector<P<IArray>> CPartitionedBucket::allPartitions() const {
    std::vector<P<IArray>> all;
    P<IConstEnum> names = partitions->getNameEnum();
    while (names->hasMore()) {
        PC<IBase> name = names->next();
        const IString* text = dynamic_cast<const IString*>(name.get());
        if (!text) continue;
        P<IArray> partition = findPartition(String(text));
        if (partition) all.push_back(partition);
    }
    if (nullPartition) all.push_back(nullPartition);
    return all;
}

void CPartitionedBucket::add(const String& key, IBase* element) {
    makePartition(key)->add(element);
}

void CPartitionedBucket::addAll(const String& key, IConstEnum* elements) {
    P<IArray> partition = makePartition(key);
    if (!elements) return;
    while (elements->hasMore()) partition->add(mutableElement(elements->next()));
}

bool CPartitionedBucket::remove(const String& key, IBase* element) {
    if (!key.isNull()) {
        P<IArray> partition = findPartition(key);
        return partition && partition->remove(element);
    }
    bool removed = false;
    for (const P<IArray>& partition : allPartitions()) {
        if (partition->remove(element)) removed = true;
    }
    return removed;
}

void CPartitionedBucket::removeAll(const String& key, IConstEnum* elements) {
    if (!elements) return;
    std::vector<P<IArray>> targets;
    if (key.isNull()) {
        targets = allPartitions();
    } else if (P<IArray> partition = findPartition(key)) {
        targets.push_back(partition);
    }
    if (targets.empty()) return;
    // One occurrence per element taken, as the arrays' own removeAll does; the
    // enumeration is walked once for all partitions.
    while (elements->hasMore()) {
        IBase* element = mutableElement(elements->next());
        for (const P<IArray>& partition : targets) partition->remove(element);
    }
}

void CPartitionedBucket::clear(const String& key) {
    if (key.isNull()) {
        partitions->clear();
        nullPartition = nullptr;
    } else {
        partitions->removeValue(key);
    }
}

int CPartitionedBucket::getCount(const String& key) {
    if (!key.isNull()) {
        P<IArray> partition = findPartition(key);
        return partition ? static_cast<const IArray*>(partition.get())->getCount() : 0;
    }
    int count = 0;
    for (const P<IArray>& partition : allPartitions()) count += static_cast<const IArray*>(partition.get())->getCount();
    return count;
}

bool CPartitionedBucket::contains(const String& key, IBase* element) {
    if (!key.isNull()) {
        P<IArray> partition = findPartition(key);
        return partition && partition->contains(element);
    }
    for (const P<IArray>& partition : allPartitions()) {
        if (partition->contains(element)) return true;
    }
    return false;
}

template <class E, class Multi, class EnumOf>
P<E> CPartitionedBucket::enumOver(const String& key, EnumOf enumOf) const {
    if (!key.isNull()) {
        P<IArray> partition = findPartition(key);
        if (partition) return enumOf(partition);
        return P<E>(new CEmptyEnum(), adoptRef);
    }
    P<Multi> all(new Multi(), adoptRef);
    for (const P<IArray>& partition : allPartitions()) all->addEnum(enumOf(partition).get());
    return all;
}

P<IEnum> CPartitionedBucket::getEnum(const String& key) {
    return enumOver<IEnum, CMultiEnum>(key, [](const P<IArray>& partition) { return partition->getEnum(); });
}

P<IConstEnum> CPartitionedBucket::getConstEnum(const String& key) {
    return enumOver<IConstEnum, CConstMultiEnum>(key,
                                                 [](const P<IArray>& partition) { return partition->getConstEnum(); });
}

bool CPartitionedBucket::isEmpty(const String& key) {
    if (!key.isNull()) {
        P<IArray> partition = findPartition(key);
        return !partition || partition->isEmpty();
    }
    for (const P<IArray>& partition : allPartitions()) {
        if (!partition->isEmpty()) return false;
    }
    return true;
}

void CPartitionedBucket::toString(String& out) const {
    out = CObject::toString();
}

void CPartitionedBucket::trimToSize(const String& key) {
    if (!key.isNull()) {
        if (P<IArray> partition = findPartition(key)) partition->trimToSize();
        return;
    }
    for (const P<IArray>& partition : allPartitions()) partition->trimToSize();
}

} // namespace rilo
