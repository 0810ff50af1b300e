#ifndef RILO_CJSONPRINTER_H
#define RILO_CJSONPRINTER_H

#include <cstddef>

#include "rilo/CObject.h"
#include "rilo/IVariant.h"
#include "rilo/String.h"

namespace rilo {

class CJsonTextBuffer;
class CVariantArray;
class CVariantMap;

/// Writes a tree of variants as JSON text: pretty (one value per line, one TAB per
/// level) or compact (no blanks). Object members come in key order. Doubles are
/// written in the "C" locale as the first of "%.6g" to "%.17g" that reads back to the
/// same value (not always the shortest such text: 5e-324 prints as 4.94066e-324); a
/// non-finite double and a missing element print as null; a variant of an unknown
/// kind raises CCastError, a tree nested deeper than maxNesting CError. One print at
/// a time per printer.
class CJsonPrinter : public CObject {
public:
    /// Maps and arrays nested deeper than this (5,000) are refused. A thread with the
    /// default 1 MB stack prints about 13,000 levels before its stack runs out (measured
    /// in this build, pretty and compact alike): the rest is the caller's room.
    static const int maxNesting;

    explicit CJsonPrinter(bool pretty);

    String print(const IVariant* variant);
    /// The text with the JSON escapes applied; other control characters as \u00XX.
    String escape(const String& text) const;

private:
    /// level: the maps and arrays open around the variant.
    void printValue(const IVariant* variant, CJsonTextBuffer& out, int level);
    void printMap(const CVariantMap* map, CJsonTextBuffer& out, int level);
    void printArray(const CVariantArray* array, CJsonTextBuffer& out, int level);
    /// Any other kind (kind: the printer's own classification of the variant).
    void printScalar(int kind, const void* object, const IVariant* variant, CJsonTextBuffer& out);
    void appendIndent(CJsonTextBuffer& out) const;
    void appendSeparator(CJsonTextBuffer& out) const;
    void openBracket(wchar_t bracket, CJsonTextBuffer& out);
    void closeBracket(wchar_t bracket, CJsonTextBuffer& out);
    static void appendEscaped(const IString* text, CJsonTextBuffer& out);

    bool m_pretty;
    int m_depth;
    size_t m_sizeHint; // units of the last text printed
};

} // namespace rilo

#endif
