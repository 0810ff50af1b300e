#ifndef TESTS_VALUESTORES_VALUESTORETESTSUPPORT_H
#define TESTS_VALUESTORES_VALUESTORETESTSUPPORT_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rilo/CException.h"
#include "rilo/IConstEnum.h"
#include "rilo/IString.h"
#include "rilo/String.h"
#include "rilo/interfaceCast.h"

// A String as UTF-16 text for comparisons; the null string shows as "<null>".
inline std::wstring show(const rilo::String& s) {
    if (s.isNull()) return L"<null>";
    std::wstring out;
    rilo::IString::Position p = rilo::IString::start();
    for (int i = 0, n = s.length(); i < n; ++i) {
        uint32_t c = s->nextChar(p);
        if (c > 0xFFFF) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

// The names an enumerator hands out, in order.
inline std::vector<std::wstring> namesOf(rilo::IConstEnum* names) {
    std::vector<std::wstring> out;
    while (names->hasMore()) {
        rilo::PC<rilo::IBase> item = names->next();
        const rilo::IString* text = rilo::interfaceCast<rilo::IString>(item.get());
        out.push_back(text ? show(rilo::String(text)) : std::wstring(L"<not a string>"));
    }
    return out;
}

inline std::set<std::wstring> nameSetOf(rilo::IConstEnum* names) {
    std::vector<std::wstring> list = namesOf(names);
    return std::set<std::wstring>(list.begin(), list.end());
}

// The description of a caught error, for comparisons.
inline std::wstring descriptionOf(const rilo::CException& e) { return show(e.getDescription()); }

#endif
