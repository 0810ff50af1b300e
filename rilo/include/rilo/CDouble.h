#ifndef RILO_CDOUBLE_H
#define RILO_CDOUBLE_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IDouble.h"

namespace rilo {

/// The box the value list's typed setter stores.
class CDouble : public CObject, public IDouble {
public:
    explicit CDouble(double value = double()) : m_value(value) {}
    void set(double value) override { m_value = value; }
    double get() const override { return m_value; }

private:
    double m_value;
};

} // namespace rilo

#endif
