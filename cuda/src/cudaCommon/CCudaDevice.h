#ifndef CUDACOMMON_CCUDADEVICE_H
#define CUDACOMMON_CCUDADEVICE_H

#include "rilo/CObject.h"
#include "rilo/P.h"

namespace cudaCommon {

/// One GPU as one kind sees it: its driver ordinal and a score fixed at enumeration.
class CCudaDevice : public rilo::CObject {
public:
    CCudaDevice(int ordinal, int score);
    ~CCudaDevice() override;

    virtual int getOrdinal();
    virtual int getScore();

private:
    int m_ordinal;
    int m_score;
};

rilo::P<CCudaDevice> makeCudaDevice(int ordinal, int score);

} // namespace cudaCommon

#endif
