#ifndef RILO_CSTRINGTOKENIZERENUM_H
#define RILO_CSTRINGTOKENIZERENUM_H

#include <string>

#include "rilo/CObject.h"
#include "rilo/String.h"

namespace rilo {

/// Splits a text at every occurrence of one UTF-16 separator unit, forwards only.
/// Tokens are new wide-character strings owning their characters; an empty token
/// (a leading separator, two in a row) is the null string. A separator at the very
/// end yields no further token. Used as a stack object.
class CStringTokenizerEnum : public CObject {
public:
    CStringTokenizerEnum(const String& text, wchar_t separator);
    ~CStringTokenizerEnum() override;

    CStringTokenizerEnum(const CStringTokenizerEnum&) = delete;
    CStringTokenizerEnum& operator=(const CStringTokenizerEnum&) = delete;

    bool hasMore() const;
    /// The next token; the null string for an empty token and at the end.
    String next();

private:
    wchar_t separator;
    String text;
    std::wstring wideText;
    const wchar_t* readPointer;
};

} // namespace rilo

#endif
