#ifndef RILO_CBOOL_H
#define RILO_CBOOL_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IBool.h"

namespace rilo {

/// The box the value list's typed setter stores.
class CBool : public CObject, public IBool {
public:
    explicit CBool(bool value = bool()) : m_value(value) {}
    void set(bool value) override { m_value = value; }
    bool get() const override { return m_value; }

private:
    bool m_value;
};

} // namespace rilo

#endif
