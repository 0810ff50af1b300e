#ifndef RILO_CINVALIDOBJECTSTATEERROR_H
#define RILO_CINVALIDOBJECTSTATEERROR_H

#include "rilo/CObjectError.h"

namespace rilo {

/// Raised when an object cannot do what is asked in its current state.
class CInvalidObjectStateError : public CObjectError {
public:
    explicit CInvalidObjectStateError(const String& detail, const IBase* object = nullptr,
                                      const std::type_info* type = nullptr);
    CInvalidObjectStateError(const CInvalidObjectStateError& other);
    ~CInvalidObjectStateError() override;

    String getDetail() const { return m_detail; }

private:
    String m_detail;
};

} // namespace rilo

#endif
