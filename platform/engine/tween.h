// Tweens: move, local move, jump, scale, rotate, colour and fade, any float through a getter and a
// setter, delayed calls, sequences and loops. The engine steps them once a frame, after routines.
//
//   auto& tw = engine().tweens();
//   tw.move(fish, {1, 2, 0}, 0.5f).setEase(Ease::Linear).onComplete([this] { swimAway(); });
//   tw.sequence().append(tw.scale(star, 0, 0.3f)).appendInterval(1).appendCallback(
//       [this] { next(); });
//
// A tween reads its start values (and a relative tween its end value) at its first update, when
// its delay is over, not when it is made; so tweens queued one after another on one object chain
// up. A tween made while the tweens are being stepped (in a callback) first moves in the next
// frame. Handles are weak: once a tween is over or killed, its handle does nothing.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/tintable.h"
#include "platform/engine/tween_ease.h"

namespace engine {

class Engine;
class TweenSystem;
struct TweenRecord;
enum class TweenKind : uint8_t;

/// How a looping tween begins each new loop. Endless loops restart unless told otherwise.
enum class LoopType : uint8_t {
    Restart,  ///< from the start values read in the first loop
    Yoyo,     ///< backwards every other loop
};

enum class RotateMode : uint8_t {
    Shortest,   ///< each axis turns the short way: its change is wrapped to ±180°
    Beyond360,  ///< the raw difference of the angles, so several turns when asked
    Relative,   ///< the given angles are added to the start (as `setRelative` does)
};

/// The game object a transform tween drives, given by reference, pointer, handle or transform.
struct ObjectTarget {
    Ref<GameObject> object;
    ObjectTarget(GameObject& o) : object(&o) {}
    ObjectTarget(GameObject* o) : object(o) {}
    ObjectTarget(Ref<GameObject> o) : object(o) {}
    ObjectTarget(Transform& t) : object(&t.gameObject()) {}
};

/// A component with a tint (a sprite renderer, a UI image) for colour and fade tweens.
struct TintTarget {
    Ref<Component> component;
    Tintable* tintable = nullptr;

    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, Tintable> TintTarget(T* c)
        : component(c), tintable(c) {}
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, Tintable> TintTarget(T& c)
        : TintTarget(&c) {}
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, Tintable> TintTarget(
        const Ref<T>& c)
        : TintTarget(c.get()) {}
};

/// A tween or a sequence, as sequences take their steps. Empty when default-made.
class TweenId {
public:
    TweenId() = default;
    /// True while the tween waits out its delay, runs, or belongs to a running sequence.
    bool isActive() const { return record() != nullptr; }
    /// Stops the tween where it stands; with `complete` it first jumps to its end and runs its
    /// completion callbacks. A step of a sequence is left out of the rest of the sequence.
    void kill(bool complete = false) const;

protected:
    TweenId(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenRecord* record() const;

    friend class TweenSystem;
    friend class SequenceHandle;
    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// Settings every tween and sequence has. Each returns the handle, for chaining; on a tween that
/// is over they do nothing. A handle must not outlive the engine that made it.
template <class Self>
class BasicTweenHandle : public TweenId {
public:
    BasicTweenHandle() = default;
    /// Waits this long before the first update. Fixed once the tween is in a sequence.
    Self setDelay(float seconds) const;
    /// Plays `count` times, or endlessly with -1. Fixed once the tween is in a sequence, where
    /// an endless tween plays once.
    Self setLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs at the first update, after the start values are read.
    Self onStart(std::function<void()> fn) const;
    /// Runs after every update that moved the tween.
    Self onUpdate(std::function<void()> fn) const;
    /// Runs at the end of every loop, the last one included.
    Self onStepComplete(std::function<void()> fn) const;
    /// Runs once when the tween reaches its end; never when it is killed without completion or
    /// its target is destroyed. Inside the callback the tween already reads as over.
    Self onComplete(std::function<void()> fn) const;

protected:
    BasicTweenHandle(TweenSystem* system, uint32_t index, uint32_t generation)
        : TweenId(system, index, generation) {}
    Self self() const { return static_cast<const Self&>(*this); }
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;
    /// The curve of this tween; without one it uses `kDefaultEase`.
    TweenHandle setEase(Ease e) const;
    /// The end becomes the start plus the given value, both read at the first update.
    TweenHandle setRelative(bool on = true) const;

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation)
        : BasicTweenHandle(system, index, generation) {}
};

/// A timeline of steps: tweens, nested sequences, intervals and callbacks. It runs linearly in
/// time; each tween in it keeps its own easing. A step leaves the system's own list and is driven
/// by the sequence; only a tween that has not begun and is in no other sequence can be a step,
/// and a sequence takes steps only until it begins and while it is in no other sequence.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    /// Puts `step` at the end: it begins when everything before it has ended.
    SequenceHandle append(const TweenId& step) const;
    /// Puts `step` at the start of the last step put in, so that the two begin together.
    SequenceHandle join(const TweenId& step) const;
    /// Puts `step` at `seconds` from the start of the sequence.
    SequenceHandle insert(float seconds, const TweenId& step) const;
    /// Adds a pause at the end.
    SequenceHandle appendInterval(float seconds) const;
    /// Moves everything already in the sequence `seconds` later.
    SequenceHandle prependInterval(float seconds) const;
    /// Calls `fn` at the end of what is in the sequence so far.
    SequenceHandle appendCallback(std::function<void()> fn) const;
    /// Calls `fn` at `seconds` from the start of the sequence.
    SequenceHandle insertCallback(float seconds, std::function<void()> fn) const;
    /// Seconds of one loop, delays of the steps included; 0 once the sequence is over.
    float duration() const;

private:
    friend class TweenSystem;
    SequenceHandle(TweenSystem* system, uint32_t index, uint32_t generation)
        : BasicTweenHandle(system, index, generation) {}
    SequenceHandle place(double at, const TweenId& step, bool atEnd) const;
    TweenRecord* fillable() const;
};

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// Advances every tween by `dt` seconds, in the order they were made; callbacks run here.
    /// Tweens made during this call first move in the next one.
    void step(float dt);

    // Tweens. A missing or destroyed target writes one error line and gives an empty handle.
    // A tween whose target is destroyed later ends quietly at its next update.

    /// Moves the object's world position to `to`.
    TweenHandle move(ObjectTarget target, Vec3 to, float duration);
    /// Moves the object's local position to `to`.
    TweenHandle localMove(ObjectTarget target, Vec3 to, float duration);
    /// Jumps to the world position `to`: the way there is eased as a whole, and each of `jumps`
    /// jumps rises `height` above that way and comes back down.
    TweenHandle jump(ObjectTarget target, Vec3 to, float height, int jumps, float duration);
    /// Scales the object's local scale to `to`.
    TweenHandle scale(ObjectTarget target, Vec3 to, float duration);
    /// Scales all three axes to `to`.
    TweenHandle scale(ObjectTarget target, float to, float duration);
    /// Turns the object's local Euler angles (degrees) to `to`.
    TweenHandle rotate(ObjectTarget target, Vec3 to, float duration,
                       RotateMode mode = RotateMode::Shortest);
    /// Changes all four channels of the tint to `to`.
    TweenHandle color(TintTarget target, Color to, float duration);
    /// Changes the tint's alpha only; the colour stays whatever it is meanwhile.
    TweenHandle fade(TintTarget target, float alpha, float duration);
    /// Drives any float: `get` is read at the first update, `set` called at every update. The
    /// tween lives only as long as `owner`, whose state the two functions may touch.
    TweenHandle value(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);
    /// Calls `fn` after `seconds`. Without an owner the call outlives screen loads, so a call
    /// that touches objects should name its owner and die with it.
    TweenHandle delayedCall(float seconds, std::function<void()> fn);
    TweenHandle delayedCall(float seconds, std::function<void()> fn, Ref<Object> owner);
    /// An empty sequence to fill; it begins at the next step like any tween. Without an owner
    /// it runs on when its steps' targets are gone and outlives screen loads, so a sequence with
    /// callbacks that touch objects should name its owner and die with it.
    SequenceHandle sequence();
    SequenceHandle sequence(Ref<Object> owner);

    /// Kills the tweens on `target` (on a game object also those on its components) and the
    /// delayed calls and sequences it owns; with `complete` each first jumps to its end and runs
    /// its completion callbacks. Returns how many were killed.
    int kill(const Object& target, bool complete = false);
    /// Stops every tween and sequence where it stands, with no completion callbacks.
    void killAll();
    /// True while a tween or a step of a running sequence drives `target` or, for a game object,
    /// one of its components. Delayed calls and sequences it owns do not count.
    bool isTweening(const Object& target) const;
    /// Tweens and sequences alive outside sequences; a sequence counts once.
    size_t count() const;

private:
    friend class TweenId;
    template <class>
    friend class BasicTweenHandle;
    friend class TweenHandle;
    friend class SequenceHandle;

    TweenRecord& create(TweenKind kind, bool topLevel);
    TweenHandle handle(const TweenRecord& r);
    TweenHandle objectTween(TweenKind kind, std::string_view name, const ObjectTarget& target,
                            Vec3 to, float duration);
    TweenHandle tintTween(TweenKind kind, std::string_view name, const TintTarget& target, Color to,
                          float duration);
    /// The game object `owner` lives on; null, with one error line, when it is gone.
    GameObject* ownerObject(const Ref<Object>& owner, std::string_view name);
    void own(TweenRecord& r, const Ref<Object>& owner, GameObject& object);
    TweenRecord* live(uint32_t index, uint32_t generation) const;
    void end(TweenRecord& r, bool complete);
    void error(std::string_view text);
    void reclaim();
    void release(TweenRecord& r);

    Engine& engine_;
    // Records never move, so a callback that makes tweens leaves the running one in place; a
    // record over is reset only in `reclaim`, outside every callback.
    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<uint32_t> free_;
    // Tweens outside sequences, in the order they were made.
    std::vector<uint32_t> active_;
};

}  // namespace engine
