#ifndef RILO_CMETHODNOTIMPLEMENTEDERROR_H
#define RILO_CMETHODNOTIMPLEMENTEDERROR_H

#include "rilo/CObjectError.h"

namespace rilo {

/// Raised by optional operations an implementation does not provide.
class CMethodNotImplementedError : public CObjectError {
public:
    explicit CMethodNotImplementedError(const String& method, const IBase* object = nullptr,
                                        const std::type_info* type = nullptr);
    CMethodNotImplementedError(const CMethodNotImplementedError& other);
    ~CMethodNotImplementedError() override;

    String getMethod() const { return m_method; }

private:
    String m_method;
};

} // namespace rilo

#endif
