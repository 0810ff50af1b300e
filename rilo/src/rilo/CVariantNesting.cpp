/*
 * Counts the open levels of a recursive walk per thread, up in the constructor and down in the
 * destructor.
 */
#include "CVariantNesting.h"

#include "rilo/CError.h"
#include "rilo/String.h"
#include "rilo/numberText.h"

namespace rilo {

namespace {

thread_local int openLevels = 0;

} // namespace

CVariantNesting::CVariantNesting(int limit, const char* operation) {
    // Checked before counting: when a constructor throws, no destructor runs to undo the
    // increment.
    if (openLevels >= limit) refuse(limit, operation);
    ++openLevels;
}

CVariantNesting::~CVariantNesting() { --openLevels; }

void CVariantNesting::refuse(int limit, const char* operation) {
    throw CError(String::lit(operation) + ": the tree is nested deeper than " + intToString(limit) + " levels");
}

} // namespace rilo
