#include "platform/painter/band_pool.h"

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

void BandPool::work() {
    uint64_t seen = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        const auto* job = job_;
        int count = count_;
        lock.unlock();
        for (int i; (i = next_.fetch_add(1)) < count;) (*job)(i);
        lock.lock();
        // Every worker reports for every run, so none can wake late into the next one.
        if (++finished_ == workers_.size()) done_.notify_one();
    }
}

void BandPool::run(int count, const std::function<void(int)>& job) {
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    for (int i; (i = next_.fetch_add(1)) < count;) job(i);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == workers_.size(); });
}

}  // namespace painter
