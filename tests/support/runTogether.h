#ifndef TESTS_SUPPORT_RUNTOGETHER_H
#define TESTS_SUPPORT_RUNTOGETHER_H

// Threads released at one moment, so that the calls a test wants to meet do meet.

#include <atomic>
#include <thread>
#include <vector>

// Runs body(i) for i from 0 to count - 1, each on a thread of its own; none starts
// before all are running. Answers when all have ended. body must not throw.
template <class Body>
void runTogether(int count, Body body) {
    std::atomic<int> waiting(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&waiting, &body, i] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            body(i);
        });
    }
    for (std::thread& thread : threads) thread.join();
}

#endif
