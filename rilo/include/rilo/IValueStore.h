#ifndef RILO_IVALUESTORE_H
#define RILO_IVALUESTORE_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class IConstEnum;
class IInStream;
class IMemoryBlock;
class IOutStream;

/// A tree of named, typed values and named sub-stores, kept in some medium (a file, the
/// registry). Access flags: VALUESTORE_READ, VALUESTORE_WRITE; for openSubStore the write
/// bit also asks that a missing sub-store be created. The found arguments may be null.
/// The slot order is fixed.
class IValueStore : public virtual IBase {
public:
    /// Replaces the whole store with the content read from a stream.
    virtual void load(IInStream* stream) = 0;
    /// Writes the whole store to a stream.
    virtual void store(IOutStream* stream) = 0;
    /// The flags the store was created or opened with.
    virtual int getAccessFlags() = 0;
    virtual void storeString(const String& name, const String& value) = 0;
    virtual void storeInt(const String& name, int value) = 0;
    virtual void storeInt64(const String& name, int64_t value) = 0;
    virtual void storeBool(const String& name, bool value) = 0;
    virtual void storeDouble(const String& name, double value) = 0;
    virtual void storeBinary(const String& name, IMemoryBlock* block) = 0;
    virtual void storeBinary(const String& name, const uint8_t* data, int size) = 0;
    /// The value, or the default when it is absent.
    virtual String loadString(const String& name, const String& defaultValue, bool* found = nullptr) = 0;
    virtual int loadInt(const String& name, int defaultValue, bool* found = nullptr) = 0;
    virtual int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) = 0;
    virtual bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) = 0;
    virtual double loadDouble(const String& name, double defaultValue, bool* found = nullptr) = 0;
    /// A new block with the bytes; when absent, the default block (a new reference to it).
    virtual P<IMemoryBlock> loadBinary(const String& name, IMemoryBlock* defaultValue,
                                       bool* found = nullptr) = 0;
    /// Null when absent and the write bit of flags is clear.
    virtual P<IValueStore> openSubStore(const String& name, int flags) = 0;
    virtual bool hasValue(const String& name) = 0;
    virtual bool hasSubStore(const String& name) = 0;
    /// One IString object per element.
    virtual P<IConstEnum> getValueNames() = 0;
    virtual P<IConstEnum> getSubStoreNames() = 0;
    virtual void removeValue(const String& name) = 0;
    /// Deletes the sub-store and everything under it.
    virtual void removeSubStore(const String& name) = 0;
    /// Makes the changes durable in the store's medium.
    virtual void flush() = 0;
    /// Reads the store's medium again.
    virtual void reload() = 0;
    /// Copies every value and sub-store of this store into target.
    virtual void assignTo(IValueStore* target) = 0;
};

/// Access flag bits of value stores.
const int VALUESTORE_READ = 1;
const int VALUESTORE_WRITE = 2;

} // namespace rilo

#endif
