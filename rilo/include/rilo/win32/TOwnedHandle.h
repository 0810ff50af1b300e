#ifndef RILO_WIN32_TOWNEDHANDLE_H
#define RILO_WIN32_TOWNEDHANDLE_H

#include <windows.h>

namespace rilo {
namespace win32 {

/// One Windows handle, freed by Free when the holder goes (null is never freed).
template <class H, class Free>
class TOwnedHandle {
public:
    explicit TOwnedHandle(H handle = nullptr) : m_handle(handle) {}
    ~TOwnedHandle() { if (m_handle) Free()(m_handle); }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;

    H get() const { return m_handle; }
    /// Gives the handle up without freeing it.
    H detach() { H h = m_handle; m_handle = nullptr; return h; }
    /// Frees the held handle (if any) and holds the given one.
    void reset(H handle = nullptr) { if (m_handle) Free()(m_handle); m_handle = handle; }

private:
    H m_handle;
};

struct DeleteGdiObject { void operator()(HGDIOBJ h) const { DeleteObject(h); } };
struct DeleteMemoryDC { void operator()(HDC h) const { DeleteDC(h); } };
struct DestroyIconHandle { void operator()(HICON h) const { DestroyIcon(h); } };
/// For handles from CreateFileW, held only once the open has succeeded.
struct CloseFileHandle { void operator()(HANDLE h) const { CloseHandle(h); } };
struct CloseServiceManagerHandle { void operator()(SC_HANDLE h) const { CloseServiceHandle(h); } };

typedef TOwnedHandle<HBITMAP, DeleteGdiObject> OwnedBitmap;
typedef TOwnedHandle<HDC, DeleteMemoryDC> OwnedMemoryDC;
typedef TOwnedHandle<HICON, DestroyIconHandle> OwnedIcon;
typedef TOwnedHandle<HANDLE, CloseFileHandle> OwnedFile;
/// A service control manager or service handle.
typedef TOwnedHandle<SC_HANDLE, CloseServiceManagerHandle> OwnedServiceHandle;

} // namespace win32
} // namespace rilo

#endif
