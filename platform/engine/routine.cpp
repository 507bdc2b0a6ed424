/*
 * Starts coroutines for behaviours and resumes each one when its wait is over. start() takes over
 * a routine's frame and runs it to its first wait. Each wait type's await_suspend() writes a
 * RoutineWait into the runner, which runDue() and runEndOfFrame() read to choose whom to resume. A
 * runner holds two handles: top, the outermost frame, which it must destroy, and leaf, the
 * innermost one, which it resumes. Awaiting a nested routine moves leaf down, and the end of that
 * routine moves it back up.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame goes first, since overwriting the handle would lose the only means of
        // destroying it; the source is then emptied so that its destructor does not destroy the
        // same frame again.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

// Returning the parent's handle makes the caller go on at once, within the same resume(). The leaf
// has to point at the parent before that, because the next wait or resume acts on the leaf. With
// no parent the whole routine is over: control goes back to resume(), and the frame stays
// suspended until its runner is erased.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.runner) p.runner->leaf = p.parent;
        return p.parent;
    }
    if (p.runner) p.runner->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; should it, the routine ends and the frame goes on.
    std::string what = "unhandled exception";
    try {
        // Rethrowing the exception in flight is the way to reach its type here; one not derived
        // from std::exception keeps the plain text.
        throw;
    } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
    } catch (...) {
    }
    if (runner && runner->owner) runner->owner->engine().log().error("routine: " + what);
    if (runner) runner->finished = true;
}

// The child has not run yet, as its initial suspend holds it back, so it can be given the caller's
// runner before its first line. Waits made at any depth therefore land in one runner. Returning
// its handle starts it.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    child.parent = caller;
    child.runner = caller.promise().runner;
    if (child.runner) {
        child.runner->leaf = handle_;
        child.runner->wait = {};
    }
    return handle_;
}

namespace {
void setWait(Routine::Handle h, RoutineWait wait) {
    RoutineRunner* r = h.promise().runner;
    if (!r) return;
    r->wait = std::move(wait);
    // A fresh number for each wait, so that ties go to the wait that began first, not to the
    // routine that was started first.
    r->seq = r->system->nextSeq();
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineRunner* r = h.promise().runner;
    if (!r) return;
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    // Counted from the frame's game time: 1.5 s awaited at time 2.0 is due at 3.5. Equal waits
    // begun in one frame tie, and seq orders them.
    w.due = r->system->time().time() + seconds;
    setWait(h, std::move(w));
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineRunner* r = h.promise().runner;
    if (!r) return;
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    // Awaited in frame 7, this gives 8, so another runDue() in frame 7 would pass it by.
    w.frame = r->system->time().frameCount() + 1;
    setWait(h, std::move(w));
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    setWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    // Reached only after await_ready() found the predicate false. The runner gets its own copy,
    // which runDue() calls.
    w.predicate = predicate;
    setWait(h, std::move(w));
}

bool RoutineHandle::running() const {
    return system_ && system_->running(id_);
}

Routines::~Routines() {
    for (auto& r : runners_) destroyRunner(r);
}

RoutineHandle Routines::start(Behaviour& owner, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    auto runner = std::make_unique<RoutineRunner>();
    runner->system = this;
    runner->owner = Ref<Behaviour>(&owner);
    runner->ownerRaw = &owner;
    // Takes the frame away from the by-value parameter, whose destructor would otherwise destroy
    // it on return.
    runner->top = routine.release();
    runner->leaf = runner->top;
    runner->id = ++nextId_;
    runner->seq = nextSeq();
    // Must be set before the first resume, because a wait finds its runner through the promise and
    // records nothing without one.
    runner->top.promise().runner = runner.get();
    // The runner is a heap object, so this pointer holds even when the routine starts others and
    // runners_ grows.
    RoutineRunner* raw = runner.get();
    runners_.push_back(std::move(runner));
    uint64_t id = raw->id;
    resume(*raw);
    return RoutineHandle(this, id);
}

void Routines::resume(RoutineRunner& r) {
    if (r.finished || !r.leaf) return;
    // Clears the old wait before the code runs, so that whatever the routine awaits next is the
    // only wait on record.
    r.wait = {};
    stack_.push_back(&r);
    r.leaf.resume();
    stack_.pop_back();
    if (r.cancelled) {
        // Stopped from inside its own step: free the frames now that they are not running.
        if (r.top) r.top.destroy();
        r.top = {};
        r.leaf = {};
        r.finished = true;
    }
}

// Empties the runner but leaves it in runners_, so loops over the list and the pointers gathered
// by a running pass stay valid; a later erase removes it. Clearing top keeps the runner's
// destructor from destroying the frame twice.
void Routines::destroyRunner(std::unique_ptr<RoutineRunner>& r) {
    if (r->top) r->top.destroy();
    r->top = {};
    r->leaf = {};
    r->finished = true;
}

void Routines::stop(uint64_t id) {
    for (auto& r : runners_) {
        if (r->id != id || r->finished) continue;
        // A frame must not be destroyed while its code is on the call stack, so it is only flagged
        // here and resume() frees it after it yields.
        if (executing(*r)) {
            r->cancelled = true;
        } else {
            destroyRunner(r);
        }
    }
}

// The whole stack counts, not just its top: if A starts B and B stops A, A is still executing
// underneath.
bool Routines::executing(const RoutineRunner& r) const {
    for (const RoutineRunner* c : stack_)
        if (c == &r) return true;
    return false;
}

void Routines::stopAll(const Behaviour& owner) {
    for (auto& r : runners_) {
        if (r->ownerRaw != &owner || r->finished) continue;
        if (executing(*r)) {
            r->cancelled = true;
        } else {
            destroyRunner(r);
        }
    }
}

bool Routines::running(uint64_t id) const {
    for (const auto& r : runners_)
        if (r->id == id) return !r->finished && !r->cancelled;
    return false;
}

void Routines::collect() {
    for (auto& r : runners_) {
        if (!r->finished && !r->owner) destroyRunner(r);
    }
    std::erase_if(runners_, [](const auto& r) { return r->finished; });
}

void Routines::runDue() {
    const double now = time_.time();
    const int64_t frame = time_.frameCount();
    struct Due {
        RoutineRunner* runner;
        double due;
        uint64_t seq;
    };
    // The due runners are gathered before any is resumed, so a routine started during the pass is
    // not in the list and waits for a later one.
    std::vector<Due> due;
    for (auto& r : runners_) {
        if (r->finished) continue;
        const RoutineWait& w = r->wait;
        switch (w.kind) {
            case RoutineWait::Kind::Seconds:
                if (w.due <= now + kTimeEpsilon) due.push_back({r.get(), w.due, r->seq});
                break;
            case RoutineWait::Kind::NextFrame:
                // Frame and condition waits take the current time as their due time, so a seconds
                // wait that fell due earlier runs ahead of them.
                if (frame >= w.frame) due.push_back({r.get(), now, r->seq});
                break;
            case RoutineWait::Kind::Until:
                due.push_back({r.get(), now, r->seq});
                break;
            default:
                break;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Due& d : due) {
        RoutineRunner& r = *d.runner;
        // A routine stopped or re-awaited by an earlier one in this pass is left alone.
        if (r.finished || r.cancelled) continue;
        Behaviour* owner = r.owner.get();
        // The wait is left in place, so a routine skipped for an inactive owner is looked at again
        // in the next pass.
        if (!owner || owner->gameObject().destroyed() || !owner->gameObject().activeInHierarchy()) {
            continue;
        }
        // Tested here rather than while gathering, so the condition sees what routines earlier in
        // this pass changed.
        if (r.wait.kind == RoutineWait::Kind::Until && !r.wait.predicate()) continue;
        resume(r);
    }
    std::erase_if(runners_, [](const auto& r) { return r->finished; });
}

bool Routines::waitingForEndOfFrame() const {
    for (const auto& r : runners_)
        if (!r->finished && !r->cancelled && r->wait.kind == RoutineWait::Kind::EndOfFrame)
            return true;
    return false;
}

// Runs in the order of runners_, with no sorting, and unlike runDue() also for owners that are
// inactive in the hierarchy. A routine that awaits the end of frame again during the pass is not
// resumed twice, since the list was taken beforehand.
void Routines::runEndOfFrame() {
    std::vector<RoutineRunner*> due;
    for (auto& r : runners_)
        if (!r->finished && r->wait.kind == RoutineWait::Kind::EndOfFrame) due.push_back(r.get());
    for (RoutineRunner* r : due) {
        if (r->finished || r->cancelled) continue;
        Behaviour* owner = r->owner.get();
        if (!owner || owner->gameObject().destroyed()) continue;
        resume(*r);
    }
    std::erase_if(runners_, [](const auto& r) { return r->finished; });
}

}  // namespace engine
