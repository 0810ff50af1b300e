#ifndef RILO_IPARTITIONEDBUCKET_H
#define RILO_IPARTITIONEDBUCKET_H

#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Object references in partitions named by a key (compared without case). The null
/// string as key means every partition. No lock of its own. The slot order is fixed.
class IPartitionedBucket : public virtual IBase {
public:
    virtual void add(const String& key, IBase* element) = 0;
    virtual void addAll(const String& key, IConstEnum* elements) = 0;
    virtual bool remove(const String& key, IBase* element) = 0;
    virtual void removeAll(const String& key, IConstEnum* elements) = 0;
    virtual void clear(const String& key) = 0;
    virtual int getCount(const String& key) = 0;
    virtual bool contains(const String& key, IBase* element) = 0;
    virtual P<IEnum> getEnum(const String& key) = 0;
    virtual P<IConstEnum> getConstEnum(const String& key) = 0;
    virtual bool isEmpty(const String& key) = 0;
    virtual void toString(String& out) const = 0;
    virtual void trimToSize(const String& key) = 0;
    using IBase::toString;
};

} // namespace rilo

#endif
