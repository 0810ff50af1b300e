#ifndef HOSTKIT_CTESTPICTURE_H
#define HOSTKIT_CTESTPICTURE_H

#include <cstdint>
#include <vector>

#include "rilo/CObject.h"
#include "tovi2/common/IHostPicture.h"
#include "tovi2/common/IHostPlane.h"

namespace hostkit {

class CTestPlane : public rilo::CObject, public virtual tovi2::common::IHostPlane {
public:
    explicit CTestPlane(const unsigned char* data) : m_data(data) {}
    const unsigned char* getData() override { return m_data; }

private:
    const unsigned char* m_data;
};

/// A picture over planes the caller owns; records which planes were asked for.
class CTestPicture : public rilo::CObject, public virtual tovi2::common::IHostPicture {
public:
    CTestPicture(int width, int height, int pixelKind, double timestamp, std::vector<const unsigned char*> planes)
        : m_width(width), m_height(height), m_kind(pixelKind), m_timestamp(timestamp), m_planes(planes) {}

    double getTimestamp() override { return m_timestamp; }
    int getWidth() override { return m_width; }
    int getHeight() override { return m_height; }
    int getPixelKind() override { return m_kind; }
    rilo::P<tovi2::common::IHostPlane>& getPlane(rilo::P<tovi2::common::IHostPlane>& out, int index, int, int,
                                                 int, int) override {
        m_requested.push_back(index);
        if (index < 0 || index >= static_cast<int>(m_planes.size())) {
            out = nullptr;
        } else {
            out = rilo::P<tovi2::common::IHostPlane>(new CTestPlane(m_planes[index]), rilo::adoptRef);
        }
        return out;
    }

    const std::vector<int>& requestedPlanes() const { return m_requested; }

private:
    int m_width, m_height, m_kind;
    double m_timestamp;
    std::vector<const unsigned char*> m_planes;
    std::vector<int> m_requested;
};

} // namespace hostkit

#endif
