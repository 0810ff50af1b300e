#include "rilo/win32/CRegistryValueStore.h"

#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "rilo/CConstArray.h"
#include "rilo/CEmptyEnum.h"
#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CStringFormat.h"
#include "rilo/IConstEnum.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/IWin32System.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

[[noreturn]] void fail(LONG code) { throwWin32Error(static_cast<unsigned>(code), String(), nullptr); }

void setFound(bool* found, bool value) {
    if (found) *found = value;
}

} // namespace

CRegistryValueStore::CRegistryValueStore(HKEY root, const String& keyPath, int flags, int view)
    : m_key(nullptr), m_flags(flags) {
    REGSAM mask = ((flags & VALUESTORE_READ) ? KEY_READ : 0) | (static_cast<REGSAM>(view & 0xff) << 8);
    if (flags & VALUESTORE_WRITE) {
        m_key = createKey(root, keyPath, mask | KEY_WRITE);
        return;
    }
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(root, wideOf(keyPath).c_str(), 0, mask, &key);
    if (result == ERROR_FILE_NOT_FOUND) return;
    if (result != ERROR_SUCCESS) fail(result);
    m_key = key;
}

CRegistryValueStore::~CRegistryValueStore() {
    if (m_key) RegCloseKey(m_key);
}

void CRegistryValueStore::setValue(const String& name, DWORD type, const void* data, DWORD size) {
    if (!m_key) fail(ERROR_ACCESS_DENIED);
    LONG result = RegSetValueExW(m_key, wideOf(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    if (result != ERROR_SUCCESS) fail(result);
}

HKEY CRegistryValueStore::createKey(HKEY root, const String& path, REGSAM accessMask) {
    HKEY key = nullptr;
    const std::wstring wide = wideOf(path);
    LONG result = RegCreateKeyExW(root, wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, accessMask, nullptr,
                                  &key, nullptr);
    if (result == ERROR_FILE_NOT_FOUND) {
        IString::Position slash = path->findLast(static_cast<uint32_t>('\\'), IString::npos);
        if (slash != IString::npos) {
            HKEY parent = createKey(root, path.substring(IString::start(), slash), accessMask);
            RegCloseKey(parent);
            result = RegCreateKeyExW(root, wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, accessMask, nullptr,
                                     &key, nullptr);
        }
    }
    if (result != ERROR_SUCCESS) fail(result);
    return key;
}

void CRegistryValueStore::load(IInStream*) {
    throw CMethodNotImplementedError(String::lit("CRegistryValueStore::load"), this);
}

void CRegistryValueStore::store(IOutStream*) {
    throw CMethodNotImplementedError(String::lit("CRegistryValueStore::store"), this);
}

int CRegistryValueStore::getAccessFlags() { return m_flags; }

void CRegistryValueStore::storeString(const String& name, const String& value) {
    const std::wstring wide = wideOf(value);
    setValue(name, REG_SZ, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

void CRegistryValueStore::storeInt(const String& name, int value) {
    uint32_t data = static_cast<uint32_t>(value);
    setValue(name, REG_DWORD, &data, 4);
}

void CRegistryValueStore::storeInt64(const String& name, int64_t value) {
    setValue(name, REG_QWORD, &value, 8);
}

void CRegistryValueStore::storeBool(const String& name, bool value) {
    uint32_t data = value ? 1 : 0;
    setValue(name, REG_DWORD, &data, 4);
}

void CRegistryValueStore::storeDouble(const String& name, double value) {
    setValue(name, REG_BINARY, &value, 8);
}

void CRegistryValueStore::storeBinary(const String& name, IMemoryBlock* block) {
    if (!block) throw CInvalidArgError(String::lit("block"), String::lit("CRegistryValueStore::storeBinary"), this);
    const IMemoryBlock* bytes = block;
    setValue(name, REG_BINARY, bytes->getData(), static_cast<DWORD>(bytes->getSize()));
}

void CRegistryValueStore::storeBinary(const String& name, const uint8_t* data, int size) {
    if (size < 0 || (!data && size > 0)) {
        throw CInvalidArgError(String::lit("size"), String::lit("CRegistryValueStore::storeBinary"), this);
    }
    setValue(name, REG_BINARY, data, static_cast<DWORD>(size));
}

bool CRegistryValueStore::readVariable(const String& name, DWORD type, P<IMemoryBlock>& out) {
    if (!m_key) return false;
    const std::wstring wide = wideOf(name);
    DWORD storedType = 0;
    DWORD size = 0;
    LONG result = RegQueryValueExW(m_key, wide.c_str(), nullptr, &storedType, nullptr, &size);
    if (result == ERROR_FILE_NOT_FOUND) return false;
    if (result != ERROR_SUCCESS) fail(result);
    if (storedType != type) return false;
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(static_cast<int>(size)));
    DWORD read = size;
    result = RegQueryValueExW(m_key, wide.c_str(), nullptr, &storedType, size ? block->getData() : nullptr, &read);
    if (result == ERROR_FILE_NOT_FOUND) return false;
    if (result != ERROR_SUCCESS) fail(result);
    // The value may have changed between the two queries.
    if (storedType != type) return false;
    if (read < size) block->setSize(static_cast<int>(read));
    out = block;
    return true;
}

bool CRegistryValueStore::readFixed(const String& name, DWORD type, void* buffer, DWORD size) {
    if (!m_key) return false;
    DWORD storedType = 0;
    DWORD read = size;
    LONG result = RegQueryValueExW(m_key, wideOf(name).c_str(), nullptr, &storedType, static_cast<BYTE*>(buffer),
                                   &read);
    if (result == ERROR_FILE_NOT_FOUND) return false;
    if (result != ERROR_SUCCESS) fail(result);
    return storedType == type && read == size;
}

bool CRegistryValueStore::readText(const String& name, DWORD type, String& out) {
    P<IMemoryBlock> block;
    if (!readVariable(name, type, block)) return false;
    int size = block->getSize();
    if (size < 2) return false;
    const IMemoryBlock* bytes = block.get();
    int units = size / 2;
    std::vector<wchar_t> text(static_cast<size_t>(units));
    std::memcpy(text.data(), bytes->getData(), static_cast<size_t>(units) * 2);
    // Only the stored terminator goes: a text written without one keeps its last unit.
    while (units > 0 && text[static_cast<size_t>(units - 1)] == 0) --units;
    out = makeWCharString(text.data(), units);
    return true;
}

String CRegistryValueStore::loadString(const String& name, const String& defaultValue, bool* found) {
    String text;
    bool read = readText(name, REG_SZ, text);
    setFound(found, read);
    return read ? text : defaultValue;
}

template <class Raw, class T, class Convert>
T CRegistryValueStore::loadFixed(const String& name, DWORD type, T defaultValue, bool* found, Convert convert) {
    Raw data = 0;
    bool read = readFixed(name, type, &data, sizeof(Raw));
    setFound(found, read);
    return read ? convert(data) : defaultValue;
}

int CRegistryValueStore::loadInt(const String& name, int defaultValue, bool* found) {
    return loadFixed<uint32_t>(name, REG_DWORD, defaultValue, found, [](uint32_t d) { return static_cast<int>(d); });
}

int64_t CRegistryValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
    return loadFixed<int64_t>(name, REG_QWORD, defaultValue, found, [](int64_t d) { return d; });
}

bool CRegistryValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
    return loadFixed<uint32_t>(name, REG_DWORD, defaultValue, found, [](uint32_t d) { return d != 0; });
}

double CRegistryValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
    return loadFixed<double>(name, REG_BINARY, defaultValue, found, [](double d) { return d; });
}

P<IMemoryBlock> CRegistryValueStore::loadBinary(const String& name, IMemoryBlock* defaultValue, bool* found) {
    P<IMemoryBlock> block;
    bool read = readVariable(name, REG_BINARY, block);
    setFound(found, read);
    return read ? block : P<IMemoryBlock>(defaultValue);
}

P<IValueStore> CRegistryValueStore::openSubStore(const String& name, int flags) {
    if (!m_key) return nullptr;
    P<CRegistryValueStore> sub = adopt(new CRegistryValueStore(m_key, name, flags, 0));
    if (!sub->hasKey()) return nullptr;
    return sub;
}

bool CRegistryValueStore::hasValue(const String& name) {
    if (!m_key) return false;
    return RegQueryValueExW(m_key, wideOf(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRegistryValueStore::hasSubStore(const String& name) {
    if (!m_key) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(m_key, wideOf(name).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

P<IConstEnum> CRegistryValueStore::listNames(bool subKeys) {
    if (!m_key) return adopt<IConstEnum>(new CEmptyEnum());
    DWORD longestKey = 0;
    DWORD longestValue = 0;
    LONG result = RegQueryInfoKeyW(m_key, nullptr, nullptr, nullptr, nullptr, &longestKey, nullptr, nullptr,
                                   &longestValue, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS) fail(result);
    DWORD capacity = 2 * (subKeys ? longestKey : longestValue);
    if (capacity < 2048) capacity = 2048;
    std::vector<wchar_t> buffer(capacity);
    P<CConstArray> names = adopt(new CConstArray());
    for (DWORD index = 0;; ++index) {
        DWORD length = capacity;
        result = subKeys ? RegEnumKeyExW(m_key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
                         : RegEnumValueW(m_key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS) break;
        String name = makeWCharString(buffer.data(), static_cast<int>(length));
        names->add(name.get());
    }
    return names->getConstEnum();
}

P<IConstEnum> CRegistryValueStore::getValueNames() { return listNames(false); }

P<IConstEnum> CRegistryValueStore::getSubStoreNames() { return listNames(true); }

void CRegistryValueStore::removeValue(const String& name) {
    if (!m_key) fail(ERROR_FILE_NOT_FOUND);
    LONG result = RegDeleteValueW(m_key, wideOf(name).c_str());
    if (result != ERROR_SUCCESS) fail(result);
}

void CRegistryValueStore::removeSubStore(const String& name) {
    // An empty sub-key would make the deletion empty this store's own key.
    if (name.isNull() || name.isEmpty()) {
        throw CInvalidArgError(String::lit("name"), String::lit("CRegistryValueStore::removeSubStore"), this);
    }
    if (!m_key) fail(ERROR_FILE_NOT_FOUND);
    IWin32System* system = interfaceCastOrThrow<IWin32System>(static_cast<IBase*>(getSystem()));
    const std::wstring wide = wideOf(name);
    LONG result = (system && system->isNT()) ? static_cast<LONG>(SHDeleteKeyW(m_key, wide.c_str()))
                                             : RegDeleteKeyW(m_key, wide.c_str());
    if (result != ERROR_SUCCESS) fail(result);
}

void CRegistryValueStore::flush() {}

void CRegistryValueStore::reload() {}

void CRegistryValueStore::assignTo(IValueStore* target) {
    P<IConstEnum> names = getValueNames();
    while (names->hasMore()) {
        String name(interfaceCast<IString>(names->next().get()));
        DWORD type = 0;
        LONG result = RegQueryValueExW(m_key, wideOf(name).c_str(), nullptr, &type, nullptr, nullptr);
        if (result == ERROR_FILE_NOT_FOUND) continue;  // gone since the listing
        if (result != ERROR_SUCCESS) {
            CStringFormat text(String::lit("CRegistryValueStore::assignTo failed with '%d'"));
            text << static_cast<int>(result);
            throw CException(text.toString(), String());
        }
        // Each value is read by its own type; one that vanished meanwhile is skipped.
        switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            String text;
            if (readText(name, type, text)) target->storeString(name, text);
            break;
        }
        case REG_BINARY: {
            P<IMemoryBlock> block;
            if (readVariable(name, REG_BINARY, block)) target->storeBinary(name, block.get());
            break;
        }
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN: {
            uint8_t bytes[4] = {0, 0, 0, 0};
            if (!readFixed(name, type, bytes, 4)) break;
            uint32_t value = type == REG_DWORD
                                 ? (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                    uint32_t(bytes[3]) << 24)
                                 : (uint32_t(bytes[3]) | uint32_t(bytes[2]) << 8 | uint32_t(bytes[1]) << 16 |
                                    uint32_t(bytes[0]) << 24);
            target->storeInt(name, static_cast<int>(value));
            break;
        }
        case REG_QWORD: {
            int64_t value = 0;
            if (readFixed(name, REG_QWORD, &value, 8)) target->storeInt64(name, value);
            break;
        }
        default:
            break;
        }
    }
    P<IConstEnum> subNames = getSubStoreNames();
    while (subNames->hasMore()) {
        String name(interfaceCast<IString>(subNames->next().get()));
        P<IValueStore> source = openSubStore(name, VALUESTORE_READ);
        if (!source) continue;  // removed since the listing
        P<IValueStore> destination = target->openSubStore(name, VALUESTORE_WRITE);
        if (!destination) {
            throw CError(String::lit("CRegistryValueStore::assignTo: the target store cannot create the sub-store '") +
                         name + "'");
        }
        source->assignTo(destination.get());
    }
}

} // namespace win32
} // namespace rilo
