/*
 * Renders a variant tree as one wide string, so that tests can compare trees with a plain string
 * comparison. Each value is matched against the known kinds by dynamic_cast, and arrays and maps
 * call the function again for what they hold. Strings and keys go in unescaped: the text is for
 * comparing and reading, not for parsing back.
 */
#ifndef TESTS_JSONPARSER_TREETEXT_H
#define TESTS_JSONPARSER_TREETEXT_H

#include <cstdio>
#include <string>

#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/IString.h"
#include "textOf.h"

// A tree as a text naming every value's kind: i:42, d:0.5 (17 digits when needed),
// s:"text", b:true, null, [a,b], {key=value,...} in the map's key order.
inline std::wstring treeText(const rilo::IVariant* v) {
    using namespace rilo;
    if (!v) return L"<none>";
    if (auto i = dynamic_cast<const CVariantInt64*>(v)) return L"i:" + std::to_wstring(i->get());
    if (auto d = dynamic_cast<const CVariantDouble*>(v)) {
        char buf[40];
        // Finds the fewest digits that read back as the same double: 0.5 stops at one, 1.000001 at
        // seven. Seventeen are enough for any finite value.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*g", precision, d->get());
            // strtod follows the same locale as snprintf, so the comma may be replaced only after
            // this loop. NaN never equals itself, and the second test ends the loop for it.
            if (std::strtod(buf, nullptr) == d->get() || d->get() != d->get()) break;
        }
        std::string s(buf);
        for (char& ch : s) {
            if (ch == ',') ch = '.'; // the process locale may use a comma
        }
        return L"d:" + std::wstring(s.begin(), s.end());
    }
    if (auto s = dynamic_cast<const CVariantString*>(v)) return L"s:\"" + textOf(s->get()) + L"\"";
    if (auto b = dynamic_cast<const CVariantBoolean*>(v)) return b->get() ? L"b:true" : L"b:false";
    if (dynamic_cast<const CVariantNull*>(v)) return L"null";
    if (auto a = dynamic_cast<const CVariantArray*>(v)) {
        std::wstring out = L"[";
        for (int k = 0; k < a->getCount(); ++k) {
            if (k) out += L",";
            out += treeText(a->get(k).get());
        }
        return out + L"]";
    }
    if (auto m = dynamic_cast<const CVariantMap*>(v)) {
        std::wstring out = L"{";
        P<IArray> keys = m->getKeys();
        for (int k = 0; k < keys->getCount(); ++k) {
            if (k) out += L",";
            String key(dynamic_cast<IString*>(keys->getAt(k)));
            out += textOf(key) + L"=" + treeText(m->get(key).get());
        }
        return out + L"}";
    }
    return L"<unknown kind>";
}

#endif
