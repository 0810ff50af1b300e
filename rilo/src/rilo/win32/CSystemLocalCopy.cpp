// The system object's local copies, name cleaning and URI rebasing.

#include "rilo/win32/CSystem.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../uriText.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/CURI.h"
#include "rilo/IFileObject.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/ILocalCopyProgress.h"
#include "rilo/IStreamManager.h"
#include "rilo/createObject.h"
#include "rilo/createURI.h"
#include "rilo/percentEncoding.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

// Besides the control characters, what no Windows file name may hold; paths keep the slash.
const char32_t fileNameCharacters[] = U"<>:\"/\\|?*\t\n\r";
const char32_t pathCharacters[] = U"<>:\"\\|?*\t\n\r";

const size_t copyBufferSize = 0xFFFF;
const DWORD emptyReadPause = 250;

bool isInvalidCharacter(char32_t c, const char32_t* set) {
    if (c < 32 || c == 127) return true;
    for (const char32_t* p = set; *p; ++p) {
        if (*p == c) return true;
    }
    return false;
}

void trimBlanks(uri::Text& text) {
    size_t first = text.find_first_not_of(U' ');
    if (first == uri::none) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

/// The one core of both cleaning operations. driveColon: the index whose ":" stays, or none.
String cleanName(const String& text, const String& replacement, const char32_t* set, size_t driveColon) {
    if (text.isNull()) return text;
    uri::Text in = uri::codePoints(text);
    uri::Text with = uri::codePoints(replacement);
    uri::Text out;
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (!isInvalidCharacter(c, set) || (c == U':' && i == driveColon)) {
            out += c;
        } else if (replacement.isNull()) {
            out += uri::codePoints(percentEncodeCodePoint(static_cast<int>(c)));
        } else {
            out += with;
        }
    }
    trimBlanks(out);
    return uri::makeString(out);
}

char32_t asciiLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

/// Windows opens these as devices in any folder and with any extension; it also drops
/// blanks before the extension ("nul .txt" is the device too).
bool isDeviceName(const uri::Text& name) {
    uri::Text base = name.substr(0, name.find(U'.'));
    size_t end = base.find_last_not_of(U' ');
    base.erase(end == uri::none ? 0 : end + 1);
    for (char32_t& c : base) c = asciiLower(c);
    static const char* const devices[] = {"nul", "con", "prn", "aux", "conin$", "conout$"};
    for (const char* device : devices) {
        if (base == uri::ascii(device)) return true;
    }
    return base.size() == 4 && (base.compare(0, 3, U"com") == 0 || base.compare(0, 3, U"lpt") == 0) &&
           base[3] >= U'1' && base[3] <= U'9';
}

/// Windows drops trailing dots and blanks, so such a name opens the folder itself.
bool namesTheFolder(const uri::Text& name) { return name.find_first_not_of(U". ") == uri::none; }

/// A name from another file system made safe as a file name in a Windows folder.
uri::Text localFileName(const uri::Text& cleaned) {
    if (namesTheFolder(cleaned)) return uri::ascii("_");
    if (isDeviceName(cleaned)) return U"_" + cleaned;
    return cleaned;
}

/// Windows' limit for one name, in UTF-16 units.
const size_t maxNameUnits = 255;

size_t utf16Units(const uri::Text& text) {
    size_t units = text.size();
    for (char32_t c : text) {
        if (c > 0xFFFF) ++units;
    }
    return units;
}

/// Windows answers "not found" for a longer name, which would send the caller looking
/// for a source that is there.
void refuseOverlongName(const uri::Text& name) {
    if (utf16Units(name) <= maxNameUnits) return;
    throwWin32Error(ERROR_FILENAME_EXCED_RANGE,
                    String::lit("Error making a local copy named '") + uri::makeString(name) + "'. %ERRORDESC%", nullptr);
}

P<IURI> fileInFolder(const IURI* folder, const uri::Text& name) {
    P<IURI> target;
    createURI(target, String(), uri::makeString(name));
    target->resolve(*folder);
    return target;
}

/// Makes the file at path, empty, with create-new, so that two copies at once never take
/// one name: ERROR_SUCCESS when it is made (and closed again), else the error.
DWORD claimName(const String& path) {
    HANDLE made = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (made == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(made);
    return ERROR_SUCCESS;
}

bool isTakenError(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

/// A rebased path's segments made safe in a Windows folder: device names get a leading
/// "_". False for a segment of dots (and blanks) that names its folder, such as "...":
/// a path has no name to keep in its place. "." and ".." are left to resolving and to
/// the escape test.
bool makeSegmentsLocal(uri::Text& path) {
    uri::Text out;
    size_t start = 0;
    for (;;) {
        size_t end = path.find(U'/', start);
        uri::Text segment = path.substr(start, end == uri::none ? uri::none : end - start);
        if (!segment.empty() && segment != U"." && segment != U".." && namesTheFolder(segment)) return false;
        if (isDeviceName(segment)) segment.insert(0, 1, U'_');
        out += segment;
        if (end == uri::none) break;
        out += U'/';
        start = end + 1;
    }
    path = out;
    return true;
}

bool isAbsoluteFolder(const IURI* uri) { return uri && !uri->isEmpty() && uri->isFolder() && !uri->isRelative(); }

bool hasDotDotSegment(const String& path) {
    uri::Text text = uri::codePoints(path);
    size_t start = 0;
    while (start <= text.size()) {
        // A backslash separates too once the path is a Windows path.
        size_t end = text.find_first_of(U"/\\", start);
        if (end == uri::none) end = text.size();
        if (text.compare(start, end - start, U"..") == 0) return true;
        start = end + 1;
    }
    return false;
}

/// Answers true when the copy was cancelled. The output is not closed here.
bool copyStream(IInStream* input, IOutStream* output, const String& name, ILocalCopyProgress* progress) {
    std::vector<uint8_t> buffer(copyBufferSize);
    while (!input->isEndOfStream()) {
        int n = input->read(buffer.data(), static_cast<int>(buffer.size()));
        if (n < 0) throw CException(String::lit("Input stream read error"), String());
        // Asked after an empty read too: a stalled source is the one a caller wants to stop.
        if (progress && !progress->onLocalCopyProgress(name, input->getPosition(), input->getSize())) return true;
        if (n == 0) {
            Sleep(emptyReadPause);
            continue;
        }
        output->writeFully(buffer.data(), n);
    }
    return false;
}

} // namespace

String CSystem::makeValidFileName(const String& name, const String& replacement) {
    return cleanName(name, replacement, fileNameCharacters, uri::none);
}

String CSystem::makeValidPath(const String& path, const String& replacement, bool allowDriveColon) {
    size_t driveColon = uri::none;
    if (allowDriveColon) driveColon = path->startsWith("/", 0) ? 2 : 1;
    return cleanName(path, replacement, pathCharacters, driveColon);
}

P<IURI> CSystem::makeLocalCopy(const IURI* folder, const IURI* source, ILocalCopyProgress* progress) {
    if (!folder) throw CInvalidArgError(String::lit("folder"), String::lit("makeLocalCopy"), this);
    if (!source) throw CInvalidArgError(String::lit("source"), String::lit("makeLocalCopy"), this);
    if (source->isScheme(String::lit("file"))) return createObject<CURI>(__FILE__, __LINE__, *source);

    // Names are resolved against the folder: without its final "/" they would land beside it.
    P<IURI> into = folder->isFolder() ? folder->clone() : adopt<IURI>(new CURI(folder->toString() + "/"));
    P<CMersenneTwisterRandomNumberGenerator> generator =
        createObject<CMersenneTwisterRandomNumberGenerator>(__FILE__, __LINE__);
    createFolder(into.get(), false);
    P<IFileObject> item = getFileSystemManager()->getFileObject(source);
    if (!item) return P<IURI>();

    uri::Text name = localFileName(uri::codePoints(makeValidFileName(item->getName(), String::lit("_"))));
    uri::Text base = name.substr(0, name.find(U'.'));
    size_t lastDot = name.rfind(U'.');
    uri::Text extension = lastDot == uri::none ? uri::Text() : name.substr(lastDot);
    uri::Text chosen = name;
    P<IURI> target;
    // The first name not taken, numbered when need be, and checked before anything is read.
    auto chooseFreeName = [&](bool numbered) {
        for (;;) {
            if (numbered) {
                uint32_t n = (generator->next() >> 1) % 100000;
                chosen = base + U"-" + uri::ascii(std::to_string(n).c_str()) + extension;
            }
            target = fileInFolder(into.get(), chosen);
            // A folder of that name takes the name as much as a file does.
            if (!fileExists(target.get()) && !pathExists(target.get())) break;
            numbered = true;
        }
        refuseOverlongName(chosen);
    };
    chooseFreeName(false);

    String itemName = uri::makeString(name);
    P<IInStream> input;
    getStreamManager()->openInStream(input, source, 1);
    // Claimed with create-new before the output opens it: another copy at the same moment
    // may have taken the name since it was tested. Another error than a name taken is the
    // output's to report.
    bool claimed = false;
    if (target->isScheme(String::lit("file"))) {
        DWORD claim;
        while (isTakenError(claim = claimName(toNativePath(target.get(), false)))) chooseFreeName(true);
        claimed = claim == ERROR_SUCCESS;
    }
    P<IOutStream> output;
    // A cancelled or failed copy leaves no partial file under a name the caller never learns,
    // nor the name claimed for it.
    bool cancelled = false;
    try {
        getStreamManager()->openOutStream(output, target.get(), 0, 2, false);
        cancelled = copyStream(input.get(), output.get(), itemName, progress);
        output->close();
    } catch (...) {
        // The copy's own error is the one to pass on.
        bool opened = output.get() != nullptr;
        try {
            if (output) output->close();
        } catch (...) {
        }
        output = nullptr;
        try {
            if (opened || claimed) deleteFile(target.get());
        } catch (...) {
        }
        throw;
    }
    output = nullptr;
    input = nullptr;
    if (!cancelled) return target;
    deleteFile(target.get());
    return P<IURI>();
}

P<IURI> CSystem::rebaseURI(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) {
    if (!uri || uri->isEmpty()) return P<IURI>();
    if (!uri->isRelative() && !isAbsoluteFolder(fromFolder)) return P<IURI>();
    if (!isAbsoluteFolder(toFolder)) return P<IURI>();

    P<IURI> rel = uri->clone();
    if (!rel->isRelative()) rel->relativize(*fromFolder);
    if (!rel->isRelative()) return P<IURI>();
    // A reference of its own host ("//host/...") names nothing under from.
    if (rel->hasAuthority()) return P<IURI>();

    // A null from (allowed with a relative uri) has the null scheme.
    String fromScheme = fromFolder ? fromFolder->getScheme() : String();
    String toScheme = toFolder->getScheme();
    bool sameScheme =
        fromScheme.isNull() == toScheme.isNull() && uri::codePoints(fromScheme) == uri::codePoints(toScheme);
    if (toFolder->isScheme(String::lit("file")) && !sameScheme) {
        uri::Text path = uri::codePoints(rel->getPath());
        if (!path.empty() && path[0] == U'/') path.erase(0, 1);
        uri::Text cleaned = uri::codePoints(makeValidPath(uri::makeString(path), String(), false));
        for (char32_t& c : cleaned) {
            if (c == U'%') c = U'_';
        }
        if (!makeSegmentsLocal(cleaned)) return P<IURI>();
        createURI(rel, String(), uri::makeString(cleaned));
    }
    if ((toFolder->isScheme(String::lit("wpd")) || toFolder->isScheme(String::lit("wmd"))) &&
        toFolder->hasFragment()) {
        uri::Text path = uri::codePoints(rel->getPath());
        if (!path.empty() && path[0] == U'/') path.erase(0, 1);
        createURI(rel, String(), uri::makeString(path), String(), String(), String(), String(),
                  toFolder->getFragment());
    }
    rel->resolve(*toFolder);
    // ".." in the uri, or a uri outside from, would name something outside to.
    if (!m_pathes->isSamePath(rel.get(), toFolder) || hasDotDotSegment(rel->getPath())) return P<IURI>();
    return rel;
}

} // namespace win32
} // namespace rilo
