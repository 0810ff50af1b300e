// The plug-in DLL under what real hosts hand it: settings read back from the driver
// stand-in, odd and huge picture sizes, targets with a query or a fragment, a missing
// target or plane, and the availability check's log bridge.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CX264MetadataWriter.h"
#include "PluginFixture.h"
#include "hostkit/CTestPicture.h"
#include "hostkit/SettingsBlock.h"
#include "rilo/CURI.h"
#include "rilo/interfaceCast.h"
#include "tovi2/common/IVideoFormat.h"

namespace {

using hostkit::CTestHostLog;
using hostkit::CTestPicture;
using hostkit::PluginLibrary;
using hostkit::SettingsBlock;
using plugintest::Fixture;
using plugintest::StandinProbe;
using plugintest::errorOf;
using plugintest::fileExists;
using plugintest::makeFormat;
using plugintest::tempFile;
using rilo::P;
using rilo::adoptRef;
using tovi2::common::IFormat;
using tovi2::common::IVideoFormat;

/// The pictures of one size and layout, over planes this object owns.
struct Pictures {
    int width, height, kind;
    std::vector<unsigned char> y, u, v, uv;

    Pictures(int w, int h, int pixelKind)
        : width(w), height(h), kind(pixelKind), y(static_cast<size_t>(w) * h, 80),
          u(static_cast<size_t>((w + 1) / 2) * ((h + 1) / 2), 90), v(u.size(), 100), uv(u.size() * 2, 110) {}

    P<CTestPicture> make(int n) {
        std::vector<const unsigned char*> planes;
        if (kind == tovi2::common::PIXEL_KIND_NV12) {
            planes = {y.data(), uv.data()};
        } else {
            planes = {y.data(), v.data(), u.data()};
        }
        return P<CTestPicture>(new CTestPicture(width, height, kind, n / 25.0, planes), adoptRef);
    }
};

/// Opens, encodes the pictures, closes and releases the format; the description of the
/// first error ("" for none).
std::string encodeThrough(P<IFormat>& format, Pictures& pictures, int count) {
    IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
    std::string error = errorOf([&] {
        format->open();
        for (int n = 0; n < count; ++n) video->encodeFrame(pictures.make(n).get());
        format->close();
    });
    format = nullptr;
    return error;
}

long long fileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return -1;
    return (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

void removeOutputs(const std::wstring& path) {
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

TEST(RealInputs, SettingsReachTheDriver) {
    StandinProbe probe;
    ASSERT_TRUE(probe.loaded());
    Fixture f;
    std::wstring path = tempFile(L"settings.264");
    struct Row {
        int fpsNum, fpsDen, bitrate, gop, bframes;
        uint32_t average, maximum, vbv, gopLength, frameIntervalP;
    };
    // The average is 95 % of the block's bitrate (a truncating division), the maximum
    // and the VBV buffer the bitrate itself; GOP and B-frames 0 keep the encoder's 30 and 1.
    const Row rows[] = {
        {25, 1, 8000000, 0, 0, 7600000, 8000000, 8000000, 30, 2},
        {30000, 1001, 19, 12, 2, 19, 19, 19, 12, 3},
        {25, 1, -40, 5, 3, static_cast<uint32_t>(-38), static_cast<uint32_t>(-40), static_cast<uint32_t>(-40), 5, 4},
    };
    for (const Row& r : rows) {
        SettingsBlock block = SettingsBlock::make(64, 48, r.fpsNum, r.fpsDen, r.bitrate, r.gop, r.bframes);
        P<IFormat> format = makeFormat(f, path, 8, block.bytes);
        ASSERT_TRUE(format);
        ASSERT_TRUE(format->open());
        NV_ENC_INITIALIZE_PARAMS init;
        NV_ENC_CONFIG config;
        ASSERT_TRUE(probe.lastInitialize(init, config));
        EXPECT_EQ(64u, init.encodeWidth);
        EXPECT_EQ(48u, init.encodeHeight);
        EXPECT_EQ(static_cast<uint32_t>(r.fpsNum), init.frameRateNum) << r.fpsNum << "/" << r.fpsDen;
        EXPECT_EQ(static_cast<uint32_t>(r.fpsDen), init.frameRateDen) << r.fpsNum << "/" << r.fpsDen;
        EXPECT_EQ(r.average, config.rcParams.averageBitRate) << r.bitrate;
        EXPECT_EQ(r.maximum, config.rcParams.maxBitRate) << r.bitrate;
        EXPECT_EQ(r.vbv, config.rcParams.vbvBufferSize) << r.bitrate;
        EXPECT_EQ(r.gopLength, config.gopLength) << r.gop;
        EXPECT_EQ(r.frameIntervalP, config.frameIntervalP) << r.bframes;
        format->close();
        format = nullptr;
    }
    // A 24-byte block carries no frame rate: the driver refuses a rate of 0/0, and the
    // fields it does carry are those of the last accepted initialisation no more.
    SettingsBlock shortBlock = SettingsBlock::make(64, 48, 25, 1, 1000000, 7, 1, 24);
    P<IFormat> format = makeFormat(f, path, 8, shortBlock.bytes);
    ASSERT_TRUE(format);
    IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
    const unsigned char* copy = static_cast<const unsigned char*>(video->getSettings());
    SettingsBlock seen;
    memcpy(seen.bytes, copy, sizeof(seen.bytes));
    EXPECT_EQ(7, seen.get(12));
    EXPECT_EQ(0, seen.get(28));
    EXPECT_EQ(0, seen.get(32));
    EXPECT_EQ("Could not open encoder", errorOf([&] { format->open(); }));
    NV_ENC_INITIALIZE_PARAMS init;
    NV_ENC_CONFIG config;
    ASSERT_TRUE(probe.lastInitialize(init, config));
    EXPECT_NE(7u, config.gopLength);
    format = nullptr;
    EXPECT_EQ(0, probe.nvencLive());
    removeOutputs(path);
}

TEST(RealInputs, AvailabilityCheckDetachesItsBridge) {
    PluginLibrary library;
    ASSERT_TRUE(library.loaded());
    P<CTestHostLog> first(new CTestHostLog(3), adoptRef), second(new CTestHostLog(3), adoptRef);
    EXPECT_TRUE(library.isAvailable(first.get()));
    EXPECT_TRUE(first->contains("CEncoder::InitCuda()")) << "the check logs nothing to its own log";
    first->clear();
    EXPECT_TRUE(library.isAvailable(second.get()));
    EXPECT_TRUE(second->contains("CEncoder::InitCuda()"));
    EXPECT_TRUE(first->entries().empty()) << "the first check's bridge is still attached";
}

TEST(RealInputs, OddSizesAreRefusedAtOpen) {
    StandinProbe probe;
    ASSERT_TRUE(probe.loaded());
    Fixture f;
    std::wstring path = tempFile(L"odd.264");
    struct Row { int w, h; const char* text; };
    const Row rows[] = {
        {65, 48, "CX264CudaFormat: width and height must be even (65x48)"},
        {64, 49, "CX264CudaFormat: width and height must be even (64x49)"},
        {3, 3, "CX264CudaFormat: width and height must be even (3x3)"},
        {1, 2, "CX264CudaFormat: width and height must be even (1x2)"},
    };
    const int kinds[] = {tovi2::common::PIXEL_KIND_YUV420, tovi2::common::PIXEL_KIND_NV12};
    for (const Row& r : rows) {
        for (int kind : kinds) {
            // Made one after the other on the only GPU: a format that kept it would
            // make the next one wait for ever.
            SettingsBlock block = SettingsBlock::make(r.w, r.h, 25, 1, 1000000, 0, 0);
            P<IFormat> format = makeFormat(f, path, 8, block.bytes);
            ASSERT_TRUE(format) << r.w << "x" << r.h;
            Pictures pictures(r.w, r.h, kind);
            EXPECT_EQ(r.text, errorOf([&] { format->open(); })) << kind;
            EXPECT_FALSE(format->isOpen());
            IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
            EXPECT_EQ("CX264CudaFormat: could not encode frame",
                      errorOf([&] { video->encodeFrame(pictures.make(0).get()); }));
            EXPECT_FALSE(fileExists(path)) << r.w << "x" << r.h;
            EXPECT_FALSE(fileExists(path + L".metadata")) << r.w << "x" << r.h;
            format = nullptr;
        }
    }
    EXPECT_EQ(0, probe.nvencLive());
    EXPECT_EQ(0, probe.cudaContexts());
    // Even sizes still encode.
    SettingsBlock block = SettingsBlock::make(66, 50, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    Pictures pictures(66, 50, tovi2::common::PIXEL_KIND_YUV420);
    EXPECT_EQ("", encodeThrough(format, pictures, 3));
    EXPECT_EQ(3 * 17, fileSize(path + L".metadata"));
    removeOutputs(path);
}

TEST(SideFileName, SuffixGoesOnThePath) {
    struct Row { const char* target; const char* side; };
    const Row rows[] = {
        {"file:///C:/video/clip.h264", "file:///C:/video/clip.h264.metadata"},
        {"file:///C:/a.264?x=1", "file:///C:/a.264.metadata?x=1"},
        {"file:///C:/a.264#part", "file:///C:/a.264.metadata#part"},
        {"file:///C:/a.264?x=1&y=2#part", "file:///C:/a.264.metadata?x=1&y=2#part"},
        {"file:///C:/a.264#part?x=1", "file:///C:/a.264.metadata#part?x=1"},
        {"file:///C:/dir.v1/clip", "file:///C:/dir.v1/clip.metadata"},
        {"file:///C:/dir.v1/clip.264", "file:///C:/dir.v1/clip.264.metadata"},
    };
    for (const Row& r : rows) {
        P<rilo::IURI> target(new rilo::CURI(rilo::String(r.target)), adoptRef);
        P<tovi2::x264::metadata::CX264MetadataWriter> writer(
            new tovi2::x264::metadata::CX264MetadataWriter(target.get()), adoptRef);
        EXPECT_EQ(r.side, hostkit::toUtf8(writer->getURI()->toString())) << r.target;
    }
}

TEST(RealInputs, SideFileGoesOnThePathOfTheTarget) {
    Fixture f;
    std::wstring folder = tempFile(L"side.v1");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    P<rilo::IURI> folderUri = plugintest::uriOf(folder);
    std::string base = hostkit::toUtf8(folderUri->toString());
    if (base.empty() || base.back() != '/') base += "/";
    struct Row { const char* suffix; const wchar_t* file; };
    const Row rows[] = {
        {"clip.264", L"clip.264"},
        {"query.264?x=1", L"query.264"},
        {"fragment.264#part", L"fragment.264"},
        {"both.264?x=1&y=2#part", L"both.264"},
        {"noextension", L"noextension"},
    };
    for (const Row& r : rows) {
        std::string text = base + r.suffix;
        P<rilo::IURI> target(new rilo::CURI(rilo::String(text.c_str())), adoptRef);
        SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
        P<IFormat> format;
        f.plugin->createFormat(format, target.get(), 8, 0, block.bytes);
        ASSERT_TRUE(format) << text;
        Pictures pictures(64, 48, tovi2::common::PIXEL_KIND_NV12);
        EXPECT_EQ("", encodeThrough(format, pictures, 2)) << text;
        std::wstring file = folder + L"\\" + r.file;
        EXPECT_GT(fileSize(file), 0) << text;
        EXPECT_EQ(2 * 17, fileSize(file + L".metadata")) << text;
        removeOutputs(file);
    }
    RemoveDirectoryW(folder.c_str());
}

TEST(RealInputs, HugeSizesFailTheOpeningAndLeaveNothingAlive) {
    StandinProbe probe;
    ASSERT_TRUE(probe.loaded());
    Fixture f;
    std::wstring path = tempFile(L"huge.264");
    const int sizes[][2] = {{4098, 16}, {8192, 8192}, {16384, 16384}, {65536, 2}, {2147483646, 2}, {-2, 2}};
    for (const auto& size : sizes) {
        SettingsBlock block = SettingsBlock::make(size[0], size[1], 25, 1, 1000000, 0, 0);
        P<IFormat> format = makeFormat(f, path, 8, block.bytes);
        ASSERT_TRUE(format);
        f.log->clear();
        EXPECT_EQ("Could not open encoder", errorOf([&] { format->open(); })) << size[0] << "x" << size[1];
        EXPECT_TRUE(f.log->contains("Initialization failure")) << size[0] << "x" << size[1];
        format = nullptr;
        EXPECT_EQ(0, probe.nvencLive()) << size[0] << "x" << size[1];
        EXPECT_EQ(0, probe.cudaContexts()) << size[0] << "x" << size[1];
        EXPECT_EQ(0, probe.cudaAllocations()) << size[0] << "x" << size[1];
    }
    removeOutputs(path);
}

TEST(RealInputs, MissingTargetOrPlaneIsRefused) {
    StandinProbe probe;
    ASSERT_TRUE(probe.loaded());
    Fixture f;
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    std::wstring path = tempFile(L"planes.264");
    // The out reference is reset, as for any failure (the format it held lets go of the GPU).
    P<IFormat> none = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(none);
    f.plugin->createFormat(none, nullptr, 8, 0, block.bytes);
    EXPECT_FALSE(none);

    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
    ASSERT_TRUE(format->open());
    std::vector<unsigned char> y(64 * 48, 10), c(64 * 48 / 2, 20);
    struct Row { int kind; std::vector<const unsigned char*> planes; };
    // Fewer planes than the layout has (the host answers null), or a plane without data.
    const Row rows[] = {
        {tovi2::common::PIXEL_KIND_NV12, {y.data()}},
        {tovi2::common::PIXEL_KIND_NV12, {nullptr, c.data()}},
        {tovi2::common::PIXEL_KIND_YUV420, {y.data(), c.data()}},
        {tovi2::common::PIXEL_KIND_YUV420, {y.data(), nullptr, c.data()}},
        {tovi2::common::PIXEL_KIND_YUV420, {}},
    };
    int submitted = probe.nvencCalls("nvEncEncodePicture");
    for (const Row& r : rows) {
        P<CTestPicture> picture(new CTestPicture(64, 48, r.kind, 0, r.planes), adoptRef);
        EXPECT_EQ("CX264CudaFormat: could not encode frame", errorOf([&] { video->encodeFrame(picture.get()); }))
            << r.kind << " with " << r.planes.size() << " planes";
    }
    EXPECT_EQ(submitted, probe.nvencCalls("nvEncEncodePicture")) << "a picture reached the driver";
    // The format is still good for whole pictures.
    Pictures whole(64, 48, tovi2::common::PIXEL_KIND_YUV420);
    EXPECT_TRUE(video->encodeFrame(whole.make(0).get()));
    format->close();
    format = nullptr;
    EXPECT_EQ(17, fileSize(path + L".metadata"));
    removeOutputs(path);
}

} // namespace
