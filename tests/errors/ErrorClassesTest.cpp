#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "ErrorTestSupport.h"
#include "rilo/CCastError.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CInvalidVolumeIDError.h"
#include "rilo/CJsonParserError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CNoSuchObjectError.h"
#include "rilo/CObjectError.h"
#include "rilo/COutOfmemoryException.h"
#include "rilo/CParseError.h"
#include "rilo/CReadOnlyError.h"
#include "rilo/IMutex.h"
#include "rilo/interfaceCast.h"

using namespace rilo;
using errortests::CThing;
using errortests::plain;

namespace {

struct Case {
    const char* label;
    std::function<void()> raise;
    const std::type_info* type;
    const char* name;
    const char* description;
};

const std::type_info& thingType() { return typeid(CThing); }

void check(const Case& c) {
    try {
        c.raise();
        ADD_FAILURE() << c.label << ": nothing thrown";
    } catch (const CException& error) {
        EXPECT_EQ(*c.type, typeid(error)) << c.label;
        EXPECT_EQ(c.name, plain(error.getName())) << c.label;
        EXPECT_EQ(c.description, plain(error.getDescription())) << c.label;
        // A copy made by throw keeps everything; clone gives a plain CException.
        P<CException> copy = error.clone();
        ASSERT_TRUE(copy.get() != nullptr) << c.label;
        EXPECT_EQ(typeid(CException), typeid(*copy)) << c.label;
        EXPECT_EQ(c.name, plain(copy->getName())) << c.label;
        EXPECT_EQ(c.description, plain(copy->getDescription())) << c.label;
        EXPECT_EQ(1, copy->getRefCount()) << c.label;
    }
}

} // namespace

TEST(ErrorClasses, RootClassesTable) {
    CThing thing;
    const Case cases[] = {
        {"CException as passed", [] { throw CException(String::lit("d"), String::lit("n")); }, &typeid(CException),
         "n", "d"},
        {"CException null name stays null", [] { throw CException(String::lit("d"), String()); },
         &typeid(CException), "<null>", "d"},
        {"CException empty", [] { throw CException(String::empty(), String::empty()); }, &typeid(CException), "",
         ""},
        {"CError defaults", [] { throw CError(String(), String()); }, &typeid(CError), "Error",
         "Unspecified error"},
        {"CError no arguments", [] { throw CError(); }, &typeid(CError), "Error", "Unspecified error"},
        {"CError empty stays empty", [] { throw CError(String::empty(), String::empty()); }, &typeid(CError), "",
         ""},
        {"CError as passed", [] { throw CError(String::lit("went wrong"), String::lit("MyError")); },
         &typeid(CError), "MyError", "went wrong"},
        {"COutOfmemoryException", [] { throw COutOfmemoryException(String::lit("no room"), 1, 2); },
         &typeid(COutOfmemoryException), "OutOfMemory", "no room"},
        {"COutOfmemoryException null", [] { throw COutOfmemoryException(String(), 0, 0); },
         &typeid(COutOfmemoryException), "OutOfMemory", "Unspecified error"},
        {"CObjectError nothing", [] { throw CObjectError(nullptr, nullptr, String()); }, &typeid(CObjectError),
         "Object error", "unknown object"},
        {"CObjectError type", [] { throw CObjectError(nullptr, &thingType(), String()); }, &typeid(CObjectError),
         "Object error", "object class: errortests::CThing"},
        {"CObjectError object", [&] { throw CObjectError(&thing, nullptr, String()); }, &typeid(CObjectError),
         "Object error", "object: errortests::CThing object"},
        {"CObjectError object wins over type",
         [&] { throw CObjectError(&thing, &typeid(IMutex), String::lit("[%OBJECTDESC%] and [%OBJECTDESC%]")); },
         &typeid(CObjectError), "Object error",
         "[object: errortests::CThing object] and [object: errortests::CThing object]"},
        {"CObjectError message without placeholder",
         [] { throw CObjectError(nullptr, nullptr, String::lit("plain")); }, &typeid(CObjectError),
         "Object error", "plain"},
        {"CMethodNotImplementedError",
         [&] { throw CMethodNotImplementedError(String::lit("doIt"), &thing, nullptr); },
         &typeid(CMethodNotImplementedError), "Object error",
         "Method not implemented (object: errortests::CThing object): doIt."},
        {"CMethodNotImplementedError empty method",
         [] { throw CMethodNotImplementedError(String::empty(), nullptr, &thingType()); },
         &typeid(CMethodNotImplementedError), "Object error",
         "Method not implemented (object class: errortests::CThing): unspecified method."},
        {"CMethodNotImplementedError null method", [] { throw CMethodNotImplementedError(String()); },
         &typeid(CMethodNotImplementedError), "Object error",
         "Method not implemented (unknown object): unspecified method."},
        {"CInvalidArgError",
         [&] { throw CInvalidArgError(String::lit("count"), String::lit("resize"), &thing, nullptr); },
         &typeid(CInvalidArgError), "Object error",
         "An invalid argument was passed to method 'resize' of 'object: errortests::CThing object': count"},
        {"CInvalidArgError empty names",
         [] { throw CInvalidArgError(String::empty(), String(), nullptr, nullptr); }, &typeid(CInvalidArgError),
         "Object error",
         "An invalid argument was passed to method 'unspecified method' of 'unknown object': unspecified argument"},
        {"CCastError", [&] { throw CCastError(&thing, typeid(IMutex)); }, &typeid(CCastError), "Cast error",
         "Error casting a 'errortests::CThing' object to 'rilo::IMutex'."},
        {"CCastError without an object", [] { throw CCastError(nullptr, typeid(IMutex)); }, &typeid(CCastError),
         "Cast error", "Error casting a 'unknown' object to 'rilo::IMutex'."},
        {"CCastError through the cast-or-throw", [&] { interfaceCastOrThrow<IMutex>(static_cast<IBase*>(&thing)); },
         &typeid(CCastError), "Cast error", "Error casting a 'errortests::CThing' object to 'rilo::IMutex'."},
        {"CInvalidObjectStateError",
         [&] { throw CInvalidObjectStateError(String::lit("closed"), &thing, nullptr); },
         &typeid(CInvalidObjectStateError), "Object error",
         "The object is in an invalid state (object: errortests::CThing object): closed."},
        {"CEndOfEnumError", [] { throw CEndOfEnumError(nullptr, &thingType()); }, &typeid(CEndOfEnumError),
         "Object error",
         "The object is in an invalid state (object class: errortests::CThing): end of enumeration already reached."},
        {"CInvalidVolumeIDError", [] { throw CInvalidVolumeIDError(String::lit("X:")); },
         &typeid(CInvalidVolumeIDError), "Invalid Volume ID Error", "Invalid volume id: X:"},
        {"CParseError", [] { throw CParseError(String::lit("bad digit")); }, &typeid(CParseError), "Parse error",
         "bad digit"},
        {"CParseError null", [] { throw CParseError(); }, &typeid(CParseError), "Parse error",
         "Unspecified error"},
        {"CJsonParserError", [] { throw CJsonParserError(String::lit("bad json")); }, &typeid(CJsonParserError),
         "JSONParser Error", "bad json"},
        {"CJsonParserError null", [] { throw CJsonParserError(String()); }, &typeid(CJsonParserError),
         "JSONParser Error", "Unspecified error"},
        {"CNoSuchObjectError", [] { throw CNoSuchObjectError(String::lit("no key")); },
         &typeid(CNoSuchObjectError), "Error", "no key"},
        {"CNoSuchObjectError null", [] { throw CNoSuchObjectError(); }, &typeid(CNoSuchObjectError), "Error",
         "No such object."},
        {"CReadOnlyError", [] { throw CReadOnlyError(String::lit("settings")); }, &typeid(CReadOnlyError), "Error",
         "The object settings is read-only and cannot be changed."},
    };
    for (const Case& c : cases) check(c);
}

TEST(ErrorClasses, KeptFieldsAndCopies) {
    CThing thing;
    CInvalidArgError arg(String::lit("a"), String::lit("m"), &thing, nullptr);
    CInvalidArgError argCopy(arg);
    EXPECT_EQ("a", plain(argCopy.getArgument()));
    EXPECT_EQ("m", plain(argCopy.getMethod()));
    EXPECT_EQ("object: errortests::CThing object", plain(argCopy.getObjectDescription()));
    CMethodNotImplementedError method(String::lit("run"));
    EXPECT_EQ("run", plain(CMethodNotImplementedError(method).getMethod()));
    CInvalidObjectStateError state(String::lit("gone"));
    EXPECT_EQ("gone", plain(CInvalidObjectStateError(state).getDetail()));
    CCastError cast(&thing, typeid(IMutex));
    EXPECT_EQ("object: errortests::CThing object", plain(CCastError(cast).getObjectDescription()));
}

TEST(ErrorClasses, CaughtAsTheirBases) {
    EXPECT_THROW(throw CEndOfEnumError(), CInvalidObjectStateError);
    EXPECT_THROW(throw CEndOfEnumError(), CObjectError);
    EXPECT_THROW(throw CCastError(nullptr, typeid(IMutex)), CError);
    EXPECT_THROW(throw CParseError(), std::exception);
    EXPECT_THROW(throw COutOfmemoryException(String()), CException);
}

TEST(ErrorClasses, ToStringOfAnErrorEndsInObject) {
    CError error;
    std::string text = plain(error.toString());
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(" object", text.substr(text.size() - 7));
}

TEST(ErrorClasses, DescribeObject) {
    CThing thing;
    EXPECT_EQ("unknown object", plain(describeObject(nullptr, nullptr)));
    EXPECT_EQ("object class: rilo::IMutex", plain(describeObject(nullptr, &typeid(IMutex))));
    EXPECT_EQ("object: errortests::CThing object", plain(describeObject(&thing, &typeid(IMutex))));
}
