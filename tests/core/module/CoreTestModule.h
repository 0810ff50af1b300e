#ifndef CORETEST_MODULE_H
#define CORETEST_MODULE_H

// What the test DLL shares with the test program.

/// Thrown by the DLL, caught by type in the program.
struct CoreTestModuleError {
    int code;
};

typedef void (*CoreTestRecorder)(const char* event);

extern "C" {
typedef void (*CoreTestThrowFn)(int code);
typedef int (*CoreTestMakeSingletonsFn)(CoreTestRecorder recorder);
}

#endif
