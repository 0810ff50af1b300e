#include "rilo/CStringTokenizerEnum.h"

#include "rilo/stringConversions.h"

namespace rilo {

CStringTokenizerEnum::CStringTokenizerEnum(const String& text_, wchar_t separator_)
    : separator(separator_), text(text_), readPointer(nullptr) {
    String wide = toWCharString(text);
    // The units up to the first zero unit (the conversion terminates the data).
    wideText = static_cast<const wchar_t*>(wide->getData());
    readPointer = wideText.c_str();
}

CStringTokenizerEnum::~CStringTokenizerEnum() {}

bool CStringTokenizerEnum::hasMore() const {
    return *readPointer != 0;
}

String CStringTokenizerEnum::next() {
    if (*readPointer == 0) return String();
    const wchar_t* end = readPointer;
    while (*end != 0 && *end != separator) ++end;
    int n = static_cast<int>(end - readPointer);
    if (n == 0) {
        ++readPointer; // past the separator: an empty token
        return String();
    }
    // A view of the units, copied into a string of its own.
    String token = toWCharString(referenceWCharString(readPointer, n));
    readPointer = *end != 0 ? end + 1 : end;
    return token;
}

} // namespace rilo
