#ifndef RILO_WIN32_CREGISTRYVALUESTOREFACTORY_H
#define RILO_WIN32_CREGISTRYVALUESTOREFACTORY_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IValueStoreFactory.h"

namespace rilo {
namespace win32 {

/// Makes registry stores for "registry:" URIs: registry:HKEY_CURRENT_USER/Software/A/B
/// names the key Software\A\B under HKEY_CURRENT_USER.
class CRegistryValueStoreFactory : public CObject, public IValueStoreFactory {
public:
    CRegistryValueStoreFactory();
    ~CRegistryValueStoreFactory() override;

    /// Null for every URI whose scheme is not "registry"; otherwise a store, also one
    /// that ended up without key.
    P<IValueStore> create(const IURI* uri, int flags) override;
};

/// The predefined key of a base-key name (compared exactly, case included); an unknown
/// name raises CError "Unknown registry base key: " + name.
HKEY registryBaseKey(const String& name);

} // namespace win32
} // namespace rilo

#endif
