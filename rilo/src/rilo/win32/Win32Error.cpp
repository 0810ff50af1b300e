#include <windows.h>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/IURI.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

String getSystemErrorText(unsigned code) {
    String result = String::empty();
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || !buffer) {
        if (buffer) LocalFree(buffer);
        return result;
    }
    // Only the final line break goes; a final full stop stays.
    if (length >= 2 && buffer[length - 2] == L'\r' && buffer[length - 1] == L'\n') {
        length -= 2;
    } else if (length >= 1 && buffer[length - 1] == L'\n') {
        length -= 1;
    }
    try {
        result = makeWCharString(buffer, static_cast<int>(length));
    } catch (...) {
        LocalFree(buffer);
        throw;
    }
    LocalFree(buffer);
    return result;
}

String withSystemErrorText(const String& message, unsigned code) {
    return message.replace(String::lit("%ERRORDESC%"), getSystemErrorText(code));
}

void throwWin32Error(unsigned code, const String& message, IBase* context) {
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        const IURI* uri = interfaceCast<IURI>(context, true);
        if (message.isEmpty()) {
            if (uri) throw CFileNotFoundError(uri);
            throw CFileNotFoundError();
        }
        if (uri) throw CFileNotFoundError(message, uri);
        throw CFileNotFoundError(message);
    }
    // An empty message counts as none, like a null one.
    if (message.isEmpty()) throw CError(getSystemErrorText(code), String());
    throw CError(withSystemErrorText(message, code), String());
}

} // namespace win32
} // namespace rilo
