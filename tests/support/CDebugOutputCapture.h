#ifndef TESTS_SUPPORT_CDEBUGOUTPUTCAPTURE_H
#define TESTS_SUPPORT_CDEBUGOUTPUTCAPTURE_H

#include <windows.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Collects the debugger output of the whole process while it lives. Without a debugger
// attached, the debug-output call raises a continuable exception carrying the text
// (0x4001000A wide, 0x40010006 narrow); a vectored handler sees it first. One capture
// at a time.
class CDebugOutputCapture {
public:
    CDebugOutputCapture() {
        active() = this;
        m_handler = AddVectoredExceptionHandler(1, &CDebugOutputCapture::handle);
    }
    ~CDebugOutputCapture() {
        RemoveVectoredExceptionHandler(m_handler);
        active() = nullptr;
    }
    CDebugOutputCapture(const CDebugOutputCapture&) = delete;
    CDebugOutputCapture& operator=(const CDebugOutputCapture&) = delete;

    std::vector<std::wstring> texts() const {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_texts;
    }

private:
    static CDebugOutputCapture*& active() {
        static CDebugOutputCapture* capture = nullptr;
        return capture;
    }

    static LONG CALLBACK handle(EXCEPTION_POINTERS* info) {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        const DWORD wide = 0x4001000A, narrow = 0x40010006;
        CDebugOutputCapture* capture = active();
        if (!capture || (record->ExceptionCode != wide && record->ExceptionCode != narrow) ||
            record->NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        std::wstring text;
        if (record->ExceptionCode == wide) {
            text = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
        } else {
            const char* bytes = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
            text.assign(bytes, bytes + std::strlen(bytes));
        }
        std::lock_guard<std::mutex> hold(capture->m_lock);
        capture->m_texts.push_back(text);
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    PVOID m_handler;
    mutable std::mutex m_lock;
    std::vector<std::wstring> m_texts;
};

} // namespace testsupport

#endif
