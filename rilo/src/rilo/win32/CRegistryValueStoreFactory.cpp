#include "rilo/win32/CRegistryValueStoreFactory.h"

#include "rilo/CError.h"
#include "rilo/IURI.h"
#include "rilo/win32/CRegistryValueStore.h"

namespace rilo {
namespace win32 {

HKEY registryBaseKey(const String& name) {
    static const struct {
        const wchar_t* name;
        HKEY key;
    } bases[] = {
        {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {L"HKEY_USERS", HKEY_USERS},
    };
    for (const auto& base : bases) {
        if (name->equals(base.name, 0, -1)) return base.key;
    }
    throw CError(String::lit("Unknown registry base key: ") + name, String());
}

CRegistryValueStoreFactory::CRegistryValueStoreFactory() {}

CRegistryValueStoreFactory::~CRegistryValueStoreFactory() {}

P<IValueStore> CRegistryValueStoreFactory::create(const IURI* uri, int flags) {
    if (!uri || !uri->isScheme(String::lit("registry"))) return nullptr;
    String path = uri->getPath();
    if (path.isNull()) path = String::empty();
    String baseName = path;
    String keyPath = String::empty();
    IString::Position slash = path->find(static_cast<uint32_t>('/'), 0);
    if (slash != IString::npos) {
        baseName = path.substring(IString::start(), slash);
        keyPath = path.substring(path->advance(slash, 1), IString::npos).replace("/", "\\");
    }
    HKEY root = registryBaseKey(baseName);
    return adopt<IValueStore>(new CRegistryValueStore(root, keyPath, flags, 0));
}

} // namespace win32
} // namespace rilo
