/*
 * Makes tweens and sequences and runs them from a pool of records. Callers hold handles made of an
 * index and a generation; each use looks the record up again, so a handle whose tween is over does
 * nothing. step() advances the top-level records by the frame's delta and then reclaims those that
 * are over. A sequence adopts tweens as steps by setting their parent, after which step() passes
 * them by and they are released together with the sequence.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/tween_internal.h"

namespace engine {

// ---- Handles ----

TweenRecord* TweenId::record() const {
    return system_ ? system_->live(index_, generation_) : nullptr;
}

void TweenId::kill(bool complete) const {
    if (TweenRecord* r = record()) system_->end(*r, complete);
}

template <class Self>
Self BasicTweenHandle<Self>::setDelay(float seconds) const {
    if (TweenRecord* r = record()) {
        // place() worked out the sequence's length from this step when it joined, and a later
        // change of delay would not be carried over. setLoops() refuses for the same reason.
        if (r->parent) {
            system_->error("tween: the delay of a step of a sequence is fixed");
        } else {
            r->delay = std::max(0.f, seconds);
        }
    }
    return self();
}

template <class Self>
Self BasicTweenHandle<Self>::setLoops(int count, LoopType type) const {
    if (TweenRecord* r = record()) {
        if (r->parent) {
            system_->error("tween: the loops of a step of a sequence are fixed");
        } else {
            // Any negative count is stored as -1 for endless, and 0 becomes 1: -3 gives -1, 0
            // gives 1, 4 stays 4.
            r->loops = count < 0 ? -1 : std::max(count, 1);
            r->loopType = type;
        }
    }
    return self();
}

template <class Self>
Self BasicTweenHandle<Self>::onStart(std::function<void()> fn) const {
    // Holds one function: a second call replaces the first. The other callback setters work the
    // same way.
    if (TweenRecord* r = record()) r->onStart = std::move(fn);
    return self();
}

template <class Self>
Self BasicTweenHandle<Self>::onUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
    return self();
}

template <class Self>
Self BasicTweenHandle<Self>::onStepComplete(std::function<void()> fn) const {
    if (TweenRecord* r = record()) r->onStepComplete = std::move(fn);
    return self();
}

template <class Self>
Self BasicTweenHandle<Self>::onComplete(std::function<void()> fn) const {
    if (TweenRecord* r = record()) r->onComplete = std::move(fn);
    return self();
}

// The template's bodies are in this source file, so the two handle types have to be instantiated
// here for other files to link against them.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

TweenHandle TweenHandle::setEase(Ease e) const {
    if (TweenRecord* r = record()) r->ease = e;
    return *this;
}

TweenHandle TweenHandle::setRelative(bool on) const {
    if (TweenRecord* r = record()) r->relative = on;
    return *this;
}

// ---- Sequences ----

TweenRecord* SequenceHandle::fillable() const {
    // A dead handle gives null without a message, while a sequence that has begun or is nested is
    // reported. Methods that add steps or intervals go through this check.
    TweenRecord* seq = record();
    if (!seq) return nullptr;
    if (seq->begun || seq->parent) {
        system_->error("tween: a sequence that has begun or is inside another takes no more steps");
        return nullptr;
    }
    return seq;
}

SequenceHandle SequenceHandle::place(double at, const TweenId& step, bool atEnd) const {
    TweenRecord* seq = fillable();
    // An empty step was reported when it was made and a killed one is gone on purpose: both are
    // left out quietly.
    TweenRecord* s = step.system_ == system_ ? step.record() : nullptr;
    if (!seq || !s) return *this;
    // Together with fillable() this keeps sequences free of cycles: a sequence cannot hold itself,
    // and one that is already inside another takes no steps.
    if (s == seq || s->parent || s->begun) {
        system_->error("tween: a step must be a tween that has not begun, in no sequence");
        return *this;
    }
    if (s->loops < 0) {
        // An endless step would have no finite span to add to the sequence's length.
        system_->error("tween: an endless tween in a sequence plays once");
        s->loops = 1;
    }
    if (atEnd) at = seq->duration;
    at = std::max(at, 0.0);
    // The step may still be listed in active_ from when it was made; the parent makes step() skip
    // it and reclaim() drop it from the list without releasing it.
    s->parent = seq;
    s->time = 0;
    // Finds the place after steps with the same time, so steps that start together keep the order
    // in which they were added.
    auto pos = std::upper_bound(seq->steps.begin(), seq->steps.end(), at,
                                [](double t, const SequenceStep& x) { return t < x.at; });
    seq->steps.insert(pos, {at, s});
    // The length grows only if the step reaches past the end: with a length of 2, a step of 1.5
    // placed at 1 makes it 2.5, while one placed at 0 leaves it at 2.
    seq->duration = std::max(seq->duration, at + tweenSpan(*s));
    seq->lastStepAt = at;
    return *this;
}

SequenceHandle SequenceHandle::append(const TweenId& step) const {
    return place(0, step, true);
}

SequenceHandle SequenceHandle::join(const TweenId& step) const {
    TweenRecord* seq = record();
    // Starts with the step placed last, not at the end: after appending A of 1 s and B of 2 s to a
    // new sequence, a joined step starts at 1 beside B.
    return seq ? place(seq->lastStepAt, step, false) : *this;
}

SequenceHandle SequenceHandle::insert(float seconds, const TweenId& step) const {
    return place(seconds, step, false);
}

SequenceHandle SequenceHandle::appendInterval(float seconds) const {
    // No step is added; the longer duration alone pushes back whatever is appended next.
    if (TweenRecord* seq = fillable()) seq->duration += std::max(0.f, seconds);
    return *this;
}

SequenceHandle SequenceHandle::prependInterval(float seconds) const {
    if (TweenRecord* seq = fillable()) {
        double d = std::max(0.f, seconds);
        // All steps move by the same amount, so their order holds. Steps at 0 and 1 in a sequence
        // of 3 s become 0.5 and 1.5 in 3.5 s after an interval of 0.5. lastStepAt moves too, so
        // that join() still meets the same step.
        for (SequenceStep& s : seq->steps) s.at += d;
        seq->duration += d;
        seq->lastStepAt += d;
    }
    return *this;
}

SequenceHandle SequenceHandle::appendCallback(std::function<void()> fn) const {
    TweenRecord* seq = fillable();
    return seq ? insertCallback(static_cast<float>(seq->duration), std::move(fn)) : *this;
}

SequenceHandle SequenceHandle::insertCallback(float seconds, std::function<void()> fn) const {
    // Checked before create(), since a refused callback would otherwise leave a record that no
    // list or sequence refers to.
    if (!fillable()) return *this;
    // Not top-level, so it never enters active_; the sequence's steps are what lead release() to
    // it.
    TweenRecord& call = system_->create(TweenKind::Call, false);
    call.action = std::move(fn);
    return place(seconds, system_->handle(call), false);
}

float SequenceHandle::duration() const {
    TweenRecord* seq = record();
    return seq ? static_cast<float>(seq->duration) : 0.f;
}

// ---- The system ----

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

// The generation guards against reuse: once release() has raised a slot from 4 to 5, a handle with
// 4 finds nothing. A record that is no longer Live gives null even before its slot is released.
TweenRecord* TweenSystem::live(uint32_t index, uint32_t generation) const {
    if (index >= records_.size()) return nullptr;
    TweenRecord& r = *records_[index];
    return r.generation == generation && r.state == TweenState::Live ? &r : nullptr;
}

void TweenSystem::error(std::string_view text) {
    engine_.log().error(text);
}

TweenRecord& TweenSystem::create(TweenKind kind, bool topLevel) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        // Records are allocated one by one, so references to them stay valid while records_ grows
        // during a callback.
        records_.push_back(std::make_unique<TweenRecord>());
        records_.back()->index = index;
    }
    // A reused slot was already reset by release() and keeps its index and new generation, so only
    // state and kind are set.
    TweenRecord& r = *records_[index];
    r.state = TweenState::Live;
    r.kind = kind;
    if (topLevel) active_.push_back(index);
    return r;
}

TweenHandle TweenSystem::handle(const TweenRecord& r) {
    return {this, r.index, r.generation};
}

TweenHandle TweenSystem::objectTween(TweenKind kind, std::string_view name,
                                     const ObjectTarget& target, Vec3 to, float duration) {
    GameObject* o = target.object.get();
    if (!o || o->destroyed()) {
        error("tween: " + std::string(name) + " on a missing or destroyed object");
        // The empty handle can still be chained: every setter looks up its record, finds none and
        // returns.
        return {};
    }
    TweenRecord& r = create(kind, true);
    r.hasTarget = true;
    r.target = o;
    r.object = o;
    r.given = {to.x, to.y, to.z, 0};
    r.duration = std::max(0.f, duration);
    return handle(r);
}

TweenHandle TweenSystem::tintTween(TweenKind kind, std::string_view name, const TintTarget& target,
                                   Color to, float duration) {
    Component* c = target.component.get();
    if (!c || c->gameObject().destroyed()) {
        error("tween: " + std::string(name) + " on a missing or destroyed component");
        return {};
    }
    TweenRecord& r = create(kind, true);
    r.hasTarget = true;
    r.target = c;
    r.object = &c->gameObject();
    r.tintable = target.tintable;
    r.given = {to.r, to.g, to.b, to.a};
    r.duration = std::max(0.f, duration);
    return handle(r);
}

TweenHandle TweenSystem::move(ObjectTarget target, Vec3 to, float duration) {
    return objectTween(TweenKind::Move, "move", target, to, duration);
}

TweenHandle TweenSystem::localMove(ObjectTarget target, Vec3 to, float duration) {
    return objectTween(TweenKind::LocalMove, "localMove", target, to, duration);
}

TweenHandle TweenSystem::jump(ObjectTarget target, Vec3 to, float height, int jumps,
                              float duration) {
    TweenHandle h = objectTween(TweenKind::Jump, "jump", target, to, duration);
    // No record exists when the target was missing, so the extra fields are set only after this
    // check. At least one jump is kept.
    if (TweenRecord* r = h.record()) {
        r->jumpHeight = height;
        r->jumps = std::max(jumps, 1);
    }
    return h;
}

TweenHandle TweenSystem::scale(ObjectTarget target, Vec3 to, float duration) {
    return objectTween(TweenKind::Scale, "scale", target, to, duration);
}

TweenHandle TweenSystem::scale(ObjectTarget target, float to, float duration) {
    return scale(std::move(target), Vec3{to, to, to}, duration);
}

TweenHandle TweenSystem::rotate(ObjectTarget target, Vec3 to, float duration, RotateMode mode) {
    TweenHandle h = objectTween(TweenKind::Rotate, "rotate", target, to, duration);
    if (TweenRecord* r = h.record()) r->rotateMode = mode;
    return h;
}

TweenHandle TweenSystem::color(TintTarget target, Color to, float duration) {
    return tintTween(TweenKind::Color, "color", target, to, duration);
}

TweenHandle TweenSystem::fade(TintTarget target, float alpha, float duration) {
    // The alpha travels in the first component, so the record's given holds it in first place and
    // not in the fourth, where color() puts its own alpha.
    return tintTween(TweenKind::Fade, "fade", target, {alpha, 0, 0, 0}, duration);
}

namespace {

/// The game object an owner lives on: itself, or the object of a component.
GameObject* objectOf(Object* owner) {
    if (auto* o = dynamic_cast<GameObject*>(owner)) return o;
    if (auto* c = dynamic_cast<Component*>(owner)) return &c->gameObject();
    return nullptr;
}

}  // namespace

GameObject* TweenSystem::ownerObject(const Ref<Object>& owner, std::string_view name) {
    GameObject* o = objectOf(owner.get());
    if (!o || o->destroyed()) {
        error("tween: " + std::string(name) + " with a missing or destroyed owner");
        return nullptr;
    }
    return o;
}

void TweenSystem::own(TweenRecord& r, const Ref<Object>& owner, GameObject& object) {
    r.hasTarget = true;
    r.target = owner;
    r.object = &object;
}

TweenHandle TweenSystem::value(Ref<Object> owner, std::function<float()> get,
                               std::function<void(float)> set, float to, float duration) {
    GameObject* o = ownerObject(owner, "value");
    if (!o) return {};
    // Both functions are checked before a record is made, so a refused call leaves nothing to
    // clean up.
    if (!get || !set) {
        error("tween: value without a getter and a setter");
        return {};
    }
    TweenRecord& r = create(TweenKind::Value, true);
    own(r, owner, *o);
    r.get = std::move(get);
    r.set = std::move(set);
    r.given = {to, 0, 0, 0};
    r.duration = std::max(0.f, duration);
    return handle(r);
}

TweenHandle TweenSystem::delayedCall(float seconds, std::function<void()> fn) {
    TweenRecord& r = create(TweenKind::Call, true);
    r.action = std::move(fn);
    r.delay = std::max(0.f, seconds);
    return handle(r);
}

TweenHandle TweenSystem::delayedCall(float seconds, std::function<void()> fn, Ref<Object> owner) {
    GameObject* o = ownerObject(owner, "delayed call");
    if (!o) return {};
    TweenHandle h = delayedCall(seconds, std::move(fn));
    // The record was made on the line above and is still live, so the lookup cannot come back
    // empty.
    own(*h.record(), owner, *o);
    return h;
}

SequenceHandle TweenSystem::sequence() {
    TweenRecord& r = create(TweenKind::Sequence, true);
    return {this, r.index, r.generation};
}

SequenceHandle TweenSystem::sequence(Ref<Object> owner) {
    GameObject* o = ownerObject(owner, "sequence");
    if (!o) return {};
    SequenceHandle h = sequence();
    own(*h.record(), owner, *o);
    return h;
}

void TweenSystem::step(float dt) {
    // Tweens made from here on, in callbacks, are past `n` and wait for the next step.
    const size_t n = active_.size();
    // Goes by index because callbacks may append to active_ and move its storage. Entries are not
    // removed until reclaim(), so positions hold during the loop.
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *records_[active_[i]];
        if (r.state != TweenState::Live || r.parent) continue;
        advanceTween(r, r.time + dt);
    }
    reclaim();
}

// The completing advance comes first, while the record is still live. The slot is not freed here;
// reclaim() does that at the end of a step, so a tween may be ended from inside its own callback.
void TweenSystem::end(TweenRecord& r, bool complete) {
    if (complete) advanceTween(r, r.time, true);
    markOver(r);
}

int TweenSystem::kill(const Object& target, bool complete) {
    int killed = 0;
    // Completion callbacks may make tweens; those are new and stay.
    const size_t n = records_.size();
    // Goes through the records and not active_, so matching steps inside sequences are ended as
    // well.
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *records_[i];
        if (r.state != TweenState::Live || !tweenDrives(r, target)) continue;
        end(r, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::killAll() {
    for (auto& r : records_)
        if (r->state == TweenState::Live) markOver(*r);
}

bool TweenSystem::isTweening(const Object& target) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) {
        // Delayed calls and sequences may have an owner without moving anything themselves, so
        // they do not count; the steps of a sequence are records of their own and do.
        return r->state == TweenState::Live && r->kind != TweenKind::Call &&
               r->kind != TweenKind::Sequence && tweenDrives(*r, target);
    });
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [this](uint32_t i) {
        const TweenRecord& r = *records_[i];
        // A tween adopted by a sequence stays in active_ until the next reclaim(), so the parent
        // has to be tested here too.
        return r.state == TweenState::Live && !r.parent;
    }));
}

// Packs the list in place and keeps its order: [4, 7, 9] with 7 over becomes [4, 9]. The write
// position never passes the read position.
void TweenSystem::reclaim() {
    size_t kept = 0;
    for (uint32_t index : active_) {
        TweenRecord& r = *records_[index];
        // A sequence released earlier in this loop has already released its steps and cleared
        // their parent. Without the Free test such a step would be released again and its slot
        // would enter free_ twice.
        if (r.parent || r.state == TweenState::Free) continue;
        if (r.state == TweenState::Live) {
            active_[kept++] = index;
        } else {
            release(r);
        }
    }
    active_.resize(kept);
}

void TweenSystem::release(TweenRecord& r) {
    // Steps go first, because the reset below empties the list that leads to them. Nested
    // sequences are released the same way, level by level.
    for (SequenceStep& s : r.steps) release(*s.step);
    uint32_t index = r.index, generation = r.generation + 1;
    // The reset also drops the stored callbacks and whatever they captured; index and generation
    // are carried across it, the latter raised by one so that old handles no longer match.
    r = TweenRecord{};
    r.index = index;
    r.generation = generation;
    free_.push_back(index);
}

}  // namespace engine
