#ifndef RILO_COBJECTERROR_H
#define RILO_COBJECTERROR_H

#include <typeinfo>

#include "rilo/CError.h"

namespace rilo {

/// "object: <text>", "object class: <type>" or "unknown object".
String describeObject(const IBase* object, const std::type_info* type);

/// An error about an object; "%OBJECTDESC%" in the message becomes the object description.
class CObjectError : public CError {
public:
    CObjectError(const IBase* object, const std::type_info* type, const String& message);
    CObjectError(const CObjectError& other);
    ~CObjectError() override;

    String getObjectDescription() const { return m_objectDescription; }

protected:
    String m_objectDescription;
};

} // namespace rilo

#endif
