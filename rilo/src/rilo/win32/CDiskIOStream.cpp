#include "rilo/win32/CDiskIOStream.h"

#include <string>

#include "rilo/CCastError.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMutexLock.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/IMutexFactory.h"
#include "rilo/IPathes.h"
#include "rilo/IThreadManager.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"

#include "../streamChecks.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

CDiskIOStream::CDiskIOStream(const IURI* uri, int share, int creation, int access, bool deleteOnClose)
    : m_handle(INVALID_HANDLE_VALUE) {
    if (uri) m_uri = uri->clone();
    if (!uri || !(uri->isScheme(String::lit("file")) || !uri->hasScheme()) || !uri->hasPath()) {
        throw CFileNotFoundError(uri);
    }
    DWORD shareMode;
    switch (share) {
    case 0: shareMode = 0; break;
    case 1: shareMode = FILE_SHARE_READ; break;
    case 2:
        shareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
        if (osVersionAtLeast(5, 0, -1, -1)) shareMode |= FILE_SHARE_DELETE;
        break;
    default: throw CInvalidArgError(String(), String());
    }
    DWORD disposition;
    switch (creation) {
    case 1: disposition = OPEN_EXISTING; break;
    case 2: disposition = CREATE_ALWAYS; break;
    case 3: disposition = OPEN_ALWAYS; break;
    default: throw CInvalidArgError(String(), String());
    }
    DWORD desired = 0;
    if (access & 1) desired |= GENERIC_READ;
    if (access & 2) desired |= GENERIC_WRITE;
    std::wstring path = wideOf(getPathes()->toWindowsPath(m_uri.get(), true));
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (deleteOnClose) flags |= FILE_FLAG_DELETE_ON_CLOSE;
    int retries = ((access & 2) && share != 2) ? sharingRetries : 0;
    for (;;) {
        m_handle = CreateFileW(path.c_str(), desired, shareMode, nullptr, disposition, flags, nullptr);
        if (m_handle != INVALID_HANDLE_VALUE) break;
        DWORD code = GetLastError();
        if (code == ERROR_SHARING_VIOLATION && retries > 0) {
            --retries;
            getThreadManager()->sleep(sharingRetryDelayMs);
            continue;
        }
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) throw CFileNotFoundError(m_uri.get());
        if (code == ERROR_ACCESS_DENIED) throw CFileAccessDeniedError(m_uri.get());
        throwWin32Error(code, String(), this);
    }
    try {
        m_lock = createMutex();
    } catch (...) {
        CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        throw;
    }
}

CDiskIOStream::~CDiskIOStream() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
}

void CDiskIOStream::checkOpen() const {
    if (m_handle == INVALID_HANDLE_VALUE) throw CStreamClosedError();
}

void CDiskIOStream::fail(DWORD code) { throwWin32Error(code, String(), this); }

void CDiskIOStream::setPointer(int64_t distance, DWORD method) {
    CMutexLock lock(m_lock);
    checkOpen();
    LARGE_INTEGER d;
    d.QuadPart = distance;
    // The Ex form reports failure by its result, never through a stale error code.
    if (!SetFilePointerEx(m_handle, d, nullptr, method)) fail(GetLastError());
}

int64_t CDiskIOStream::getPosition() {
    CMutexLock lock(m_lock);
    checkOpen();
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(m_handle, zero, &position, FILE_CURRENT)) fail(GetLastError());
    return position.QuadPart;
}

int64_t CDiskIOStream::getSize() {
    CMutexLock lock(m_lock);
    checkOpen();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_handle, &size)) fail(GetLastError());
    return size.QuadPart;
}

bool CDiskIOStream::isClosed() { return m_handle == INVALID_HANDLE_VALUE; }

void CDiskIOStream::close() {
    CMutexLock lock(m_lock);
    if (m_handle == INVALID_HANDLE_VALUE) return;
    HANDLE h = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    CloseHandle(h);
}

P<IURI>& CDiskIOStream::getURI(P<IURI>& out) {
    out = m_uri;
    return out;
}

int CDiskIOStream::readFully(void* buffer, int length) { return wholeOrThrow(read(buffer, length), length); }

int CDiskIOStream::read(void* buffer, int length) {
    if (length < 0) refuse("length", "CDiskIOStream::read", this);
    CMutexLock lock(m_lock);
    checkOpen();
    DWORD got = 0;
    if (!ReadFile(m_handle, buffer, static_cast<DWORD>(length), &got, nullptr)) fail(GetLastError());
    return static_cast<int>(got);
}

void CDiskIOStream::skipFully(int count) {
    if (count < 0) refuse("count", "CDiskIOStream::skipFully", this);
    seekRelative(count);
}

int CDiskIOStream::skip(int count) {
    if (count < 0) refuse("count", "CDiskIOStream::skip", this);
    CMutexLock lock(m_lock);
    int64_t size = getSize();
    int64_t position = getPosition();
    checkOpen();
    int64_t cut = count;
    // Behind the end (after a seek past it) there is nothing left to skip.
    if (position >= size) cut = 0;
    else if (position + count > size) cut = size - position;
    seekRelative(cut);
    return static_cast<int>(cut);
}

bool CDiskIOStream::isEndOfStream() {
    int64_t size = getSize();
    int64_t position = getPosition();
    return position >= size;
}

void CDiskIOStream::writeFully(const void* data, int length) {
    if (length < 0) refuse("length", "CDiskIOStream::writeFully", this);
    CMutexLock lock(m_lock);
    checkOpen();
    const char* p = static_cast<const char*>(data);
    DWORD left = static_cast<DWORD>(length);
    // Windows may write fewer bytes than asked; go on while bytes go out.
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(m_handle, p, left, &written, nullptr)) fail(GetLastError());
        if (written == 0) fail(ERROR_WRITE_FAULT);
        p += written;
        left -= written;
    }
}

int CDiskIOStream::write(const void* data, int length) {
    writeFully(data, length);
    return length;
}

void CDiskIOStream::flush() {
    CMutexLock lock(m_lock);
    checkOpen();
    if (!FlushFileBuffers(m_handle)) fail(GetLastError());
}

P<IStreamMarker>& CDiskIOStream::createMarker(P<IStreamMarker>& out) {
    int64_t position = getPosition();
    out = adopt<IStreamMarker>(new CMarker(position));
    return out;
}

void CDiskIOStream::gotoMarker(IStreamMarker* marker) {
    if (!marker) refuse("marker", "CDiskIOStream::gotoMarker", this);
    IMarker* own = interfaceCast<IMarker>(marker);
    if (!own) throw CCastError(marker, typeid(IMarker));
    seek(own->getPosition());
}

void CDiskIOStream::seek(int64_t position) { setPointer(position, FILE_BEGIN); }

void CDiskIOStream::seekFromEnd(int64_t offset) { setPointer(offset, FILE_END); }

void CDiskIOStream::seekRelative(int64_t offset) { setPointer(offset, FILE_CURRENT); }

} // namespace win32
} // namespace rilo
