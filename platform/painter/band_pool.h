// Threads for drawing a frame in bands of rows: a fixed set of workers that the caller joins,
// so a frame costs no thread creation.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace painter {

/// Runs numbered jobs on a fixed set of threads and the caller's.
class BandPool {
public:
    /// `threads` counts the caller; 1 runs everything on the caller.
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    /// Calls `job(i)` for every i below `count`, in any order, and returns when all are done.
    void run(int count, const std::function<void(int)>& job);
    /// Threads that run jobs, the caller's included.
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

private:
    void work();
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    size_t finished_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace painter
