// The time half of a tween: delay, loops, the first update and completion, and sequences driving
// their steps. A tween's clock is a time since it was placed; everything else is derived from it,
// so a sequence can move a step's clock forwards, backwards (yoyo) or back to its start.
#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/tween_internal.h"

namespace engine {

namespace {

bool live(const TweenRecord& r) {
    return r.state == TweenState::Live;
}

bool backwardIn(const TweenRecord& r, int loop) {
    return r.loopType == LoopType::Yoyo && loop % 2 == 1;
}

/// Runs one of the tween's callbacks. The function is moved out while it runs, so a callback
/// that replaces itself never destroys the code that is running.
void fire(TweenRecord& r, std::function<void()> TweenRecord::*slot) {
    if (!(r.*slot)) return;
    std::function<void()> fn = std::move(r.*slot);
    r.*slot = nullptr;
    fn();
    if (!(r.*slot)) r.*slot = std::move(fn);
}

/// Drives the steps of a sequence to time `s` of its loop. Going backwards the later steps go
/// first, so that the earliest step's values are the ones left standing.
void playSteps(TweenRecord& seq, double s, bool backward) {
    std::vector<SequenceStep>& steps = seq.steps;
    if (!backward) {
        for (size_t i = 0; i < steps.size() && live(seq); ++i)
            advanceTween(*steps[i].step, s - steps[i].at);
    } else {
        for (size_t i = steps.size(); i-- > 0 && live(seq);)
            advanceTween(*steps[i].step, s - steps[i].at);
    }
}

/// Back to the state before the first update, with the start values written again.
void rewind(TweenRecord& r) {
    if (r.phase == TweenPhase::Before) return;
    r.phase = TweenPhase::Before;
    r.loop = 0;
    if (!live(r) || !r.begun || !tweenTargetAlive(r)) return;
    if (r.kind == TweenKind::Sequence) {
        for (size_t i = r.steps.size(); i-- > 0;) rewind(*r.steps[i].step);
    } else {
        applyTween(r, 0);
    }
}

/// Shows normalised time `t` of loop `loop`.
void play(TweenRecord& r, int loop, double t) {
    bool backward = backwardIn(r, loop);
    double u = backward ? 1 - t : t;
    if (r.kind == TweenKind::Sequence) {
        playSteps(r, u * r.duration, backward);
    } else {
        applyTween(r, static_cast<float>(u));
    }
}

/// Ends every loop before `loop`: a sequence plays each to its end, then restarts or turns.
bool crossLoops(TweenRecord& r, int loop) {
    while (r.loop < loop) {
        if (r.kind == TweenKind::Sequence) {
            play(r, r.loop, 1);
            if (!live(r)) return false;
        }
        fire(r, &TweenRecord::onStepComplete);
        if (!live(r)) return false;
        ++r.loop;
        if (r.kind == TweenKind::Sequence && r.loopType == LoopType::Restart) {
            for (size_t i = r.steps.size(); i-- > 0;) rewind(*r.steps[i].step);
        }
    }
    return true;
}

void complete(TweenRecord& r, int lastLoop) {
    if (!crossLoops(r, lastLoop)) return;
    play(r, lastLoop, 1);
    if (!live(r)) return;
    r.phase = TweenPhase::After;
    fire(r, &TweenRecord::onUpdate);
    if (!live(r)) return;
    fire(r, &TweenRecord::onStepComplete);
    if (!live(r)) return;
    if (r.kind == TweenKind::Call) {
        fire(r, &TweenRecord::action);
        if (!live(r)) return;
    }
    // A finished tween outside sequences is over before its completion runs, so the callback
    // sees its target free and may start the next tween on it.
    if (!r.parent) markOver(r);
    fire(r, &TweenRecord::onComplete);
}

}  // namespace

double tweenSpan(const TweenRecord& r) {
    return r.delay + r.duration * std::max(r.loops, 1);
}

void markOver(TweenRecord& r) {
    r.state = TweenState::Over;
    for (SequenceStep& s : r.steps) markOver(*s.step);
}

void advanceTween(TweenRecord& r, double time, bool finish) {
    if (!live(r)) return;
    if (!tweenTargetAlive(r)) {
        markOver(r);
        return;
    }
    r.time = time;
    double local = time - r.delay;
    if (!finish && local < -kTimeEpsilon) {
        rewind(r);
        return;
    }
    if (!r.begun) {
        r.begun = true;
        readTweenStart(r);
        fire(r, &TweenRecord::onStart);
        if (!live(r)) return;
    }
    const bool endless = r.loops < 0;
    if (finish) {
        if (r.phase != TweenPhase::After) complete(r, endless ? r.loop : r.loops - 1);
        return;
    }
    const double d = r.duration;
    if (!endless && local >= d * r.loops - kTimeEpsilon) {
        if (r.phase != TweenPhase::After) complete(r, r.loops - 1);
        return;
    }
    r.phase = TweenPhase::Running;
    if (d <= kTimeEpsilon) {
        // An endless loop of no length stands at its end and never completes.
        play(r, r.loop, 1);
    } else {
        local = std::max(local, 0.0);
        int loop = static_cast<int>(std::floor((local + kTimeEpsilon) / d));
        double t = std::clamp((local - loop * d) / d, 0.0, 1.0);
        if (loop > r.loop) {
            if (!crossLoops(r, loop)) return;
        } else {
            r.loop = loop;
        }
        play(r, loop, t);
    }
    if (live(r)) fire(r, &TweenRecord::onUpdate);
}

}  // namespace engine
