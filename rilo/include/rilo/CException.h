#ifndef RILO_CEXCEPTION_H
#define RILO_CEXCEPTION_H

#include <exception>

#include "rilo/CObject.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Root of every exception the library throws: a short name and a description.
/// Thrown by value, caught by reference.
class CException : public std::exception, public CObject {
public:
    CException(const String& description, const String& name);
    CException(const CException& other);
    ~CException() override;

    /// The description as 0-terminated code-page text; belongs to the calling thread.
    const char* what() const noexcept override;
    virtual String getName() const;
    virtual String getDescription() const;
    /// A plain CException with the same name and description.
    virtual P<CException> clone() const;

protected:
    String m_name;
    String m_description;
};

} // namespace rilo

#endif
