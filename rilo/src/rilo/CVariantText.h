#ifndef RILO_SRC_CVARIANTTEXT_H
#define RILO_SRC_CVARIANTTEXT_H

#include <string>

#include "rilo/IVariant.h"
#include "rilo/String.h"

namespace rilo {

/// The toString text of a map or an array, nested ones included, written in one
/// loop into one UTF-8 buffer: the same text that joining the pieces' strings one
/// by one onto an empty UTF-8 string gives, at a cost that grows with the text
/// alone and on a stack that does not grow with the depth.
class CVariantText {
public:
    /// variant is a CVariantMap or a CVariantArray.
    static String of(const IVariant* variant);

private:
    CVariantText() : m_chars(0) {}
    void write(const IVariant* root);
    void appendAscii(const char* text, int length);
    /// The text's characters as UTF-8 (what cannot be a character, U+FFFD).
    void append(const IString* text);
    String take();

    std::string m_bytes;
    int m_chars;
};

} // namespace rilo

#endif
