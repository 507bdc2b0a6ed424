// Particle effects: bursts and streams of sprite particles with a lifetime, speed, spread,
// gravity, and size and colour over their life, drawn in the world layer. An effect may end with
// the removal of its own object.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;
struct DrawList;
struct Sprite;

/// A range that each new particle draws its value from, both ends included.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A value at a fraction of a particle's life (0 born, 1 dying).
template <class T>
struct LifeKey {
    float t = 0;
    T value{};
};

/// `count` particles at once, `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 1;
};

enum class EmitShape : uint8_t {
    /// Within `spread` degrees around `direction`.
    Cone,
    /// Outwards in every direction.
    Circle,
};

enum class StopAction : uint8_t {
    None,
    /// Removes the system's object once the effect has ended and its last particle died.
    Destroy,
};

struct Particle {
    /// In world units, or in the object's local space when the system does not simulate in the
    /// world.
    Vec2 position;
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    const Sprite* sprite = nullptr;
};

/// Emits and moves sprite particles. The fields are its screen data; each particle draws its
/// start values from the engine's random source, so a run with the same seed repeats. A system
/// that plays on awake starts in its first step and again each time it is enabled or its object
/// activated; disabling or deactivating it clears its particles.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    // One emission cycle.
    float duration = 1;  // seconds
    bool looping = false;
    bool playOnAwake = true;

    // Emission.
    float rateOverTime = 0;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    /// Emission pauses while this many particles live; room for them is made when it plays.
    int maxParticles = 100;

    // Start values of each particle.
    FloatRange startLifetime{1};  // seconds
    FloatRange startSpeed{1};     // world units a second
    /// Scale of the sprite's own size.
    FloatRange startSize{1};
    FloatRange startRotation{0};    // degrees
    FloatRange angularVelocity{0};  // degrees a second
    Color startColor = Color::white();

    // Where particles start and which way they fly.
    EmitShape shape = EmitShape::Cone;
    float direction = 90;  // degrees, 90 is up; turned with the object
    float spread = 0;      // full angle of the cone, degrees
    /// Particles start within this circle around the object's origin.
    float radius = 0;

    // Over life.
    /// World units per second squared, in the simulation's space.
    Vec2 gravity;
    /// Multiplies the start size; keys in order of `t`, none keeps the size.
    std::vector<LifeKey<float>> sizeOverLife;
    /// Multiplies the start colour; keys in order of `t`, none keeps the colour.
    std::vector<LifeKey<Color>> colorOverLife;

    // Drawing.
    /// Each particle picks one at random.
    std::vector<const Sprite*> sprites;
    int sortingOrder = 0;
    /// Particles left behind stay where they are when the object moves; otherwise they move
    /// with it.
    bool worldSpace = true;
    StopAction stopAction = StopAction::None;

    ParticleSystem() = default;
    /// Copies the settings; the copy has no particles and starts as a fresh system does.
    ParticleSystem(const ParticleSystem&) = default;

    /// Starts the emission cycle from its beginning; particles alive keep going.
    void play();
    /// Stops emitting; particles alive live out their lives.
    void stop();
    /// Removes every live particle at once.
    void clear() { playback_.particles.clear(); }
    /// Emitting, or particles still alive.
    bool isAlive() const { return playback_.emitting || !playback_.particles.empty(); }
    bool isEmitting() const { return playback_.emitting; }
    /// Live particles, oldest first.
    std::span<const Particle> particles() const { return playback_.particles; }
    /// The particle's place in the world.
    Vec2 worldPosition(const Particle& p) const;
    /// The particle's scale of its sprite at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

protected:
    void onAttach() override;
    void onDetach() override;
    void onEnabledChanged() override;

private:
    friend class ParticleSystems;

    /// Belongs to one system: a copy starts without particles, waiting for its first step.
    struct Playback {
        std::vector<Particle> particles;
        float time = 0;      // into the emission cycle
        float rateDebt = 0;  // fraction of the next particle owed by the emission rate
        bool emitting = false;
        bool started = false;  // played on awake, or told to play or stop
        // Playing since the last play and not yet ended; the step that ends it runs the stop
        // action.
        bool live = false;

        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    void advance(float dt);
    void emit(float dt);
    void spawn(float age, const Affine& toWorld, float worldTurn);

    Playback playback_;
};

/// Steps the particle systems (frame step 7, after the animators) and draws their particles.
class ParticleSystems {
public:
    explicit ParticleSystems(Engine& engine) : engine_(engine) {}
    /// Ages, moves and emits the particles of every enabled system on an active object; a system
    /// that removes its object queues the removal here, in the step its last particle dies.
    void step(float dt);
    /// One world-layer sprite item per live particle, sorted with the system's object.
    void appendDrawItems(DrawList& list);

private:
    friend class ParticleSystem;
    void add(ParticleSystem& system) { systems_.push_back(&system); }
    void remove(ParticleSystem& system);

    [[maybe_unused]] Engine& engine_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
