/*
 * Plays key-framed clips on an object and its descendants, moving from state to state as clips
 * end. AnimationSystem::step calls advance on the active animators; advance adds the frame's time,
 * settles loops and follow-on states, then has pose write sampled values to the objects. Entering
 * a state resolves its track paths into bindings, which pose reads side by side with the clip's
 * tracks. Switching an object active can call back into the same animator, so a serial number that
 * changes with every enter and stop tells pose and advance that their playback is gone.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "platform/engine/tintable.h"

namespace engine {

namespace {

// Summed frame steps land a hair before a key's time. The slack lets a key (and a clip's end) be
// reached in the frame that is due; it is far below a frame's length.
constexpr float kSlack = 1e-4f;

// The sort is stable so that two keys at the same time keep the order they were given in. That
// makes a jump: with A then B both at 1 s, values run towards A before 1 s and start from B at 1
// s.
template <class T>
void sortKeys(std::vector<Keyframe<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

// Needs sorted keys. Gives the index of the first key strictly later than t: 0 before the first
// key, size() from the last key on. Key times 0, 1, 1, 2 with t = 1 give 3.
template <class T>
size_t firstAfter(const std::vector<Keyframe<T>>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe<T>& k) { return v < k.time; });
    return static_cast<size_t>(it - keys.begin());
}

// Needs at least one key. Past the two end checks a.time <= t < b.time holds, so the division is
// never by zero, even with keys that share a time.
template <class T>
T sampleLinear(const std::vector<Keyframe<T>>& keys, float t) {
    size_t i = firstAfter(keys, t);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const Keyframe<T>& a = keys[i - 1];
    const Keyframe<T>& b = keys[i];
    return lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

template <class T>
T sampleStep(const std::vector<Keyframe<T>>& keys, float t) {
    // With a key at 0.5, a time of 0.49995 already shows that key's value; without the slack it
    // would come a frame late.
    size_t i = firstAfter(keys, t + kSlack);
    return keys[i == 0 ? 0 : i - 1].value;
}

// Returned by reference when there is no state to name, so it has to outlive the calls.
const std::string kNoState;

AnimationTrack emptyTrack(std::string path, TrackProperty property) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    return track;
}

}  // namespace

// ---- AnimationClip ----

AnimationClip& AnimationClip::add(AnimationTrack track) {
    bool keyed = false;
    float last = 0;
    // Sorting comes first because the clip's last key time is read from the back of the list.
    auto prepare = [&](auto& keys) {
        if (keys.empty()) return;
        sortKeys(keys);
        keyed = true;
        last = keys.back().time;
    };
    prepare(track.vectors);
    prepare(track.colors);
    prepare(track.sprites);
    prepare(track.flags);
    // A track without keys must stay out: the samplers read the first or last key without checking
    // for an empty list.
    if (!keyed) return *this;
    lastKey_ = std::max(lastKey_, last);
    tracks_.push_back(std::move(track));
    return *this;
}

// This and the builders below each fill the one list that pose samples for their property; a
// mismatch would leave pose sampling an empty list.
AnimationClip& AnimationClip::position(std::string path, std::vector<Keyframe<Vec3>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::LocalPosition);
    track.vectors = std::move(keys);
    return add(std::move(track));
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Keyframe<Vec3>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::LocalRotation);
    track.vectors = std::move(keys);
    return add(std::move(track));
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Keyframe<Vec3>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::LocalScale);
    track.vectors = std::move(keys);
    return add(std::move(track));
}

AnimationClip& AnimationClip::tint(std::string path, std::vector<Keyframe<Color>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::Tint);
    track.colors = std::move(keys);
    return add(std::move(track));
}

AnimationClip& AnimationClip::sprites(std::string path, std::vector<Keyframe<const Sprite*>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::Sprite);
    track.sprites = std::move(keys);
    return add(std::move(track));
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Keyframe<bool>> keys) {
    AnimationTrack track = emptyTrack(std::move(path), TrackProperty::Active);
    track.flags = std::move(keys);
    return add(std::move(track));
}

// ---- Animator ----

Animator& Animator::addState(std::string name, AnimationClip clip) {
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    // A running state keeps its old clip, which the playback shares, until it is entered again.
    if (int i = findState(name); i >= 0) {
        states_[static_cast<size_t>(i)].clip = std::move(shared);
    } else {
        states_.push_back({std::move(name), std::move(shared)});
    }
    return *this;
}

const std::string& Animator::defaultState() const {
    if (!defaultState_.empty()) return defaultState_;
    return states_.empty() ? kNoState : states_.front().name;
}

int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Playing the current state restarts it, since enter resets time, rounds and holding.
void Animator::play(std::string_view name) {
    int i = findState(name);
    if (i < 0) {
        engine().log().error("animator: " + gameObject().name + " has no state named " +
                             std::string(name));
        return;
    }
    enter(i, 0);
    pose(0);
}

void Animator::stop() {
    Playback& p = playback_;
    p.state = -1;
    p.clip.reset();
    p.time = 0;
    p.rounds = 0;
    p.holding = false;
    // Cleared so that the next advance does not start the default state again after a deliberate
    // stop.
    p.awaitingDefault = false;
    ++p.serial;
    p.bindings.clear();
}

// The name lives in states_, so a reference kept across addState may dangle.
const std::string& Animator::currentState() const {
    return playback_.state < 0 ? kNoState : states_[static_cast<size_t>(playback_.state)].name;
}

bool Animator::isPlaying() const {
    return playback_.state >= 0 && !playback_.holding;
}

float Animator::normalizedTime() const {
    const Playback& p = playback_;
    if (p.state < 0) return 0;
    if (p.holding) return 1;
    float len = p.clip->duration();
    // Half a second into the third round of a 2 s clip gives 2 + 0.25 = 2.25. A zero-length clip
    // has no fraction to add.
    return static_cast<float>(p.rounds) + (len > 0 ? p.time / len : 0);
}

void Animator::onAttach() {
    engine().animation().add(*this);
}

// The system holds plain pointers, so an animator must leave its list before it goes away.
void Animator::onDetach() {
    engine().animation().remove(*this);
}

void Animator::onEnabledChanged() {
    if (isActiveAndEnabled()) {
        startDefault();
    } else {
        stop();
    }
}

void Animator::startDefault() {
    // Without states yet (a builder still filling them in) the default starts in the first step
    // that finds one.
    playback_.awaitingDefault = states_.empty();
    // The waiting flag is already false here, so an unknown default name is reported once and not
    // in every step.
    if (!states_.empty()) play(defaultState());
}

void Animator::enter(int state, float time) {
    Playback& p = playback_;
    p.state = state;
    p.clip = states_[static_cast<size_t>(state)].clip;
    p.time = time;
    p.rounds = 0;
    p.holding = false;
    p.awaitingDefault = false;
    ++p.serial;
    // Comes last, because bind reads the state and clip set above.
    bind();
}

void Animator::bind() {
    Playback& p = playback_;
    p.bindings.clear();
    GameObject& self = gameObject();
    auto report = [&](const AnimationTrack& track, const char* what) {
        const std::string where = track.path.empty() ? self.name : self.name + "/" + track.path;
        engine().log().error("animator: state " + states_[static_cast<size_t>(p.state)].name +
                             " finds " + what + " at " + where);
    };
    for (const AnimationTrack& track : p.clip->tracks()) {
        // A binding is added even when its target is not found, so that binding i belongs to track
        // i; pose skips the incomplete ones.
        Binding& b = p.bindings.emplace_back();
        GameObject* target = track.path.empty() ? &self : self.findChild(track.path);
        if (!target) {
            report(track, "no object");
            continue;
        }
        b.object = target;
        if (track.property == TrackProperty::Tint) {
            if (Tintable* t = target->getComponent<Tintable>()) {
                b.tint = t;
                // The cast gives a component reference to test before the plain tint pointer is
                // used.
                b.component = dynamic_cast<Component*>(t);
            } else {
                report(track, "nothing to tint");
            }
        } else if (track.property == TrackProperty::Sprite) {
            if (auto* r = target->getComponent<SpriteRenderer>()) {
                b.renderer = r;
                b.component = r;
            } else {
                report(track, "no sprite renderer");
            }
        }
    }
}

void Animator::pose(float time) {
    Playback& p = playback_;
    // Held here: a track may stop this animator, and the clip must outlive the loop.
    std::shared_ptr<const AnimationClip> clip = p.clip;
    const uint32_t serial = p.serial;
    const std::vector<AnimationTrack>& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const Binding& b = p.bindings[i];
        GameObject* obj = b.object.get();
        if (!obj) continue;
        switch (track.property) {
            case TrackProperty::LocalPosition:
                obj->transform().localPosition = sampleLinear(track.vectors, time);
                break;
            case TrackProperty::LocalRotation:
                obj->transform().localEulerAngles = sampleLinear(track.vectors, time);
                break;
            case TrackProperty::LocalScale:
                obj->transform().localScale = sampleLinear(track.vectors, time);
                break;
            case TrackProperty::Tint:
                if (b.component) b.tint->setTint(sampleLinear(track.colors, time));
                break;
            case TrackProperty::Sprite:
                if (b.component) b.renderer->sprite = sampleStep(track.sprites, time);
                break;
            case TrackProperty::Active:
                // Switching an object runs its enable and disable moments, which may stop or
                // replay this animator, or deactivate its own object.
                obj->setActive(sampleStep(track.flags, time));
                // After a change the bindings may be cleared or rebuilt, so neither b nor the
                // remaining tracks may be applied.
                if (p.serial != serial) return;
                break;
        }
    }
}

void Animator::advance(float dt) {
    Playback& p = playback_;
    if (p.awaitingDefault) startDefault();
    if (p.state < 0 || p.holding) return;
    p.time += dt * std::max(speed, 0.f);
    // A chain of states that end at once (zero-length clips naming each other) ends here.
    const size_t maxHops = states_.size();
    for (size_t hop = 0;; ++hop) {
        const float len = p.clip->duration();
        if (p.time + kSlack < len) break;
        if (p.clip->loop) {
            // A looping clip without length would divide by zero below, so it rests on time 0.
            if (len <= 0) {
                p.time = 0;
                break;
            }
            // At 5 s in a 2 s clip, 2 laps are counted and 1 s remains. At 1.99995 s the slack
            // counts a full lap and the small negative rest becomes 0.
            float laps = std::floor((p.time + kSlack) / len);
            p.rounds += static_cast<int>(laps);
            p.time = std::max(0.f, p.time - laps * len);
            break;
        }
        // The last frame is shown before anything else begins, so that properties the next
        // state leaves alone keep the ended state's final values.
        const float over = std::max(0.f, p.time - len);
        const uint32_t serial = p.serial;
        pose(len);
        // The last frame stopped or replayed this animator, so the clip and time belong to that
        // newer playback, or there is no clip at all.
        if (p.serial != serial) return;
        const std::string& nextName = p.clip->next;
        int next = nextName.empty() ? -1 : findState(nextName);
        if (next < 0 && !nextName.empty()) {
            engine().log().error("animator: " + gameObject().name + " has no state named " +
                                 nextName);
        }
        // Holding also covers an unknown next state, which is thereby reported once. Two
        // zero-length states naming each other are entered twice more, then the third end holds.
        if (next < 0 || hop >= maxHops) {
            p.holding = true;
            p.time = len;
            return;
        }
        enter(next, over);
    }
    pose(p.time);
}

// ---- AnimationSystem ----

void AnimationSystem::step(float dt) {
    const size_t n = animators_.size();
    // The second test keeps the index inside the list when animators are removed during the step.
    for (size_t i = 0; i < n && i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a->isActiveAndEnabled()) a->advance(dt);
    }
}

void AnimationSystem::remove(Animator& animator) {
    std::erase(animators_, &animator);
}

}  // namespace engine
