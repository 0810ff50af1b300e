#ifndef STANDINS_COMMON_CONTAINEDCALL_H
#define STANDINS_COMMON_CONTAINEDCALL_H

// A driver answers status codes: an exception leaving one of its entry points would
// unwind through the caller's frames, perhaps after the caller has unloaded the driver.

#include <new>
#include <stdexcept>

namespace standins {

/// The body's status; a failed allocation (or one larger than can be asked for) gives
/// outOfMemory, anything else thrown gives otherError.
template <class Status, class Body>
Status containedCall(Body body, Status outOfMemory, Status otherError) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    } catch (const std::length_error&) {
        return outOfMemory;
    } catch (...) {
        return otherError;
    }
}

} // namespace standins

#endif
