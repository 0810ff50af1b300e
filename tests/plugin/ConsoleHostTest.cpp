// The console host (tovi2-encode.exe beside the test) run as a user runs it: its exit
// status and what it prints for bad options, bad input files and sizes the GPU cannot
// encode.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/runProgram.h"
#include "PluginFixture.h"

namespace {

using plugintest::fileExists;
using plugintest::tempFile;

typedef ProgramRun HostRun;

/// Runs tovi2-encode.exe with the arguments and waits for it.
HostRun runHost(const std::wstring& arguments) {
    return runProgram(L"tovi2-encode.exe", arguments, tempFile(L"host-output.txt"));
}

void writeBytes(const std::wstring& path, size_t count) {
    std::ofstream out(path.c_str(), std::ios::binary);
    std::vector<char> bytes(count, 0x40);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

struct Case {
    const wchar_t* arguments; // {in3}: 3 pictures of 64x48 i420; {part}: 3 and a part; {empty}: 0 bytes
    DWORD exitCode;
    std::vector<std::string> texts; // each must be in the output
};

class ConsoleHost : public ::testing::Test {
protected:
    void SetUp() override {
        picture = 64 * 48 * 3 / 2;
        in3 = tempFile(L"three.yuv");
        part = tempFile(L"part.yuv");
        empty = tempFile(L"empty.yuv");
        out = tempFile(L"host.264");
        writeBytes(in3, 3 * picture);
        writeBytes(part, 3 * picture + 100);
        writeBytes(empty, 0);
    }
    void TearDown() override {
        for (const std::wstring& path : {in3, part, empty, out, out + L".metadata"}) DeleteFileW(path.c_str());
    }

    std::wstring expand(std::wstring text) const {
        const std::pair<std::wstring, std::wstring> names[] = {
            {L"{in3}", quoted(in3)}, {L"{part}", quoted(part)}, {L"{empty}", quoted(empty)}, {L"{out}", quoted(out)}};
        for (const auto& name : names) {
            for (size_t at = text.find(name.first); at != std::wstring::npos; at = text.find(name.first))
                text.replace(at, name.first.size(), name.second);
        }
        return text;
    }

    void check(const Case& c) {
        DeleteFileW(out.c_str());
        std::wstring arguments = expand(c.arguments);
        HostRun run = runHost(arguments);
        std::string shown(arguments.begin(), arguments.end());
        EXPECT_EQ(c.exitCode, run.exitCode) << shown << "\n" << run.output;
        for (const std::string& text : c.texts) {
            EXPECT_NE(std::string::npos, run.output.find(text)) << shown << "\nwanted: " << text << "\n" << run.output;
        }
        if (c.exitCode != 0) {
            EXPECT_EQ(std::string::npos, run.output.find(" bytes written to ")) << shown << "\n" << run.output;
        }
    }

    size_t picture;
    std::wstring in3, part, empty, out;
};

TEST_F(ConsoleHost, OptionErrorsNameTheOption) {
    const std::string usage = "usage: tovi2-encode";
    const Case cases[] = {
        {L"--size 65x48 {out}", 1, {"--size: width and height must be even, got 65x48", usage}},
        {L"--size 64x49 {out}", 1, {"--size: width and height must be even, got 64x49"}},
        {L"--size 64 {out}", 1, {"--size: expected WxH with positive numbers, got 64", usage}},
        {L"--size 0x48 {out}", 1, {"--size: expected WxH with positive numbers, got 0x48"}},
        {L"--fps 25/0 {out}", 1, {"--fps: expected NUM/DEN with positive numbers, got 25/0", usage}},
        {L"--fps 25 {out}", 1, {"--fps: expected NUM/DEN with positive numbers, got 25"}},
        {L"--frames 0 {out}", 1, {"--frames: expected a positive number, got 0"}},
        {L"--frames 99999999999 {out}", 1, {"--frames: expected a positive number, got 99999999999"}},
        {L"--bitrate -5 {out}", 1, {"--bitrate: expected a positive number, got -5"}},
        {L"--gop x {out}", 1, {"--gop: expected a number of 0 or more, got x"}},
        {L"--bframes -1 {out}", 1, {"--bframes: expected a number of 0 or more, got -1"}},
        {L"--pixel yuy2 {out}", 1, {"--pixel: expected i420 or nv12, got yuy2"}},
        {L"--frames", 1, {"--frames: missing value", usage}},
        {L"--colour red {out}", 1, {"unknown option --colour", usage}},
        {L"a.264 b.264", 1, {"one OUTPUT only, got a.264 and b.264"}},
        {L"--size 64x48", 1, {"missing OUTPUT", usage}},
    };
    for (const Case& c : cases) check(c);
    EXPECT_FALSE(fileExists(out));
}

TEST_F(ConsoleHost, InputFilesMustHoldWholePictures) {
    const Case cases[] = {
        {L"--size 64x48 --input {in3} {out}", 0, {"3 frames, "}},
        {L"--size 64x48 --frames 2 --input {in3} {out}", 0, {"2 frames, "}},
        {L"--size 64x48 --frames 5 --input {in3} {out}", 5, {"holds 3 whole pictures of 64x48: fewer than --frames 5"}},
        {L"--size 64x48 --input {part} {out}", 5, {"holds 3 whole pictures of 64x48 and 100 bytes more"}},
        {L"--size 64x48 --frames 1 --input {part} {out}", 5, {"holds 3 whole pictures of 64x48 and 100 bytes more"}},
        {L"--size 64x48 --input {empty} {out}", 5, {"holds 0 whole pictures of 64x48: nothing to encode"}},
        {L"--size 32x32 --input {part} {out}", 5, {"holds 9 whole pictures of 32x32 and 100 bytes more"}},
        {L"--size 64x48 --input no-such-file.yuv {out}", 5, {"cannot open no-such-file.yuv"}},
    };
    for (const Case& c : cases) check(c);
    // A refused input makes no output file.
    check(cases[2]);
    EXPECT_FALSE(fileExists(out));
}

TEST_F(ConsoleHost, OpeningFailuresSayWhy) {
    const std::string driver = "NvEnc Driver API error = 0008";
    const Case cases[] = {
        {L"--size 4096x4096 --frames 1 {out}", 0, {"1 frames, "}},
        {L"--size 4098x16 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 8192x8192 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 16384x16384 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 65536x2 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 2147483646x2 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 64x48 --frames 1 --bframes 31 {out}", 1,
         {"Could not open encoder", "too many B-frames for the buffer pairs"}},
    };
    for (const Case& c : cases) check(c);
}

} // namespace
