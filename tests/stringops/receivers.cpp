// The receiver table itself: every test loop runs over all the kinds it promises.

#include "receivers.h"

using namespace stringops_test;

TEST(StringReceivers, EveryKindThatCanHoldTheText) {
    struct Case {
        const char32_t* text;
        std::vector<int> ids;
    } const cases[] = {
        {U"abc", {rilo::encodingIdUTF8, rilo::encodingIdUTF16, rilo::encodingIdUTF32, rilo::encodingIdLatin1,
                  rilo::encodingIdCodePage}},
        {U"", {rilo::encodingIdUTF8, rilo::encodingIdUTF16, rilo::encodingIdUTF32, rilo::encodingIdLatin1,
               rilo::encodingIdCodePage}},
        {U"x\u00E9", {rilo::encodingIdUTF8, rilo::encodingIdUTF16, rilo::encodingIdUTF32, rilo::encodingIdLatin1,
                      rilo::encodingIdCodePage}},
        {U"\u0416", {rilo::encodingIdUTF8, rilo::encodingIdUTF16, rilo::encodingIdUTF32}},
        {U"a\U0001F600", {rilo::encodingIdUTF8, rilo::encodingIdUTF16, rilo::encodingIdUTF32}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const Receiver& r : receiversOf(c.text)) {
            ids.push_back(r.str->getEncodingId());
            EXPECT_EQ(std::u32string(c.text).size(), static_cast<size_t>(r.str->length())) << r.kind;
        }
        EXPECT_EQ(c.ids, ids) << wide(c.text).c_str();
    }
    // The code page cannot step backwards, so the backward families take their forward path there.
    EXPECT_FALSE(receiversOf(U"abc").back().str->canStepBackwards());
}
