#include "platform/painter/band_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace painter {

BandPool::BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

int BandPool::availableCores() {
#if defined(__linux__)
    // The standard library counts the machine's cores, also for a process pinned to two of them,
    // whose extra threads would only take turns.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

void BandPool::runJobs(uint32_t generation, const std::function<void(int)>& job, int count) {
    uint64_t ticket = next_.load();
    for (;;) {
        auto index = static_cast<uint32_t>(ticket);
        if (static_cast<uint32_t>(ticket >> 32) != generation ||
            index >= static_cast<uint32_t>(count))
            return;
        if (!next_.compare_exchange_weak(ticket, ticket + 1)) continue;
        job(static_cast<int>(index));
        if (unfinished_.fetch_sub(1) == 1) {
            // The lock orders this against the caller's check, so its wake-up is not lost.
            std::lock_guard lock(mutex_);
            done_.notify_one();
        }
        ticket = next_.load();
    }
}

void BandPool::work() {
    uint32_t seen = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        const auto* job = job_;
        int count = count_;
        lock.unlock();
        runJobs(seen, *job, count);
    }
}

void BandPool::run(int count, const std::function<void(int)>& job, int threads) {
    int helpers = std::min({static_cast<int>(workers_.size()), count - 1,
                            threads > 0 ? threads - 1 : static_cast<int>(workers_.size())});
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    uint32_t generation;
    {
        std::lock_guard lock(mutex_);
        generation = ++generation_;
        job_ = &job;
        count_ = count;
        unfinished_ = count;
        next_ = uint64_t{generation} << 32;
    }
    // Each call wakes one more waiting worker; one that was busy finishing the last run and
    // sees this one anyway only takes jobs sooner.
    if (helpers == static_cast<int>(workers_.size())) {
        wake_.notify_all();
    } else {
        for (int i = 0; i < helpers; ++i) wake_.notify_one();
    }
    runJobs(generation, job, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return unfinished_.load() == 0; });
}

}  // namespace painter
