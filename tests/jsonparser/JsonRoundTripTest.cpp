/*
 * Prints random variant trees as JSON, parses the text back and compares the two trees. One seeded
 * generator drives every choice, so a seed named in a failure leads back to its tree. The
 * comparison walks both trees together and lets through only what the number text changes: a
 * non-finite double may return as null and a whole double as an integer. The locale belongs to the
 * whole process, so it is set before a run and put back after it. A last test pins a few chosen
 * values without random input.
 */
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CJsonParser.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/stringConversions.h"
#include "treeText.h"

using namespace rilo;

namespace {

class TreeMaker {
public:
    explicit TreeMaker(unsigned seed) : random(seed) {}

    // The root is a container in each tree, so a run never spends a seed on a single leaf.
    P<IVariant> container(int depth) {
        if (pick(2) == 0) return array(depth);
        return map(depth);
    }

private:
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    P<IVariant> value(int depth) {
        // Bounds the recursion: past depth 3 only the six leaf cases can be drawn. With the root
        // at depth 0, containers reach depth 4 at most, and what they hold are leaves.
        switch (pick(depth > 3 ? 6 : 8)) {
        case 0: return adopt(new CVariantNull());
        case 1: return adopt(new CVariantBoolean(pick(2) == 1));
        case 2: return adopt(new CVariantInt64(integer()));
        case 3: return adopt(new CVariantDouble(real()));
        case 4:
        case 5: return adopt(new CVariantString(text()));
        case 6: return array(depth + 1);
        default: return map(depth + 1);
        }
    }

    P<IVariant> array(int depth) {
        P<CVariantArray> a = adopt(new CVariantArray());
        // The count is drawn once, 0 to 5, so empty arrays occur too.
        for (int i = pick(6); i > 0; --i) a->add(value(depth).get());
        return a;
    }

    P<IVariant> map(int depth) {
        P<CVariantMap> m = adopt(new CVariantMap());
        // Drawn keys can repeat or be empty. A repeated key replaces its value, so the map may
        // hold fewer entries than were drawn.
        for (int i = pick(6); i > 0; --i) m->put(text(), value(depth).get());
        return m;
    }

    int64_t integer() {
        switch (pick(4)) {
        case 0: return pick(2001) - 1000;
        // This case and the next stay within two of the limits of int64_t, where a parser that
        // overflows or goes through double would show.
        case 1: return std::numeric_limits<int64_t>::min() + pick(3);
        case 2: return std::numeric_limits<int64_t>::max() - pick(3);
        default: return static_cast<int64_t>((static_cast<uint64_t>(random()) << 32) | random());
        }
    }

    double real() {
        switch (pick(6)) {
        // Thousandths from -1000 to 1000: a draw of 1234567 gives 234.567.
        case 0: return (pick(2000001) - 1000000) / 1000.0;
        // Scales a 32-bit number by a power of two from -100 to 99, which gives tiny fractions as
        // well as whole numbers too large for int64_t.
        case 1: return std::ldexp(static_cast<double>(random()), pick(200) - 100);
        case 2: {
            uint64_t bits = (static_cast<uint64_t>(random()) << 32) | random();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d; // any pattern, NaN and infinities included
        }
        case 3: return pick(2) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        case 4: return static_cast<double>(pick(100000)); // whole
        // 1/1 to 1/1000; most, such as 1/3, have no exact binary form and need many digits to read
        // back equal.
        default: return 1.0 / (pick(1000) + 1);
        }
    }

    String text() {
        std::wstring s;
        for (int i = pick(8); i > 0; --i) {
            switch (pick(6)) {
            case 0: s += static_cast<wchar_t>(pick(32)); break; // control characters, U+0000 included
            case 1: s += L"\"\\/"[pick(3)]; break;
            // Ends at U+D79F, below the surrogates, so this case adds no lone one.
            case 2: s += static_cast<wchar_t>(0xA0 + pick(0xD700)); break;
            case 3: s += L"\xd83d\xde00"; break;
            default: s += static_cast<wchar_t>(L' ' + pick(95)); break;
            }
        }
        // The length is passed because a U+0000 within the text would otherwise end it.
        return makeWCharString(s.data(), static_cast<int>(s.size()));
    }

    std::mt19937 random;
};

// Whether a printed and parsed value stands for the original one.
::testing::AssertionResult sameValue(const IVariant* original, const IVariant* back) {
    if (auto d = dynamic_cast<const CVariantDouble*>(original)) {
        double v = d->get();
        if (!std::isfinite(v)) {
            // JSON has no number for NaN or an infinity, so null is the only accepted answer.
            if (dynamic_cast<const CVariantNull*>(back)) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "non-finite did not come back as null";
        }
        if (auto bd = dynamic_cast<const CVariantDouble*>(back)) {
            if (bd->get() == v) return ::testing::AssertionSuccess();
        }
        if (auto bi = dynamic_cast<const CVariantInt64*>(back)) {
            // A whole double may be written without a fraction: 2.0 goes out as 2 and comes back
            // as the integer 2.
            if (v == std::trunc(v) && static_cast<double>(bi->get()) == v) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "double " << v << " came back as " << treeText(back).size()
                                             << "-character tree";
    }
    if (auto a = dynamic_cast<const CVariantArray*>(original)) {
        auto b = dynamic_cast<const CVariantArray*>(back);
        // The counts are compared first, so the loop never asks the shorter array for a missing
        // element. A missing value fails the cast and ends here too.
        if (!b || b->getCount() != a->getCount()) return ::testing::AssertionFailure() << "array differs";
        for (int i = 0; i < a->getCount(); ++i) {
            ::testing::AssertionResult r = sameValue(a->get(i).get(), b->get(i).get());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (auto m = dynamic_cast<const CVariantMap*>(original)) {
        auto b = dynamic_cast<const CVariantMap*>(back);
        if (!b || b->getCount() != m->getCount()) return ::testing::AssertionFailure() << "map differs";
        P<IArray> keys = m->getKeys();
        for (int i = 0; i < keys->getCount(); ++i) {
            String key(dynamic_cast<IString*>(keys->getAt(i)));
            // With equal counts, finding every original key also proves that the other map has no
            // extra ones.
            if (!b->contains(key)) return ::testing::AssertionFailure() << "key lost";
            ::testing::AssertionResult r = sameValue(m->get(key).get(), b->get(key).get());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Every other kind reads back exactly.
    if (treeText(original) == treeText(back)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "value differs";
}

void roundTrips(const char* locale) {
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    std::string saved = setlocale(LC_ALL, nullptr);
    // On failure this leaves the function with the locale unchanged, so nothing has to be put
    // back.
    ASSERT_NE(nullptr, setlocale(LC_ALL, locale));
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TreeMaker maker(seed);
        P<IVariant> tree = maker.container(0);
        for (int pretty = 0; pretty < 2; ++pretty) {
            CJsonPrinter printer(pretty == 1);
            String text = printer.print(tree.get());
            CJsonParser parser;
            P<IVariant> back = parser.parse(text);
            // EXPECT rather than ASSERT: a mismatch must not return early and skip the restoring
            // of the locale below.
            EXPECT_TRUE(sameValue(tree.get(), back.get())) << "seed " << seed << (pretty ? " pretty" : " compact");
        }
    }
    setlocale(LC_ALL, saved.c_str());
}

} // namespace

TEST(JsonRoundTrip, RandomTreesInTheCLocale) {
    roundTrips("C");
}

TEST(JsonRoundTrip, RandomTreesInTheGermanLocale) {
    // This locale writes a decimal comma, so a printer or parser that followed it would turn 0.5
    // into 0,5 and break the text.
    roundTrips("German_Germany.1252");
}

TEST(JsonRoundTrip, StoredValuesReloadExactly) {
    P<CVariantMap> m = adopt(new CVariantMap());
    m->putDouble(String::lit("fraction"), 1.000001);
    m->putDouble(String::lit("pi"), 3.14159265);
    // 2^53 + 1, the first whole number a double cannot hold; a detour through double would give
    // 9007199254740992.
    m->putInt64(String::lit("big"), INT64_C(9007199254740993));
    m->putDouble(String::lit("whole"), 2.0);
    CJsonPrinter printer(false);
    CJsonParser parser;
    P<IVariant> back = parser.parse(printer.print(m.get()));
    // Members come in key order, not in the order they were put, and the whole double returns as
    // an integer.
    EXPECT_EQ(L"{big=i:9007199254740993,fraction=d:1.000001,pi=d:3.14159265,whole=i:2}", treeText(back.get()));
}
