#ifndef RILO_CJSONVALUESTORE_H
#define RILO_CJSONVALUESTORE_H

#include "rilo/CObject.h"
#include "rilo/IValueStore.h"
#include "rilo/P.h"

namespace rilo {

class CVariantMap;
class IURI;

/// A value store kept in a JSON file: values are members of an object, sub-stores
/// nested objects. The tree lives in memory; the file is read at construction and by
/// reload (UTF-8, or the ANSI code page when it is not valid UTF-8), and written only by
/// flush, as UTF-8, replacing the file in one step (a failed write leaves it as it
/// was). The access flags are checked: reads need
/// VALUESTORE_READ, changes and flush VALUESTORE_WRITE (else CFileAccessDeniedError).
/// A sub-store works on the nested map of its parent's tree and keeps its parent (and
/// so its root store) alive; its flush writes the root's file. A sub-store whose map
/// has left the tree (the root reloaded or loaded, the entry removed or replaced)
/// refuses every further call with CInvalidObjectStateError.
class CJsonValueStore : public CObject, public IValueStore {
public:
    /// A root store on a copy of uri: reads the file when it exists and the store may read.
    CJsonValueStore(const IURI* uri, int flags);
    ~CJsonValueStore() override;

    void load(IInStream* stream) override;
    void store(IOutStream* stream) override;
    int getAccessFlags() override;
    void storeString(const String& name, const String& value) override;
    void storeInt(const String& name, int value) override;
    void storeInt64(const String& name, int64_t value) override;
    void storeBool(const String& name, bool value) override;
    void storeDouble(const String& name, double value) override;
    void storeBinary(const String& name, IMemoryBlock* block) override;
    void storeBinary(const String& name, const uint8_t* data, int size) override;
    String loadString(const String& name, const String& defaultValue, bool* found = nullptr) override;
    int loadInt(const String& name, int defaultValue, bool* found = nullptr) override;
    int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) override;
    bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) override;
    double loadDouble(const String& name, double defaultValue, bool* found = nullptr) override;
    P<IMemoryBlock> loadBinary(const String& name, IMemoryBlock* defaultValue, bool* found = nullptr) override;
    P<IValueStore> openSubStore(const String& name, int flags) override;
    bool hasValue(const String& name) override;
    bool hasSubStore(const String& name) override;
    P<IConstEnum> getValueNames() override;
    P<IConstEnum> getSubStoreNames() override;
    void removeValue(const String& name) override;
    void removeSubStore(const String& name) override;
    void flush() override;
    void reload() override;
    void assignTo(IValueStore* target) override;

private:
    /// A sub-store over map, the entry name of parent's map.
    CJsonValueStore(CJsonValueStore* parent, const String& name, CVariantMap* map, int flags);

    /// CInvalidObjectStateError when the map of this store or of a store above it is no
    /// longer its parent's entry.
    void checkLive(const char* method) const;
    CJsonValueStore* root();
    void checkRead() const;
    void checkWrite() const;
    /// The JSON text of the map in the store's printed form.
    String print() const;

    /// Indented (true) or compact JSON from store and flush.
    bool m_pretty;
    int m_flags;
    P<IURI> m_uri;
    P<CVariantMap> m_map;
    /// Sub-stores only: the store above and the name of this store's entry in its map.
    P<CJsonValueStore> m_parent;
    String m_name;
};

} // namespace rilo

#endif
