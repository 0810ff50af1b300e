#include "CVariantRelease.h"

#include <typeinfo>
#include <utility>

#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"

namespace rilo {

namespace {

// The list of the release running on this thread, null when none runs.
thread_local std::vector<P<IVariant>>* openList = nullptr;

// Our scalars hold no variants: they are released in place (most of a tree, and
// found by their type alone, without a cast).
bool isScalar(const IVariant* variant) {
    const std::type_info& type = typeid(*variant);
    return &type == &typeid(CVariantString) || &type == &typeid(CVariantInt64) ||
           &type == &typeid(CVariantDouble) || &type == &typeid(CVariantBoolean) || &type == &typeid(CVariantNull);
}

} // namespace

CVariantRelease::CVariantRelease() : m_list(nullptr), m_outermost(false) {}

CVariantRelease::~CVariantRelease() {
    if (!m_outermost) return;
    while (!m_own.empty()) {
        P<IVariant> child = std::move(m_own.back());
        m_own.pop_back();
        child = nullptr; // a container dying here adds its children to the list
    }
    openList = nullptr;
}

void CVariantRelease::take(P<IVariant>& child) {
    if (!child || isScalar(child.get())) return;
    if (!m_list) {
        // Joined at the first child that may nest: a container of scalars alone
        // never looks for the list.
        m_list = openList;
        if (!m_list) {
            m_outermost = true;
            openList = m_list = &m_own;
        }
    }
    try {
        m_list->push_back(std::move(child));
    } catch (...) {
        // No room for the list: this child dies with its container, as before.
    }
}

} // namespace rilo
