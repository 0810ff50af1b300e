/*
 * Exercises the string localizer in process, with no resource files: texts are put in by setText
 * and read back by localize. A lookup tries the localizer's own entries, then its parent's, and
 * otherwise returns the default handed in by the caller. The comparisons go through plain, which
 * renders a null String as "<null>", so a null result and an empty one stay distinguishable.
 */
#include <gtest/gtest.h>

#include <string>

#include "rilo/CStringLocalizer.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

// adoptRef takes over the reference the new object is born with, so a fresh localizer has a count
// of 1. The reference count checks further down depend on that.
P<CStringLocalizer> makeLocalizer() {
    return P<CStringLocalizer>(new CStringLocalizer(), adoptRef);
}

} // namespace

TEST(StringLocalizer, FreshLocalizerGivesDefaults) {
    P<CStringLocalizer> localizer = makeLocalizer();
    struct Case { String key; String defaultText; const char* expected; };
    const Case cases[] = {
        {String::lit("rilo.CFileNotFoundError.Desc"), String::lit("The file '%FILE%' was not found."),
         "The file '%FILE%' was not found."},
        {String::lit("any.key"), String::empty(), ""},
        {String::lit("any.key"), String(), "<null>"},
        {String(), String::lit("d"), "d"},
    };
    // The default comes back exactly as given: %FILE% is not replaced, a null default stays null,
    // and a null key is simply not found.
    for (const Case& c : cases) EXPECT_EQ(c.expected, plain(localizer->localize(c.key, c.defaultText)));
}

TEST(StringLocalizer, StoredTextsAndCaseSensitiveKeys) {
    P<CStringLocalizer> localizer = makeLocalizer();
    localizer->setText(String::lit("rilo.X.Desc"), String::lit("stored"));
    localizer->setText(String::lit("rilo.X.Other"), String::lit("first"));
    localizer->setText(String::lit("rilo.X.Other"), String::lit("second"));
    struct Case { const char* key; const char* expected; };
    const Case cases[] = {
        {"rilo.X.Desc", "stored"},
        {"rilo.x.desc", "default"}, // differs only in case: not found
        {"RILO.X.DESC", "default"},
        {"rilo.X.Other", "second"}, // replaced
        {"rilo.X", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, plain(localizer->localize(String(c.key), String::lit("default")))) << c.key;
    // Keys in other encodings find the same entry.
    EXPECT_EQ("stored", plain(localizer->localize(String(L"rilo.X.Desc"), String::lit("default"))));
}

TEST(StringLocalizer, ParentLookupAndClear) {
    P<CStringLocalizer> parent = makeLocalizer();
    P<CStringLocalizer> child = makeLocalizer();
    parent->setText(String::lit("k.parent"), String::lit("from parent"));
    parent->setText(String::lit("k.both"), String::lit("parent's"));
    child->setText(String::lit("k.both"), String::lit("child's"));
    child->setParent(parent.get());
    // One reference is the local pointer's and one is the child's, which makes 2. The count falls
    // back to 1 after setParent(nullptr).
    EXPECT_EQ(2, parent->getRefCount()); // the child holds a counted reference
    EXPECT_EQ("from parent", plain(child->localize(String::lit("k.parent"), String::lit("d"))));
    EXPECT_EQ("child's", plain(child->localize(String::lit("k.both"), String::lit("d"))));
    EXPECT_EQ("d", plain(child->localize(String::lit("k.none"), String::lit("d"))));
    // Clearing the parent empties it but leaves the child's own entry for k.both in place.
    parent->clear();
    EXPECT_EQ("d", plain(child->localize(String::lit("k.parent"), String::lit("d"))));
    EXPECT_EQ("child's", plain(child->localize(String::lit("k.both"), String::lit("d"))));
    child->clear();
    EXPECT_EQ("d", plain(child->localize(String::lit("k.both"), String::lit("d"))));
    child->setParent(nullptr);
    EXPECT_EQ(1, parent->getRefCount());
}

TEST(StringLocalizer, GlobalLocalizeGivesTheDefault) {
    EXPECT_EQ("The file could not be found.",
              plain(localize(String::lit("rilo.CFileNotFoundError.GeneralDesc"), String::lit("The file could not be found."))));
    EXPECT_EQ("<null>", plain(localize(String::lit("rilo.Unknown.Key"), String())));
}
