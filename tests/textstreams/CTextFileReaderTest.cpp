/*
 * Exercises CTextFileReader, which decodes a stream or a file into one text and hands it out as a
 * whole, line by line, or as the joined rest. The constructor takes a number that chooses the
 * encoding, which counts when the data does not begin with a known mark. readLine, readRemaining
 * and reset share a cursor, while countLines gives the same total wherever that stands. Memory
 * streams supply the data except in the last test, which goes through a temporary file and Windows
 * calls.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CException.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CTextFileReader.h"
#include "rilo/ICharEncoding.h"
#include "rilo/IPathes.h"
#include "streamTestSupport.h"
#include "textOf.h"

using namespace rilo;
using testsupport::memorySource;

namespace {

std::wstring decoded(const std::string& bytes, int choice) {
    P<CMemoryIOStream> source = memorySource(bytes);
    P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), choice));
    return textOf(reader->getText());
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::vector<std::wstring> allLines(ITextFileReader& reader) {
    std::vector<std::wstring> out;
    // Asking hasMoreLines first is needed, as readLine raises past the last line. A null line is
    // an empty one, not the end.
    while (reader.hasMoreLines()) {
        String line = reader.readLine();
        out.push_back(line.isNull() ? L"<null>" : textOf(line));
    }
    return out;
}

struct MarkCase {
    std::string data;
    std::wstring text;
};

} // namespace

TEST(CTextFileReader, ByteOrderMarksWinOverEveryEncodingChoice) {
    // FF FE 00 00 must be tried before FF FE: read as UTF-16, its two zero bytes would be a zero
    // character, and that ends the text. With the longer mark, 00 F6 01 00 is 0x1F600 and becomes
    // the pair D83D DE00. A trailing half unit is dropped, as in FF FE 41. Literals are split
    // after a mark because a hex escape takes in the hex digits that follow, such as the 'a' after
    // BF.
    const MarkCase cases[] = {
        {"\xEF\xBB\xBF" "a\r\nb\n", L"a\r\nb\n"},
        {"\xEF\xBB\xBF" "\xC3\xA9", L"\x00e9"},
        {"\xEF\xBB\xBF", L""},
        {bytes({0xFE, 0xFF, 0x00, 0x41}), L"A"},
        {bytes({0xFE, 0xFF, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}), L"\x20ac\xd83d\xde00"},
        {bytes({0xFF, 0xFE, 0x41, 0x00, 0xE9, 0x00}), L"A\x00e9"},
        {bytes({0xFF, 0xFE}), L""},
        {bytes({0xFF, 0xFE, 0x41}), L""},
        {bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00}), L"A\xd83d\xde00"},
        {bytes({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x20, 0xAC}), L"A\x20ac"},
        {bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00}), L"A"},
        {"+/v8" "\xC3\xA9", L"\x00e9"},
        {"+/v9x", L"x"},
        {"+/v+x", L"x"},
        {"+/v/x", L"x"},
        {"\xF7\x64\x4C" "x", L"x"},
        {"\xDD\x73\x66\x73" "x", L"x"},
        {"\x0E\xFE\xFF" "x", L"x"},
        {"\xFB\xEE\x28" "\xC3\xA9", L"\x00e9"},
        {"\x84\x31\x95\x33" "x", L"x"},
    };
    for (const MarkCase& c : cases) {
        for (int choice = 0; choice <= 5; ++choice) {
            EXPECT_EQ(c.text, decoded(c.data, choice)) << "case of " << c.data.size() << " bytes, choice " << choice;
        }
    }
}

TEST(CTextFileReader, EncodingChoiceWithoutMark) {
    struct ChoiceCase {
        std::string data;
        int choice;
        std::wstring text;
    };
    // The bytes 41 C3 A9 show the choices apart: 2 reads UTF-8 and gets two characters, 3 joins 41
    // C3 into the little-endian unit C341 and drops the odd byte, 4 finds no complete four bytes
    // and gives nothing. 0 and 1 both read single bytes and are told apart by the byte 80. The
    // values 7 and -1 are accepted and read single bytes as well.
    const ChoiceCase cases[] = {
        {"A\xC3\xA9", 0, L"A\x00c3\x00a9"},
        {"A\xC3\xA9", 1, L"A\x00c3\x00a9"},
        {"A\xC3\xA9", 2, L"A\x00e9"},
        {"A\xC3\xA9", 3, L"\xc341"},
        {"A\xC3\xA9", 4, L""},
        {"A\xC3\xA9", 7, L"A\x00c3\x00a9"},
        {"A\xC3\xA9", -1, L"A\x00c3\x00a9"},
        {"\x80", 0, L"\x20ac"}, // the code page is 1252
        {"\x80", 1, L"\x0080"},
        {bytes({0x41, 0x00, 0x42, 0x00}), 3, L"AB"},
        {bytes({0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00}), 4, L"A"},
        {bytes({0x00, 0xF6, 0x01, 0x00}), 4, L"\xd83d\xde00"},
        // Incomplete or partial signatures are ordinary text.
        {"+/abc", 0, L"+/abc"},
        {"+/v", 0, L"+/v"},
        {"+/vx", 0, L"+/vx"},
        {"\xFB\xEE" "x", 1, L"\x00fb\x00eex"},
        {bytes({0x00, 0x41, 0x00, 0x42}), 3, L"\x4100\x4200"},
        {bytes({0xDD, 0x73, 0x66, 0x41}), 1, L"\x00ddsfA"},
        {"", 0, L""},
        {"", 2, L""},
        {"\xEF\xBB", 1, L"\x00ef\x00bb"},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(c.text, decoded(c.data, c.choice)) << "case of " << c.data.size() << " bytes, choice " << c.choice;
    }
}

TEST(CTextFileReader, OneByteIsDecodedByTheChoice) {
    // FF and '+' could each begin a mark, but one byte is too short for it, so the choice decides.
    EXPECT_EQ(L"\x00ff", decoded("\xFF", 1));
    EXPECT_EQ(L"+", decoded("+", 0));
}

TEST(CTextFileReader, EmptyDataIsTheEmptyText) {
    P<CMemoryIOStream> source = memorySource("");
    P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
    EXPECT_FALSE(reader->getText().isNull());
    EXPECT_TRUE(reader->getText().isEmpty());
    EXPECT_FALSE(reader->hasMoreLines());
    EXPECT_EQ(0, reader->countLines());
}

TEST(CTextFileReader, LinesOfAMarkedText) {
    P<CMemoryIOStream> source = memorySource("\xEF\xBB\xBF" "a\r\nb\n");
    P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
    EXPECT_EQ(2, reader->countLines());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), allLines(*reader));
}

TEST(CTextFileReader, SplittingAtLineFeedsCarriageReturnsAndZeros) {
    struct LineCase {
        std::string data;
        std::vector<std::wstring> lines;
    };
    // The size 7 is needed to get the zero byte and what follows into the string; the reader then
    // stops at the zero, so c and d do not become lines.
    const LineCase cases[] = {
        {"a\n\nb", {L"a", L"<null>", L"b"}},
        {"a\rb\r\n", {L"ab"}},
        {"\r\n\r\nx", {L"<null>", L"<null>", L"x"}},
        {std::string("a\nb\0c\nd", 7), {L"a", L"b"}},
        {"last\n", {L"last"}},
        {"\n", {L"<null>"}},
    };
    for (const LineCase& c : cases) {
        P<CMemoryIOStream> source = memorySource(c.data);
        P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
        // Counting comes before reading and must leave the cursor at the first line.
        EXPECT_EQ(static_cast<int>(c.lines.size()), reader->countLines());
        EXPECT_EQ(c.lines, allLines(*reader));
    }
}

TEST(CTextFileReader, ReadingPastTheEnd) {
    P<CMemoryIOStream> source = memorySource("a\n\nb");
    P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
    EXPECT_EQ(L"a", textOf(reader->readLine()));
    EXPECT_TRUE(reader->readLine().isNull());
    EXPECT_EQ(L"b", textOf(reader->readLine()));
    // The try block, in place of EXPECT_THROW, gives access to the error's text and its null name.
    // FAIL returns from the test when nothing is raised.
    try {
        reader->readLine();
        FAIL() << "no error past the last line";
    } catch (const CException& e) {
        EXPECT_EQ(L"Error readline. No more lines to read", textOf(e.getDescription()));
        EXPECT_TRUE(e.getName().isNull());
    }
    reader->reset();
    EXPECT_EQ(L"a", textOf(reader->readLine()));
}

TEST(CTextFileReader, ReadRemainingAndCountLines) {
    struct RemainingCase {
        std::string data;
        int linesReadFirst;
        std::wstring remaining;
    };
    // The rest is joined with line feeds between lines and none at the end. After reading "a" from
    // "a\n\nb\n", nothing is gathered yet when the empty line comes, so the result is "b". With
    // "a" still unread, the empty line keeps its break: "a\n\nb".
    const RemainingCase cases[] = {
        {"\nb", 0, L"b"},
        {"a\n\nb", 0, L"a\n\nb"},
        {"a\n\nb\n", 1, L"b"}, // an empty line before the first gathered one leaves no trace
        {"a\nb\nc", 1, L"b\nc"},
        {"a", 1, L""},
        {"", 0, L""},
    };
    for (const RemainingCase& c : cases) {
        P<CMemoryIOStream> source = memorySource(c.data);
        P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
        for (int i = 0; i < c.linesReadFirst; ++i) reader->readLine();
        int total = reader->countLines();
        String remaining = reader->readRemaining();
        EXPECT_FALSE(remaining.isNull());
        EXPECT_EQ(c.remaining, textOf(remaining));
        EXPECT_FALSE(reader->hasMoreLines());
        EXPECT_EQ(total, reader->countLines()); // whatever the cursor
    }
}

namespace {

// UTF-16 little-endian bytes of the units.
std::string utf16Bytes(const std::wstring& units) {
    std::string out;
    for (wchar_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    }
    return out;
}

} // namespace

TEST(CTextFileReader, ReadRemainingJoinsAllLinesIntoOneUTF8Text) {
    struct JoinCase {
        std::wstring text;  // read as UTF-16
        std::string utf8;   // the bytes of the result
        // Counted in characters, not bytes or UTF-16 units: "a", a line feed and U+1F600 make 3,
        // while they take 6 bytes.
        int length;
    };
    const JoinCase cases[] = {
        {L"\n\na\n\nb\n", "a\n\nb", 4},  // empty lines first and between
        {L"\n\n\n", "", 0},
        {L"a\n\U0001F600\n", "a\n\xF0\x9F\x98\x80", 3},
        // A line of one lone surrogate is a line without characters: no break is
        // added for it while nothing has been gathered.
        {std::wstring(1, wchar_t(0xD800)) + L"\nb", "b", 1},
        {L"x\n" + std::wstring(1, wchar_t(0xD800)) + L"\ny", "x\n\ny", 4},
    };
    for (const JoinCase& c : cases) {
        P<CMemoryIOStream> source = memorySource(utf16Bytes(c.text));
        // Choice 3 matches utf16Bytes, which writes no mark.
        P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 3));
        String remaining = reader->readRemaining();
        EXPECT_EQ(encodingIdUTF8, remaining->getEncodingId());
        EXPECT_EQ(c.length, remaining.length());
        EXPECT_EQ(c.utf8, std::string(static_cast<const char*>(remaining->getData()),
                                      static_cast<size_t>(remaining->getSize())));
        EXPECT_FALSE(reader->hasMoreLines());
        EXPECT_TRUE(reader->readRemaining().isEmpty());
    }
}

TEST(CTextFileReader, ReadsFromTheStreamsPositionAndLeavesItOpen) {
    P<CMemoryIOStream> source = memorySource("skipped\nkept");
    // "skipped" and its line feed are 8 bytes, so the reader starts at "kept".
    source->skipFully(8);
    P<CTextFileReader> reader = adopt(new CTextFileReader(source.get(), 0));
    EXPECT_EQ(L"kept", textOf(reader->getText()));
    EXPECT_FALSE(source->isClosed());
    EXPECT_TRUE(source->isEndOfStream());
}

TEST(CTextFileReader, FromAFileURI) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    std::wstring path = std::wstring(temp) + L"rilo_textreader_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    const char data[] = "\xFF\xFE" "h\0i\0\n\0";
    DWORD written = 0;
    WriteFile(h, data, 8, &written, nullptr);
    CloseHandle(h);
    P<IURI> uri = getPathes()->fromWindowsPath(String(path.c_str()));
    {
        // The reader lives only in this block. A file handle it may hold has to be gone before
        // DeleteFileW, as Windows refuses deletion while a handle that does not share it is open.
        P<CTextFileReader> reader = adopt(new CTextFileReader(uri.get(), 0));
        EXPECT_EQ(L"hi\n", textOf(reader->getText()));
        EXPECT_EQ(1, reader->countLines());
        // Opened with share mode 2: others may still write and delete meanwhile.
        HANDLE other = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // This check goes on after failing, so that the file is still deleted below.
        EXPECT_NE(INVALID_HANDLE_VALUE, other);
        if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    }
    DeleteFileW(path.c_str());
    // The file is opened in the constructor, so a missing one shows here and not at the first
    // read.
    EXPECT_THROW(adopt(new CTextFileReader(uri.get(), 0)), CFileNotFoundError);
}
