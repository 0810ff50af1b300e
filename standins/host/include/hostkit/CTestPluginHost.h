#ifndef HOSTKIT_CTESTPLUGINHOST_H
#define HOSTKIT_CTESTPLUGINHOST_H

#include "hostkit/CTestHostLog.h"
#include "rilo/CObject.h"
#include "tovi2/common/IPluginHost.h"

namespace hostkit {

/// The host object: hands out its log and answers the codec question as set.
class CTestPluginHost : public rilo::CObject, public virtual tovi2::common::IPluginHost {
public:
    explicit CTestPluginHost(CTestHostLog* log = nullptr, bool codecValid = true)
        : m_log(log), m_codecValid(codecValid), m_codecQuestions(0), m_lastCodecFlags(0) {}

    rilo::P<tovi2::common::IHostLog>& getLog(rilo::P<tovi2::common::IHostLog>& out) override {
        out = m_log.get();
        return out;
    }
    bool isCodecValid(int codecFlags) override {
        ++m_codecQuestions;
        m_lastCodecFlags = codecFlags;
        return m_codecValid;
    }

    void setCodecValid(bool valid) { m_codecValid = valid; }
    int codecQuestions() const { return m_codecQuestions; }
    int lastCodecFlags() const { return m_lastCodecFlags; }
    CTestHostLog* log() const { return m_log.get(); }

private:
    rilo::P<CTestHostLog> m_log;
    bool m_codecValid;
    int m_codecQuestions;
    int m_lastCodecFlags;
};

} // namespace hostkit

#endif
