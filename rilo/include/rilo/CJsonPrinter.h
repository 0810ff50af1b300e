#ifndef RILO_CJSONPRINTER_H
#define RILO_CJSONPRINTER_H

#include <string>

#include "rilo/CObject.h"
#include "rilo/IVariant.h"
#include "rilo/String.h"

namespace rilo {

/// Writes a tree of variants as JSON text: pretty (one value per line, one TAB per
/// level) or compact (no blanks). Object members come in key order. Doubles are
/// written in the "C" locale with the shortest text that reads back to the same
/// value; a non-finite double and a missing element print as null; a variant of an
/// unknown kind raises CCastError. One print at a time per printer.
class CJsonPrinter : public CObject {
public:
    explicit CJsonPrinter(bool pretty);

    String print(const IVariant* variant);
    /// The text with the JSON escapes applied; other control characters as \u00XX.
    String escape(const String& text) const;

private:
    void printValue(const IVariant* variant, std::wstring& out);
    void appendIndent(std::wstring& out) const;
    void openBracket(wchar_t bracket, std::wstring& out);
    void closeBracket(wchar_t bracket, std::wstring& out);
    static void appendEscaped(const IString* text, std::wstring& out);

    bool m_pretty;
    int m_depth;
    size_t m_sizeHint; // units of the last text printed
};

} // namespace rilo

#endif
