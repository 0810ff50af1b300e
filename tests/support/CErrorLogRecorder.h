#ifndef TESTS_SUPPORT_CERRORLOGRECORDER_H
#define TESTS_SUPPORT_CERRORLOGRECORDER_H

#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CObject.h"
#include "rilo/ILog.h"
#include "rilo/ILogManager.h"
#include "textOf.h"

/// Records error-level messages as "category: message"; optionally throws from inside
/// the log call.
class CErrorLogRecorder : public rilo::CObject, public rilo::ILog {
public:
    explicit CErrorLogRecorder(bool throwing = false) : m_throwing(throwing) {}
    void setCategoryLevel(const rilo::String&, int) override {}
    void setLevel(int) override {}
    int getLevel() override { return 0; }
    void log(int level, const rilo::String& category, const rilo::String& message, int, int) override {
        if (level == rilo::ILog::LEVEL_ERROR) lines.push_back(plain(category) + ": " + plain(message));
        if (m_throwing) throw rilo::CError(rilo::String::lit("listener broke"), rilo::String());
    }
    void logDebug(const rilo::String&, const rilo::String&) override {}
    void logInfo(const rilo::String&, const rilo::String&) override {}
    void logWarning(const rilo::String&, const rilo::String&) override {}
    void logError(const rilo::String&, const rilo::String&) override {}
    void logException(const rilo::String&, const rilo::CException&) override {}

    /// Whether any line holds the text.
    bool saw(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    bool m_throwing;
};

/// Attaches a recorder to the log manager for all categories while it lives.
class ScopedErrorLog {
public:
    explicit ScopedErrorLog(bool throwing = false) : recorder(new CErrorLogRecorder(throwing), rilo::adoptRef) {
        rilo::getLogManager()->addListener(rilo::String(), recorder);
    }
    ~ScopedErrorLog() { rilo::getLogManager()->removeListener(rilo::String(), recorder.get()); }
    ScopedErrorLog(const ScopedErrorLog&) = delete;
    ScopedErrorLog& operator=(const ScopedErrorLog&) = delete;

    rilo::P<CErrorLogRecorder> recorder;
};

#endif
