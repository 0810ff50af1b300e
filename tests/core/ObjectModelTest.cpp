#include <gtest/gtest.h>

#include "rilo/CCastError.h"
#include "rilo/CObject.h"
#include "rilo/CString.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"
#include "rilo/P.h"
#include "rilo/PC.h"
#include "rilo/PFrail.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"

namespace {

using namespace rilo;

class IProbe : public virtual IBase {
public:
    virtual int value() const = 0;
};

class IOther : public virtual IBase {
public:
    virtual int other() const = 0;
};

struct Counters {
    int destroyed = 0;
};

class CProbe : public CObject, public IProbe {
public:
    CProbe(Counters* counters, int v = 7) : m_counters(counters), m_value(v) {}
    ~CProbe() override {
        ++m_counters->destroyed;
        if (m_selfReference) {
            // A destructor that takes and drops its own reference must not destroy twice.
            addRef();
            release();
        }
    }
    int value() const override { return m_value; }
    bool m_selfReference = false;

private:
    Counters* m_counters;
    int m_value;
};

TEST(ObjectModel, CreateObjectHandsOverTheFirstReference) {
    Counters c;
    {
        P<CProbe> p = createObject<CProbe>(__FILE__, __LINE__, &c, 3);
        EXPECT_EQ(1, p->getRefCount());
        EXPECT_EQ(3, p->value());
    }
    EXPECT_EQ(1, c.destroyed);
}

TEST(ObjectModel, CopyAssignAndSelfAssignKeepCountsExact) {
    Counters c;
    {
        P<CProbe> a = RILO_CREATE(CProbe, &c);
        P<CProbe> b = a;
        EXPECT_EQ(2, a->getRefCount());
        b = b;
        EXPECT_EQ(2, a->getRefCount());
        a = a.get();
        EXPECT_EQ(2, a->getRefCount());
        P<IProbe> asInterface = a;
        EXPECT_EQ(3, a->getRefCount());
        P<IProbe> moved(std::move(b));
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(3, a->getRefCount());
        P<CProbe> raw(a.get());
        EXPECT_EQ(4, a->getRefCount());
    }
    EXPECT_EQ(1, c.destroyed);
}

TEST(ObjectModel, AssignmentStoresBeforeReleasingTheOld) {
    // The old pointee's destructor looks at the variable being assigned: it must
    // already see the new object.
    static CObject* seenInDestructor;
    struct CReporter : CObject {
        P<CObject>* watched;
        explicit CReporter(P<CObject>* w) : watched(w) {}
        ~CReporter() override { seenInDestructor = watched->get(); }
    };
    P<CObject> slot;
    slot = P<CObject>(new CReporter(&slot), adoptRef);
    P<CObject> replacement(new CObject, adoptRef);
    slot = replacement;
    EXPECT_EQ(replacement.get(), seenInDestructor);
}

TEST(ObjectModel, OtherHandlesStoreBeforeReleasingTheOld) {
    static const void* seenInDestructor;
    {
        // PC: the dying object looks at the handle being assigned.
        struct CReporter : CObject {
            PC<CObject>* watched;
            explicit CReporter(PC<CObject>* w) : watched(w) {}
            ~CReporter() override { seenInDestructor = watched->get(); }
        };
        PC<CObject> slot;
        CReporter* reporter = new CReporter(&slot);
        slot = reporter;
        reporter->release(); // the handle holds the only reference now
        P<CObject> replacement(new CObject, adoptRef);
        seenInDestructor = nullptr;
        slot = PC<CObject>(replacement.get());
        EXPECT_EQ(replacement.get(), seenInDestructor);
    }
    {
        // A counted PFrail.
        struct CReporter : CObject {
            PFrail<CObject>* watched;
            explicit CReporter(PFrail<CObject>* w) : watched(w) {}
            ~CReporter() override { seenInDestructor = watched->get(); }
        };
        PFrail<CObject> slot;
        CReporter* reporter = new CReporter(&slot);
        slot = PFrail<CObject>(reporter, true);
        reporter->release();
        P<CObject> replacement(new CObject, adoptRef);
        seenInDestructor = nullptr;
        slot = PFrail<CObject>(replacement.get(), true);
        EXPECT_EQ(replacement.get(), seenInDestructor);
    }
    {
        // String: the old text object dies only after the handle holds the new one.
        struct CWatchedString : CString {
            String* watched;
            CWatchedString(const IString* source, String* w) : CString(source), watched(w) {}
            ~CWatchedString() override { seenInDestructor = watched->get(); }
        };
        String slot;
        slot = String(P<IString>(new CWatchedString(String::lit("old").get(), &slot), adoptRef));
        String replacement("new");
        seenInDestructor = nullptr;
        slot = replacement;
        EXPECT_EQ(static_cast<const void*>(replacement.get()), seenInDestructor);
    }
}

TEST(ObjectModel, DestructorTakingItsOwnReferenceDestroysOnce) {
    Counters c;
    {
        P<CProbe> p = RILO_CREATE(CProbe, &c);
        p->m_selfReference = true;
    }
    EXPECT_EQ(1, c.destroyed);
}

TEST(ObjectModel, PFrailFromRawNeverCounts) {
    Counters c;
    P<CProbe> p = RILO_CREATE(CProbe, &c);
    {
        PFrail<CProbe> frail(p.get());
        EXPECT_EQ(1, p->getRefCount());
        PFrail<CProbe> copy = frail;
        EXPECT_EQ(1, p->getRefCount());
        copy.release();
        EXPECT_EQ(nullptr, copy.get());
        EXPECT_FALSE(copy.isCounted());
    }
    EXPECT_EQ(1, p->getRefCount());
    {
        PFrail<CProbe> counted(p.get(), true);
        EXPECT_EQ(2, p->getRefCount());
        counted.release();
        EXPECT_EQ(1, p->getRefCount());
        EXPECT_TRUE(counted.isCounted());
    }
    PFrail<CProbe> empty;
    EXPECT_TRUE(empty.isCounted());
    EXPECT_EQ(0, c.destroyed);
}

TEST(ObjectModel, PCHoldsReadOnlyReferences) {
    Counters c;
    {
        P<CProbe> p = RILO_CREATE(CProbe, &c);
        PC<IProbe> readOnly = p;
        EXPECT_EQ(2, p->getRefCount());
        EXPECT_EQ(7, readOnly->value());
        readOnly = readOnly.get();
        EXPECT_EQ(2, p->getRefCount());
    }
    EXPECT_EQ(1, c.destroyed);
}

TEST(ObjectModel, InterfaceCastTable) {
    Counters c;
    P<CProbe> p = RILO_CREATE(CProbe, &c);
    IBase* base = static_cast<IProbe*>(p.get());
    EXPECT_EQ(static_cast<IProbe*>(p.get()), interfaceCast<IProbe>(base));
    EXPECT_EQ(nullptr, interfaceCast<IOther>(base));
    EXPECT_EQ(nullptr, interfaceCast<IProbe>(static_cast<IBase*>(nullptr)));
    EXPECT_EQ(nullptr, interfaceCastOrThrow<IProbe>(static_cast<IBase*>(nullptr)));
    EXPECT_EQ(base, interfaceCast<IBase>(base));
    EXPECT_EQ(base, castToBaseOrThrow(base));
    EXPECT_EQ(nullptr, castToBaseOrThrow(nullptr));
    EXPECT_EQ(1, p->getRefCount()); // casts add no reference
}

// A delegating object hands the cast on; the chain offers further objects.
class CDelegating : public CObject {
public:
    IBase* delegate = nullptr;
    CastChain* chain = nullptr;
    bool refuse = false;
    bool queryCast(const std::type_info&, IBase** d, CastChain** ch) const override {
        if (refuse) return false;
        *d = delegate;
        *ch = chain;
        return true;
    }
};

TEST(ObjectModel, InterfaceCastFollowsDelegatesAndChains) {
    Counters c;
    P<CProbe> target = RILO_CREATE(CProbe, &c);
    P<CDelegating> d = RILO_CREATE(CDelegating);
    d->delegate = static_cast<IProbe*>(target.get());
    EXPECT_EQ(static_cast<IProbe*>(target.get()), interfaceCast<IProbe>(static_cast<IBase*>(d.get()), true));
    EXPECT_EQ(nullptr, interfaceCast<IProbe>(static_cast<IBase*>(d.get()), false));
    EXPECT_EQ(static_cast<IBase*>(static_cast<IProbe*>(target.get())), castToBaseOrThrow(d.get()));

    P<CDelegating> withChain = RILO_CREATE(CDelegating);
    CastChain node = {static_cast<IProbe*>(target.get()), nullptr, nullptr};
    withChain->chain = &node;
    EXPECT_EQ(static_cast<IProbe*>(target.get()), interfaceCast<IProbe>(static_cast<IBase*>(withChain.get())));

    P<CDelegating> refusing = RILO_CREATE(CDelegating);
    refusing->refuse = true;
    EXPECT_EQ(nullptr, interfaceCast<IBase>(static_cast<IBase*>(refusing.get())));
}

TEST(ObjectModel, ThrowingCastsRaiseCCastError) {
    Counters c;
    P<CProbe> p = RILO_CREATE(CProbe, &c);
    IBase* base = static_cast<IProbe*>(p.get());
    EXPECT_THROW(interfaceCastOrThrow<IOther>(base), CCastError);
    P<CDelegating> refusing = RILO_CREATE(CDelegating);
    refusing->refuse = true;
    EXPECT_THROW(castToBaseOrThrow(refusing.get()), CCastError);
}

std::string utf8(const String& s) {
    String u = toUTF8String(s);
    return std::string(static_cast<const char*>(u->getData()), static_cast<size_t>(u->getSize()));
}

TEST(ObjectModel, ToStringNamesTheDemangledClass) {
    P<CObject> plain(new CObject, adoptRef);
    EXPECT_EQ("rilo::CObject object", utf8(plain->toString()));
    Counters c;
    P<CProbe> p = RILO_CREATE(CProbe, &c);
    std::string text = utf8(p->toString());
    EXPECT_NE(std::string::npos, text.find("CProbe object")) << text;
    EXPECT_EQ(" object", text.substr(text.size() - 7));
}

TEST(ObjectModel, ReleaseMarksTheDyingCount) {
    static long seen = 0;
    struct CSpy : CObject {
        ~CSpy() override { seen = getRefCount(); }
    };
    (new CSpy)->release();
    EXPECT_EQ(-1000000, seen);
    EXPECT_EQ(static_cast<long>(0xFFF0BDC0u - 0x100000000LL), seen);
}

} // namespace
