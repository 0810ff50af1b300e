#ifndef RILO_IVALUESTOREFACTORY_H
#define RILO_IVALUESTOREFACTORY_H

#include "rilo/IBase.h"
#include "rilo/IValueStore.h"
#include "rilo/P.h"

namespace rilo {

class IURI;

/// Makes value stores for the URIs it handles.
class IValueStoreFactory : public virtual IBase {
public:
    /// A new store opened with the access flags, or null when this factory does not
    /// handle such URIs. The URI is only borrowed for the call.
    virtual P<IValueStore> create(const IURI* uri, int flags) = 0;
};

} // namespace rilo

#endif
