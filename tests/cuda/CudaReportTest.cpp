/*
 * Checks how driver statuses become text and how that text is delivered. A status is looked up in
 * the name table, formatted with its source position, and then either logged or thrown as a
 * rilo::CError. The flag reportNvencErrorsAsErrors chooses the level of logged errors; it is
 * global, so each test that changes it has to set it back to true.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CudaTestSupport.h"
#include "cudaCommon/CudaReport.h"
#include "cudaCommon/CudaStatusNames.h"
#include "rilo/CError.h"

using cudatest::FlagOff;
using cudatest::LogCapture;
using cudatest::LoggedLine;
using cudatest::narrow;

namespace {

struct CudaCase {
    int status;
    const char* expected;
};

// The number is padded to four digits but not cut, so 8 becomes 0008 and 12345 stays whole. 217
// and 12345 are not in the table and get the "not found" text. Tests below pick entries 0 (status
// 8) and 4 (status 217) by index, so new cases belong at the end.
const CudaCase cudaCases[] = {
    {8, "CUDA Driver API error = 0008 \"CUDA_ERROR_PROFILER_ALREADY_STOPPED\" from file <src/here.cpp>, line 12."},
    {100, "CUDA Driver API error = 0100 \"CUDA_ERROR_NO_DEVICE (no CUDA-capable devices were detected)\" from file "
          "<src/here.cpp>, line 12."},
    {101, "CUDA Driver API error = 0101 \"CUDA_ERROR_INVALID_DEVICE (device specified is not a valid CUDA device)\" "
          "from file <src/here.cpp>, line 12."},
    {201, "CUDA Driver API error = 0201 \"CUDA_ERROR_INVALID_CONTEXT\" from file <src/here.cpp>, line 12."},
    {217, "CUDA Driver API error = 0217 \"CUDA_ERROR not found!\" from file <src/here.cpp>, line 12."},
    {999, "CUDA Driver API error = 0999 \"CUDA_ERROR_UNKNOWN\" from file <src/here.cpp>, line 12."},
    {12345, "CUDA Driver API error = 12345 \"CUDA_ERROR not found!\" from file <src/here.cpp>, line 12."},
};

} // namespace

TEST(CudaStatusNames, TableHoldsTheDocumentedCodes) {
    std::set<int> codes;
    int entries = 0;
    // An entry with code -1 ends the table, so that code can name no real status.
    for (const cudaCommon::CudaStatusName* e = cudaCommon::cudaStatusNames; e->code != -1; ++e) {
        ++entries;
        codes.insert(e->code);
        ASSERT_NE(nullptr, e->name);
    }
    // The set below would hide a code listed twice, so the entries are counted as well: 9 + 5 + 12
    // + 5 + 3 + 6 + 4 = 44.
    EXPECT_EQ(44, entries);
    std::set<int> expected;
    for (int c = 0; c <= 8; ++c) expected.insert(c);
    for (int c : {100, 101, 200, 201, 202}) expected.insert(c);
    for (int c = 205; c <= 216; ++c) expected.insert(c);
    for (int c = 300; c <= 304; ++c) expected.insert(c);
    for (int c : {400, 500, 600}) expected.insert(c);
    for (int c = 700; c <= 705; ++c) expected.insert(c);
    for (int c : {708, 709, 710, 999}) expected.insert(c);
    EXPECT_EQ(expected, codes);
    EXPECT_STREQ("CUDA_SUCCESS", cudaCommon::cudaStatusName(CUDA_SUCCESS));
    EXPECT_STREQ("CUDA_ERROR_OUT_OF_MEMORY", cudaCommon::cudaStatusName(CUDA_ERROR_OUT_OF_MEMORY));
    // Looking up the end marker's own code must give the fallback text and not whatever the last
    // entry holds.
    EXPECT_STREQ("CUDA_ERROR not found!", cudaCommon::cudaStatusName(static_cast<CUresult>(-1)));
}

TEST(CudaReportError, LogsAtErrorLevelUnderTheEmptyCategory) {
    for (const CudaCase& c : cudaCases) {
        // A new capture per case, so lines[0] is the message of this status and not of an earlier
        // one.
        LogCapture capture;
        cudaCommon::cudaReportError(static_cast<CUresult>(c.status), "src/here.cpp", 12, false);
        std::vector<LoggedLine> lines = capture.lines();
        ASSERT_EQ(1u, lines.size()) << c.status;
        EXPECT_EQ(c.expected, lines[0].message);
        EXPECT_EQ(3, lines[0].level);
        EXPECT_EQ("", lines[0].category);
    }
}

TEST(CudaReportError, LogsAtInformationLevelWithTheFlagOff) {
    // Has to precede the report, because the flag is read when the error is logged.
    FlagOff off;
    LogCapture capture;
    cudaCommon::cudaReportError(static_cast<CUresult>(217), "src/here.cpp", 12, false);
    std::vector<LoggedLine> lines = capture.lines();
    ASSERT_EQ(1u, lines.size());
    // Only the level changes from 3 to 1; the text stays the same.
    EXPECT_EQ(1, lines[0].level);
    EXPECT_EQ(cudaCases[4].expected, lines[0].message);
}

TEST(CudaReportError, SuccessDoesNothingEvenWhenAskedToThrow) {
    LogCapture capture;
    EXPECT_NO_THROW(cudaCommon::cudaReportError(CUDA_SUCCESS, "src/here.cpp", 12, false));
    // Success is dismissed before the throw argument matters, so callers may pass every status
    // through without testing it first.
    EXPECT_NO_THROW(cudaCommon::cudaReportError(CUDA_SUCCESS, "src/here.cpp", 12, true));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(CudaReportError, ThrowsWithoutLoggingAlsoWithTheFlagOff) {
    for (bool flag : {true, false}) {
        cudaCommon::reportNvencErrorsAsErrors = flag;
        LogCapture capture;
        try {
            cudaCommon::cudaReportError(CUDA_ERROR_PROFILER_ALREADY_STOPPED, "src/here.cpp", 12, true);
            // Reached only when the call returns normally; without it a missing exception would
            // let the test pass.
            ADD_FAILURE() << "not thrown";
        } catch (const rilo::CError& error) {
            EXPECT_EQ("cudaDecoder", narrow(error.getName()));
            EXPECT_EQ(cudaCases[0].expected, narrow(error.getDescription()));
        }
        // Throwing takes the place of logging, so the catcher decides whether the error is logged.
        // The flag has no say here.
        EXPECT_TRUE(capture.lines().empty());
    }
    cudaCommon::reportNvencErrorsAsErrors = true;
}

TEST(CudaLog, LevelFollowsTheMessageAndTheFlag) {
    struct Case {
        bool isError;
        bool flag;
        int level;
    };
    // Level 3 needs both an error message and the flag; the other three combinations give level 1.
    const Case cases[] = {{true, true, 3}, {true, false, 1}, {false, true, 1}, {false, false, 1}};
    for (const Case& c : cases) {
        cudaCommon::reportNvencErrorsAsErrors = c.flag;
        LogCapture capture;
        cudaCommon::cudaLog(rilo::String::lit("CEncoder::Something() - text"), c.isError, rilo::String::empty());
        // Restored before the assertions, since a failing ASSERT leaves the function at once and
        // would otherwise leave the flag off for later tests.
        cudaCommon::reportNvencErrorsAsErrors = true;
        std::vector<LoggedLine> lines = capture.lines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.level, lines[0].level) << c.isError << c.flag;
        EXPECT_EQ("CEncoder::Something() - text", lines[0].message);
        EXPECT_EQ("", lines[0].category);
    }
}
