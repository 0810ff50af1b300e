#include "rilo/CMersenneTwisterRandomNumberGenerator.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/ITimeManager.h"

namespace rilo {

namespace {

const int stateSize = 624;
const int shift = 397;

P<CMersenneTwisterRandomNumberGenerator>& createRandomNumberGenerator(P<CMersenneTwisterRandomNumberGenerator>& out) {
    out = P<CMersenneTwisterRandomNumberGenerator>(new CMersenneTwisterRandomNumberGenerator(), adoptRef);
    return out;
}

} // namespace

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator() : index(stateSize), lock(createMutex()) {
    seed(static_cast<uint32_t>(getTimeManager()->now()));
}

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator(uint32_t seedValue)
    : index(stateSize), lock(createMutex()) {
    seed(seedValue);
}

CMersenneTwisterRandomNumberGenerator::~CMersenneTwisterRandomNumberGenerator() {}

void CMersenneTwisterRandomNumberGenerator::seed(uint32_t seedValue) {
    CMutexLock guard(lock);
    state[0] = seedValue;
    for (int i = 1; i < stateSize; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    index = stateSize;
}

uint32_t CMersenneTwisterRandomNumberGenerator::next() {
    // Serialised: two callers at once could otherwise push the index past the state.
    CMutexLock guard(lock);
    if (index >= stateSize) {
        for (int k = 0; k < stateSize; ++k) {
            uint32_t y = (state[k] & 0x80000000u) | (state[(k + 1) % stateSize] & 0x7FFFFFFFu);
            state[k] = state[(k + shift) % stateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        index = 0;
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator() {
    static const int key = 0;
    return getGlobalObject<CMersenneTwisterRandomNumberGenerator>(&key, &createRandomNumberGenerator).get();
}

} // namespace rilo
