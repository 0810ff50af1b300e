#ifndef TESTS_ERRORS_ERRORTESTSUPPORT_H
#define TESTS_ERRORS_ERRORTESTSUPPORT_H

#include <functional>
#include <string>

#include "rilo/CException.h"

namespace errortests {

/// The code points of a text, as UTF-8 (the tests' texts are ASCII); null shows as "<null>".
inline std::string plain(const rilo::String& text) {
    if (text.isNull()) return "<null>";
    std::string out;
    rilo::IString::Position position = text->positionOf(0);
    for (int i = 0, n = text.length(); i < n; ++i) {
        uint32_t c = text->nextChar(position);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\u" + std::to_string(c);
        }
    }
    return out;
}

/// A plain object with a known class name.
class CThing : public rilo::CObject {};

} // namespace errortests

#endif
