#include "guardedCall.h"

#include <exception>

#include "rilo/CException.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/ILogManager.h"

namespace rilo {

void logCurrentException(const String& category) noexcept {
    // During teardown the log manager is gone with the factory, and asking for it would
    // stop in the debugger: the rest of the teardown matters more than the message.
    if (CGlobalObjFactory::isGone()) return;
    try {
        try {
            throw;
        } catch (const CException& error) {
            getLogManager()->logException(category, error);
        } catch (const std::exception& error) {
            getLogManager()->logError(category, String(error.what()));
        } catch (...) {
            getLogManager()->logError(category, String::lit("Unknown exception"));
        }
    } catch (...) {
        // A failing log must not take the caller down with it.
    }
}

} // namespace rilo
