#ifndef RILO_CSTRINGLINETOKENIZERENUM_H
#define RILO_CSTRINGLINETOKENIZERENUM_H

#include <string>

#include "rilo/CObject.h"
#include "rilo/String.h"

namespace rilo {

/// Splits a text into lines at every line feed, forwards, with a reset. Carriage
/// returns are dropped everywhere (CR LF ends a line, a lone CR joins its
/// neighbours); an empty line is the null string; a zero character ends the text.
class CStringLineTokenizerEnum : public CObject {
public:
    explicit CStringLineTokenizerEnum(const String& text);
    ~CStringLineTokenizerEnum() override;

    CStringLineTokenizerEnum(const CStringLineTokenizerEnum&) = delete;
    CStringLineTokenizerEnum& operator=(const CStringLineTokenizerEnum&) = delete;

    bool hasMore() const;
    /// The next line without its line feed; the null string for an empty line and at the end.
    String next();
    void reset();

private:
    std::wstring text;
    size_t cursor;
};

} // namespace rilo

#endif
