#ifndef RILO_WIN32_IWIN32SYSTEM_H
#define RILO_WIN32_IWIN32SYSTEM_H

#include <windows.h>
#include <shtypes.h>

#include <cstddef>

#include "rilo/ISystem.h"

struct IShellFolder;

namespace rilo {
namespace win32 {

/// The Windows extension of the system object. Item ID lists that an operation
/// answers come from the shell's allocator and belong to the caller (shellFree);
/// COM pointers answered carry one reference for the caller. The slot order is fixed.
class IWin32System : public virtual ISystem, public virtual IBase {
public:
    /// Major version in the high 16 bits, minor in the low 16 bits; 0 when unknown.
    virtual int getDllVersion(const String& dllName) = 0;
    virtual int getShell32Version() = 0;
    virtual int getShlwapiVersion() = 0;
    virtual int getComctl32Version() = 0;
    virtual bool isShell32VersionAtLeast(int major, int minor) = 0;
    virtual bool isShlwapiVersionAtLeast(int major, int minor) = 0;
    virtual bool isComctl32VersionAtLeast(int major, int minor) = 0;
    /// A copy of the parent list; the last item is stored in lastItem when given.
    virtual LPITEMIDLIST splitIDList(LPCITEMIDLIST list, LPITEMIDLIST* lastItem) = 0;
    virtual void* bindToParent(LPCITEMIDLIST list, REFIID iid, LPCITEMIDLIST* childItem) = 0;
    virtual void* bindToObject(LPCITEMIDLIST list, REFIID iid) = 0;
    virtual void* getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) = 0;
    virtual LPITEMIDLIST resolveLink(LPCITEMIDLIST list, bool copyWhenNotALink) = 0;
    virtual IShellFolder* getDesktopShellFolder() = 0;
    virtual String idListToPath(LPCITEMIDLIST list, bool followLinks) = 0;
    virtual P<IURI> idListToURI(LPCITEMIDLIST list, bool followLinks) = 0;
    virtual LPITEMIDLIST copyIDList(LPCITEMIDLIST list) = 0;
    virtual void shellFree(void* pointer) = 0;
    virtual void* shellAlloc(size_t size) = 0;
    virtual bool isNT() = 0;
    virtual bool isWin2000Or98OrLater() = 0;
    virtual bool isWin2000OrMeOrLater() = 0;
    virtual bool isWin2000OrLater() = 0;
    virtual bool isXPOr2003() = 0;
    virtual bool isXPOrLater() = 0;
    virtual bool isVistaOrLater() = 0;
    virtual bool isWin7OrLater() = 0;
    virtual bool isWin8OrLater() = 0;
    virtual P<IURI> getSpecialFolder(int csidl) = 0;
    virtual bool isRecycleBin(const IURI* uri) = 0;
};

} // namespace win32
} // namespace rilo

#endif
