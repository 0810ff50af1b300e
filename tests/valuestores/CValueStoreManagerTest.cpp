/*
 * Tests how the value store manager picks a factory for a URI. The first test uses the shared
 * manager and its built-in routing by scheme and file extension; the others build their own
 * manager and register probe factories that record their calls. The manager asks factories in
 * order of registration until one returns a store or raises an error. The last test also calls
 * create from a second thread to see that no lock is left behind.
 */
#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "rilo/CJsonValueStore.h"
#include "rilo/CObject.h"
#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/CValueStoreManager.h"
#include "rilo/CXmlValueStore.h"
#include "rilo/CXmlValueStoreFactory.h"
#include "rilo/IValueStoreManager.h"
#include "rilo/win32/CRegistryValueStore.h"
#include "rilo/win32/CRegistryValueStoreFactory.h"
#include "fileTestSupport.h"
#include "valueStoreTestSupport.h"

using namespace rilo;

namespace {

// A factory that records its calls and answers with a fixed store, nothing, or an error.
class CProbeFactory : public CObject, public IValueStoreFactory {
public:
    // NONE answers null, which sends the manager on to the next factory; FAIL raises after the
    // call has been recorded.
    enum Mode { NONE, ANSWER, FAIL };
    CProbeFactory(Mode mode, IValueStore* answer = nullptr) : mode(mode), answer(answer) {}
    P<IValueStore> create(const IURI* uri, int flags) override {
        // Comes before the mode is looked at, so a call that ends in an error is counted too.
        calls.push_back(show(uri->toString()));
        lastFlags = flags;
        if (mode == FAIL) throw CParseError(String::lit("probe failure"));
        return mode == ANSWER ? answer : nullptr;
    }
    // Public because the lock test switches it between two calls.
    Mode mode;
    P<IValueStore> answer;
    std::vector<std::wstring> calls;
    int lastFlags = -1;
};

P<IURI> uriOf(const wchar_t* text) { return adopt<IURI>(new CURI(String(text))); }

// The pointer must have been an IValueStoreManager* when it became void*, as the cast back does
// not adjust it. The manager has to outlive the thread, and an error escaping from create here
// would end the process.
DWORD WINAPI createFromOtherThread(void* manager) {
    P<IURI> uri = uriOf(L"probe:x");
    static_cast<IValueStoreManager*>(manager)->create(uri.get(), VALUESTORE_READ);
    return 0;
}

} // namespace

TEST(ValueStoreManager, RoutesBySchemeAndExtension) {
    ScratchFolder folder(L"manager-scratch");
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\tovi2-tests\\manager");
    // Kept as a bare pointer, which relies on the shared manager living on after this temporary is
    // gone.
    IValueStoreManager* manager = getValueStoreManager().get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, getValueStoreManager().get());

    // No settings.xml is written in this test, yet a store comes back: the name decides, not the
    // file.
    P<IValueStore> xml = manager->create(folder.uri(L"settings.xml").get(), VALUESTORE_READ);
    EXPECT_NE(dynamic_cast<CXmlValueStore*>(xml.get()), nullptr);
    EXPECT_EQ(xml->getAccessFlags(), VALUESTORE_READ);
    P<IValueStore> upper = manager->create(folder.uri(L"SETTINGS.XML").get(), VALUESTORE_READ | VALUESTORE_WRITE);
    EXPECT_NE(dynamic_cast<CXmlValueStore*>(upper.get()), nullptr);
    EXPECT_EQ(upper->getAccessFlags(), VALUESTORE_READ | VALUESTORE_WRITE);

    P<IValueStore> json = manager->create(folder.uri(L"settings.Json").get(), VALUESTORE_WRITE);
    EXPECT_NE(dynamic_cast<CJsonValueStore*>(json.get()), nullptr);
    EXPECT_EQ(json->getAccessFlags(), VALUESTORE_WRITE);

    // The path ends in .xml, but the registry scheme takes precedence over the extension.
    P<IValueStore> registry =
        manager->create(uriOf(L"registry:HKEY_CURRENT_USER/Software/tovi2-tests/manager/x.xml").get(), VALUESTORE_WRITE);
    EXPECT_NE(dynamic_cast<win32::CRegistryValueStore*>(registry.get()), nullptr);
    EXPECT_EQ(registry->getAccessFlags(), VALUESTORE_WRITE);
    // Closes the store's key before the tree below is deleted.
    registry = nullptr;
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\tovi2-tests\\manager");

    // Names that no factory takes give null and no error. Just the last extension counts, so
    // settings.xml.bak is not XML.
    EXPECT_FALSE(manager->create(folder.uri(L"settings.ini").get(), VALUESTORE_READ));
    EXPECT_FALSE(manager->create(folder.uri(L"settings.xml.bak").get(), VALUESTORE_READ));
    EXPECT_FALSE(manager->create(folder.uri(L"settings.json.bak").get(), VALUESTORE_READ));
    EXPECT_FALSE(manager->create(uriOf(L"settings.xml").get(), VALUESTORE_READ));  // no scheme
    EXPECT_FALSE(manager->create(uriOf(L"http://host/settings.xml").get(), VALUESTORE_READ));

    // A file that a factory does recognise but cannot parse raises instead of giving null.
    folder.write(L"broken.xml", "<valuestore");
    EXPECT_THROW(manager->create(folder.uri(L"broken.xml").get(), VALUESTORE_READ), CParseError);
}

TEST(ValueStoreManager, AsksFactoriesInRegistrationOrder) {
    P<CValueStoreManager> manager = adopt(new CValueStoreManager());
    P<IURI> uri = uriOf(L"probe:thing");
    EXPECT_FALSE(manager->create(uri.get(), VALUESTORE_READ));

    // Serves as a token: the tests compare its address and store nothing in it.
    P<IValueStore> store = adopt<IValueStore>(new win32::CRegistryValueStore(HKEY_CURRENT_USER, String::empty(), 0));
    P<CProbeFactory> first = adopt(new CProbeFactory(CProbeFactory::NONE));
    P<CProbeFactory> second = adopt(new CProbeFactory(CProbeFactory::ANSWER, store.get()));
    P<CProbeFactory> third = adopt(new CProbeFactory(CProbeFactory::ANSWER, store.get()));
    manager->registerFactory(first.get());
    manager->registerFactory(second.get());
    manager->registerFactory(third.get());
    // The second factory's answer ends the search, so the third must not be asked.
    EXPECT_EQ(manager->create(uri.get(), 3).get(), store.get());
    EXPECT_EQ(first->calls, std::vector<std::wstring>{L"probe:thing"});
    EXPECT_EQ(second->calls, std::vector<std::wstring>{L"probe:thing"});
    EXPECT_EQ(second->lastFlags, 3);
    EXPECT_TRUE(third->calls.empty());

    P<CProbeFactory> stranger = adopt(new CProbeFactory(CProbeFactory::ANSWER, store.get()));
    manager->unregisterFactory(stranger.get());  // never registered: nothing changes
    manager->unregisterFactory(second.get());
    EXPECT_EQ(manager->create(uri.get(), 1).get(), store.get());
    EXPECT_EQ(third->calls.size(), 1u);
    manager->unregisterFactory(first.get());
    manager->unregisterFactory(third.get());
    EXPECT_FALSE(manager->create(uri.get(), 1));
    // Two of the four create calls: the earliest came before it was registered, the last after it
    // was removed.
    EXPECT_EQ(first->calls.size(), 2u);
}

TEST(ValueStoreManager, FactoryErrorPassesThroughWithTheLockReleased) {
    P<CValueStoreManager> manager = adopt(new CValueStoreManager());
    P<CProbeFactory> failing = adopt(new CProbeFactory(CProbeFactory::FAIL));
    P<CProbeFactory> after = adopt(new CProbeFactory(CProbeFactory::NONE));
    manager->registerFactory(failing.get());
    manager->registerFactory(after.get());
    P<IURI> uri = uriOf(L"probe:x");
    try {
        manager->create(uri.get(), VALUESTORE_READ);
        ADD_FAILURE() << "no error";
    } catch (const CParseError& e) {
        EXPECT_EQ(descriptionOf(e), L"probe failure");
    }
    EXPECT_TRUE(after->calls.empty());  // the search ended at the error

    // Another thread gets through create at once: the lock was released.
    failing->mode = CProbeFactory::NONE;
    // A second thread is needed, since a lock that its owner may enter again would not block this
    // one.
    HANDLE thread = CreateThread(nullptr, 0, &createFromOtherThread, static_cast<IValueStoreManager*>(manager.get()), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The limit of five seconds turns a lock still held into a failed check instead of a hang.
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    // The one call is the thread's, and it is read after the wait.
    EXPECT_EQ(after->calls.size(), 1u);
}
