/*
 * Builds the error under its class name and echoes the message, as wide text, to the debugger
 * output.
 */
#include "tovi2/common/CTOVIError.h"

#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"

namespace tovi2 {
namespace common {

CTOVIError::CTOVIError(const rilo::String& message) : rilo::CError(message, rilo::String(L"CTOVIError")) {
    rilo::String wide = rilo::toWCharString(message);
    rilo::win32::outputDebugString(static_cast<const wchar_t*>(wide->getData()));
    rilo::win32::outputDebugString(L"\n");
}

// Writes nothing to the debugger, so clone, which copies through here, does not repeat the
// message.
CTOVIError::CTOVIError(const CTOVIError& other) : rilo::CError(other) {}

CTOVIError::~CTOVIError() {}

rilo::P<rilo::CException> CTOVIError::clone() const {
    return rilo::P<rilo::CException>(new CTOVIError(*this), rilo::adoptRef);
}

} // namespace common
} // namespace tovi2
