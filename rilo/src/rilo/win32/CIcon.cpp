#include "rilo/win32/CIcon.h"

#include <cstdlib>

#include "rilo/win32/TOwnedHandle.h"

namespace rilo {
namespace win32 {

CIcon::CIcon(HICON handle, bool ownsHandle) : m_handle(handle), m_ownsHandle(ownsHandle) {}

CIcon::~CIcon() {
    if (m_ownsHandle && m_handle) DestroyIcon(m_handle);
}

Size CIcon::getSize() const {
    ICONINFO info = {};
    if (!GetIconInfo(m_handle, &info)) return Size{0, 0};
    OwnedBitmap colour(info.hbmColor);
    OwnedBitmap mask(info.hbmMask);
    BITMAP bitmap = {};
    if (colour.get()) {
        GetObjectW(colour.get(), sizeof bitmap, &bitmap);
        return Size{std::abs(bitmap.bmWidth), std::abs(bitmap.bmHeight)};
    }
    // A monochrome icon keeps its AND and XOR masks one above the other.
    GetObjectW(mask.get(), sizeof bitmap, &bitmap);
    return Size{std::abs(bitmap.bmWidth), std::abs(bitmap.bmHeight) / 2};
}

void CIcon::setOwnsHandle(bool owns) { m_ownsHandle = owns; }
bool CIcon::ownsHandle() const { return m_ownsHandle; }
HICON CIcon::getHandle() const { return m_handle; }

} // namespace win32
} // namespace rilo
