#ifndef RILO_ISIMPLETHREADLOCALSTORAGE_H
#define RILO_ISIMPLETHREADLOCALSTORAGE_H

#include "rilo/IBase.h"

namespace rilo {

/// One pointer per thread in one system thread-local slot.
class ISimpleThreadLocalStorage : public virtual IBase {
public:
    virtual void setValue(void* value) = 0;
    virtual void* getValue() = 0;
};

} // namespace rilo

#endif
