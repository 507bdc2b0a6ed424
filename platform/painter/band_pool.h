// Threads for drawing a frame in bands of rows: a fixed set of workers that the caller joins,
// so a frame costs no thread creation. A run ends when its last job is done, not when every
// worker has woken: on a busy machine a worker may get a core milliseconds late, and the caller
// and the others take its share meanwhile.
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
    /// Calls `job(i)` for every i below `count`, in any order, and returns when all are done,
    /// on at most `threads` threads (the caller's included; 0: all of them). Waking a thread
    /// costs more than a little drawing saves, so small runs ask for few.
    void run(int count, const std::function<void(int)>& job, int threads = 0);
    /// Threads that run jobs, the caller's included.
    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    /// The cores this process may run on (as pinned by `taskset`, say), at least one.
    static int availableCores();

private:
    void work();
    /// Takes and runs jobs of run `generation` until none is left; another run's are never
    /// taken, so a worker that wakes late cannot call a job that has gone.
    void runJobs(uint32_t generation, const std::function<void(int)>& job, int count);
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    uint32_t generation_ = 0;
    /// The run's generation (high half) and its next job (low half).
    std::atomic<uint64_t> next_{0};
    /// Jobs of the run under way that are not done yet.
    std::atomic<int> unfinished_{0};
    bool stop_ = false;
};

}  // namespace painter
