#ifndef RILO_IOBJECTDESTRUCTLISTENER_H
#define RILO_IOBJECTDESTRUCTLISTENER_H

#include "rilo/IBase.h"

namespace rilo {

/// Told when an object it watches is being destroyed.
class IObjectDestructListener : public virtual IBase {
public:
    virtual void onObjectDestruct(IBase* object) = 0;
};

} // namespace rilo

#endif
