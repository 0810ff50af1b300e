/*
 * Checks how display settings and display descriptions are built from Windows data. The tests go
 * from hand-filled DEVMODEW and DISPLAY_DEVICEW records, through the real displays of the machine,
 * to a scripted device list passed to win32::collectDisplays. The scripted enumerator reports back
 * through two file-level variables, which the test reads after the collection has finished. The
 * test on real displays expects one particular setup and fails on a machine with other screens or
 * modes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../support/textOf.h"
#include "rilo/IArray.h"
#include "rilo/IDisplayInformation.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CDisplayInformation.h"
#include "rilo/win32/CDisplaySetting.h"
#include "rilo/win32/displayDevices.h"

using namespace rilo;
using rilo::win32::CDisplayInformation;
using rilo::win32::CDisplaySetting;

namespace {

// The raw pointer holds no reference of its own, so use it only while the array is alive.
IDisplaySetting* settingAt(const P<IArray>& settings, int index) {
    return interfaceCast<IDisplaySetting>(settings->getAt(index));
}

void expectSetting(const IDisplaySetting& s, int width, int height, int x, int y, int frequency, int bits,
                   int logPixels) {
    EXPECT_EQ(width, s.getSize().width);
    EXPECT_EQ(height, s.getSize().height);
    EXPECT_EQ(x, s.getPosition().x);
    EXPECT_EQ(y, s.getPosition().y);
    EXPECT_EQ(frequency, s.getFrequency());
    EXPECT_EQ(bits, s.getBitsPerPixel());
    EXPECT_EQ(logPixels, s.getLogPixels());
}

TEST(DisplaySetting, CopiesEveryValueWhateverTheFieldsSay) {
    // The fields mask varies independently of the values: the 800 x 600 row flags the width alone,
    // yet all seven values must arrive. The last row goes to the limits of int for the position;
    // its minimum is written as -2147483647 - 1 because the literal 2147483648 doesn't fit an int.
    const struct {
        int width, height, x, y, frequency, bits, logPixels;
        DWORD fields;
    } kModes[] = {
        {1920, 1080, -1280, 0, 60, 32, 96, 0},
        {800, 600, 0, -600, 75, 16, 120, DM_PELSWIDTH},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {640, 480, 2147483647, -2147483647 - 1, 1, 8, 65535, DM_POSITION | DM_LOGPIXELS},
    };
    for (const auto& m : kModes) {
        SCOPED_TRACE(m.x);
        DEVMODEW mode = {};
        mode.dmSize = sizeof mode;
        mode.dmFields = m.fields;
        mode.dmPelsWidth = m.width;
        mode.dmPelsHeight = m.height;
        mode.dmPosition.x = m.x;
        mode.dmPosition.y = m.y;
        mode.dmDisplayFrequency = m.frequency;
        mode.dmBitsPerPel = m.bits;
        // dmLogPixels is a 16-bit unsigned field, so 65535 is the largest value a row can use, and
        // it must come back as 65535 and not as -1.
        mode.dmLogPixels = static_cast<WORD>(m.logPixels);
        CDisplaySetting s(mode);
        expectSetting(s, m.width, m.height, m.x, m.y, m.frequency, m.bits, m.logPixels);
    }
}

TEST(DisplayInformation, AnAdapterWindowsDoesNotKnow) {
    DISPLAY_DEVICEW adapter = {};
    adapter.cb = sizeof adapter;
    // No display has this device name, so there are no modes to find. The object must then answer
    // with an empty array and an all-zero setting, not with null pointers, and with empty bounds.
    wcscpy(adapter.DeviceName, L"\\\\.\\RILOTESTDISPLAY9");
    // The blanks at both ends are there to show that the name is trimmed.
    wcscpy(adapter.DeviceString, L"  Test Adapter ");
    adapter.StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    CDisplayInformation d(adapter);
    EXPECT_EQ(L"Test Adapter", show(d.getName()));
    ASSERT_TRUE(d.getSettings());
    EXPECT_EQ(0, d.getSettings()->getCount());
    P<IDisplaySetting> current = d.getCurrentSetting();
    ASSERT_TRUE(current);
    expectSetting(*current, 0, 0, 0, 0, 0, 0, 0);
    const Rect bounds = d.getBounds();
    EXPECT_EQ(0, bounds.x);
    EXPECT_EQ(0, bounds.y);
    EXPECT_EQ(0, bounds.width);
    EXPECT_EQ(0, bounds.height);
}

// Counts attached devices straight from Windows, as a figure to hold against the length of the
// library's list. The loop ends at the first index for which the API returns FALSE.
int attachedDeviceCount() {
    int count = 0;
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i)
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) ++count;
    return count;
}

TEST(DisplayInformation, TheDisplaysOfThisMachine) {
    P<IArray> displays = getSystem()->getDisplayInformation();
    ASSERT_TRUE(displays);
    EXPECT_EQ(attachedDeviceCount(), displays->getCount());
    // The values from here on belong to a single screen with six modes, currently 1024 x 768 at 60
    // Hz and 32 bits. This has to be an ASSERT because getAt(0) follows.
    ASSERT_EQ(1, displays->getCount());
    IDisplayInformation* d = interfaceCast<IDisplayInformation>(displays->getAt(0));
    ASSERT_NE(nullptr, d);
    // Named by the monitor, not by the adapter ("Wine Adapter").
    EXPECT_EQ(L"Generic Non-PnP Monitor", show(d->getName()));

    P<IArray> settings = d->getSettings();
    ASSERT_EQ(6, settings->getCount());
    EXPECT_EQ(640, settingAt(settings, 0)->getSize().width);
    EXPECT_EQ(480, settingAt(settings, 0)->getSize().height);

    P<IDisplaySetting> current = d->getCurrentSetting();
    ASSERT_TRUE(current);
    expectSetting(*current, 1024, 768, 0, 0, 60, 32, 0);
    // The current setting must agree with some listed mode in size, frequency and colour depth.
    // Position and log pixels are left out of the comparison.
    bool listed = false;
    for (int i = 0; i < settings->getCount(); ++i) {
        IDisplaySetting* s = settingAt(settings, i);
        listed = listed || (s->getSize().width == current->getSize().width &&
                            s->getSize().height == current->getSize().height &&
                            s->getFrequency() == current->getFrequency() &&
                            s->getBitsPerPixel() == current->getBitsPerPixel());
    }
    EXPECT_TRUE(listed);

    const Rect bounds = d->getBounds();
    EXPECT_EQ(current->getPosition().x, bounds.x);
    EXPECT_EQ(current->getPosition().y, bounds.y);
    EXPECT_EQ(current->getSize().width, bounds.width);
    EXPECT_EQ(current->getSize().height, bounds.height);
}

// A scripted device list in EnumDisplayDevicesW's place: attached, detached and
// mirroring devices, and what each call asked for.
struct ScriptedDevice {
    const wchar_t* name;
    const wchar_t* text;
    DWORD flags;
};
// Just the second and fifth rows carry the attached flag. The fourth shows that being primary
// isn't enough to be listed.
const ScriptedDevice scriptedDevices[] = {
    {L"\\\\.\\RILOTESTDISPLAY7", L"Detached", 0},
    {L"\\\\.\\RILOTESTDISPLAY8", L"Attached primary",
     DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE},
    {L"\\\\.\\RILOTESTDISPLAY9", L"Mirroring only", DISPLAY_DEVICE_MIRRORING_DRIVER},
    {L"\\\\.\\RILOTESTDISPLAY10", L"Primary, not attached", DISPLAY_DEVICE_PRIMARY_DEVICE},
    {L"\\\\.\\RILOTESTDISPLAY11", L"Attached second", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP},
};
// A plain callback has no context argument, so it leaves its findings in these two variables. The
// flag starts true and can only drop to false, so one unexpected call is enough to fail the test.
int scriptedCalls = 0;
bool scriptedCallsAsExpected = true;

BOOL WINAPI enumerateScriptedDevices(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW record, DWORD flags) {
    ++scriptedCalls;
    // Expected are a null device name, which asks for adapters and not monitors, no flags, and a
    // record whose size is already filled in.
    if (device || flags || record->cb != sizeof(DISPLAY_DEVICEW)) scriptedCallsAsExpected = false;
    if (index >= sizeof scriptedDevices / sizeof scriptedDevices[0]) return FALSE;
    // Saved first because the reset below zeroes cb together with the rest of the record.
    const DWORD size = record->cb;
    *record = DISPLAY_DEVICEW();
    record->cb = size;
    wcscpy(record->DeviceName, scriptedDevices[index].name);
    wcscpy(record->DeviceString, scriptedDevices[index].text);
    record->StateFlags = scriptedDevices[index].flags;
    return TRUE;
}

TEST(DisplayInformation, OnlyDevicesAttachedToTheDesktopAreListed) {
    scriptedCalls = 0;
    P<IArray> displays = win32::collectDisplays(enumerateScriptedDevices);
    ASSERT_TRUE(displays);
    std::vector<std::wstring> names;
    for (int i = 0; i < displays->getCount(); ++i) {
        IDisplayInformation* d = interfaceCast<IDisplayInformation>(displays->getAt(i));
        ASSERT_NE(nullptr, d);
        names.push_back(show(d->getName()));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Attached primary", L"Attached second"}), names);
    // Five calls return a device and the sixth, with index 5, returns FALSE and ends the walk.
    EXPECT_EQ(6, scriptedCalls);
    EXPECT_TRUE(scriptedCallsAsExpected);
}

// Both arrays stay referenced until the end, so differing addresses really mean separate objects
// and can't be confused by reused memory.
TEST(DisplayInformation, NewObjectsOnEveryQuery) {
    P<IArray> a = getSystem()->getDisplayInformation();
    P<IArray> b = getSystem()->getDisplayInformation();
    ASSERT_EQ(a->getCount(), b->getCount());
    ASSERT_GT(a->getCount(), 0);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->getAt(0), b->getAt(0));
}

} // namespace
