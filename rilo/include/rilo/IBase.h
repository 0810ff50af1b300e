#ifndef RILO_IBASE_H
#define RILO_IBASE_H

#include <typeinfo>

namespace rilo {

class String;
class IBase;

/// A further object that may provide an interface; walked by interfaceCast.
struct CastChain {
    IBase* object;
    void* reserved;
    CastChain* next;
};

/// Root of every interface. Derived from virtually, so an object has one IBase.
class IBase {
public:
    virtual ~IBase() {}
    virtual void addRef() const = 0;
    virtual void release() const = 0;
    virtual bool queryCast(const std::type_info& wanted, IBase** delegate, CastChain** chain) const = 0;
    virtual String toString() const = 0;
};

} // namespace rilo

#endif
