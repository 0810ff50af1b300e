#ifndef RILO_WIN32_CFILETYPESMANAGER_H
#define RILO_WIN32_CFILETYPESMANAGER_H

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <map>
#include <string>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/IFileTypesManager.h"
#include "rilo/IMutex.h"

namespace rilo {
namespace win32 {

class CFileType;

/// The file types of HKEY_CLASSES_ROOT and the shell, with the group types of the
/// perceived types. One lock serialises every operation (callbacks included; the
/// lock is re-entrant, so a callback may call the manager again).
class CFileTypesManager : public CObject, public IFileTypesManager {
public:
    /// AssocGetPerceivedType's signature.
    typedef HRESULT(WINAPI* PerceivedTypeFunction)(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG* flag,
                                                    PWSTR* typeText);

    /// SHGetFileInfoW's signature.
    typedef DWORD_PTR(WINAPI* FileInfoFunction)(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size,
                                                UINT flags);

    /// Null reads perceived types through shlwapi's own function, when shlwapi is loaded.
    /// fileInfo answers every shell query of the manager.
    explicit CFileTypesManager(PerceivedTypeFunction perceivedType = nullptr,
                               FileInfoFunction fileInfo = SHGetFileInfoW);
    ~CFileTypesManager() override;

    bool enumerateFileTypes(IFileTypeEnumCallback* callback, uint32_t userValue) override;
    P<IFileType> getFileType(const String& extension) override;
    P<IFileType> getFileTypeOfFile(const IURI* uri) override;

private:
    typedef std::vector<P<IFileType>> TypeList;
    /// The positions in a list of the types of each perceived type.
    typedef std::map<int, std::vector<size_t>> PerceivedTypeIndex;

    /// Reads and reports every type into a list of its own, kept when the manager is
    /// still not loaded at its end (an enumeration inside a callback may finish first).
    bool loadFileTypes(IFileTypeEnumCallback* callback, uint32_t userValue);
    bool reportGroup(int perceivedType, TypeList& list, const PerceivedTypeIndex& index,
                     IFileTypeEnumCallback* callback, uint32_t userValue);
    P<IFileType> cached(const std::wstring& key) const;

    PerceivedTypeFunction m_perceivedType;
    FileInfoFunction m_fileInfo;
    P<IMutex> m_lock;
    bool m_loaded;
    TypeList m_list;
    PerceivedTypeIndex m_perceivedTypeIndex;
    std::map<std::wstring, P<IFileType>> m_cache;
};

/// The creator behind getFileTypesManager.
P<IFileTypesManager>& createFileTypesManager(P<IFileTypesManager>& out);

} // namespace win32
} // namespace rilo

#endif
