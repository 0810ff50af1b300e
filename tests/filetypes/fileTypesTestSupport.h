#ifndef TESTS_FILETYPES_FILETYPESTESTSUPPORT_H
#define TESTS_FILETYPES_FILETYPESTESTSUPPORT_H

#include <windows.h>

#include <string>
#include <vector>

#include "../support/textOf.h"
#include "rilo/CObject.h"
#include "rilo/IFileType.h"
#include "rilo/IFileTypeEnumCallback.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/interfaceCast.h"

// The registry keys and files every test of this program reads (made once for the
// program, removed at its end). The names are this program's own.
namespace fixture {

// A folder of the system's temporary folder, named after this test program and process.
std::wstring folder();
// "file" URIs of the temporary files and of the folder (with its trailing slash).
rilo::P<rilo::IURI> fileURI(const wchar_t* name);
rilo::P<rilo::IURI> folderURI();

// HKEY_CLASSES_ROOT\<name> with a default value; removed with the other fixtures.
void addClassKey(const wchar_t* name, const wchar_t* defaultValue);

} // namespace fixture

// The extension texts of a type, in order.
inline std::vector<std::wstring> extensionsOf(const rilo::IFileType* type) {
    std::vector<std::wstring> out;
    rilo::P<rilo::IEnum> e = type->getExtensions();
    while (e->hasMore()) out.push_back(show(rilo::String(rilo::interfaceCast<rilo::IString>(e->next().get()))));
    return out;
}

inline std::wstring uriText(const rilo::P<rilo::IURI>& uri) { return uri ? show(uri->toString()) : L"<none>"; }

// Collects the types of an enumeration; stops after a given count (-1: never).
class CCollectingCallback : public rilo::CObject, public rilo::IFileTypeEnumCallback {
public:
    explicit CCollectingCallback(int stopAfter = -1) : m_stopAfter(stopAfter) {}
    bool onFileType(rilo::IFileType* type, uint32_t userValue) override {
        types.push_back(rilo::P<rilo::IFileType>(type));
        userValues.push_back(userValue);
        if (onEach) onEach();
        return m_stopAfter < 0 || static_cast<int>(types.size()) < m_stopAfter;
    }
    std::vector<rilo::P<rilo::IFileType>> types;
    std::vector<uint32_t> userValues;
    void (*onEach)() = nullptr;

private:
    int m_stopAfter;
};

#endif
