/*
 * Writes a tree of variant maps and arrays as UTF-8 text, counting characters along with the bytes
 * because the finished CString needs both. of() runs the whole sequence: write() walks the tree
 * with a stack of its own instead of recursion, so depth costs heap and not call stack, and take()
 * turns the bytes into a string.
 */
#include "CVariantText.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "rilo/CCharCursor.h"
#include "rilo/CString.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantMap.h"
#include "rilo/charEncodings.h"

#include "utf8Units.h"

namespace rilo {

namespace {

const uint32_t replacementCharacter = 0xFFFD;

} // namespace

String CVariantText::of(const IVariant* variant) {
    CVariantText text;
    text.write(variant);
    return text.take();
}

// For ASCII only: length is added to the characters as well as to the bytes.
void CVariantText::appendAscii(const char* text, int length) {
    m_bytes.append(text, static_cast<size_t>(length));
    m_chars += length;
}

void CVariantText::append(const IString* text) {
    CCharCursor cursor(text);
    unsigned char encoded[4];
    while (cursor.next()) {
        uint32_t c = cursor.current();
        int n = utf8::encode(c, encoded);
        // encode() returned 0 bytes for this code point, so U+FFFD takes its place and still
        // counts as one character.
        if (n == 0) n = utf8::encode(replacementCharacter, encoded);
        m_bytes.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(n));
        ++m_chars;
    }
}

String CVariantText::take() {
    if (m_bytes.empty()) return String::empty();
    size_t size = m_bytes.size();
    // One byte more for the closing zero, which is not part of the size.
    unsigned char* buffer = new unsigned char[size + 1];
    std::memcpy(buffer, m_bytes.data(), size);
    buffer[size] = 0;
    CString* made;
    try {
        made = new CString(buffer, static_cast<int>(size), m_chars, true, getUTF8Encoding().get(),
                           CString::InitMode::adopt);
    } catch (...) {
        // No string was made to take over the buffer, so it is freed here.
        delete[] buffer;
        throw;
    }
    return String(P<IString>(made, adoptRef));
}

// A map {a: [1, 2]} gives "Key: a", a line feed, "Value: 1, 2" and a line feed. Arrays get no
// brackets, so [[1, 2], 3] reads "1, 2, 3".
void CVariantText::write(const IVariant* root) {
    // One frame per map or array being written, the innermost last. A map frame's
    // entry whose value is a container ends with a line feed once that is written.
    struct Frame {
        const CVariantArray* array; // null for a map
        size_t index;
        CVariantMap::Cursor entries;
        bool lineFeedAfter;
    };
    std::vector<Frame> open;
    // Only exactly our containers are walked here: another class's toString is its own.
    auto push = [&open](const IVariant* variant, bool lineFeedAfter) {
        const std::type_info& type = typeid(*variant);
        if (&type == &typeid(CVariantMap)) {
            open.push_back(Frame{nullptr, 0, CVariantMap::Cursor(*static_cast<const CVariantMap*>(variant)),
                                 lineFeedAfter});
            return true;
        }
        if (&type == &typeid(CVariantArray)) {
            open.push_back(Frame{static_cast<const CVariantArray*>(variant), 0, CVariantMap::Cursor(), lineFeedAfter});
            return true;
        }
        return false;
    };
    // The root must be exactly a map or an array, since only these open a frame.
    push(root, false);
    while (!open.empty()) {
        Frame& frame = open.back();
        const IVariant* value;
        if (frame.array) {
            if (frame.index == frame.array->m_variants.size()) {
                // Copied out first, because pop_back() destroys the frame that the reference
                // names.
                bool lineFeed = frame.lineFeedAfter;
                open.pop_back();
                if (lineFeed) appendAscii("\n", 1);
                continue;
            }
            if (frame.index > 0) appendAscii(", ", 2);
            // The index moves on before push(), which may reallocate the stack and leave frame
            // dangling.
            value = frame.array->m_variants[frame.index++].get();
            if (!value) {
                appendAscii("null", 4);
                continue;
            }
            if (push(value, false)) continue;
            append(value->toString().get());
        } else {
            if (frame.entries.atEnd()) {
                bool lineFeed = frame.lineFeedAfter;
                open.pop_back();
                if (lineFeed) appendAscii("\n", 1);
                continue;
            }
            appendAscii("Key: ", 5);
            append(frame.entries.key());
            appendAscii("\nValue: ", 8);
            value = frame.entries.value();
            // Advanced here for the same reason: frame must not be used once push() has added
            // another.
            frame.entries.next();
            if (!value) {
                appendAscii("null\n", 5);
                continue;
            }
            // The line feed that ends this entry is left to the nested frame, which writes it when
            // it closes.
            if (push(value, true)) continue;
            append(value->toString().get());
            appendAscii("\n", 1);
        }
    }
}

} // namespace rilo
