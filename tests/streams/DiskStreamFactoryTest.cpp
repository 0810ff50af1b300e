#include <gtest/gtest.h>

#include <string>

#include "rilo/CFileNotFoundError.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CDiskIOStream.h"
#include "rilo/win32/CDiskInStream.h"
#include "rilo/win32/CDiskOutStream.h"
#include "rilo/win32/CDiskStreamFactory.h"
#include "streamTestSupport.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

class DiskFactory : public TempFolder {
protected:
    P<IStreamFactory> factory = adopt<IStreamFactory>(new CDiskStreamFactory());
};

TEST_F(DiskFactory, SchemeTable) {
    std::wstring p = path(L"scheme.bin");
    writeFile(p, "abc");
    std::wstring uriPath = p;
    for (wchar_t& c : uriPath) {
        if (c == L'\\') c = L'/';
    }
    struct { std::wstring text; bool served; } cases[] = {
        {L"file:///" + uriPath, true},
        {L"FILE:///" + uriPath, true},
        {L"FiLe:///" + uriPath, true},
        {L"registry:HKEY_CURRENT_USER/Software", false},
        {L"http://h/x", false},
    };
    for (const auto& c : cases) {
        CURI uri{String(c.text.c_str())};
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        P<IInStream> in;
        EXPECT_EQ(c.served, static_cast<bool>(factory->tryOpenInStream(in, &uri, 2)));
        P<IOutStream> out = adopt<IOutStream>(new CDiskOutStream(uriOf(path(L"other.bin")).get(), 2, 2, true));
        EXPECT_EQ(c.served, static_cast<bool>(factory->tryOpenOutStream(out, &uri, 2, 3, false)));
        P<ISeekableIOStream> io;
        EXPECT_EQ(c.served, static_cast<bool>(factory->tryOpenSeekableIOStream(io, &uri, 2, 3, false)));
        if (c.served) {
            P<IResetableInStream> r;
            EXPECT_TRUE(factory->openResetableInStream(r, &uri, 2));
        } else {
            P<IResetableInStream> r;
            EXPECT_THROW(factory->openResetableInStream(r, &uri, 2), CFileNotFoundError);
            P<IIOStream> i2;
            EXPECT_THROW(factory->openIOStream(i2, &uri, 2, 3, false), CFileNotFoundError);
        }
    }
}

TEST_F(DiskFactory, AURIWithoutSchemeNamesAFile) {
    std::wstring p = path(L"plain.bin");
    writeFile(p, "plain");
    // The same path as a URI without scheme.
    std::wstring rel = p;
    for (wchar_t& c : rel) {
        if (c == L'\\') c = L'/';
    }
    CURI noScheme(String(), String(rel.c_str()), String(), String(), String(), String(), String());
    ASSERT_FALSE(noScheme.hasScheme());
    P<IInStream> in;
    ASSERT_TRUE(factory->tryOpenInStream(in, &noScheme, 1));
    char buf[5];
    EXPECT_EQ(5, in->readFully(buf, 5));
    EXPECT_EQ("plain", std::string(buf, 5));
}

TEST_F(DiskFactory, AMissingFileIsTheStreamsError) {
    P<IURI> uri = uriOf(folder + L"\\missing.bin");
    P<IInStream> in;
    EXPECT_THROW(factory->tryOpenInStream(in, uri.get(), 0), CFileNotFoundError);
}

TEST_F(DiskFactory, EveryKindHandsOutItsStreamClass) {
    std::wstring p = path(L"kinds.bin");
    writeFile(p, "0123456789");
    P<IURI> uri = uriOf(p);
    P<IInStream> k1; P<IResetableInStream> k2; P<ISeekableInStream> k3;
    factory->openInStream(k1, uri.get(), 2);
    factory->openResetableInStream(k2, uri.get(), 2);
    factory->openSeekableInStream(k3, uri.get(), 2);
    EXPECT_NE(nullptr, interfaceCast<CDiskInStream>(k1.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskInStream>(k2.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskInStream>(k3.get()));
    // The plain in-form can be cast to the seekable interface.
    ISeekableInStream* seekable = interfaceCast<ISeekableInStream>(k1.get());
    ASSERT_NE(nullptr, seekable);
    seekable->seek(5);
    char c;
    k1->readFully(&c, 1);
    EXPECT_EQ('5', c);

    P<IOutStream> k4; P<IResetableOutStream> k5; P<ISeekableOutStream> k6;
    factory->openOutStream(k4, uriOf(path(L"o4.bin")).get(), 2, 2, false);
    factory->openResetableOutStream(k5, uriOf(path(L"o5.bin")).get(), 2, 2, false);
    factory->openSeekableOutStream(k6, uriOf(path(L"o6.bin")).get(), 2, 2, false);
    EXPECT_NE(nullptr, interfaceCast<CDiskOutStream>(k4.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskOutStream>(k5.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskOutStream>(k6.get()));
    k4->writeFully("4", 1);
    k4->close();
    EXPECT_EQ("4", readFile(folder + L"\\o4.bin"));

    // In-out streams read and write.
    P<IIOStream> k7; P<IResetableIOStream> k8; P<ISeekableIOStream> k9;
    factory->openIOStream(k7, uri.get(), 2, 1, false);
    factory->openResetableIOStream(k8, uriOf(path(L"o8.bin")).get(), 2, 2, false);
    factory->openSeekableIOStream(k9, uriOf(path(L"o9.bin")).get(), 2, 3, true);
    EXPECT_NE(nullptr, interfaceCast<CDiskIOStream>(k7.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskIOStream>(k8.get()));
    EXPECT_NE(nullptr, interfaceCast<CDiskIOStream>(k9.get()));
    char buf[3];
    k7->readFully(buf, 3);
    k7->writeFully("xyz", 3);
    k7->close();
    EXPECT_EQ("012xyz6789", readFile(p));
    k9->close();
    EXPECT_FALSE(fileThere(folder + L"\\o9.bin"));
}

} // namespace
