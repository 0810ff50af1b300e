#ifndef RILO_IFILETYPEENUMCALLBACK_H
#define RILO_IFILETYPEENUMCALLBACK_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

class IFileType;

/// Receives the types of an enumeration. The slot order is fixed.
class IFileTypeEnumCallback : public virtual IBase {
public:
    /// True to go on.
    virtual bool onFileType(IFileType* type, uint32_t userValue) = 0;
};

} // namespace rilo

#endif
