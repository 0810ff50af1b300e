#ifndef RILO_CLOGMANAGER_H
#define RILO_CLOGMANAGER_H

#include "rilo/CObject.h"
#include "rilo/ILogManager.h"
#include "rilo/IMutex.h"
#include "rilo/P.h"
#include "rilo/TSimpleHashTable.h"

namespace rilo {

/// Writes nothing itself: filters by the minimum level and hands each accepted
/// message to the listeners of its category, then to the all-category listeners.
class CLogManager : public CObject, public ILogManager {
public:
    /// One registration.
    struct LogList {
        P<ILog> listener;
        LogList* next;
    };

    typedef TSimpleHashTable<String, LogList*> CategoryTable;

    CLogManager();
    ~CLogManager() override;

    void setCategoryLevel(const String& category, int level) override;
    void setLevel(int minimum) override;
    int getLevel() override;
    void log(int level, const String& category, const String& message, int a, int b) override;
    void logDebug(const String& category, const String& message) override;
    void logInfo(const String& category, const String& message) override;
    void logWarning(const String& category, const String& message) override;
    void logError(const String& category, const String& message) override;
    void logException(const String& category, const CException& error) override;

    void addListener(const String& category, P<ILog> listener) override;
    void removeListener(const String& category, ILog* listener) override;

private:
    CLogManager(const CLogManager&) = delete;
    CLogManager& operator=(const CLogManager&) = delete;

    static void freeList(LogList* list);

    P<IMutex> m_mutex;
    CategoryTable m_categories;
    LogList* m_allCategories;
    volatile int m_minimumLevel;
};

} // namespace rilo

#endif
