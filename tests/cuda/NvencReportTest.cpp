/*
 * Checks how an NVENC status becomes either a log line or an exception. The helpers build the
 * expected text, and a log capture around each call shows what was written. The last argument of
 * nvencReportError chooses between logging and throwing, while the global flag changes the level
 * of the logged line from 3 to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CudaTestSupport.h"
#include "cudaCommon/CudaStatusNames.h"
#include "cudaCommon/NvencReport.h"
#include "rilo/CError.h"
#include "rilo/CStringFormat.h"

using cudatest::FlagOff;
using cudatest::LogCapture;
using cudatest::LoggedLine;
using cudatest::narrow;

namespace {

// File name and line number are fixed here, so the calls below must pass src/enc.cpp and 77 to
// match.
std::string nvencText(const std::string& number, const char* description) {
    return "NvEnc Driver API error = " + number + " \"" + description + "\" from file <src/enc.cpp>, line 77.";
}

// Lets the library's own formatter produce the text for -1, so the test does not fix how a
// negative number is padded to four places.
std::string formattedMinusOne() {
    rilo::CStringFormat format(rilo::String::lit("%04d"));
    format << -1;
    return narrow(format.toString());
}

} // namespace

TEST(NvencReportError, LogsTheDescriptionOfTheStatus) {
    struct Case {
        int status;
        std::string expected;
    };
    const Case cases[] = {
        {1, nvencText("0001", "NVENC No Available Encoding Device")},
        {12, nvencText("0012", "NVENC  that an unsupported parameter was passed by the client.")},
        {13, nvencText("0013", "NVENC indicates that the ::NvEncLockBitstream() failed to lock the output  buffer.")},
        {17, nvencText("0017", "NVENC HW encode driver requires more input buffers to produce an output bitstream")},
        {25, nvencText("0025", "NVENC Client is attempting to unmap resource that hasn't been mapped.")},
        {26, nvencText("0026", "<unknown>")},
        {-1, nvencText(formattedMinusOne(), "<unknown>")},
    };
    for (const Case& c : cases) {
        // A fresh capture for each status keeps the count of one line independent of the cases
        // before it.
        LogCapture capture;
        cudaCommon::nvencReportError(static_cast<NVENCSTATUS>(c.status), "src/enc.cpp", 77, false);
        std::vector<LoggedLine> lines = capture.lines();
        ASSERT_EQ(1u, lines.size()) << c.status;
        EXPECT_EQ(c.expected, lines[0].message);
        EXPECT_EQ(3, lines[0].level);
        EXPECT_EQ("", lines[0].category);
    }
    EXPECT_EQ(std::wstring(L"NVENC unknown internal error"), cudaCommon::nvencStatusDescription(20));
    EXPECT_NE(std::wstring(L"<unknown>"), cudaCommon::nvencStatusDescription(21));
}

TEST(NvencReportError, SuccessDoesNothingAndTheFlagOnlyChoosesTheLevel) {
    {
        LogCapture capture;
        EXPECT_NO_THROW(cudaCommon::nvencReportError(static_cast<NVENCSTATUS>(0), "src/enc.cpp", 77, true));
        EXPECT_NO_THROW(cudaCommon::nvencReportError(static_cast<NVENCSTATUS>(0), "src/enc.cpp", 77, false));
        EXPECT_TRUE(capture.lines().empty());
    }
    // Stays in force to the end of the test, so the throwing call below also runs with the flag
    // lowered and must throw all the same.
    FlagOff off;
    {
        LogCapture capture;
        cudaCommon::nvencReportError(static_cast<NVENCSTATUS>(26), "src/enc.cpp", 77, false);
        std::vector<LoggedLine> lines = capture.lines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(1, lines[0].level);
    }
    // Opened after the inner capture has ended, so it sees only the throwing call. A thrown error
    // must not be logged as well.
    LogCapture capture;
    try {
        cudaCommon::nvencReportError(static_cast<NVENCSTATUS>(12), "src/enc.cpp", 77, true);
        ADD_FAILURE() << "not thrown";
    } catch (const rilo::CError& error) {
        EXPECT_EQ("cudaEncoder", narrow(error.getName()));
        EXPECT_EQ(nvencText("0012", "NVENC  that an unsupported parameter was passed by the client."),
                  narrow(error.getDescription()));
    }
    EXPECT_TRUE(capture.lines().empty());
}
