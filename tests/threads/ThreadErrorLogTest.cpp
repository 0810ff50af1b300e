#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/ILogManager.h"
#include "rilo/IThreadManager.h"

#include "../support/CErrorLogRecorder.h"

using namespace rilo;

namespace {

class CFailing : public CObject {
public:
    void run() { throw CError(String::lit("callback failed"), String()); }
};

} // namespace

TEST(ThreadErrors, AnEscapingErrorIsLoggedAndJoinersAreReleased) {
    struct Case { bool listenerThrows; };
    const Case cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        P<CErrorLogRecorder> recorder(new CErrorLogRecorder(c.listenerThrows), adoptRef);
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
