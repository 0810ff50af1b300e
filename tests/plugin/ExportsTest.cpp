// The plug-in DLL through its two exports, with the host test kit and the driver
// stand-ins beside the program. Device configurations are fixed per process, so the
// suites whose names start with NoGpu, OldGpu and NoDriver run in processes of their own.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "PluginFixture.h"
#include "hostkit/CTestHostLog.h"
#include "hostkit/CTestPicture.h"
#include "hostkit/CTestPluginHost.h"
#include "hostkit/PluginLibrary.h"
#include "hostkit/SettingsBlock.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CURI.h"
#include "rilo/ISystem.h"
#include "rilo/String.h"
#include "rilo/interfaceCast.h"
#include "support/CRecordingSerializer.h"
#include "tovi2/common/IVideoFormat.h"

namespace {

using hostkit::CTestHostLog;
using hostkit::CTestPluginHost;
using hostkit::PluginLibrary;
using hostkit::SettingsBlock;
using hostkit::toUtf8;
using rilo::P;
using rilo::adoptRef;
using tovi2::common::IFormat;
using tovi2::common::ITOVIPlugin;
using tovi2::common::IVideoFormat;
using plugintest::Fixture;
using plugintest::fileExists;
using plugintest::makeFormat;
using plugintest::tempFile;

// Loads the plug-in DLL and drives it as a host would: the fixture creates the plug-in, makeFormat
// asks it for a format, and the format is opened, fed pictures, closed and released. A format
// occupies the GPU from its creation until its release, not just while it is open, so a test must
// drop one before it can get the next. Errors arrive as exceptions whose text is compared, and the
// output and side files are measured once the format is gone. The suites at the end expect refusal
// and depend on the device configuration their process was started with.
TEST(Exports, PluginNamesItselfAndOffersTheExtensions) {
    Fixture f;
    ASSERT_TRUE(f.library.loaded());
    rilo::String name;
    EXPECT_EQ("tovi2_x264cuda", toUtf8(f.plugin->getName(name)));
    EXPECT_EQ(8, f.plugin->getMediaKinds());

    P<tovi2::common::IPluginExtensions> list;
    f.plugin->getExtensions(list, 8);
    ASSERT_TRUE(list);
    std::vector<std::string> items;
    for (int i = 0; i < list->getCount(); ++i) {
        rilo::String s;
        items.push_back(toUtf8(list->get(s, i)));
    }
    EXPECT_EQ((std::vector<std::string>{"264", "h264", "264_cuda", "h264_cuda"}), items);
    // The host keeps the flags of the last codec query, which shows that building the list asked
    // the host about the codec.
    EXPECT_EQ(0x100000, f.host->lastCodecFlags());

    P<testsupport::CRecordingWriter> writer(new testsupport::CRecordingWriter(), adoptRef);
    list->serialize(writer.get());
    // The list is written as its count followed by its items: record 0 holds the number 4 and
    // records 1 to 4 hold the names, which makes five.
    ASSERT_EQ(5u, writer->getRecords().size());
    EXPECT_EQ(4, writer->getRecords()[0].value);
    EXPECT_EQ("h264_cuda", toUtf8(writer->getRecords()[4].text));

    // The same pointer is passed again, so the list of four must be replaced. Another media kind
    // gives an empty list and not a null pointer.
    f.plugin->getExtensions(list, 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(0, list->getCount());
    P<rilo::IBase> nothing(new rilo::CObject, adoptRef);
    EXPECT_FALSE(f.plugin->openFormat(nothing, 1, 2, 3, 4));
    nothing = P<rilo::IBase>(new rilo::CObject, adoptRef);
    EXPECT_FALSE(f.plugin->createAuxObject(nothing, 1, 2));
}

TEST(Exports, RefusedCodecGivesAnEmptyList) {
    // With false the fixture's host refuses the codec. The caller still gets a list object, so it
    // can read the count without a null check.
    Fixture f(false);
    P<tovi2::common::IPluginExtensions> list;
    f.plugin->getExtensions(list, 8);
    ASSERT_TRUE(list);
    EXPECT_EQ(0, list->getCount());
}

TEST(Exports, NullHostIsRefusedWithoutWritingTheOutPointer) {
    PluginLibrary library;
    ASSERT_TRUE(library.loaded());
    // An arbitrary marker that is only compared, never dereferenced. A null start value could not
    // show whether the call had written null.
    ITOVIPlugin* untouched = reinterpret_cast<ITOVIPlugin*>(0x1234);
    EXPECT_THROW(library.create(&untouched, nullptr), rilo::CInvalidArgError);
    EXPECT_EQ(reinterpret_cast<ITOVIPlugin*>(0x1234), untouched);
}

TEST(Exports, SettingsSizeWordTable) {
    Fixture f;
    std::wstring path = tempFile(L"size.264");
    // null passes no settings block at all, and size is the value put in the block's size word.
    // Sizes up to 120 are accepted and 121 is refused; kind 1 is refused whatever the settings
    // are.
    struct Row { bool null; int size; int kinds; bool made; };
    const Row rows[] = {
        {true, 0, 8, true}, {false, 0, 8, true}, {false, 24, 8, true}, {false, 120, 8, true},
        {false, 121, 8, false}, {false, 24, 1, false}, {true, 0, 1, false},
    };
    for (const Row& r : rows) {
        SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 12, 2, r.size);
        // Declared inside the loop so that each format is released, and the GPU with it, before
        // the next row asks for one. Declared outside, it would still hold the GPU while
        // makeFormat waits for it.
        P<IFormat> format = makeFormat(f, path, r.kinds, r.null ? nullptr : block.bytes);
        EXPECT_EQ(r.made, static_cast<bool>(format)) << r.size << " kinds " << r.kinds;
        if (!format) continue;
        IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
        ASSERT_NE(nullptr, video);
        const unsigned char* copy = static_cast<const unsigned char*>(video->getSettings());
        SettingsBlock seen;
        // Copied into a SettingsBlock so that get can read fields by byte offset from the format's
        // own copy.
        memcpy(seen.bytes, copy, sizeof(seen.bytes));
        // A size word of 0 counts as no settings: the width at offset 4 reads 0 although the block
        // held 64.
        if (r.null || r.size == 0) {
            EXPECT_EQ(0, seen.get(4));
        } else if (r.size == 24) {
            // The 24 bytes end just after the bit rate at offset 20. The frame rate value 25 at
            // offset 32 lies past them and reads 0, whereas the row with size 120 does get it.
            EXPECT_EQ(64, seen.get(4));
            EXPECT_EQ(48, seen.get(8));
            EXPECT_EQ(12, seen.get(12));
            EXPECT_EQ(2, seen.get(16));
            EXPECT_EQ(1000000, seen.get(20));
            EXPECT_EQ(0, seen.get(28)); // beyond the 24 bytes
            EXPECT_EQ(0, seen.get(32));
        } else {
            EXPECT_EQ(25, seen.get(32));
        }
        EXPECT_EQ(4, video->getPictureFormat());
        EXPECT_FALSE(format->isSeekable());
        EXPECT_EQ(0, format->seek(1, 2));
        rilo::String plugin;
        EXPECT_EQ("tovi2_x264cuda", toUtf8(format->getPluginName(plugin)));
        EXPECT_FALSE(format->isOpen());
        EXPECT_NO_THROW(format->close()); // never opened: nothing happens
    }
    // Making and releasing formats must not touch the disk; the target is created by open at the
    // earliest.
    EXPECT_FALSE(fileExists(path));
}

TEST(Exports, OpenWithTheCodecRefusedCreatesNoFile) {
    Fixture f(false);
    std::wstring path = tempFile(L"refused.264");
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    // Making the format succeeds even though the codec is refused; the refusal shows only in open.
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    std::string text;
    try {
        format->open();
    } catch (const rilo::CException& e) {
        text = toUtf8(e.getName()) + ": " + toUtf8(e.getDescription());
    }
    // If open did not throw, text would still be empty and this comparison would fail, so no
    // separate check for the exception is needed.
    EXPECT_EQ("CTOVIError: codec not valid", text);
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(fileExists(path + L".metadata"));
}

TEST(Exports, AvailableWithAnEncodingGpuAndABridgedLogStaysBridged) {
    Fixture f;
    ASSERT_TRUE(f.library.loaded());
    EXPECT_TRUE(f.library.isAvailable(f.log.get()));
    // The plug-in's own bridge must survive the check: messages still arrive.
    f.log->clear();
    // The log was cleared after the check, so a message found later can only come from this open
    // and close.
    std::wstring path = tempFile(L"bridged.264");
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    format->open();
    format->close();
    format = nullptr;
    EXPECT_TRUE(f.log->contains("CEncoder::InitCuda()")) << "no message reached the bridged log";
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

TEST(Exports, ReleasingAPluginDetachesEveryBridgedLog) {
    // Both plug-ins live in one process and share its log manager, which is why releasing one
    // affects the other.
    Fixture first, second;
    ASSERT_TRUE(first.plugin && second.plugin);
    second.plugin = nullptr; // takes every bridge off the log manager, the first one's too
    first.log->clear();
    std::wstring path = tempFile(L"detached.264");
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(first, path, 8, block.bytes);
    ASSERT_TRUE(format);
    // The same steps leave a message in the log in the test before this one, so an empty log here
    // means that the bridge is gone and not that nothing was logged.
    format->open();
    format->close();
    format = nullptr;
    EXPECT_TRUE(first.log->entries().empty());
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

TEST(Exports, EncodesPicturesAndWritesTheSideFile) {
    Fixture f;
    std::wstring path = tempFile(L"encode.264");
    const int w = 64, h = 48, frames = 6;
    SettingsBlock block = SettingsBlock::make(w, h, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
    EXPECT_TRUE(format->open());
    EXPECT_TRUE(format->isOpen());
    // Luma has 64 x 48 = 3072 samples and each chroma plane a quarter of that, 768. The different
    // fill values keep the planes distinct.
    std::vector<unsigned char> y(w * h, 100), u(w * h / 4, 110), v(w * h / 4, 120);
    for (int n = 0; n < frames; ++n) {
        P<hostkit::CTestPicture> picture(
            new hostkit::CTestPicture(w, h, 4, n / 25.0, {y.data(), v.data(), u.data()}), adoptRef);
        EXPECT_TRUE(video->encodeFrame(picture.get()));
        // The planes are handed over as Y, V, U. Counted by position in that list, the request
        // order 0, 2, 1 reads Y, U, V.
        EXPECT_EQ((std::vector<int>{0, 2, 1}), picture->requestedPlanes());
    }
    // Another size than the format was opened with is refused before the encoder (the
    // side file below still holds one record per accepted picture only).
    std::vector<unsigned char> big(w * 2 * (h + 16), 90);
    const int wrongSizes[][2] = {{w * 2, h}, {w, h + 16}, {w - 2, h}, {w, h - 2}};
    for (const auto& size : wrongSizes) {
        P<hostkit::CTestPicture> wrong(
            new hostkit::CTestPicture(size[0], size[1], 4, 0, {big.data(), big.data(), big.data()}), adoptRef);
        std::string refused;
        try {
            video->encodeFrame(wrong.get());
        } catch (const rilo::CException& e) {
            refused = toUtf8(e.getDescription());
        }
        EXPECT_EQ("CX264CudaFormat: could not encode frame", refused) << size[0] << "x" << size[1];
    }
    // The size is right here, so the picture can only be refused for its format, and the message
    // differs from the one for a wrong size.
    P<hostkit::CTestPicture> kind1(new hostkit::CTestPicture(w, h, 1, 0, {y.data()}), adoptRef);
    std::string text;
    try {
        video->encodeFrame(kind1.get());
    } catch (const rilo::CException& e) {
        text = toUtf8(e.getDescription());
    }
    EXPECT_EQ("CX264CudaFormat: picture format not supported", text);
    format->close();
    EXPECT_FALSE(format->isOpen());
    // Released before the files are measured, so that nothing the format still holds can change
    // their sizes.
    format = nullptr;

    WIN32_FILE_ATTRIBUTE_DATA info;
    ASSERT_TRUE(GetFileAttributesExW((path + L".metadata").c_str(), GetFileExInfoStandard, &info));
    // 17 x 6 = 102 bytes. The four pictures of wrong size and the one of another format have left
    // no record.
    EXPECT_EQ(static_cast<DWORD>(17 * frames), info.nFileSizeLow);
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info));
    EXPECT_GT(info.nFileSizeLow, 0u);
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

TEST(Exports, LostOutputMakesTheCloseFail) {
    Fixture f;
    std::wstring path = tempFile(L"lost.264");
    const int w = 64, h = 48;
    SettingsBlock block = SettingsBlock::make(w, h, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    IVideoFormat* video = rilo::interfaceCast<IVideoFormat>(format.get());
    ASSERT_TRUE(format->open());
    std::vector<unsigned char> y(w * h, 60), u(w * h / 4, 70), v(w * h / 4, 80);
    // The driver refuses every bitstream lock from the second picture on, so the output
    // worker loses that picture: the close must say so instead of reporting success.
    struct ScopedDriverFailure {
        ScopedDriverFailure() { SetEnvironmentVariableA("STANDIN_NVENC_FAIL", "nvEncLockBitstream#2+=13"); }
        ~ScopedDriverFailure() { SetEnvironmentVariableA("STANDIN_NVENC_FAIL", nullptr); }
    } failure;
    // Two pictures are the fewest that reach the failing lock. Whether the second call throws
    // depends on how far the output worker has got, so both outcomes are accepted.
    for (int n = 0; n < 2; ++n) {
        P<hostkit::CTestPicture> picture(
            new hostkit::CTestPicture(w, h, 4, n / 25.0, {y.data(), v.data(), u.data()}), adoptRef);
        try {
            video->encodeFrame(picture.get());
        } catch (const rilo::CException&) {
            // A picture after the loss may already be refused.
        }
    }
    std::string text;
    try {
        format->close();
    } catch (const rilo::CException& e) {
        text = toUtf8(e.getDescription());
    }
    EXPECT_EQ("Could not close encoder", text);
    // The failed close still has to release everything: the format no longer counts as open, and a
    // second close finds nothing to do.
    EXPECT_FALSE(format->isOpen());
    EXPECT_NO_THROW(format->close()); // the teardown is complete: nothing is flushed again
    format = nullptr;
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

TEST(Exports, SecondFormatWaitsForTheOnlyGpu) {
    Fixture f;
    std::wstring path1 = tempFile(L"first.264"), path2 = tempFile(L"second.264");
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    P<IFormat> first = makeFormat(f, path1, 8, block.bytes);
    ASSERT_TRUE(first);
    std::atomic<bool> made(false);
    P<IFormat> second;
    // Runs on its own thread because makeFormat blocks while the first format holds the GPU. The
    // main thread reads second only after the join, so the plain pointer needs no lock.
    std::thread waiter([&] {
        second = makeFormat(f, path2, 8, block.bytes);
        made = true;
    });
    Sleep(300);
    // EXPECT and not ASSERT: returning from the test with a thread still joinable would end the
    // process in std::thread's destructor.
    EXPECT_FALSE(made.load());
    std::atomic<bool> available(false), checked(false);
    std::thread checker([&] {
        available = f.library.isAvailable(f.log.get());
        checked = true;
    });
    Sleep(300);
    EXPECT_FALSE(checked.load()); // the availability check waits for the GPU as well
    // Either waiting thread may get the GPU now. If the checker is first, it gives the GPU back
    // after its check and the waiter follows.
    first = nullptr; // gives the GPU back
    waiter.join();
    EXPECT_TRUE(made.load());
    EXPECT_TRUE(second);
    // Must come before the checker is joined: if the waiter got the GPU first, the checker is
    // still waiting for it, and joining now would never return.
    second = nullptr;
    checker.join();
    EXPECT_TRUE(available.load());
}

TEST(Exports, OutputFolderThatDoesNotExistIsAClearError) {
    Fixture f;
    // The missing folder is in the middle of the path, so the output file cannot be created. The
    // message is only required not to be empty, since its wording is not fixed here.
    std::wstring path = tempFile(L"no-such-folder") + L"\\clip.264";
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    bool thrown = false;
    try {
        format->open();
    } catch (const rilo::CException& e) {
        thrown = true;
        EXPECT_FALSE(e.getDescription().isEmpty());
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(format->isOpen());
}

TEST(Exports, TargetHeldOpenElsewhereIsAClearError) {
    Fixture f;
    std::wstring path = tempFile(L"held.264");
    // Share mode 0 keeps every other open of this file from succeeding while the handle exists.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    P<IFormat> format = makeFormat(f, path, 8, block.bytes);
    ASSERT_TRUE(format);
    std::string text;
    try {
        format->open(); // the disk stream retries for about 3 s, then gives up
    } catch (const rilo::CException& e) {
        text = toUtf8(e.getDescription());
    }
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(format->isOpen());
    format = nullptr;
    // The handle has to be closed before the deletion, which its share mode would otherwise block.
    CloseHandle(held);
    DeleteFileW(path.c_str());
    DeleteFileW((path + L".metadata").c_str());
}

// Processes of their own (see tests/plugin/CMakeLists.txt).

TEST(NoGpu, NotAvailableAndNoFormat) {
    Fixture f;
    EXPECT_FALSE(f.library.isAvailable(f.log.get()));
    SettingsBlock block = SettingsBlock::make(64, 48, 25, 1, 1000000, 0, 0);
    // The same settings give a format in the Exports tests, so the missing GPU is the reason for
    // the refusal. The call has to come back with nothing instead of waiting for a GPU.
    EXPECT_FALSE(makeFormat(f, tempFile(L"nogpu.264"), 8, block.bytes));
}

TEST(OldGpu, NotAvailableBelowComputeThree) {
    Fixture f;
    EXPECT_FALSE(f.library.isAvailable(f.log.get()));
}

TEST(NoDriver, NotAvailableAtOnce) {
    Fixture f;
    ASSERT_TRUE(f.library.loaded());
    DWORD start = GetTickCount();
    EXPECT_FALSE(f.library.isAvailable(f.log.get()));
    // Unsigned subtraction gives the right elapsed time even if the tick counter wraps to 0
    // between the two readings.
    EXPECT_LT(GetTickCount() - start, 5000u);
}

// Makes the same call as the OldGpu test and sets nothing up itself; the cause of the refusal
// comes from the configuration of the process.
TEST(TrialFails, NotAvailableWhenTheSessionCannotOpen) {
    Fixture f;
    EXPECT_FALSE(f.library.isAvailable(f.log.get()));
}

} // namespace
