/*
 * Exercises the system object's registry of sub systems, plus its state value and line separator.
 * Entries are added, looked up, enumerated and removed on a system made for the test, while the
 * shared object from getSystem() is touched just for the separator and its identity. The registry
 * test is one sequence: each count depends on the additions and removals before it, so its steps
 * can't be reordered.
 */
#include <gtest/gtest.h>

#include "../support/textOf.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CNoSuchObjectError.h"
#include "rilo/IEnum.h"
#include "sysIdSupport.h"

using namespace rilo;

namespace {

class CThing : public CObject {};

// Walks the enumerator to its end, so every count needs a freshly fetched one. With no wanted
// object it counts all entries, otherwise those that are the same object by address.
int countOf(const P<IEnum>& all, IBase* wanted = nullptr) {
    int n = 0;
    while (all->hasMore()) {
        P<IBase> next = all->nextMutable();
        if (!wanted || next.get() == wanted) ++n;
    }
    return n;
}

TEST(SubSystems, RegistryByTypeKey) {
    P<win32::CSystem> system = makeSystem();
    P<CThing> video(new CThing(), adoptRef), audio(new CThing(), adoptRef);
    try {
        system->getSubSystem(String("Unknown"));
        ADD_FAILURE() << "no error";
    } catch (const CNoSuchObjectError& e) {
        EXPECT_EQ(L"No sub system of type Unknown was found.", show(e.getDescription()));
    }
    EXPECT_EQ(nullptr, system->findSubSystem(String("Unknown")).get());

    system->addSubSystem(String("Video"), video.get());
    system->addSubSystem(String("Video"), video.get());
    system->addSubSystem(String("Audio"), audio.get());
    struct Row { const char* key; int expected; };
    const Row rows[] = {{"Video", 2}, {"VIDEO", 2}, {"Audio", 1}, {"Unknown", 0}};
    for (const Row& r : rows) EXPECT_EQ(r.expected, countOf(system->getSubSystems(String(r.key)))) << r.key;
    EXPECT_EQ(3, countOf(system->getSubSystems(String())));
    EXPECT_EQ(video.get(), system->getSubSystem(String("video")).get());
    EXPECT_NE(nullptr, system->getSubSystem(String()).get());

    // An enumerator taken before a change walks what was there.
    P<IEnum> before = system->getSubSystems(String("Video"));
    // Video now holds three entries, but the enumerator fetched before this still yields two. The
    // removal below brings the key back to two.
    system->addSubSystem(String("Video"), audio.get());
    EXPECT_EQ(2, countOf(before));
    EXPECT_TRUE(system->removeSubSystem(String("Video"), audio.get()));

    // One call drops one of the two equal entries, through a key in different case.
    EXPECT_TRUE(system->removeSubSystem(String("video"), video.get()));
    EXPECT_EQ(1, countOf(system->getSubSystems(String("Video")), video.get()));
    EXPECT_FALSE(system->removeSubSystem(String("Audio"), video.get()));

    // The count after the throw shows that a rejected null leaves no entry behind.
    EXPECT_THROW(system->addSubSystem(String("Video"), nullptr), CInvalidArgError);
    EXPECT_EQ(1, countOf(system->getSubSystems(String("Video"))));
}

TEST(SubSystems, StateValueAndLineSeparator) {
    P<win32::CSystem> system = makeSystem();
    EXPECT_EQ(0, system->getStateValue());
    system->setStateValue(7);
    EXPECT_EQ(7, system->getStateValue());
    EXPECT_EQ(L"\r\n", show(system->getLineSeparator()));
    EXPECT_EQ(L"\r\n", show(getSystem()->getLineSeparator()));
    EXPECT_EQ(getSystem(), getSystem());
}

} // namespace
