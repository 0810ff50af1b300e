/*
 * Keeps texts by key and answers a lookup from its own table first, then from the parent, then
 * with the caller's default. The free localize() sends a lookup to the global instance, or returns
 * the default when there is none. The table is read and changed under the mutex.
 */
#include "rilo/CStringLocalizer.h"

#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/globalInstance.h"
#include "rilo/interfaceCast.h"

namespace rilo {

CStringLocalizer::CStringLocalizer()
    : m_texts(new CValueList(true), adoptRef), m_parent(), m_mutex(createMutex()) {}

CStringLocalizer::~CStringLocalizer() {}

void CStringLocalizer::clear() {
    CMutexLock lock(m_mutex);
    m_texts->clear();
}

void CStringLocalizer::setParent(IStringLocalizer* parent) {
    m_parent = parent;
}

void CStringLocalizer::setText(const String& key, const String& text) {
    CMutexLock lock(m_mutex);
    m_texts->setString(key, text);
}

String CStringLocalizer::localize(const String& key, const String& defaultText) {
    CMutexLock lock(m_mutex);
    // A missing value, or one that is not a string, counts as none.
    P<IBase> value = m_texts->getValue(key);
    if (const IString* text = interfaceCast<IString>(value.get())) return String(text);
    // The parent gets the same default, so a chain of localizers still ends in the caller's text.
    // This object's mutex stays held during the call.
    if (m_parent) return m_parent->localize(key, defaultText);
    return defaultText;
}

String localize(const String& key, const String& defaultText) {
    IStringLocalizer* localizer = globalInstance<IStringLocalizer, CStringLocalizer>().get();
    if (!localizer) return defaultText;
    return localizer->localize(key, defaultText);
}

} // namespace rilo
