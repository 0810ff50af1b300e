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

#include "../support/textOf.h"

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
