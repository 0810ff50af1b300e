#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "ErrorTestSupport.h"
#include "rilo/CEndOfStreamError.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/CStreamError.h"
#include "rilo/CURIError.h"
#include "rilo/CURIFormatError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/createURI.h"

using namespace rilo;
using errortests::plain;

namespace {

P<IURI> fileURI(const char* path) {
    P<IURI> uri;
    createURI(uri, String::lit("file"), String(path), String::empty());
    return uri;
}

struct Case {
    const char* label;
    std::function<void()> raise;
    const std::type_info* type;
    const char* name;
    std::string description;
    std::string keptURI; // "" when no URI is kept
};

void check(const Case& c) {
    try {
        c.raise();
        ADD_FAILURE() << c.label << ": nothing thrown";
    } catch (const CURIError& error) {
        EXPECT_EQ(*c.type, typeid(error)) << c.label;
        EXPECT_EQ(c.name, plain(error.getName())) << c.label;
        EXPECT_EQ(c.description, plain(error.getDescription())) << c.label;
        P<IURI> kept = error.getURI();
        EXPECT_EQ(c.keptURI, kept ? plain(kept->toString()) : std::string()) << c.label;
        P<CException> copy = error.clone();
        EXPECT_EQ(typeid(CException), typeid(*copy)) << c.label;
        EXPECT_EQ(c.name, plain(copy->getName())) << c.label;
        EXPECT_EQ(c.description, plain(copy->getDescription())) << c.label;
    }
}

} // namespace

TEST(URIErrors, Table) {
    P<IURI> uri = fileURI("/C:/data/a.bin");
    const IURI* u = uri.get();
    const std::string text = plain(uri->toString());
    const std::string native = plain(getSystem()->toNativePath(u, true));
    ASSERT_EQ("file:///C:/data/a.bin", text);
    ASSERT_EQ("C:\\data\\a.bin", native);
    const Case cases[] = {
        {"CURIError message and URI", [=] { throw CURIError(String::lit("bad %URI% here %URI%"), u); },
         &typeid(CURIError), "Error", "bad " + text + " here " + text, text},
        {"CURIError message, no URI", [] { throw CURIError(String::lit("bad %URI%"), nullptr); },
         &typeid(CURIError), "Error", "bad <uri unknown>", ""},
        {"CURIError null message keeps no URI", [=] { throw CURIError(String(), u); }, &typeid(CURIError), "Error",
         "Unspecified error", ""},
        {"CURIError empty message", [=] { throw CURIError(String::empty(), u); }, &typeid(CURIError), "Error", "",
         text},
        {"CFileError", [=] { throw CFileError(String::lit("at %URI%"), u); }, &typeid(CFileError), "FileError",
         "at " + text, text},
        {"CFileNotFoundError(uri)", [=] { throw CFileNotFoundError(u); }, &typeid(CFileNotFoundError),
         "FileNotFoundError", "The file '" + native + "' was not found.", ""},
        {"CFileNotFoundError(message, uri)", [=] { throw CFileNotFoundError(String::lit("(opening)"), u); },
         &typeid(CFileNotFoundError), "FileNotFoundError", "The file '" + native + "' was not found. (opening)", ""},
        {"CFileNotFoundError(message)", [] { throw CFileNotFoundError(String::lit("missing %URI%")); },
         &typeid(CFileNotFoundError), "FileNotFoundError", "missing <uri unknown>", ""},
        {"CFileNotFoundError(null message)", [] { throw CFileNotFoundError(String()); },
         &typeid(CFileNotFoundError), "FileNotFoundError", "Unspecified error", ""},
        {"CFileNotFoundError()", [] { throw CFileNotFoundError(); }, &typeid(CFileNotFoundError),
         "FileNotFoundError", "The file could not be found.", ""},
        {"CFileAccessDeniedError(uri)", [=] { throw CFileAccessDeniedError(u); }, &typeid(CFileAccessDeniedError),
         "FileAccessDeniedError", "Access to the file '" + native + "' was denied.", ""},
        {"CFileAccessDeniedError(message, uri)",
         [=] { throw CFileAccessDeniedError(String::lit("denied: %URI%"), PFrail<const IURI>(u)); },
         &typeid(CFileAccessDeniedError), "FileAccessDeniedError", "denied: " + text, text},
        {"CFileAccessDeniedError(null message, uri)",
         [=] { throw CFileAccessDeniedError(String(), PFrail<const IURI>(u)); }, &typeid(CFileAccessDeniedError),
         "FileAccessDeniedError", "Unspecified error", ""},
        {"CURITypeNotSupportedError(uri)", [=] { throw CURITypeNotSupportedError(u); },
         &typeid(CURITypeNotSupportedError), "Error", "This type of URI ('" + text + "') is not supported.", ""},
        {"CURITypeNotSupportedError(null)", [] { throw CURITypeNotSupportedError(nullptr); },
         &typeid(CURITypeNotSupportedError), "Error", "This type URI is not supported.", ""},
        {"CURIFormatError(uri)", [=] { throw CURIFormatError(u); }, &typeid(CURIFormatError), "Error",
         "The URI ('" + text + "') has an invalid format.", ""},
        {"CURIFormatError(null)", [] { throw CURIFormatError(nullptr); }, &typeid(CURIFormatError), "Error",
         "The URI has an invalid format.", ""},
        {"CStreamError", [=] { throw CStreamError(String::lit("write to %URI% failed"), u); },
         &typeid(CStreamError), "Error", "write to " + text + " failed", text},
        {"CStreamClosedError", [] { throw CStreamClosedError(); }, &typeid(CStreamClosedError), "Error",
         "The stream has been closed.", ""},
        {"CEndOfStreamError(uri)", [=] { throw CEndOfStreamError(u); }, &typeid(CEndOfStreamError), "Error",
         "Unexpected end of data stream (uri: '" + text + "').", text},
        {"CEndOfStreamError()", [] { throw CEndOfStreamError(); }, &typeid(CEndOfStreamError), "Error",
         "Unexpected end of data stream.", ""},
    };
    for (const Case& c : cases) check(c);
}

TEST(URIErrors, TheKeptURIIsACopy) {
    P<IURI> uri = fileURI("/C:/x.txt");
    CURIError error(String::lit("%URI%"), uri.get());
    P<IURI> kept = error.getURI();
    ASSERT_TRUE(kept.get() != nullptr);
    EXPECT_NE(uri.get(), kept.get());
    EXPECT_EQ(1, dynamic_cast<CReferencable*>(uri.get())->getRefCount()); // no reference to the caller's URI
    CURIError copy(error);
    EXPECT_EQ(kept.get(), copy.getURI().get());
}

TEST(URIErrors, CaughtAsTheirBases) {
    EXPECT_THROW(throw CFileNotFoundError(), CFileError);
    EXPECT_THROW(throw CFileAccessDeniedError(String::lit("m"), nullptr), CURIError);
    EXPECT_THROW(throw CEndOfStreamError(), CStreamError);
    EXPECT_THROW(throw CStreamClosedError(), CError);
}
