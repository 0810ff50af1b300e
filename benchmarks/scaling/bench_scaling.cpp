// Per-item cost of operations that should grow with their work only: each row is
// timed at a small and a large count, and the ratio of the per-item times is shown
// (about 1 when the cost is linear). Then the path and URI conversions and the folder
// listing against the raw calls they stand for, in the same run.
//   bench_scaling [row-name]     (no name: every row)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "rilo/CStringFormat.h"
#include "rilo/CStringInStream.h"
#include "rilo/CTextFileReader.h"
#include "rilo/CURI.h"
#include "rilo/CXmlValueStore.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/ISystem.h"
#include "rilo/IValueStore.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileSystemFolderCursor.h"
#include "rilo/win32/CItemIDList.h"

using namespace rilo;

namespace {

using clock_type = std::chrono::steady_clock;

double secondsSince(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

/// The best of several runs (at least one, and enough to fill a quarter second) of an
/// operation that times itself and answers its seconds.
double best(const std::function<double()>& run) {
    // One run is certain, and up to 50 more follow while the answered seconds stay below 0.25.
    // With runs of 0.1 s the total goes 0.1, 0.2, 0.3 and the loop ends after three; set-up time
    // doesn't count towards the limit.
    double least = run();
    double spent = least;
    for (int i = 0; i < 50 && spent < 0.25; ++i) {
        double t = run();
        spent += t;
        least = std::min(least, t);
    }
    return least;
}

/// One row: timed at small and large counts; run(n) does its own set-up and answers
/// the seconds of the timed part.
struct Row {
    // Also what the command line argument is searched in, so a changed name changes which rows an
    // argument selects.
    const char* name;
    int small;
    int large;
    // Does its own set-up on every call, so no run inherits state from the one before. It must
    // answer only the timed seconds for all n items; report does the division.
    std::function<double(int)> run;
};

void report(const Row& row) {
    // Dividing by the count makes the two sizes comparable. From 2,000 to 100,000 items a linear
    // operation keeps its time per item and shows about 1, while a quadratic one would show about
    // 50.
    double a = best([&] { return row.run(row.small); }) / row.small;
    double b = best([&] { return row.run(row.large); }) / row.large;
    std::printf("%-34s %7d: %9.3f us   %7d: %9.3f us   ratio %6.2f\n", row.name, row.small, a * 1e6, row.large,
                b * 1e6, b / a);
    // Shows each row as soon as it is done, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

// ---- The rows ----------------------------------------------------------------------------

double readRemaining(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 3) text += "\n";  // empty lines too
        text += "line " + std::to_string(i) + "\n";
    }
    P<IInStream> stream = adopt<IInStream>(new CStringInStream(text.c_str()));
    P<CTextFileReader> reader = adopt(new CTextFileReader(stream.get(), 2));
    auto start = clock_type::now();
    String all = reader->readRemaining();
    double t = secondsSince(start);
    if (all.length() < n) std::printf("readRemaining: short result\n");
    return t;
}

double formatFields(int n) {
    std::wstring format;
    for (int i = 0; i < n; ++i) format += L"%d;";
    String f = makeWCharString(format.c_str());
    auto start = clock_type::now();
    // Construction, all n insertions and toString are timed together, so a cost that grows with
    // the length shows wherever it arises. For n = 3 the format "%d;%d;%d;" becomes "0;1;2;".
    CStringFormat formatter(f);
    for (int i = 0; i < n; ++i) formatter << i;
    String out = formatter.toString();
    double t = secondsSince(start);
    if (out.length() < n) std::printf("format: short result\n");
    return t;
}

double parseDotSegments(int n, const wchar_t* segment) {
    std::wstring text = L"file://";
    // By the usual rules for dot segments, repeating "/a/." leaves a path that grows with n, while
    // each "/x/.." cancels itself and the path stays short. The two rows thus load a parser
    // differently.
    for (int i = 0; i < n; ++i) text += segment;
    String s = makeWCharString(text.c_str());
    auto start = clock_type::now();
    // Only the construction is timed; the path is asked for after the clock has stopped.
    P<IURI> uri = adopt<IURI>(new CURI(s));
    double t = secondsSince(start);
    if (uri->getPath().isNull()) std::printf("parse: no path\n");
    return t;
}

String oneUnitText(int n) {
    std::wstring text;
    // Every letter is a single UTF-16 unit, so character index and unit index agree. The checks in
    // substringEach and findEach rely on this.
    for (int i = 0; i < n; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
    return makeWCharString(text.c_str());
}

double charAtEach(int n) {
    String s = oneUnitText(n);
    auto start = clock_type::now();
    uint32_t sum = 0;
    // Adding the results up and testing the sum afterwards keeps the calls from being dropped as
    // unused. 100,000 letters add at most about 12 million, far from overflow.
    for (int i = 0; i < n; ++i) sum += s->charAt(i);
    double t = secondsSince(start);
    if (sum == 0) std::printf("charAt: nothing\n");
    return t;
}

double substringEach(int n) {
    String s = oneUnitText(n);
    auto start = clock_type::now();
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += s.substring(i, i + 1).length();
    double t = secondsSince(start);
    if (sum != n) std::printf("substring: wrong lengths\n");
    return t;
}

double findEach(int n) {
    String s = oneUnitText(n);
    auto start = clock_type::now();
    int sum = 0;
    // The letter looked for stands at the start position itself, so the row measures reaching
    // index i, not a long search. For i = 27 it looks for "b" from 27 and must get 27; a search
    // that ignored the start would answer 1. The comparison adds 1 for a right answer.
    for (int i = 0; i < n; ++i) sum += s->find(static_cast<uint32_t>(L'a' + i % 26), i).charIndex == i;
    double t = secondsSince(start);
    if (sum != n) std::printf("find: wrong positions\n");
    return t;
}

// A template because the callers pass both IEnum and IConstEnum. It walks the enumeration to its
// end, so the object can't be counted a second time.
template <class Enum>
int countOf(Enum* e) {
    int k = 0;
    while (e->hasMore()) {
        e->next();
        ++k;
    }
    return k;
}

double queryParameterNames(int n) {
    std::wstring text = L"proto://h/p?";
    // Gives "p0=1&p1=1&..." with all names different, so the count must be n even if repeated
    // names were merged.
    for (int i = 0; i < n; ++i) text += (i ? L"&p" : L"p") + std::to_wstring(i) + L"=1";
    CURI uri(makeWCharString(text.c_str()));
    auto start = clock_type::now();
    P<IEnum> names = uri.getQueryParameterNames();
    // The walk is timed along with the call, so work left to the enumeration is counted too.
    int k = countOf(names.get());
    double t = secondsSince(start);
    if (k != n) std::printf("query names: %d of %d\n", k, n);
    return t;
}

std::wstring scratchFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps runs at the same time apart. The name is the same throughout one run,
    // so each call answers the same folder.
    std::wstring folder = std::wstring(temp) + L"bench_scaling_" + std::to_wstring(GetCurrentProcessId());
    // Fails harmlessly when an earlier call has made the folder, which lets every user simply call
    // this function.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

void writeBytes(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS empties a file left under the same name, so the contents are always just the
    // given bytes. folderListing passes none, to get empty files.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

double xmlValueNames(int n) {
    std::wstring path = scratchFolder() + L"values" + std::to_wstring(n) + L".xml";
    std::string text = "<valuestore";
    // For n = 2 the file reads: <valuestore v0="1" v1="1" />. All values are attributes of one
    // element.
    for (int i = 0; i < n; ++i) text += " v" + std::to_string(i) + "=\"1\"";
    text += " />\n";
    writeBytes(path, text);
    P<IURI> uri = getSystem()->fromNativePath(makeWCharString(path.c_str()));
    P<CXmlValueStore> store = adopt(new CXmlValueStore(*uri, 1));
    auto start = clock_type::now();
    P<IConstEnum> names = store->getValueNames();
    int k = countOf(names.get());
    double t = secondsSince(start);
    if (k != n) std::printf("xml names: %d of %d\n", k, n);
    // Each run removes its file, because main can remove the scratch folder only once it is empty.
    DeleteFileW(path.c_str());
    return t;
}

double shellURISegments(int n) {
    std::wstring text = L"shellid:";
    wchar_t hex[8];
    for (int i = 0; i < n; ++i) {
        // The mask keeps each segment to two digits, so it always fits the buffer: i = 300 (0x12C)
        // gives "/2c".
        std::swprintf(hex, 8, L"/%02x", i & 0xFF);
        text += hex;
    }
    CURI uri(makeWCharString(text.c_str()));
    auto start = clock_type::now();
    P<win32::CItemIDList> list = win32::CItemIDList::fromShellURI(&uri);
    double t = secondsSince(start);
    // A shell item starts with a two-byte size, and each segment here adds one data byte, hence
    // three bytes per segment. The expected total leaves out the list's two-byte terminator.
    if (win32::CItemIDList::itemsSize(list->get()) != static_cast<size_t>(3 * n)) std::printf("shellid: wrong size\n");
    return t;
}

// ---- Paths and URIs against the raw calls ---------------------------------------------------

void compare(const char* what, double ours, double raw, double target) {
    // The target is only printed; a ratio above it doesn't change the exit code.
    std::printf("%-34s ours %9.3f us   raw %9.3f us   ratio %6.2f   (target <= %.1f)\n", what, ours * 1e6, raw * 1e6,
                ours / raw, target);
    std::fflush(stdout);
}

void pathConversions() {
    // A drive path of 250 characters.
    std::wstring path = L"C:\\bench";
    // Each folder adds eight characters to the eight of "C:\bench", so the loop stops at 248. The
    // name makes 257, and the resize cuts that to exactly 250, below MAX_PATH.
    for (int i = 0; path.size() < 241; ++i) path += L"\\folder" + std::to_wstring(i % 10);
    path += L"\\name.txt";
    path.resize(250, L'x');
    const String text = makeWCharString(path.c_str());
    const P<IURI> uri = getSystem()->fromNativePath(text);
    const int count = 20000;
    // Answers the seconds of one call, from the best batch of 20,000. All three steps run through
    // the same std::function, so they carry the same call overhead.
    auto loop = [&](const std::function<void()>& step) {
        return best([&] {
                   auto start = clock_type::now();
                   for (int i = 0; i < count; ++i) step();
                   return secondsSince(start);
               }) /
               count;
    };
    size_t sink = 0;
    // The yardstick is making one string of the same length, so the ratios say how many such
    // copies a conversion costs.
    double copy = loop([&] { sink += makeWCharString(path.c_str(), static_cast<int>(path.size())).length(); });
    double to = loop([&] { sink += getSystem()->toNativePath(uri.get(), false).length(); });
    double from = loop([&] { sink += getSystem()->fromNativePath(text)->getPath().length(); });
    compare("toNativePath, 250 characters", to, copy, 15);
    compare("fromNativePath, 250 characters", from, copy, 40);
    if (sink == 0) std::printf("paths: nothing\n");
}

void folderListing() {
    const int entries = 10000;
    std::wstring folder = scratchFolder() + L"listing\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < entries; ++i) {
        // Every seventh entry, starting with 0, is a folder without an extension: 1,429 folders
        // and 8,571 files.
        std::wstring name = folder + L"entry " + std::to_wstring(i) + (i % 7 ? L".txt" : L"");
        if (i % 7) writeBytes(name, "");
        else CreateDirectoryW(name.c_str(), nullptr);
    }
    const std::wstring pattern = folder + L"*";
    auto rawListing = [&] {
        auto start = clock_type::now();
        WIN32_FIND_DATAW data;
        int k = 0;
        HANDLE h = FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                ++k;
            } while (FindNextFileW(h, &data));
            FindClose(h);
        }
        double t = secondsSince(start);
        // The raw calls also deliver "." and "..", so more than 10,000 is normal here and only
        // fewer is reported. The cursor below has to answer exactly 10,000.
        if (k < entries) std::printf("raw listing: %d entries\n", k);
        return t;
    };
    P<IURI> folderURI = getSystem()->fromNativePath(makeWCharString(folder.c_str()));
    auto listing = [&](bool withURIs) {
        auto start = clock_type::now();
        // Made inside the timed span, as its counterpart FindFirstFileExW is in the raw listing.
        win32::CFileSystemFolderCursor cursor(folderURI.get(), String());
        int k = 0;
        size_t sink = 0;
        while (cursor.next()) {
            ++k;
            if (withURIs) sink += cursor.getURI()->getPath().length();
        }
        double t = secondsSince(start);
        if (k != entries || (withURIs && sink == 0)) std::printf("listing: %d entries\n", k);
        return t;
    };
    // The three in turn, best of several rounds, so that a passing load on the
    // machine weighs on all of them alike.
    double raw = 1e9, plain = 1e9, withURIs = 1e9;
    for (int round = 0; round < 9; ++round) {
        raw = std::min(raw, rawListing());
        plain = std::min(plain, listing(false));
        withURIs = std::min(withURIs, listing(true));
    }
    // Divided by the entries, so the printed microseconds are per entry, not per listing.
    compare("folder listing, 10,000 entries", plain / entries, raw / entries, 1.1);
    compare("folder listing with URIs", withURIs / entries, raw / entries, 1.5);
    for (int i = 0; i < entries; ++i) {
        // Must build the same names by the same rule as the loop that made them; an entry missed
        // here would keep its folder from being removed.
        std::wstring name = folder + L"entry " + std::to_wstring(i) + (i % 7 ? L".txt" : L"");
        if (i % 7) DeleteFileW(name.c_str());
        else RemoveDirectoryW(name.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const char* only = argc > 1 ? argv[1] : nullptr;
    const std::vector<Row> rows = {
        {"readRemaining (lines)", 2000, 100000, readRemaining},
        {"CStringFormat (fields)", 2000, 100000, formatFields},
        {"URI parse of /a/. (segments)", 2000, 100000, [](int n) { return parseDotSegments(n, L"/a/."); }},
        {"URI parse of /x/.. (segments)", 2000, 100000, [](int n) { return parseDotSegments(n, L"/x/.."); }},
        {"charAt(i) (characters)", 2000, 100000, charAtEach},
        {"substring(i, i + 1) (characters)", 2000, 100000, substringEach},
        {"find(c, i) (characters)", 2000, 100000, findEach},
        {"getQueryParameterNames (names)", 2000, 100000, queryParameterNames},
        {"CXmlValueStore::getValueNames", 2000, 100000, xmlValueNames},
        {"fromShellURI (segments)", 2000, 40000, shellURISegments},
    };
    for (const Row& row : rows) {
        // Any part of a row's name selects it, so "URI parse" runs both parse rows. "paths" and
        // "listing" below must match exactly, and a name that fits nothing runs nothing.
        if (!only || std::strstr(row.name, only)) report(row);
    }
    if (!only || std::strcmp(only, "paths") == 0) pathConversions();
    if (!only || std::strcmp(only, "listing") == 0) folderListing();
    // The call makes the folder if no row needed it, so there is always one to remove. This comes
    // last, after the rows have deleted their own files.
    RemoveDirectoryW(scratchFolder().c_str());
    return 0;
}
