// Routines: timed sequences written as C++20 coroutines and owned by a behaviour.
//
//   Routine CardManager::deal() {
//       co_await seconds(1.5);
//       co_await nextFrame();
//       co_await until([this] { return ready; });
//       co_await flipAll();            // another routine, run to its end
//   }
//   startRoutine(deal());
//
// A wait whose predicate owns something (a request's shared result) is made as a named local and
// then awaited: GCC 12 can destroy a temporary of a co_await expression twice when the wait is
// over at once.
//
// A routine runs at once up to its first wait when started. Its frame is destroyed, and never
// resumed, when its owner is destroyed or deactivated or on stopAllRoutines; locals of the
// routine must therefore not outlive it elsewhere.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Behaviour;
class Routines;
struct RoutineRunner;

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it (at once, up to its first wait) and resumes the caller when it
    // ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Routines;
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until } kind = Kind::None;
    double due = 0;                   // Seconds
    int64_t frame = 0;                // NextFrame
    std::function<bool()> predicate;  // Until
};

struct RoutineRunner {
    Routines* system = nullptr;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;  // identity for stopping; never dereferenced after free
    Routine::Handle top;
    Routine::Handle leaf;
    RoutineWait wait;
    uint64_t id = 0;
    uint64_t seq = 0;  // order of the current wait's start, for ties
    bool finished = false;
    bool cancelled = false;  // stopped while its own code was running; freed when it yields

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    ~RoutineRunner() {
        if (top) top.destroy();
    }
};

/// A started routine, for stopping it or asking whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Routines* s, uint64_t id) : system_(s), id_(id) {}
    bool running() const;
    uint64_t id() const { return id_; }

private:
    Routines* system_ = nullptr;
    uint64_t id_ = 0;
};

// Waits. Each is awaitable only inside a Routine.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) {
    return {s};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitEndOfFrame endOfFrame() {
    return {};
}
inline WaitUntil until(std::function<bool()> pred) {
    return {std::move(pred)};
}

/// Keeps every running routine and resumes those that are due.
class Routines {
public:
    explicit Routines(const class Time& time) : time_(time) {}
    ~Routines();

    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(uint64_t id);
    void stopAll(const Behaviour& owner);
    bool running(uint64_t id) const;
    size_t count() const { return runners_.size(); }

    /// Resumes routines waiting on seconds, the next frame or a condition that are due now, in
    /// the order of their due time, then the order their waits began.
    void runDue();
    /// Resumes routines waiting for the end of this frame.
    void runEndOfFrame();
    /// True when a routine waits for the end of this frame: it may capture the frame, so the
    /// frame must be drawn even on a backend that draws only on demand.
    bool waitingForEndOfFrame() const;
    /// Frees routines whose owner is gone.
    void collect();

    const Time& time() const { return time_; }
    uint64_t nextSeq() { return ++seq_; }

private:
    void resume(RoutineRunner& r);
    void destroyRunner(std::unique_ptr<RoutineRunner>& r);
    const Time& time_;
    bool executing(const RoutineRunner& r) const;
    // Runners whose code is on the call stack now (a routine may start another).
    std::vector<RoutineRunner*> stack_;
    std::vector<std::unique_ptr<RoutineRunner>> runners_;
    uint64_t nextId_ = 0;
    uint64_t seq_ = 0;
};

}  // namespace engine
