#ifndef RILO_CINT_H
#define RILO_CINT_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IInt.h"

namespace rilo {

/// The box the value list's typed setter stores.
class CInt : public CObject, public IInt {
public:
    explicit CInt(int value = int()) : m_value(value) {}
    void set(int value) override { m_value = value; }
    int get() const override { return m_value; }

private:
    int m_value;
};

} // namespace rilo

#endif
