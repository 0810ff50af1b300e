// The console host (tovi2-encode.exe beside the test) run as a user runs it: its exit
// status and what it prints for bad options, bad input files and sizes the GPU cannot
// encode.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "support/runProgram.h"
#include "support/testFiles.h"

namespace {

using plugintest::fileExists;
using plugintest::tempFile;

// Starts the command-line encoder as a child process and compares its exit status and printed text
// with what each test lists. Every start goes through runHost, which names the two capture files
// and returns the result of runProgram. The fixture writes the input files before a test and
// deletes them after it. Its check method fills in a row's placeholders, removes the output of an
// earlier run, starts the host and looks for the expected texts. The help and relative-path tests
// call runHost themselves, because they need standard output on its own or another program path
// and folder.
typedef ProgramRun HostRun;

/// Runs tovi2-encode.exe with the arguments and waits for it; program is the path it is
/// started from, directory the current directory it gets (null: the test's).
HostRun runHost(const std::wstring& arguments, const std::wstring& program = L"tovi2-encode.exe",
                const wchar_t* directory = nullptr) {
    return runProgram(program, arguments, tempFile(L"host-stdout.txt"), tempFile(L"host-stderr.txt"), directory);
}

// Fills a file with count equal bytes, since these tests depend on file length and not on picture
// content. A count of 0 still creates the file, which gives the empty input.
void writeBytes(const std::wstring& path, size_t count) {
    std::ofstream out(path.c_str(), std::ios::binary);
    std::vector<char> bytes(count, 0x40);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Quotes keep a path with spaces together as one argument on the child's command line.
std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

// One run and what it must give. Only check fills in the placeholders; a test that passes
// arguments to runHost directly must not use them, as they would reach the host as literal text.
struct Case {
    const wchar_t* arguments; // {in3}: 3 pictures of 64x48 i420; {part}: 3 and a part; {empty}: 0 bytes
    DWORD exitCode;
    std::vector<std::string> texts; // each must be in the output
};

class ConsoleHost : public ::testing::Test {
protected:
    void SetUp() override {
        // Bytes in one 64x48 picture: 3072 luma samples plus half as many chroma samples, 4608 in
        // all. The expected counts of whole pictures and left-over bytes rest on this value.
        picture = 64 * 48 * 3 / 2;
        in3 = tempFile(L"three.yuv");
        part = tempFile(L"part.yuv");
        empty = tempFile(L"empty.yuv");
        out = tempFile(L"host.264");
        writeBytes(in3, 3 * picture);
        // 3 x 4608 + 100 = 13924 bytes. The 13824 bytes before the remainder are also exactly nine
        // 32x32 pictures of 1536 bytes, so one file serves both sizes and leaves 100 bytes over in
        // each.
        writeBytes(part, 3 * picture + 100);
        writeBytes(empty, 0);
    }
    void TearDown() override {
        // Not every test produces an output or side file. Deleting a name that does not exist just
        // fails, and the result is ignored.
        for (const std::wstring& path : {in3, part, empty, out, out + L".metadata"}) DeleteFileW(path.c_str());
    }

    // Works on its own copy of the text, so the table row stays as written and can be run again.
    std::wstring expand(std::wstring text) const {
        const std::pair<std::wstring, std::wstring> names[] = {
            {L"{in3}", quoted(in3)}, {L"{part}", quoted(part)}, {L"{empty}", quoted(empty)}, {L"{out}", quoted(out)}};
        for (const auto& name : names) {
            // Each search restarts at the beginning of the text, so a name may occur more than
            // once. It also means a replacement path must not contain the name it replaces, or the
            // loop would not end.
            for (size_t at = text.find(name.first); at != std::wstring::npos; at = text.find(name.first))
                text.replace(at, name.first.size(), name.second);
        }
        return text;
    }

    void check(const Case& c) {
        // Without this, a file left by an earlier successful row could be taken for the output of
        // this run.
        DeleteFileW(out.c_str());
        std::wstring arguments = expand(c.arguments);
        HostRun run = runHost(arguments);
        // Narrowed character by character, for the failure messages only; the host gets the wide
        // string.
        std::string shown(arguments.begin(), arguments.end());
        EXPECT_EQ(c.exitCode, run.exitCode) << shown << "\n" << run.output;
        for (const std::string& text : c.texts) {
            EXPECT_NE(std::string::npos, run.output.find(text)) << shown << "\nwanted: " << text << "\n" << run.output;
        }
        // A failed run must not also claim success. Successful rows are not held to this text
        // here; they list what they expect themselves.
        if (c.exitCode != 0) {
            EXPECT_EQ(std::string::npos, run.output.find(" bytes written to ")) << shown << "\n" << run.output;
        }
    }

    size_t picture;
    std::wstring in3, part, empty, out;
};

TEST_F(ConsoleHost, OptionErrorsNameTheOption) {
    const std::string usage = "usage: tovi2-encode";
    // The size rows tell two rules apart: 0x48 is reported as not positive although 0 is even,
    // while 65x48 passes the positive test and fails on its odd width. The value 99999999999 does
    // not fit in 32 bits and must be refused, not cut down to some other positive number. Rows
    // that include the usage text also prove that it follows the error.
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
    // The whole file is judged, not just the part that would be encoded: with --frames 1 the
    // partial file is still refused, although its first picture is complete. Asking for fewer
    // pictures than a whole file holds is accepted, and asking for more is an error.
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
    // check removed the output before the run just made, so a file found here could not come from
    // the successful rows at the top of the table.
    EXPECT_FALSE(fileExists(out));
}

TEST_F(ConsoleHost, OpeningFailuresSayWhy) {
    // The source position names the file inside the project, not the build machine's folder.
    const std::string driver =
        "NvEnc Driver API error = 0008 \"NVENC indicates that one or more of the parameter passed to the API call is "
        "invalid.\" from file <cuda/src/cudaEncoder_static/CEncoder.cpp>, line ";
    // The first two rows stand on either side of the size limit: 4096x4096 opens, while 4098x16
    // fails on its width alone in spite of its small area. The last two do the same for B-frames
    // with 30 and 31, where the refusal has a text of its own instead of the driver's.
    const Case cases[] = {
        {L"--size 4096x4096 --frames 1 {out}", 0, {"1 frames, "}},
        {L"--size 4098x16 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 8192x8192 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 16384x16384 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 65536x2 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 2147483646x2 --frames 1 {out}", 1, {"Could not open encoder", driver}},
        {L"--size 64x48 --frames 1 --bframes 30 {out}", 0, {"1 frames, "}}, // the limit the usage gives
        {L"--size 64x48 --frames 1 --bframes 31 {out}", 1,
         {"Could not open encoder", "too many B-frames for the buffer pairs"}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(ConsoleHost, HelpPrintsTheUsageOfEveryOption) {
    struct Line {
        const char* start;                // an option's line begins with this, once
        std::vector<std::string> further; // and the usage says these too
    };
    // The further texts are searched for as unbroken strings. One that runs over a line end of the
    // usage must therefore be split into pieces or carry the newline itself, as "\nthan --frames"
    // does.
    const Line lines[] = {
        {"  --size WxH ", {"(default 1280x720): width and height even", "at most 4096x4096 (the encoder's limit"}},
        {"  --frames N ", {"1 or more (default: every picture of --input", "else 120 generated pictures"}},
        {"  --fps NUM/DEN ", {"frame rate as a fraction of positive numbers (default 25/1)"}},
        {"  --bitrate BPS ", {"bits per second, 1 to 2147483647 (default", "8000000); the average is 95 % of it"}},
        {"  --gop N ", {"0 (the default) keeps the", "encoder's own (30)", "IDR picture every 30",
                        "pictures whatever --gop says"}},
        {"  --bframes N ", {"0 to 30 (the encoder's limit)", "default) keeps the encoder's own (1)"}},
        {"  --input FILE ", {"in the --pixel layout, whole", "(default: a generated moving clip)"}},
        {"  --pixel i420|nv12 ",
         {"(default i420), each row packed", "i420: the Y plane (W*H bytes), then U, then V (W/2*H/2 bytes each)",
          "nv12: the Y plane (W*H bytes), then interleaved UV (W*H/2 bytes)"}},
        {"  --help, -h ", {"print this text and exit"}},
        {"usage: tovi2-encode ", {"Relative --input and OUTPUT paths are taken from the current directory"}},
        {"exit status: ", {"0 encoded; 1 bad options or an error thrown", "2 the DLL", "3 no NVENC-capable GPU",
                           "4 the plug-in made no format",
                           "5 the input",
                           "cannot be opened or read, is not a whole number of pictures, or holds none or fewer",
                           "\nthan --frames"}},
    };
    // The third form shows that --help wins over the other arguments: the usage is printed, the
    // status is 0 and a.264 is not created.
    for (const wchar_t* arguments : {L"--help", L"-h", L"--size 64x48 --help a.264"}) {
        std::string shown(arguments, arguments + wcslen(arguments));
        HostRun run = runHost(arguments);
        EXPECT_EQ(0u, run.exitCode) << shown << "\n" << run.output;
        // All of it on standard output, nothing on standard error.
        EXPECT_EQ(run.standardOutput, run.output) << shown;
        // The added newline lets the first line of the usage be found by the same "newline plus
        // start" search as the others.
        const std::string text = "\n" + run.standardOutput;
        for (const Line& line : lines) {
            const std::string start = std::string("\n") + line.start;
            size_t at = text.find(start);
            EXPECT_NE(std::string::npos, at) << shown << "\nwanted a line: " << line.start << "\n" << text;
            if (at != std::string::npos) {
                // A second hit after the first would mean that an option is described twice.
                EXPECT_EQ(std::string::npos, text.find(start, at + 1)) << line.start;
            }
            // Searched for in the whole usage and not just after the option's line, so this does
            // not prove which option a text belongs to.
            for (const std::string& further : line.further)
                EXPECT_NE(std::string::npos, text.find(further)) << shown << "\nwanted: " << further;
        }
    }
    EXPECT_FALSE(fileExists(L"a.264"));
}

TEST_F(ConsoleHost, RelativePathsAreTakenFromTheCurrentDirectory) {
    // The host started from its own folder by full path, in a folder that holds none of
    // its DLLs: it finds them beside itself, and the relative paths in the folder it runs in.
    wchar_t here[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, here));
    // A full path is needed because the child gets another current directory, where the bare
    // program name would not lead to the host.
    const std::wstring program = std::wstring(here) + L"\\tovi2-encode.exe";
    const std::wstring folder = makeScratchFolder(L"relative");
    ASSERT_FALSE(folder.empty());
    // The folder name is joined without a separator, so makeScratchFolder has to return it with
    // one at its end.
    writeBytes(folder + L"clip.yuv", 2 * picture);
    const Case cases[] = {
        {L"--size 64x48 --input clip.yuv clip.264", 0, {"2 frames, ", "bytes written to "}},
        {L"--size 64x48 --input no-such-file.yuv other.264", 5, {"cannot open no-such-file.yuv (error 2)"}},
    };
    // From here on mismatches are reported with EXPECT, which lets the test go on to removeTree;
    // an ASSERT would return early and leave the folder behind.
    for (const Case& c : cases) {
        HostRun run = runHost(c.arguments, program, folder.c_str());
        std::string shown(c.arguments, c.arguments + wcslen(c.arguments));
        EXPECT_EQ(c.exitCode, run.exitCode) << shown << "\n" << run.output;
        for (const std::string& text : c.texts)
            EXPECT_NE(std::string::npos, run.output.find(text)) << shown << "\nwanted: " << text << "\n" << run.output;
    }
    // Two pictures of 64x48: at least their samples, and two records of 17 bytes.
    EXPECT_GT(readFile(folder + L"clip.264").size(), 2 * picture);
    // 2 x 17 = 34. The side file is looked for next to the output in the scratch folder, which
    // shows that its path follows the relative output path.
    EXPECT_EQ(34u, readFile(folder + L"clip.264.metadata").size());
    EXPECT_FALSE(fileExists(folder + L"other.264"));
    removeTree(folder);
}

} // namespace
