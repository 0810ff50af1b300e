#ifndef RILO_CMERSENNETWISTERRANDOMNUMBERGENERATOR_H
#define RILO_CMERSENNETWISTERRANDOMNUMBERGENERATOR_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/P.h"

namespace rilo {

/// 32-bit pseudo-random numbers by MT19937. Each call is serialised by the
/// generator's own lock, so the shared generator may be used from any thread.
class CMersenneTwisterRandomNumberGenerator : public CObject {
public:
    /// Seeded with the low 32 bits of the time manager's now (milliseconds).
    CMersenneTwisterRandomNumberGenerator();
    explicit CMersenneTwisterRandomNumberGenerator(uint32_t seedValue);
    ~CMersenneTwisterRandomNumberGenerator() override;

    void seed(uint32_t seedValue);
    uint32_t next();

private:
    CMersenneTwisterRandomNumberGenerator(const CMersenneTwisterRandomNumberGenerator&) = delete;
    CMersenneTwisterRandomNumberGenerator& operator=(const CMersenneTwisterRandomNumberGenerator&) = delete;

    uint32_t state[624];
    int index;
    P<IMutex> lock;
};

/// The shared generator (borrowed; it lives until the library is unloaded).
CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator();

} // namespace rilo

#endif
