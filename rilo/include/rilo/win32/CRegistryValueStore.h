#ifndef RILO_WIN32_CREGISTRYVALUESTORE_H
#define RILO_WIN32_CREGISTRYVALUESTORE_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IValueStore.h"

namespace rilo {
namespace win32 {

/// A value store over one open registry key: values are registry values of the key,
/// sub-stores its sub-keys. A key that does not exist and was not to be created leaves
/// the store without key: it then answers defaults and refuses every change.
class CRegistryValueStore : public CObject, public IValueStore {
public:
    /// flags: VALUESTORE_READ asks for KEY_READ, VALUESTORE_WRITE opens or creates the key
    /// for writing. view goes into bits 8 to 15 of the access mask (the registry view).
    CRegistryValueStore(HKEY root, const String& keyPath, int flags, int view = 0);
    ~CRegistryValueStore() override;

    /// Sets one value of the key; without key it refuses with access denied.
    virtual void setValue(const String& name, DWORD type, const void* data, DWORD size);
    /// Opens or creates root\path, creating missing parents.
    virtual HKEY createKey(HKEY root, const String& path, REGSAM accessMask);

    bool hasKey() const { return m_key != nullptr; }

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
    /// A value of variable size and the wanted type into a new block; false when absent.
    bool readVariable(const String& name, DWORD type, P<IMemoryBlock>& out);
    /// A value of exactly size bytes and the wanted type; false when absent.
    bool readFixed(const String& name, DWORD type, void* buffer, DWORD size);
    /// The fixed-size loads: convert(raw) of a value of the type, else the default.
    template <class Raw, class T, class Convert>
    T loadFixed(const String& name, DWORD type, T defaultValue, bool* found, Convert convert);
    /// The text of a string value (trailing NULs dropped); false when absent.
    bool readText(const String& name, DWORD type, String& out);
    P<IConstEnum> listNames(bool subKeys);

    HKEY m_key;
    int m_flags;
};

} // namespace win32
} // namespace rilo

#endif
