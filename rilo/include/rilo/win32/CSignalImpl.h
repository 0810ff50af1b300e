#ifndef RILO_WIN32_CSIGNALIMPL_H
#define RILO_WIN32_CSIGNALIMPL_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/ISignal.h"

namespace rilo {
namespace win32 {

/// A manual-reset event, not set at creation.
class CSignalImpl : public CObject, public ISignal {
public:
    CSignalImpl();
    ~CSignalImpl() override;

    void set() override;
    void reset() override;
    bool isSet() override;
    bool wait(int64_t milliseconds) override;

private:
    CSignalImpl(const CSignalImpl&) = delete;
    CSignalImpl& operator=(const CSignalImpl&) = delete;

    HANDLE m_event;
};

} // namespace win32
} // namespace rilo

#endif
