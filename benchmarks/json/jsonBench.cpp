// Parse and print throughput of CJsonParser and CJsonPrinter against a reference
// JSON library, on the same generated document in the same run, and the heap blocks
// and bytes one parse and one print of each allocate.
//   bench_json [megabytes] [parse|print]
// The default is one megabyte; naming a phase runs only ours of it, for a few
// seconds (for a profiler).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "rilo/CJsonParser.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/IVariant.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

using namespace rilo;

// Every heap block of this program (both libraries allocate through operator new)
// is counted, so each run can show the allocations a document costs.
namespace {
struct HeapCount {
    unsigned long long blocks;
    unsigned long long bytes;
};
HeapCount heapCount = {0, 0};

void* countedAlloc(size_t size) {
    ++heapCount.blocks;
    heapCount.bytes += size;
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}
} // namespace

void* operator new(size_t size) { return countedAlloc(size); }
void* operator new[](size_t size) { return countedAlloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

// A deterministic document of records: objects, arrays, strings with escapes,
// integers (some beyond 32 bits), short decimals, full-precision doubles, booleans
// and nulls, in compact form.
class DocumentWriter {
public:
    explicit DocumentWriter(size_t targetBytes) : target(targetBytes), random(20261226) {}

    std::string write() {
        text.reserve(target + 4096);
        text += "{\"generator\":\"bench_json\",\"version\":3,\"records\":[";
        int count = 0;
        while (text.size() < target) {
            if (count++) text += ',';
            record(count);
        }
        text += "],\"count\":";
        text += std::to_string(count);
        text += '}';
        return text;
    }

private:
    void record(int id) {
        text += "{\"id\":";
        text += std::to_string(id);
        text += ",\"guid\":\"";
        for (int i = 0; i < 16; ++i) text += "0123456789abcdef"[random() & 15];
        text += "\",\"active\":";
        text += (random() & 1) ? "true" : "false";
        text += ",\"balance\":";
        number(static_cast<double>(random() % 1000000) / 100.0);
        text += ",\"age\":";
        text += std::to_string(18 + random() % 70);
        text += ",\"name\":";
        quoted(word() + " " + word());
        text += ",\"email\":";
        quoted(word() + "@" + word() + ".example");
        text += ",\"tags\":[";
        for (int i = 0, n = 1 + static_cast<int>(random() % 5); i < n; ++i) {
            if (i) text += ',';
            quoted(word());
        }
        text += "],\"location\":{\"lat\":";
        number(std::uniform_real_distribution<double>(-90, 90)(random));
        text += ",\"lon\":";
        number(std::uniform_real_distribution<double>(-180, 180)(random));
        text += "},\"history\":[";
        for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i) {
            if (i) text += ',';
            text += "{\"t\":";
            text += std::to_string(UINT64_C(1700000000000) + random() % 100000000000);
            text += ",\"v\":";
            number(std::uniform_real_distribution<double>(0, 1e-3)(random));
            text += ",\"n\":";
            text += std::to_string(static_cast<int>(random() % 2001) - 1000);
            text += '}';
        }
        text += "],\"note\":\"Line one\\nsays \\\"hello\\\" to caf\\u00e9 \\\\ ";
        text += word();
        text += "\\t(tab)\",\"ratio\":";
        number(static_cast<double>(random() % 1000) / 1000.0);
        text += ",\"matrix\":[[1,2,3],[4.5,-6.25,7e-3]],\"parent\":null}";
    }

    std::string word() {
        static const char* const parts[] = {"ka", "lo", "mi", "ra", "te", "su", "no", "vi", "xe", "do", "ba", "qu"};
        std::string w;
        for (int i = 0, n = 2 + static_cast<int>(random() % 3); i < n; ++i) w += parts[random() % 12];
        return w;
    }

    void quoted(const std::string& s) {
        text += '"';
        text += s;
        text += '"';
    }

    void number(double value) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        // The shortest of the two forms a writer would use.
        char shorter[40];
        std::snprintf(shorter, sizeof shorter, "%.15g", value);
        text += std::strtod(shorter, nullptr) == value ? shorter : buffer;
    }

    size_t target;
    std::mt19937_64 random;
    std::string text;
};

/// Best times of single runs of ours and of the reference in seconds, the two
/// taking turns (so that a change of machine load meets both alike), over at
/// least five turns and two seconds.
void bestSeconds(const std::function<void()>& ours, const std::function<void()>& reference, double& bestOurs,
                 double& bestReference) {
    using clock = std::chrono::steady_clock;
    bestOurs = bestReference = 1e30;
    double total = 0;
    for (int turn = 0; turn < 500 && (turn < 5 || total < 2.0); ++turn) {
        for (int which = 0; which < 2; ++which) {
            clock::time_point start = clock::now();
            (which == 0 ? ours : reference)();
            double seconds = std::chrono::duration<double>(clock::now() - start).count();
            double& best = which == 0 ? bestOurs : bestReference;
            best = std::min(best, seconds);
            total += seconds;
        }
    }
}

std::string utf8Of(const String& text) {
    String utf8 = toUTF8String(text);
    return std::string(static_cast<const char*>(utf8->getData()), static_cast<size_t>(utf8->getSize()));
}

void report(const char* what, double bytes, double ours, double reference) {
    double mb = bytes / (1024.0 * 1024.0);
    std::printf("%-22s rilo %8.1f MB/s   nlohmann %8.1f MB/s   ratio %.2f\n", what, mb / ours, mb / reference,
                reference / ours);
}

/// The heap blocks and bytes one call of work allocates (whatever it frees).
HeapCount allocationsOf(const std::function<void()>& work) {
    HeapCount before = heapCount;
    work();
    return HeapCount{heapCount.blocks - before.blocks, heapCount.bytes - before.bytes};
}

void reportAllocations(const char* what, const HeapCount& ours, const HeapCount& reference) {
    std::printf("%-22s rilo %8llu blocks %9llu bytes   nlohmann %8llu blocks %9llu bytes\n", what, ours.blocks,
                ours.bytes, reference.blocks, reference.bytes);
}

} // namespace

int main(int argc, char** argv) {
    double megabytes = argc > 1 ? std::atof(argv[1]) : 1.0;
    if (megabytes <= 0) megabytes = 1.0;
    std::string document = DocumentWriter(static_cast<size_t>(megabytes * 1024 * 1024)).write();
    double bytes = static_cast<double>(document.size());
    std::printf("document: %zu bytes\n", document.size());

    String utf8Text = makeUTF8String(document.data(), static_cast<int>(document.size()));
    String wideText = toWCharString(utf8Text);
    P<CJsonParser> parser = adopt(new CJsonParser());
    P<CJsonPrinter> printer = adopt(new CJsonPrinter(false));

    P<IVariant> tree;
    std::string phase = argc > 2 ? argv[2] : "";
    if (!phase.empty()) {
        tree = parser->parse(wideText);
        for (int i = 0; i < 150; ++i) {
            if (phase == "parse") tree = parser->parse(wideText);
            else printer->print(tree.get());
        }
        return 0;
    }
    nlohmann::json reference;
    std::function<void()> parseReference = [&] { reference = nlohmann::json::parse(document); };
    double parseOurs = 0, parseOursWide = 0, parseTheirs = 0, parseTheirsAgain = 0;
    bestSeconds([&] { tree = parser->parse(utf8Text); }, parseReference, parseOurs, parseTheirs);
    bestSeconds([&] { tree = parser->parse(wideText); }, parseReference, parseOursWide, parseTheirsAgain);

    String printed;
    std::string dumped;
    double printOurs = 0, printTheirs = 0;
    bestSeconds([&] { printed = printer->print(tree.get()); }, [&] { dumped = reference.dump(); }, printOurs,
                printTheirs);

    report("parse (UTF-8 text)", bytes, parseOurs, parseTheirs);
    report("parse (UTF-16 text)", bytes, parseOursWide, parseTheirsAgain);
    report("print (compact)", bytes, printOurs, printTheirs);
    // One more run of each outside the timing, counted.
    HeapCount parseHeap = allocationsOf([&] { tree = parser->parse(utf8Text); });
    HeapCount parseWideHeap = allocationsOf([&] { tree = parser->parse(wideText); });
    HeapCount parseReferenceHeap = allocationsOf(parseReference);
    HeapCount printHeap = allocationsOf([&] { printed = printer->print(tree.get()); });
    HeapCount printReferenceHeap = allocationsOf([&] { dumped = reference.dump(); });
    std::printf("heap per document:\n");
    reportAllocations("parse (UTF-8 text)", parseHeap, parseReferenceHeap);
    reportAllocations("parse (UTF-16 text)", parseWideHeap, parseReferenceHeap);
    reportAllocations("print (compact)", printHeap, printReferenceHeap);
    std::printf("printed: rilo %d chars, nlohmann %zu bytes\n", printed.length(), dumped.size());

    // Both printed the same tree: the reference reads ours back to its own.
    bool same = nlohmann::json::parse(utf8Of(printed)) == reference;
    std::printf("round trip through our printer: %s\n", same ? "same tree" : "DIFFERENT TREE");
    return same ? 0 : 1;
}
