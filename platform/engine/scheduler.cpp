/*
 * Keeps a list of named calls and passes each one to its target's call() once game time reaches
 * its due time. A target is held both as a Ref, which tells whether it still exists, and as a raw
 * address, which serves only for matching. runDue() works from a list of ids, so the methods it
 * calls may add or cancel calls freely.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

void Scheduler::add(Behaviour& target, const std::string& name, double delay, double repeat) {
    calls_.push_back({Ref<Behaviour>(&target), &target, name, time_.time() + std::max(0.0, delay),
                      repeat, ++seq_, ++nextId_});
}

void Scheduler::cancel(const Behaviour& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.targetRaw == &target; });
}

void Scheduler::cancel(const Behaviour& target, const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) { return c.targetRaw == &target && c.name == name; });
}

bool Scheduler::pending(const Behaviour& target) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        // The address alone is not enough: a new object may sit where a freed target was, and the
        // Ref tells them apart.
        return c.targetRaw == &target && c.target.get() == &target;
    });
}

bool Scheduler::pending(const Behaviour& target, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.targetRaw == &target && c.name == name && c.target.get() == &target;
    });
}

void Scheduler::collect() {
    std::erase_if(calls_, [](const Call& c) { return !c.target; });
}

void Scheduler::runDue() {
    const double now = time_.time();
    struct Due {
        uint64_t id;
        double due;
        uint64_t seq;
    };
    std::vector<Due> due;
    for (const Call& c : calls_)
        if (c.due <= now + kTimeEpsilon) due.push_back({c.id, c.due, c.seq});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Due& d : due) {
        // An earlier call of this pass may have cancelled this one or added others.
        auto it =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == d.id; });
        if (it == calls_.end()) continue;
        Behaviour* target = it->target.get();
        // Copied because erasing the entry, or a change to calls_ made by the target, would take
        // the string away.
        std::string name = it->name;
        if (!target) {
            calls_.erase(it);
            continue;
        }
        if (it->repeat < 0) {
            calls_.erase(it);
        } else {
            // Moved on before the call, so that the method can cancel its own repetition. Due at
            // 1.0 with a repeat of 0.5, a call run at 1.2 is next due at 1.5; run at 3.0, it is
            // due at 3.0 again, so missed turns are not made up one by one.
            it->due = std::max(it->due + it->repeat, now + (it->repeat > 0 ? 0.0 : 1e-9));
        }
        target->call(name);
    }
}

}  // namespace engine
