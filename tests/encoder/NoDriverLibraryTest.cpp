// Run in processes of their own (see CMakeLists.txt): NoLibrary* with the NVENC
// library blocked, NoEntryPoint* with a library of that name lacking the entry point.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CudaTestSupport.h"
#include "EncoderTestSupport.h"
#include "cudaCommon/CudaReport.h"

namespace encodertest {

namespace {

bool loggedAt(const cudatest::LogCapture& capture, const std::string& prefix, int level) {
    for (const cudatest::LoggedLine& line : capture.linesStartingWith(prefix))
        if (line.level == level) return true;
    return false;
}

void expectOpeningFails(const char* message) {
    cudatest::LogCapture capture;
    rilo::P<cudaEncoder::IEncoder> encoder = makeEncoder();
    ASSERT_TRUE(encoder);
    encoder->SetSize(64, 48, 0, 0);
    rilo::P<CRecordingOutStream> stream = rilo::adopt(new CRecordingOutStream());
    EXPECT_FALSE(encoder->OpenEncoder(stream.get(), nullptr));
    EXPECT_FALSE(encoder->IsOpen());
    EXPECT_TRUE(loggedAt(capture, message, 1)) << message;
    EXPECT_TRUE(loggedAt(capture, "NvEnc Driver API error = 0020", 3));
    EXPECT_TRUE(loggedAt(capture, "CEncoder::OpenEncoder() - Initialization failure! Check input params!", 3));
    EXPECT_EQ(0, liveCudaContexts());
    encoder->Dispose();
}

void expectQuietTrialAnswersZero() {
    cudatest::LogCapture capture;
    rilo::P<cudaEncoder::IEncoder> encoder = makeEncoder();
    ASSERT_TRUE(encoder);
    EXPECT_EQ(0, encoder->testEncodeAPI(false, nullptr));
    EXPECT_TRUE(cudaCommon::reportNvencErrorsAsErrors.load());
    for (const cudatest::LoggedLine& line : capture.lines()) EXPECT_NE(3, line.level) << line.message;
    EXPECT_TRUE(loggedAt(capture, "CEncoder::testEncodeAPI() failed - ERR_GENERIC = NOT supported", 1));
    encoder->Dispose();
}

} // namespace

TEST(NoLibrary, OpeningFails) {
    ASSERT_EQ(nullptr, LoadLibraryW(L"nvEncodeAPI.dll"));
    expectOpeningFails("CEncoder::InitEncodeSession() - unable to load nvEncoder Library");
}

TEST(NoLibrary, TrialAnswersZero) {
    expectQuietTrialAnswersZero();
}

class NoEntryPoint : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t exe[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring path(exe, n);
        path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"noentry\\nvEncodeAPI.dll";
        // Once loaded by its path, the module answers the encoder's load by name.
        m_module = LoadLibraryW(path.c_str());
        ASSERT_NE(nullptr, m_module);
        ASSERT_EQ(nullptr, GetProcAddress(m_module, "NvEncodeAPICreateInstance"));
    }
    void TearDown() override {
        if (m_module) FreeLibrary(m_module);
    }
    HMODULE m_module = nullptr;
};

TEST_F(NoEntryPoint, OpeningFails) {
    cudatest::LogCapture capture;
    expectOpeningFails("CEncoder::InitEncodeSession() - No lib function address");
    EXPECT_TRUE(loggedAt(capture, "CEncoder::InitEncodeSession() - NvEncodeAPICreateInstance failed", 1));
}

TEST_F(NoEntryPoint, TrialAnswersZero) {
    expectQuietTrialAnswersZero();
}

} // namespace encodertest
