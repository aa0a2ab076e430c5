#pragma once

// Runs `arbeit(i)` on n threads that start together, and waits for all.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace kalvorrules_48_0 {
namespace test {

inline void gleichzeitig(int n, const std::function<void(int)>& arbeit) {
    std::atomic<bool> los{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([&, i] {
            while (!los.load()) {
                std::this_thread::yield();
            }
            arbeit(i);
        });
    }
    los = true;
    for (auto& t : threads) {
        t.join();
    }
}

}  // namespace test
}  // namespace kalvorrules_48_0
