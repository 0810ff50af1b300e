// Stands in for the DPI library under another name: its awareness query answers what
// the test program last set. The test keeps it loaded, so the answer survives the
// system object's own loading and freeing.
#include <windows.h>

namespace {
HRESULT answerResult = S_OK;
int answerAwareness = 0;
bool answerStores = true;
} // namespace

extern "C" __declspec(dllexport) void fakeShcoreSetAnswer(HRESULT result, int awareness, bool stores) {
    answerResult = result;
    answerAwareness = awareness;
    answerStores = stores;
}

extern "C" __declspec(dllexport) HRESULT WINAPI GetProcessDpiAwareness(HANDLE, int* awareness) {
    if (answerStores && awareness) *awareness = answerAwareness;
    return answerResult;
}
