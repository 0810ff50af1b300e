#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/ILogManager.h"
#include "rilo/IThreadManager.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

/// Records error-level messages; optionally throws from inside the log call.
class CErrorRecorder : public CObject, public ILog {
public:
    explicit CErrorRecorder(bool throwing) : m_throwing(throwing) {}
    void setCategoryLevel(const String&, int) override {}
    void setLevel(int) override {}
    int getLevel() override { return 0; }
    void log(int level, const String& category, const String& message, int, int) override {
        if (level == ILog::LEVEL_ERROR) lines.push_back(plain(category) + ": " + plain(message));
        if (m_throwing) throw CError(String::lit("listener broke"), String());
    }
    void logDebug(const String&, const String&) override {}
    void logInfo(const String&, const String&) override {}
    void logWarning(const String&, const String&) override {}
    void logError(const String&, const String&) override {}
    void logException(const String&, const CException&) override {}

    std::vector<std::string> lines;

private:
    bool m_throwing;
};

class CFailing : public CObject {
public:
    void run() { throw CError(String::lit("callback failed"), String()); }
};

} // namespace

TEST(ThreadErrors, AnEscapingErrorIsLoggedAndJoinersAreReleased) {
    struct Case { bool listenerThrows; };
    const Case cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        P<CErrorRecorder> recorder(new CErrorRecorder(c.listenerThrows), adoptRef);
        getLogManager()->addListener(String(), recorder);
        P<CFailing> failing(new CFailing(), adoptRef);
        P<IThread> thread =
            getThreadManager()->createThread(ThreadCallback::member<CFailing, &CFailing::run>(failing.get()));
        thread->join(5000);
        getLogManager()->removeListener(String(), recorder.get());
        ASSERT_EQ(1u, recorder->lines.size()) << c.listenerThrows;
        EXPECT_EQ("rilo.CThreadImpl: callback failed", recorder->lines[0]);
    }
}
