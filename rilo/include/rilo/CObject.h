#ifndef RILO_COBJECT_H
#define RILO_COBJECT_H

#include <string>

#include "rilo/IBase.h"
#include "rilo/CReferencable.h"

namespace rilo {

/// Common base of every concrete class: the count plus the default IBase.
class CObject : public CReferencable, public virtual IBase {
public:
    CObject() {}
    CObject(const CObject& other) : IBase(), CReferencable(other) {}

    void addRef() const override { CReferencable::addRef(); }
    void release() const override { CReferencable::release(); }
    /// The run-time class name (demangled, with namespaces) followed by " object".
    String toString() const override;
    bool queryCast(const std::type_info& wanted, IBase** delegate, CastChain** chain) const override;
};

/// The readable (demangled) name of an object's dynamic class.
std::string demangledTypeName(const std::type_info& type);

} // namespace rilo

#endif
