// Internals of the tween module, shared by its source files: the record of one tween, the
// time-stepping (delay, loops, sequences) and the normalised update of each kind of tween.
// Game code includes tween.h.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/engine/tween.h"

namespace engine {

enum class TweenKind : uint8_t {
    Move,
    LocalMove,
    Jump,
    Scale,
    Rotate,
    Color,
    Fade,
    Value,
    Call,
    Sequence
};

/// Live until over (ended or killed); an over record waits for `TweenSystem::reclaim`.
enum class TweenState : uint8_t { Free, Live, Over };

/// Where the tween's clock stands: before its delay is over, between start and end, past its end.
enum class TweenPhase : uint8_t { Before, Running, After };

/// Up to four channels: x y z of a vector, r g b a of a colour, or one float.
using TweenValue = std::array<float, 4>;

struct SequenceStep {
    double at = 0;
    TweenRecord* step = nullptr;
};

struct TweenRecord {
    uint32_t index = 0;
    uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Call;
    TweenPhase phase = TweenPhase::Before;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    bool relative = false;
    bool begun = false;
    bool hasTarget = false;

    int loops = 1;  // -1: endless
    int loop = 0;   // the loop the clock is in
    double delay = 0;
    double duration = 0;  // one loop; for a sequence the span of its steps
    double time = 0;      // since the tween was placed, delay included

    // What the tween drives, and the game object whose life it follows.
    Ref<Object> target;
    Ref<GameObject> object;
    Tintable* tintable = nullptr;  // valid while `target` resolves

    TweenValue given{}, from{}, to{};
    float jumpHeight = 0;
    int jumps = 1;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> action;  // of delayed calls and sequence callbacks

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    TweenRecord* parent = nullptr;    // the sequence this is a step of
    std::vector<SequenceStep> steps;  // of a sequence, by start time
    double lastStepAt = 0;            // where `join` puts its step
};

/// Seconds from placing the tween to its end: delay and every loop (endless counts once).
double tweenSpan(const TweenRecord& r);

/// Moves the tween's clock to `time` seconds after it was placed, running what that passes:
/// the first update reads the start values, loop ends, completion. With `finish` it goes to its
/// end at once (an endless tween to the end of its current loop). A record outside sequences
/// becomes over when it ends; a step of a sequence stays live, for the sequence's next loop.
void advanceTween(TweenRecord& r, double time, bool finish = false);

/// Marks the tween and its steps as over: they do nothing more and their handles go empty.
void markOver(TweenRecord& r);

/// Whether the tween's target is still there (always, for a tween without one).
bool tweenTargetAlive(const TweenRecord& r);

/// Whether the tween drives `target`, or a component of it when it is a game object.
bool tweenDrives(const TweenRecord& r, const Object& target);

/// Reads the start values, and the end value that depends on them.
void readTweenStart(TweenRecord& r);

/// Writes the value at normalised time `t` (0 start, 1 end) through the tween's easing.
void applyTween(TweenRecord& r, float t);

}  // namespace engine
