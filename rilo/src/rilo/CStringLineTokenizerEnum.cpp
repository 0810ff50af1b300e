/*
 * Cuts a text into lines and hands them out in order. The constructor copies the text without its
 * carriage returns, so CR LF and LF both cut at the line feed alone; next() moves a cursor through
 * that copy while hasMore() is true, and reset() starts over on it.
 */
#include "rilo/CStringLineTokenizerEnum.h"

#include "rilo/stringConversions.h"

namespace rilo {

CStringLineTokenizerEnum::CStringLineTokenizerEnum(const String& source) : cursor(0) {
    String wide = toWCharString(source);
    const wchar_t* units = static_cast<const wchar_t*>(wide->getData());
    if (units) {
        // Up to the first zero unit; the conversion terminates its data.
        for (const wchar_t* p = units; *p != 0; ++p) {
            if (*p != L'\r') text += *p;
        }
    }
}

CStringLineTokenizerEnum::~CStringLineTokenizerEnum() {}

bool CStringLineTokenizerEnum::hasMore() const {
    return cursor < text.size();
}

String CStringLineTokenizerEnum::next() {
    if (cursor >= text.size()) return String();
    size_t end = text.find(L'\n', cursor);
    if (end == std::wstring::npos) end = text.size();
    size_t start = cursor;
    cursor = end < text.size() ? end + 1 : end;
    // A blank line gives the same empty String as the end of the text, so hasMore() is what tells
    // them apart.
    if (end == start) return String();
    return makeWCharString(text.data() + start, static_cast<int>(end - start));
}

void CStringLineTokenizerEnum::reset() {
    cursor = 0;
}

} // namespace rilo
