#ifndef RILO_CINVALIDARGERROR_H
#define RILO_CINVALIDARGERROR_H

#include "rilo/CObjectError.h"

namespace rilo {

/// Raised by operations that refuse an argument.
class CInvalidArgError : public CObjectError {
public:
    CInvalidArgError(const String& argument, const String& method, const IBase* object = nullptr,
                     const std::type_info* type = nullptr);
    CInvalidArgError(const CInvalidArgError& other);
    ~CInvalidArgError() override;

    String getArgument() const { return m_argument; }
    String getMethod() const { return m_method; }

private:
    String m_method;
    String m_argument;
};

} // namespace rilo

#endif
