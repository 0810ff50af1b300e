#ifndef RILO_CINT64_H
#define RILO_CINT64_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IInt64.h"

namespace rilo {

/// The box the value list's typed setter stores.
class CInt64 : public CObject, public IInt64 {
public:
    explicit CInt64(int64_t value = int64_t()) : m_value(value) {}
    void set(int64_t value) override { m_value = value; }
    int64_t get() const override { return m_value; }

private:
    int64_t m_value;
};

} // namespace rilo

#endif
