#ifndef RILO_WIN32_CWMIWRAPPER_H
#define RILO_WIN32_CWMIWRAPPER_H

#include <windows.h>
#include <wbemcli.h>

#include "rilo/CObject.h"
#include "rilo/String.h"
#include "rilo/win32/CWinString.h"

namespace rilo {
namespace win32 {

/// A connection to a WMI namespace for WQL queries. Every step records its HRESULT as
/// the last result and nothing throws; callers test getResult before they query.
/// COM is initialised (multithreaded) for the creating thread: destroy the wrapper on
/// that thread, after every object it handed out.
class CWmiWrapper : public CObject {
public:
    /// administrative: the administrative locator instead of the standard one.
    explicit CWmiWrapper(bool administrative, const String& nameSpace = String::lit(L"ROOT\\CIMV2"));
    ~CWmiWrapper() override;
    CWmiWrapper(const CWmiWrapper&) = delete;
    CWmiWrapper& operator=(const CWmiWrapper&) = delete;

    /// A WQL query; without a connection HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE).
    virtual HRESULT execQuery(const String& query, IEnumWbemClassObject** result, int flags, IWbemContext* context);
    virtual void setResult(HRESULT result);
    virtual HRESULT getResult();

private:
    bool m_comInitialized;
    IWbemLocator* m_locator;
    IWbemServices* m_services;
    HRESULT m_lastResult;
    CWinString m_queryLanguage;
};

} // namespace win32
} // namespace rilo

#endif
