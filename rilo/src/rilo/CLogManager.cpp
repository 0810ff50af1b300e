#include "rilo/CLogManager.h"

#include <vector>

#include "rilo/CException.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/globalInstance.h"

namespace rilo {

namespace {

/// The listeners of a message, held by counted references: a listener that removes
/// itself (or another) while being called must not free what is being walked.
typedef std::vector<P<ILog> > ListenerSnapshot;

void appendList(ListenerSnapshot& out, const CLogManager::LogList* list) {
    for (; list; list = list->next) out.push_back(list->listener);
}

} // namespace

CLogManager::CLogManager() : m_mutex(createMutex()), m_allCategories(nullptr), m_minimumLevel(ILog::LEVEL_INFO) {}

CLogManager::~CLogManager() {
    CategoryTable::Node** buckets = m_categories.getBuckets();
    for (int i = 0; i < m_categories.getBucketCount(); ++i) {
        for (CategoryTable::Node* node = buckets[i]; node; node = node->next) {
            freeList(node->value);
            node->value = nullptr;
        }
    }
    m_categories.clear();
    freeList(m_allCategories);
    m_allCategories = nullptr;
}

void CLogManager::freeList(LogList* list) {
    while (list) {
        LogList* next = list->next;
        delete list;
        list = next;
    }
}

void CLogManager::setCategoryLevel(const String& category, int level) {
    CMutexLock lock(m_mutex);
    ListenerSnapshot listeners;
    if (CategoryTable::Node* entry = m_categories.find(category)) appendList(listeners, entry->value);
    appendList(listeners, m_allCategories);
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->setCategoryLevel(category, level);
}

void CLogManager::setLevel(int minimum) {
    CMutexLock lock(m_mutex);
    m_minimumLevel = minimum;
}

int CLogManager::getLevel() {
    CMutexLock lock(m_mutex);
    return m_minimumLevel;
}

void CLogManager::log(int level, const String& category, const String& message, int a, int b) {
    CMutexLock lock(m_mutex);
    if (level < m_minimumLevel) return;
    ListenerSnapshot listeners;
    if (CategoryTable::Node* entry = m_categories.find(category)) appendList(listeners, entry->value);
    appendList(listeners, m_allCategories);
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->log(level, category, message, a, b);
}

void CLogManager::logDebug(const String& category, const String& message) {
    log(ILog::LEVEL_DEBUG, category, message, -1, -1);
}

void CLogManager::logInfo(const String& category, const String& message) {
    log(ILog::LEVEL_INFO, category, message, -1, -1);
}

void CLogManager::logWarning(const String& category, const String& message) {
    log(ILog::LEVEL_WARNING, category, message, -1, -1);
}

void CLogManager::logError(const String& category, const String& message) {
    log(ILog::LEVEL_ERROR, category, message, -1, -1);
}

void CLogManager::logException(const String& category, const CException& error) {
    log(ILog::LEVEL_ERROR, category, error.getDescription(), -1, -1);
}

void CLogManager::addListener(const String& category, P<ILog> listener) {
    CMutexLock lock(m_mutex);
    LogList* node = new LogList();
    node->listener = listener;
    node->next = nullptr;
    if (category.isEmpty()) {
        // The newest all-category listener is called first.
        node->next = m_allCategories;
        m_allCategories = node;
    } else if (CategoryTable::Node* entry = m_categories.find(category)) {
        // The first registered stays first; each later one goes second.
        node->next = entry->value->next;
        entry->value->next = node;
    } else {
        try {
            m_categories.put(category, node);
        } catch (...) {
            delete node;
            throw;
        }
    }
}

void CLogManager::removeListener(const String& category, ILog* listener) {
    LogList* removed = nullptr;
    {
        CMutexLock lock(m_mutex);
        CategoryTable::Node* entry = nullptr;
        LogList** head = nullptr;
        if (category.isEmpty()) {
            head = &m_allCategories;
        } else {
            entry = m_categories.find(category);
            if (!entry) return;
            head = &entry->value;
        }
        for (LogList** link = head; *link; link = &(*link)->next) {
            if ((*link)->listener.get() == listener) {
                removed = *link;
                *link = removed->next;
                break;
            }
        }
        if (!removed) return;
        if (entry && !entry->value) m_categories.remove(category);
        removed->next = nullptr;
    }
    // The listener may be released here for the last time; its destructor may log.
    freeList(removed);
}

ILogManager* getLogManager() {
    return globalInstance<ILogManager, CLogManager>().get();
}

} // namespace rilo
