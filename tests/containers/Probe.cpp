/*
 * Supplies the text helpers and the enumerator step used by the container tests. Elements become
 * space-separated words through describe() and join(), so a test can compare a whole sequence with
 * one string.
 */
#include "Probe.h"

#include "rilo/CEndOfEnumError.h"

rilo::P<rilo::IBase> CListEnum::nextMutable() {
    // Throws before the index moves, so repeated calls at the end keep throwing.
    if (!hasMore()) throw rilo::CEndOfEnumError(this);
    return m_items[static_cast<size_t>(m_index++)];
}

namespace {

std::string describe(const rilo::IBase* element) {
    const CProbe* p = dynamic_cast<const CProbe*>(element);
    // The cast yields null for a null element as well, so this test must come first to tell "-"
    // from "?".
    if (!element) return "-";
    if (!p) return "?";
    return std::to_string(p->value());
}

void join(std::string& text, const std::string& item) {
    if (!text.empty()) text += " ";
    text += item;
}

} // namespace

std::string valuesOf(rilo::IArray* array) {
    std::string text;
    for (int i = 0; i < array->getCount(); ++i) join(text, describe(array->getAt(i)));
    return text;
}

std::string valuesOf(rilo::IConstArray* array) {
    std::string text;
    for (int i = 0; i < array->getCount(); ++i) join(text, describe(array->getAt(i)));
    return text;
}

std::string drain(rilo::IConstEnum* e) {
    std::string text;
    while (e->hasMore()) join(text, describe(e->next().get()));
    return text;
}
