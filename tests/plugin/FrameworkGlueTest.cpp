#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "hostkit/CTestHostLog.h"
#include "rilo/ILogManager.h"
#include "rilo/String.h"
#include "support/CRecordingSerializer.h"
#include "tovi2/common/CPluginExtensions.h"
#include "tovi2/common/CRiloToToviLog.h"
#include "tovi2/common/CTOVIError.h"

namespace {

using namespace tovi2::common;
using hostkit::toUtf8;

std::vector<std::string> items(CPluginExtensions& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.getCount(); ++i) {
        rilo::String s;
        out.push_back(toUtf8(list.get(s, i)));
    }
    return out;
}

TEST(PluginExtensions, AddLowersAndRefusesDuplicates) {
    rilo::P<CPluginExtensions> list(new CPluginExtensions(), rilo::adoptRef);
    EXPECT_TRUE(list->add(rilo::String("264")));
    EXPECT_TRUE(list->add(rilo::String("H264")));
    EXPECT_FALSE(list->add(rilo::String("h264")));
    EXPECT_EQ((std::vector<std::string>{"264", "h264"}), items(*list));
    rilo::String outside(L"x");
    EXPECT_TRUE(list->get(outside, 2).isNull());
    EXPECT_TRUE(list->get(outside, -1).isNull());
}

TEST(PluginExtensions, SerialFormIsTheCountThenEachItem) {
    rilo::P<CPluginExtensions> empty(new CPluginExtensions(), rilo::adoptRef);
    rilo::P<testsupport::CRecordingWriter> writer(new testsupport::CRecordingWriter(), rilo::adoptRef);
    empty->serialize(writer.get());
    ASSERT_EQ(1u, writer->getRecords().size());
    EXPECT_EQ(0, writer->getRecords()[0].value);

    rilo::P<testsupport::CRecordingWriter> source(new testsupport::CRecordingWriter(), rilo::adoptRef);
    source->writeInt(2);
    source->writeString(rilo::String("A"));
    source->writeString(rilo::String("a"));
    rilo::P<testsupport::CRecordingReader> reader(new testsupport::CRecordingReader(source->getRecords()),
                                                  rilo::adoptRef);
    rilo::P<CPluginExtensions> list(new CPluginExtensions(), rilo::adoptRef);
    list->add(rilo::String("264"));
    EXPECT_TRUE(list->deserialize(reader.get()));
    EXPECT_EQ((std::vector<std::string>{"264", "A", "a"}), items(*list));
}

std::vector<std::wstring>* debugTexts = nullptr;

LONG CALLBACK captureDebugOutput(EXCEPTION_POINTERS* info) {
    DWORD code = info->ExceptionRecord->ExceptionCode;
    if (debugTexts && (code == 0x4001000A || code == 0x40010006) && info->ExceptionRecord->NumberParameters >= 2) {
        if (code == 0x4001000A) {
            debugTexts->push_back(reinterpret_cast<const wchar_t*>(info->ExceptionRecord->ExceptionInformation[1]));
        } else {
            const char* narrow = reinterpret_cast<const char*>(info->ExceptionRecord->ExceptionInformation[1]);
            debugTexts->push_back(std::wstring(narrow, narrow + strlen(narrow)));
        }
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(TOVIError, WritesItsMessageToTheDebuggerAndClonesItsClass) {
    std::vector<std::wstring> texts;
    debugTexts = &texts;
    PVOID handler = AddVectoredExceptionHandler(1, captureDebugOutput);
    try {
        throw CTOVIError(rilo::String("Could not open encoder"));
    } catch (const CTOVIError& e) {
        EXPECT_EQ("CTOVIError", toUtf8(e.getName()));
        EXPECT_EQ("Could not open encoder", toUtf8(e.getDescription()));
        rilo::P<rilo::CException> copy = e.clone();
        EXPECT_NE(nullptr, dynamic_cast<CTOVIError*>(copy.get()));
        EXPECT_EQ("Could not open encoder", toUtf8(copy->getDescription()));
    }
    RemoveVectoredExceptionHandler(handler);
    debugTexts = nullptr;
    // The clone writes once more; the first two texts are the thrown error's.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(L"Could not open encoder", texts[0]);
    EXPECT_EQ(L"\n", texts[1]);
}

TEST(LogBridge, LevelMapsBothWays) {
    struct Row { int from, to; };
    const Row toHost[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {7, 0}, {-1, 0}};
    for (const Row& r : toHost) EXPECT_EQ(r.to, CRiloToToviLog::toHostLevel(r.from)) << r.from;
    const Row fromHost[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {9, 3}, {-1, 3}};
    for (const Row& r : fromHost) EXPECT_EQ(r.to, CRiloToToviLog::fromHostLevel(r.from)) << r.from;
}

TEST(LogBridge, AttachOnceDetachAndReattach) {
    rilo::P<hostkit::CTestHostLog> log(new hostkit::CTestHostLog(3), rilo::adoptRef);
    rilo::ILogManager* manager = rilo::getLogManager();
    manager->setLevel(0);
    EXPECT_FALSE(attachHostLog(nullptr));
    EXPECT_TRUE(attachHostLog(log.get()));
    EXPECT_FALSE(attachHostLog(log.get()));
    EXPECT_EQ(1, countHostLogBridges());
    manager->logError(rilo::String(""), rilo::String("broken"));
    manager->logDebug(rilo::String(""), rilo::String("detail"));
    std::vector<hostkit::CTestHostLog::Entry> entries = log->entries();
    ASSERT_EQ(2u, entries.size()); // one listener, so each message arrives once
    EXPECT_EQ(0, entries[0].hostLevel);
    EXPECT_EQ("broken", entries[0].message);
    EXPECT_EQ(3, entries[1].hostLevel);

    detachHostLog(log.get());
    EXPECT_EQ(0, countHostLogBridges());
    manager->logError(rilo::String(""), rilo::String("unheard"));
    EXPECT_EQ(2u, log->entries().size());

    EXPECT_TRUE(attachHostLog(log.get()));
    detachAllHostLogs();
    EXPECT_EQ(0, countHostLogBridges());
    EXPECT_TRUE(attachHostLog(log.get()));
    manager->logWarning(rilo::String(""), rilo::String("again"));
    EXPECT_EQ(3u, log->entries().size());
    EXPECT_EQ(1, log->entries()[2].hostLevel);
    detachAllHostLogs();
    manager->setLevel(1);
}

TEST(LogBridge, SetLevelLeavesTheHostAlone) {
    rilo::P<hostkit::CTestHostLog> log(new hostkit::CTestHostLog(2), rilo::adoptRef);
    rilo::P<CRiloToToviLog> bridge(new CRiloToToviLog(log.get()), rilo::adoptRef);
    bridge->setLevel(0);
    bridge->setCategoryLevel(rilo::String("x"), 3);
    EXPECT_EQ(2, log->getLevel());
    EXPECT_EQ(1, bridge->getLevel());
    EXPECT_TRUE(bridge->isFor(log.get()));
}

} // namespace
