/*
 * Tests the groups that the manager appends to an enumeration for perceived types, such as all
 * image extensions together. A substitute for the shell's perceived type query is passed to the
 * manager's constructor, so the groups and their members are known in advance. Further tests start
 * an enumeration from inside another one on the same manager, where both must report one whole
 * list, and examine a CFileType made without a manager. Each test creates its own managers,
 * because a loaded list stays with its manager.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fileTypesTestSupport.h"
#include "rilo/IWin32FileType.h"
#include "rilo/win32/CFileType.h"
#include "rilo/win32/CFileTypesManager.h"

using namespace rilo;
using rilo::win32::CFileType;
using rilo::win32::CFileTypesManager;

namespace {

// Image for .chm, .msi and .rilotest1, audio for .rilotest2, nothing for the rest.
HRESULT WINAPI fakePerceivedType(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG* flag, PWSTR* text) {
    // Both of these outputs are optional, while type must point to a variable whenever the
    // extension is in the table.
    if (text) *text = nullptr;
    if (flag) *flag = PERCEIVEDFLAG_SOFTCODED;
    const struct { const wchar_t* extension; PERCEIVED type; } kTypes[] = {
        {L".chm", PERCEIVED_TYPE_IMAGE},
        {L".msi", PERCEIVED_TYPE_IMAGE},
        {L".rilotest1", PERCEIVED_TYPE_IMAGE},
        {L".rilotest2", PERCEIVED_TYPE_AUDIO},
    };
    for (const auto& k : kTypes) {
        if (_wcsicmp(extension, k.extension) == 0) {
            *type = k.type;
            return S_OK;
        }
    }
    // For other extensions type is left unwritten, so the caller has to go by the result code.
    return E_FAIL;
}

// The type must really be a CFileType, because the result of the cast is used at once.
int iconIndexOf(const P<IFileType>& type) { return dynamic_cast<CFileType*>(type.get())->getSystemIconIndex(); }

const P<IFileType>* typeOf(const std::vector<P<IFileType>>& types, const wchar_t* extension) {
    // Returns the first match, which matters for .rilotest2: the audio group has that one
    // extension too, but comes after the extension's own type. The pointer leads into the given
    // vector and is valid only while that is unchanged.
    for (const P<IFileType>& t : types)
        if (extensionsOf(t.get()) == std::vector<std::wstring>{extension}) return &t;
    return nullptr;
}

TEST(FileTypeGroups, GroupsFollowTheExtensionTypes) {
    P<IFileTypesManager> m = adopt<IFileTypesManager>(new CFileTypesManager(&fakePerceivedType));
    P<CCollectingCallback> all = adopt(new CCollectingCallback());
    ASSERT_TRUE(m->enumerateFileTypes(all.get(), 0));

    // Starts at the size, so a list without groups fails the assertion below before any group is
    // read.
    size_t firstGroup = all->types.size();
    for (size_t i = 0; i < all->types.size(); ++i) {
        if (interfaceCast<IWin32FileType>(all->types[i].get())->isGroup()) {
            firstGroup = i;
            break;
        }
    }
    // Exactly two entries from the first group on: image and audio, which must therefore end the
    // list.
    ASSERT_EQ(firstGroup + 2, all->types.size());
    const P<IFileType>& image = all->types[firstGroup];
    const P<IFileType>& audio = all->types[firstGroup + 1];
    EXPECT_EQ(L"Image Files", show(image->getDescription()));
    EXPECT_EQ(L"Audio Files", show(audio->getDescription()));
    EXPECT_EQ(PERCEIVED_TYPE_IMAGE, interfaceCast<IWin32FileType>(image.get())->getPerceivedType());
    EXPECT_EQ(PERCEIVED_TYPE_AUDIO, interfaceCast<IWin32FileType>(audio.get())->getPerceivedType());
    // Members stand in the order in which the enumeration met them.
    EXPECT_EQ((std::vector<std::wstring>{L".chm", L".msi", L".rilotest1"}), extensionsOf(image.get()));
    EXPECT_EQ(std::vector<std::wstring>{L".rilotest2"}, extensionsOf(audio.get()));

    const P<IFileType>* chm = typeOf(all->types, L".chm");
    const P<IFileType>* msi = typeOf(all->types, L".msi");
    const P<IFileType>* two = typeOf(all->types, L".rilotest2");
    ASSERT_TRUE(chm && msi && two);
    // The first member with a positive index gives the group's icon, else the last member.
    ASSERT_GT(iconIndexOf(*chm), 0);
    ASSERT_GT(iconIndexOf(*msi), 0);
    EXPECT_EQ(iconIndexOf(*chm), iconIndexOf(image));
    // The audio group has a single member, so its icon is that member's whichever rule applies.
    EXPECT_EQ(iconIndexOf(*two), iconIndexOf(audio));
    EXPECT_EQ(L"winsysicon:" + std::to_wstring(iconIndexOf(*chm)), uriText(image->getIconURI()));
    EXPECT_EQ(PERCEIVED_TYPE_IMAGE, interfaceCast<IWin32FileType>(chm->get())->getPerceivedType());
    // The substitute does not know .txt, so its type keeps -2, the value a new CFileType has.
    EXPECT_EQ(-2, interfaceCast<IWin32FileType>(typeOf(all->types, L".txt")->get())->getPerceivedType());

    // Stopping at the first group leaves the manager to load again.
    P<IFileTypesManager> stopping = adopt<IFileTypesManager>(new CFileTypesManager(&fakePerceivedType));
    // The limit counts the extension types plus one group: if the first group is at index 10, the
    // eleventh and last type taken is that group.
    P<CCollectingCallback> upToGroup = adopt(new CCollectingCallback(static_cast<int>(firstGroup) + 1));
    EXPECT_FALSE(stopping->enumerateFileTypes(upToGroup.get(), 0));
    P<CCollectingCallback> afterStop = adopt(new CCollectingCallback());
    EXPECT_TRUE(stopping->enumerateFileTypes(afterStop.get(), 0));
    EXPECT_EQ(all->types.size(), afterStop->types.size());
    // upToGroup still holds its types, so a different pointer proves that a new object was made
    // and the stopped load was not reused.
    EXPECT_NE(upToGroup->types[0].get(), afterStop->types[0].get());
}

/// Collects its enumeration and, at its first type, runs a second one on the same manager.
class CReenteringCallback : public CObject, public IFileTypeEnumCallback {
public:
    explicit CReenteringCallback(IFileTypesManager* manager) : m_manager(manager), inner(adopt(new CCollectingCallback())) {}
    bool onFileType(IFileType* type, uint32_t) override {
        types.push_back(P<IFileType>(type));
        // The size is tested after the append, so the inner enumeration runs once, at the first
        // type, while the outer one is still loading.
        if (types.size() == 1) innerResult = m_manager->enumerateFileTypes(inner.get(), 0);
        return true;
    }
    std::vector<P<IFileType>> types;
    P<CCollectingCallback> inner;
    bool innerResult = false;

private:
    // Not owned; the manager has to outlive the enumeration that uses this callback.
    IFileTypesManager* m_manager;
};

/// How many entries name a type (its extensions, and whether it is a group) seen before.
int repeatsIn(const std::vector<P<IFileType>>& types) {
    std::vector<std::vector<std::wstring>> seen;
    int repeats = 0;
    for (const P<IFileType>& t : types) {
        std::vector<std::wstring> key = extensionsOf(t.get());
        // The marker keeps a type and a group apart when their extensions are equal, as with
        // .rilotest2 and the audio group.
        key.push_back(interfaceCast<IWin32FileType>(t.get())->isGroup() ? L"group" : L"type");
        // Counts a match with each earlier entry, so three equal entries give 0 + 1 + 2 = 3; only
        // 0 means that there are no repeats.
        for (const auto& k : seen) repeats += k == key ? 1 : 0;
        seen.push_back(key);
    }
    return repeats;
}

TEST(FileTypeGroups, AnEnumerationInsideALoadingOneReportsOneWholeList) {
    // A manager without any nesting supplies the expected length of the list.
    P<IFileTypesManager> reference = adopt<IFileTypesManager>(new CFileTypesManager(&fakePerceivedType));
    P<CCollectingCallback> expected = adopt(new CCollectingCallback());
    ASSERT_TRUE(reference->enumerateFileTypes(expected.get(), 0));
    ASSERT_EQ(0, repeatsIn(expected->types));

    P<IFileTypesManager> m = adopt<IFileTypesManager>(new CFileTypesManager(&fakePerceivedType));
    P<CReenteringCallback> outer = adopt(new CReenteringCallback(m.get()));
    EXPECT_TRUE(m->enumerateFileTypes(outer.get(), 0));
    EXPECT_TRUE(outer->innerResult);
    P<CCollectingCallback> later = adopt(new CCollectingCallback());
    EXPECT_TRUE(m->enumerateFileTypes(later.get(), 0));
    // Rows refer to the callbacks' vectors without copying them, so the callbacks must stay alive
    // during the loop.
    struct Row { const char* name; const std::vector<P<IFileType>>& types; };
    const Row rows[] = {{"outer", outer->types}, {"inner", outer->inner->types}, {"later", later->types}};
    for (const Row& r : rows) {
        EXPECT_EQ(expected->types.size(), r.types.size()) << r.name;
        EXPECT_EQ(0, repeatsIn(r.types)) << r.name;
    }
    // The list kept is the one that finished loading first: the inner one.
    ASSERT_EQ(outer->inner->types.size(), later->types.size());
    for (size_t i = 0; i < later->types.size(); ++i) EXPECT_EQ(outer->inner->types[i].get(), later->types[i].get());
}

TEST(FileTypeGroups, AFileTypeOnItsOwn) {
    P<CFileType> t = adopt(new CFileType());
    // A new type has an empty description that is not null, and index -1, for which there is no
    // icon URI.
    EXPECT_TRUE(t->getDescription().isEmpty());
    EXPECT_FALSE(t->getDescription().isNull());
    EXPECT_EQ(-1, t->getSystemIconIndex());
    EXPECT_FALSE(t->getIconURI());
    EXPECT_FALSE(t->getExecutable());
    EXPECT_FALSE(t->isGroup());
    EXPECT_EQ(-2, t->getPerceivedType());

    SHFILEINFOW info = {};
    wcscpy(info.szTypeName, L"Rilo Type");
    info.iIcon = 4;
    P<CFileType> shell = adopt(new CFileType(info));
    EXPECT_EQ(L"Rilo Type", show(shell->getDescription()));
    EXPECT_EQ(L"winsysicon:4", uriText(shell->getIconURI()));
    // Taking the index back to -1 removes the URI again, so the URI follows the current index and
    // not the one given at construction.
    shell->setSystemIconIndex(-1);
    EXPECT_FALSE(shell->getIconURI());
}

} // namespace
