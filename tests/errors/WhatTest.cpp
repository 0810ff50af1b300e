/*
 * Checks the narrow text that CError::what returns for descriptions built from code page, UTF-8
 * and wide strings, and the fallbacks for a null description and for a foreign object in the
 * shared thread-local slot. The later tests alternate between long and short messages, run two
 * threads at once, and swap the slot's content. Text is compared before the same thread calls what
 * again, because a returned pointer is not assumed to outlive the next call.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrorTestSupport.h"
#include "rilo/CError.h"
#include "rilo/IThreadLocalStorage.h"
#include "rilo/IThreadManager.h"
#include "rilo/stringConversions.h"

using namespace rilo;
using errortests::CThing;

TEST(What, TextsTable) {
    struct Case { String description; const char* expected; };
    const Case cases[] = {
        {String::lit("plain code page"), "plain code page"},
        {String::lit(L"wide text"), "wide text"},
        {makeUTF8String("utf-8 text"), "utf-8 text"},
        {String(L"caf\u00e9"), "caf\xe9"},
        {String(L"a\u20acb"), "ab"}, // the "C" runtime locale cannot store the euro sign
        {String::empty(), ""},
        {String(), "Unspecified error"},
    };
    for (const Case& c : cases) {
        CError error(c.description, String());
        EXPECT_STREQ(c.expected, error.what());
    }
}

TEST(What, GrowingMessagesOnOneThread) {
    std::string text;
    // The lengths run 1, 3, 7 and so on up to 2047, so with the "!" the texts have 2, 4, 8 up to
    // 2048 characters. Each step needs more room than the last.
    for (int length = 1; length <= 3000; length = length * 2 + 1) {
        text.assign(static_cast<size_t>(length), 'x');
        text += "!";
        std::wstring wide(text.begin(), text.end());
        CError error(String(wide.c_str()), String());
        EXPECT_STREQ(text.c_str(), error.what()) << length;
    }
}

TEST(What, ShortThenLongThenShort) {
    CError shortError(String::lit(L"ab"), String());
    CError longError(String::lit(L"a much longer message than before"), String());
    EXPECT_STREQ("ab", shortError.what());
    EXPECT_STREQ("a much longer message than before", longError.what());
    EXPECT_STREQ("ab", shortError.what());
}

namespace {

/// Each instance builds messages of growing length, calls what, and checks the
/// text is still its own after the other thread has run.
class CWhatRunner : public CObject {
public:
    CWhatRunner(char letter) : m_letter(letter), m_failures(0) {}
    void run() {
        for (int round = 0; round < 200; ++round) {
            // Round 0 builds 1 letter and round 199 builds 199 * 7 + 1 = 1394.
            std::wstring wide(static_cast<size_t>(round * 7 + 1), static_cast<wchar_t>(m_letter));
            CError error(String(wide.c_str()), String());
            const char* text = error.what();
            // Gives up the time slice while text is still held, so that the other thread can call
            // what in between.
            Sleep(0);
            std::string expected(wide.begin(), wide.end());
            if (expected != text) ++m_failures;
        }
    }
    char m_letter;
    // Written only by the runner's own thread and read after the join, so it needs no lock.
    int m_failures;
};

} // namespace

TEST(What, TwoThreadsEachGetTheirOwnText) {
    // The callbacks get raw pointers, so a and b must live until both joins are done.
    P<CWhatRunner> a(new CWhatRunner('a'), adoptRef);
    P<CWhatRunner> b(new CWhatRunner('b'), adoptRef);
    P<IThread> ta = getThreadManager()->createThread(ThreadCallback::member<CWhatRunner, &CWhatRunner::run>(a.get()));
    P<IThread> tb = getThreadManager()->createThread(ThreadCallback::member<CWhatRunner, &CWhatRunner::run>(b.get()));
    ta->join(0);
    tb->join(0);
    EXPECT_EQ(0, a->m_failures);
    EXPECT_EQ(0, b->m_failures);
}

TEST(What, ASlotHoldingSomethingElseGivesTheClassName) {
    IThreadLocalStorage* shared = getSharedThreadLocalStorage();
    // Kept so that the slot can be given back its former object below; the slot outlives this
    // test.
    P<IBase> previous(shared->getObject());
    P<CThing> thing(new CThing(), adoptRef);
    shared->setObject(thing.get());
    CError error(String::lit(L"wide message"), String());
    const char* text = nullptr;
    EXPECT_NO_THROW(text = error.what());
    EXPECT_STREQ("rilo::CError", text);
    shared->setObject(previous.get());
    // The same error gives its message once the slot is restored, so the fallback does not stick
    // to it.
    EXPECT_STREQ("wide message", error.what());
}
