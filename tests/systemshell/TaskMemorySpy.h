#ifndef TESTS_SYSTEMSHELL_TASKMEMORYSPY_H
#define TESTS_SYSTEMSHELL_TASKMEMORYSPY_H

#include <objbase.h>
#include <objidl.h>

#include <set>

// The spy that COM calls around every use of its task allocator.
class TaskAllocatorSpy final : public IMallocSpy {
public:

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IMallocSpy) {
            *out = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // COM's references do not own it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override {
        ++allocations;
        return failAt != 0 && allocations == failAt ? 0 : size;
    }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
        if (actual) live.insert(actual);
        return actual;
    }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override {
        live.erase(request);
        return request;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL) override {
        live.erase(request);
        *newRequest = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override {
        if (actual) live.insert(actual);
        return actual;
    }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T actual, BOOL) override { return actual; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

    std::set<void*> live;
    int failAt = 0;
    int allocations = 0;
};

// Watches the COM task allocator (the one behind the shell's allocator) while it lives:
// counts blocks still held and can make one allocation fail. The calling thread must
// have COM.
class TaskMemorySpy {
public:
    TaskMemorySpy() : spy(new TaskAllocatorSpy), registered(SUCCEEDED(CoRegisterMallocSpy(spy))) {}
    ~TaskMemorySpy() {
        // While blocks it saw are held, COM keeps the spy registered and calling: then
        // it must stay alive (and the next registration fails, which the tests see).
        if (!registered || SUCCEEDED(CoRevokeMallocSpy())) delete spy;
    }
    TaskMemorySpy(const TaskMemorySpy&) = delete;
    TaskMemorySpy& operator=(const TaskMemorySpy&) = delete;

    /// Blocks allocated while the spy watched and not freed yet.
    size_t held() const { return spy->live.size(); }
    /// The n-th allocation from now fails (1 the next one; 0 none).
    void failAllocation(int n) {
        spy->failAt = n;
        spy->allocations = 0;
    }

private:
    TaskAllocatorSpy* spy;

public:
    const bool registered;
};

#endif
