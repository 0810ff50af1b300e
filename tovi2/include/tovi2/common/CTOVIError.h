#ifndef TOVI2_COMMON_CTOVIERROR_H
#define TOVI2_COMMON_CTOVIERROR_H

#include "rilo/CError.h"

namespace tovi2 {
namespace common {

/// The framework's error: the format reports every failure of open, close and
/// encode to the host with it. Making one writes its message to the debugger output.
class CTOVIError : public rilo::CError {
public:
    explicit CTOVIError(const rilo::String& message);
    CTOVIError(const CTOVIError& other);
    ~CTOVIError() override;

    /// Keeps the class.
    rilo::P<rilo::CException> clone() const override;
};

} // namespace common
} // namespace tovi2

#endif
