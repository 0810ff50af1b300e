#ifndef RILO_ITHREADLOCALSTORAGE_H
#define RILO_ITHREADLOCALSTORAGE_H

#include "rilo/IBase.h"

namespace rilo {

/// A slot with a plain value and a counted object per thread; a thread's object is
/// released when the thread ends, when the slot is freed, or at unload.
class IThreadLocalStorage : public virtual IBase {
public:
    virtual void setValue(void* value) = 0;
    virtual void* getValue() = 0;
    virtual void setObject(IBase* object) = 0;
    /// Borrowed; no reference is added.
    virtual IBase* getObject() = 0;
};

/// The one shared slot (it keeps, among others, each thread's error-text buffer).
IThreadLocalStorage* getSharedThreadLocalStorage();

} // namespace rilo

#endif
