#ifndef RILO_WIN32_CSHELLFOLDER_H
#define RILO_WIN32_CSHELLFOLDER_H

#include <windows.h>
#include <shlobj.h>

#include "rilo/CObject.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/TComPtr.h"

namespace rilo {
namespace win32 {

/// One bound folder of the shell namespace and the questions asked of it. Child lists
/// are relative to this folder; COM is the calling thread's business.
class CShellFolder : public CObject {
public:
    /// Binds the folder of the absolute list; a null or empty list is the desktop itself.
    /// Throws CError "Error binding to shell folder." when the shell refuses.
    explicit CShellFolder(const CItemIDList& list);
    ~CShellFolder() override;

    const CItemIDList& getIDList() const { return m_list; }
    /// This folder's list followed by the child.
    CItemIDList absoluteListOf(const CItemIDList& child) const;

    /// The folder's enumerator, owned by the caller; null when the folder has nothing to list.
    IEnumIDList* enumObjects(HWND window, SHCONTF flags);
    /// The attribute value the shell answers for the mask (bits outside it included).
    SFGAOF getAttributesOf(const CItemIDList& child, SFGAOF mask);
    String getDisplayNameOf(const CItemIDList& child, SHGDNF flags);
    /// The shell's type name of the child, or the null string.
    String getTypeName(const CItemIDList& child);
    /// The icon file and index the child's icon extractor names; false (null location,
    /// index -1) when there is none.
    bool getIconLocation(const CItemIDList& child, bool open, String& location, int& index);
    /// The child's icon URI, or null.
    P<IURI> getIconURI(const CItemIDList& child, bool open);
    /// The list, relative to this folder, of a path or parsing name.
    P<CItemIDList> parseDisplayName(HWND window, const String& name);

    /// The icon URI that the shell's file information gives for an absolute list, or null.
    static P<IURI> getIconURIOf(const CItemIDList& list, bool open);
    /// The name tried again when the shell refuses a long-path name: the leading "\\?\"
    /// dropped, "\\?\UNC\" made "\\".
    static String withoutLongPathPrefix(const String& name);

private:
    CItemIDList m_list;
    TComPtr<IShellFolder> m_folder;
};

} // namespace win32
} // namespace rilo

#endif
