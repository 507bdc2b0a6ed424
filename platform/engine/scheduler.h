// Named calls: delayed and repeating calls of a behaviour's bound methods, by name, so that a
// test can ask which call is pending. Calls due in the same frame run in the order of their due
// time, then the order they were made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Behaviour;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    /// `repeat` < 0 makes a one-shot call.
    void add(Behaviour& target, const std::string& name, double delay, double repeat);
    void cancel(const Behaviour& target);
    void cancel(const Behaviour& target, const std::string& name);
    bool pending(const Behaviour& target) const;
    bool pending(const Behaviour& target, const std::string& name) const;
    size_t count() const { return calls_.size(); }

    /// Runs every call that is due now; a repeating call runs at most once per frame.
    void runDue();
    /// Drops calls whose target is gone.
    void collect();

private:
    struct Call {
        Ref<Behaviour> target;
        const Behaviour* targetRaw;
        std::string name;
        double due;
        double repeat;
        uint64_t seq;
        uint64_t id;
    };
    const Time& time_;
    std::vector<Call> calls_;
    uint64_t seq_ = 0;
    uint64_t nextId_ = 0;
};

}  // namespace engine
