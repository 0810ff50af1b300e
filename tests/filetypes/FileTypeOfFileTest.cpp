#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileTypesTestSupport.h"
#include "rilo/CURI.h"
#include "rilo/IFileTypesManager.h"
#include "rilo/win32/CFileTypesManager.h"

using namespace rilo;

namespace {

// A file's type is the type of its extension in lower case, whatever spelling came first.
TEST(FileTypeOfFile, TheSharedTypeHoldsTheLowerCaseExtension) {
    for (const wchar_t* name : {L"A.TXT", L"b.Txt", L"c.txt"}) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        P<IFileTypesManager> m = adopt<IFileTypesManager>(new win32::CFileTypesManager());
        P<IFileType> type = m->getFileTypeOfFile(fixture::fileURI(name).get());
        ASSERT_TRUE(type);
        EXPECT_EQ(std::vector<std::wstring>{L".txt"}, extensionsOf(type.get()));
        EXPECT_EQ(type.get(), m->getFileType(String(".txt")).get());
        EXPECT_EQ(type.get(), m->getFileType(String(".TXT")).get());
    }
}

// A URI that names no Windows path has no type; the question is answered, not refused.
TEST(FileTypeOfFile, NoTypeForAURIThatNamesNoPath) {
    const char* const uris[] = {"file:///C:/dir%00x/", "file:///C:/a%00b.exe", "file:///C:/a%00b.lnk"};
    for (const char* text : uris) {
        SCOPED_TRACE(text);
        CURI u{String(text)};
        P<IFileType> type;
        EXPECT_NO_THROW(type = getFileTypesManager()->getFileTypeOfFile(&u));
        EXPECT_FALSE(type);
    }
}

} // namespace
