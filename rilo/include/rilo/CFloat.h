#ifndef RILO_CFLOAT_H
#define RILO_CFLOAT_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IFloat.h"

namespace rilo {

/// The box the value list's typed setter stores.
class CFloat : public CObject, public IFloat {
public:
    explicit CFloat(float value = float()) : m_value(value) {}
    void set(float value) override { m_value = value; }
    float get() const override { return m_value; }

private:
    float m_value;
};

} // namespace rilo

#endif
