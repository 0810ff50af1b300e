#ifndef RILO_CVARIANT_H
#define RILO_CVARIANT_H

#include "rilo/CObject.h"
#include "rilo/IVariant.h"

namespace rilo {

/// Base of the scalar variant kinds: one value, fixed at construction.
template <class T>
class CVariant : public IVariant, public CObject {
public:
    explicit CVariant(const T& value) : m_value(value) {}
    virtual T get() const { return m_value; }

protected:
    T m_value;
};

} // namespace rilo

#endif
