// Animators: named states, each a clip of key-framed tracks that drive the local transform, the
// tint, the sprite and the activity of the animator's object and of objects below it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Engine;
class SpriteRenderer;
class Tintable;
struct Sprite;

/// A value at a time, in seconds from the start of the clip.
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

enum class TrackProperty : uint8_t {
    LocalPosition,
    LocalRotation,
    LocalScale,
    Tint,
    Sprite,
    Active
};

/// One property of one object, keyed in time. Position, rotation (Euler degrees, not wrapped, so a
/// key of 360 spins a full turn), scale and tint are interpolated linearly; sprite and active
/// step to each key's value when its time comes. Before the first key the first value holds, after
/// the last key the last value.
struct AnimationTrack {
    /// A descendant of the animator's object ("Body/Eye"); empty for the object itself.
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    std::vector<Keyframe<Vec3>> vectors;
    std::vector<Keyframe<Color>> colors;
    std::vector<Keyframe<const Sprite*>> sprites;
    std::vector<Keyframe<bool>> flags;
};

/// The motion of one state: its tracks, its length and what happens at its end. Clips are data;
/// animator copies share them.
class AnimationClip {
public:
    /// Seconds; 0 takes the time of the last key.
    float length = 0;
    /// Starts over at the end; otherwise the last frame holds, or `next` begins.
    bool loop = false;
    /// State entered when this clip ends without looping (an entry animation going idle).
    std::string next;

    // Tracks; keys may come in any order. A track without keys is not added.
    /// Local position of the object at `path`.
    AnimationClip& position(std::string path, std::vector<Keyframe<Vec3>> keys);
    /// Local Euler angles in degrees.
    AnimationClip& rotation(std::string path, std::vector<Keyframe<Vec3>> keys);
    /// Local scale.
    AnimationClip& scale(std::string path, std::vector<Keyframe<Vec3>> keys);
    /// Colour of the first tintable component (sprite renderer, UI image) of the object.
    AnimationClip& tint(std::string path, std::vector<Keyframe<Color>> keys);
    /// Sprite frames of the object's sprite renderer.
    AnimationClip& sprites(std::string path, std::vector<Keyframe<const Sprite*>> keys);
    /// The object's own active flag.
    AnimationClip& active(std::string path, std::vector<Keyframe<bool>> keys);

    /// Length in seconds: `length`, or the last key's time when that is 0.
    float duration() const { return length > 0 ? length : lastKey_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

private:
    AnimationClip& add(AnimationTrack track);

    std::vector<AnimationTrack> tracks_;
    float lastKey_ = 0;
};

/// Plays one of its named states on its object. Enabling the animator, or activating its object,
/// starts the default state from its beginning; disabling or deactivating stops it where it
/// stands. A fresh animator starts its default state in its first step. Track paths are resolved
/// when a state begins: objects made below the animator later join at the next state.
class Animator : public ComponentOf<Animator> {
public:
    /// Playback rate: 1 is game time, 0 pauses; negative counts as 0.
    float speed = 1;

    Animator() = default;
    /// Copies the states and settings; the copy starts its default state afresh.
    Animator(const Animator&) = default;

    /// Adds a state, or gives an existing one a new clip. The first state added is the default.
    Animator& addState(std::string name, AnimationClip clip);
    /// Names the state that enabling starts; an unknown name is reported when it is played.
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }
    /// The default state's name; empty while there are no states.
    const std::string& defaultState() const;
    bool hasState(std::string_view name) const { return findState(name) >= 0; }

    /// Starts the state from its beginning and poses its first frame at once, also while the
    /// animator is disabled (it then holds that pose). An unknown name writes one error line and
    /// leaves the animator as it was.
    void play(std::string_view name);
    /// Stops where it stands: the pose stays and no state is current.
    void stop();
    /// The state playing or holding its last frame; empty when stopped.
    const std::string& currentState() const;
    /// True while the current state moves: it loops, or has not reached the end of its clip.
    bool isPlaying() const;
    /// Clip lengths played in the current state: 0 at its start, 1 at its end, and past 1 in a
    /// looping clip's later rounds; 0 when stopped.
    float normalizedTime() const;

protected:
    void onAttach() override;
    void onDetach() override;
    void onEnabledChanged() override;

private:
    friend class AnimationSystem;

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    /// What a track drives, found when its state begins.
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> component;
        Tintable* tint = nullptr;
        SpriteRenderer* renderer = nullptr;
    };
    /// Belongs to one animator: a copy starts idle, waiting for its default state.
    struct Playback {
        int state = -1;
        std::shared_ptr<const AnimationClip> clip;
        float time = 0;
        int rounds = 0;
        bool holding = false;
        bool awaitingDefault = true;
        // Changes with every state entered or stop, so that a pose that deactivates the
        // animator's own object notices and stops applying.
        uint32_t serial = 0;
        std::vector<Binding> bindings;

        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    int findState(std::string_view name) const;
    void advance(float dt);
    void enter(int state, float time);
    void bind();
    void pose(float time);
    void startDefault();

    std::vector<State> states_;
    std::string defaultState_;
    Playback playback_;
};

/// Steps the animators: frame step 7, after the tweens.
class AnimationSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    /// Advances every enabled animator on an active object by `dt` seconds. Animators made during
    /// the step first move in the next one.
    void step(float dt);

private:
    friend class Animator;
    void add(Animator& animator) { animators_.push_back(&animator); }
    void remove(Animator& animator);

    [[maybe_unused]] Engine& engine_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
