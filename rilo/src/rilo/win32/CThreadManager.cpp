#include "rilo/win32/CThreadManager.h"

#include <windows.h>
#include <tlhelp32.h>

#include "rilo/globalInstance.h"
#include "rilo/win32/CThreadImpl.h"

namespace rilo {
namespace win32 {

CThreadManager::CThreadManager() : m_mainThreadId(0) {}

P<IThread> CThreadManager::createThread(const ThreadCallback& callback) {
    return P<IThread>(new CThreadImpl(callback), adoptRef);
}

void CThreadManager::yield(bool longer) {
    SleepEx(longer ? 1 : 0, TRUE);
}

void CThreadManager::sleep(unsigned milliseconds) {
    Sleep(milliseconds);
}

uint64_t CThreadManager::getCurrentThreadId() {
    return static_cast<uint64_t>(GetCurrentThreadId());
}

uint32_t CThreadManager::findMainThreadId() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD process = GetCurrentProcessId();
    uint64_t best = ~static_cast<uint64_t>(0);
    uint32_t bestId = 0;
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, TRUE, entry.th32ThreadID);
        if (!thread) continue;
        FILETIME creation, exitTime, kernel, user;
        if (GetThreadTimes(thread, &creation, &exitTime, &kernel, &user)) {
            uint64_t created = (static_cast<uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
            // Strictly smaller: the first one found wins a tie.
            if (created != 0 && created < best) {
                best = created;
                bestId = entry.th32ThreadID;
            }
        }
        CloseHandle(thread);
        entry.dwSize = sizeof(entry);
    }
    CloseHandle(snapshot);
    return bestId;
}

bool CThreadManager::isMainThread() {
    // 0 means "not found yet", so the search repeats until it finds something.
    if (m_mainThreadId == 0) m_mainThreadId = findMainThreadId();
    return getThreadManager()->getCurrentThreadId() == m_mainThreadId;
}

} // namespace win32

IThreadManager* getThreadManager() {
    return globalInstance<IThreadManager, win32::CThreadManager>().get();
}

} // namespace rilo
