#ifndef RILO_ILOG_H
#define RILO_ILOG_H

#include "rilo/IBase.h"
#include "rilo/String.h"

namespace rilo {

class CException;

/// A log. Levels: 0 debug, 1 info, 2 warning, 3 error.
class ILog : public virtual IBase {
public:
    static const int LEVEL_DEBUG = 0;
    static const int LEVEL_INFO = 1;
    static const int LEVEL_WARNING = 2;
    static const int LEVEL_ERROR = 3;

    virtual void setCategoryLevel(const String& category, int level) = 0;
    virtual void setLevel(int minimum) = 0;
    virtual int getLevel() = 0;
    /// The two integers travel with the message unchanged.
    virtual void log(int level, const String& category, const String& message, int a, int b) = 0;
    virtual void logDebug(const String& category, const String& message) = 0;
    virtual void logInfo(const String& category, const String& message) = 0;
    virtual void logWarning(const String& category, const String& message) = 0;
    virtual void logError(const String& category, const String& message) = 0;
    virtual void logException(const String& category, const CException& error) = 0;
};

} // namespace rilo

#endif
