#include "cudaCommon/CCudaDevice.h"

namespace cudaCommon {

CCudaDevice::CCudaDevice(int ordinal, int score) : m_ordinal(ordinal), m_score(score) {}

CCudaDevice::~CCudaDevice() {
    m_ordinal = -1;
    m_score = 0;
}

int CCudaDevice::getOrdinal() { return m_ordinal; }

int CCudaDevice::getScore() { return m_score; }

rilo::P<CCudaDevice> makeCudaDevice(int ordinal, int score) {
    return rilo::adopt(new CCudaDevice(ordinal, score));
}

} // namespace cudaCommon
