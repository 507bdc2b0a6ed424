// The normalised half of a tween: what each kind reads at its first update and writes for a
// normalised time. Nothing here knows about seconds, delays or loops.
#include <cmath>

#include "platform/engine/tween_internal.h"

namespace engine {

namespace {

// The unused fourth channel is filled with 0, so the blend over the whole TweenValue stays defined
// for three-part kinds.
TweenValue channels(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
TweenValue channels(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec3 vec3(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}
Color color(const TweenValue& v) {
    return {v[0], v[1], v[2], v[3]};
}

/// The change of an angle wrapped to [-180, 180], for turning the short way.
float shortestTurn(float degrees) {
    // fmod keeps the sign of its input and leaves d strictly between -360 and 360, so one
    // correction is enough. Going from 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(degrees, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// A relative rotation is left out because its `given` is an amount to add, not an angle to end on.
bool snapsToGiven(const TweenRecord& r) {
    return r.kind == TweenKind::Rotate && r.rotateMode == RotateMode::Shortest && !r.relative;
}

}  // namespace

bool tweenTargetAlive(const TweenRecord& r) {
    if (!r.hasTarget) return true;
    // The object is asked as well as the target, since one queued for destruction can still be
    // reachable through its reference.
    GameObject* o = r.object.get();
    return o && !o->destroyed() && r.target.get();
}

bool tweenDrives(const TweenRecord& r, const Object& target) {
    return r.hasTarget && (r.target.get() == &target || r.object.get() == &target);
}

// Fills `from` and `to`, so it has to run before applyTween blends them. Call and Sequence have no
// values and leave both untouched.
void readTweenStart(TweenRecord& r) {
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            r.from = channels(r.object->transform().position());
            break;
        case TweenKind::LocalMove:
            r.from = channels(r.object->transform().localPosition);
            break;
        case TweenKind::Scale:
            r.from = channels(r.object->transform().localScale);
            break;
        case TweenKind::Rotate:
            r.from = channels(r.object->transform().localEulerAngles);
            break;
        case TweenKind::Color:
            r.from = channels(r.tintable->tint());
            break;
        case TweenKind::Fade:
            r.from = {r.tintable->tint().a, 0, 0, 0};
            break;
        case TweenKind::Value:
            r.from = {r.get(), 0, 0, 0};
            break;
        case TweenKind::Call:
        case TweenKind::Sequence:
            return;
    }
    bool relative =
        r.relative || (r.kind == TweenKind::Rotate && r.rotateMode == RotateMode::Relative);
    // `to` is rebuilt from `given`, which stays unchanged, so reading the start again does not add
    // a relative change twice.
    for (size_t i = 0; i < r.to.size(); ++i)
        r.to[i] = relative ? r.from[i] + r.given[i] : r.given[i];
    if (snapsToGiven(r)) {
        // Replaces the plain end for the three angles. From 350 with 10 given, `to` becomes 370,
        // and the blend climbs 20 degrees instead of falling 340.
        for (size_t i = 0; i < 3; ++i) r.to[i] = r.from[i] + shortestTurn(r.given[i] - r.from[i]);
    }
}

void applyTween(TweenRecord& r, float t) {
    float e = ease(r.ease, t);
    TweenValue v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = lerp(r.from[i], r.to[i], e);
    // Null for a tween without an object; only the kinds that move, scale or rotate use it.
    Transform* tf = r.object ? &r.object->transform() : nullptr;
    switch (r.kind) {
        case TweenKind::Move:
            tf->setPosition(vec3(v));
            break;
        case TweenKind::LocalMove:
            tf->localPosition = vec3(v);
            break;
        case TweenKind::Jump: {
            // One parabola per jump over the eased way: 0 at each landing, `jumpHeight` halfway.
            float f = e * static_cast<float>(r.jumps);
            // With 2 jumps and e = 0.25, f and hop are both 0.5, and 4 * 0.5 * 0.5 = 1 gives the
            // full height. At e = 1, f is 2 and hop is 0, a landing.
            float hop = f - std::floor(f);
            Vec3 p = vec3(v);
            p.y += r.jumpHeight * 4 * hop * (1 - hop);
            tf->setPosition(p);
            break;
        }
        case TweenKind::Scale:
            tf->localScale = vec3(v);
            break;
        // The test uses the raw t, not the eased e, so an ease that overshoots midway does not
        // snap early.
        case TweenKind::Rotate:
            // The short way may pass 360; the end is the angle that was asked for.
            tf->localEulerAngles = t >= 1 && snapsToGiven(r) ? vec3(r.given) : vec3(v);
            break;
        case TweenKind::Color:
            r.tintable->setTint(color(v));
            break;
        case TweenKind::Fade: {
            // The tint is read again on each update, so changes made to red, green and blue during
            // a fade survive.
            Color c = r.tintable->tint();
            c.a = v[0];
            r.tintable->setTint(c);
            break;
        }
        case TweenKind::Value:
            r.set(v[0]);
            break;
        case TweenKind::Call:
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace engine
