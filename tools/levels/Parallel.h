#pragma once
// Runs fn(0) .. fn(count - 1) on a few threads and returns the results in
// index order. Work is handed out by index and every item has its own seed,
// so the output is the same whatever the thread count.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace levels {

template <class Fn>
auto ParallelMap(size_t count, int threads, Fn fn) -> std::vector<decltype(fn(size_t{}))> {
    std::vector<decltype(fn(size_t{}))> out(count);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) out[i] = fn(i);
    };
    int n = std::max(1, std::min<int>(threads, static_cast<int>(count)));
    std::vector<std::thread> pool;
    for (int t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return out;
}

}  // namespace levels
