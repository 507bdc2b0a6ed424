#include "platform/engine/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace engine {

namespace {

// Summed frame steps land a hair before a due time. The slack lets a burst fire, and a particle
// die, in the frame that is due; it is far below a frame's length.
constexpr float kSlack = 1e-4f;

template <class T>
T sampleLife(const std::vector<LifeKey<T>>& keys, float t, T none) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t >= keys[i].t) continue;
        const LifeKey<T>& a = keys[i - 1];
        const LifeKey<T>& b = keys[i];
        return lerp(a.value, b.value, (t - a.t) / (b.t - a.t));
    }
    return keys.back().value;
}

Vec2 heading(float degrees) {
    float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

float lifeFraction(const Particle& p) {
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
}

}  // namespace

// ---- ParticleSystem ----

void ParticleSystem::play() {
    Playback& p = playback_;
    p.started = true;
    p.live = true;
    p.emitting = true;
    p.time = 0;
    p.rateDebt = 0;
    p.particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (sprites.empty())
        engine().log().error("particles: " + gameObject().name + " has no sprites");
}

void ParticleSystem::stop() {
    playback_.started = true;
    playback_.emitting = false;
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return p.size * sampleLife(sizeOverLife, lifeFraction(p), 1.f);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return startColor * sampleLife(colorOverLife, lifeFraction(p), Color::white());
}

void ParticleSystem::onAttach() {
    engine().particles().add(*this);
}

void ParticleSystem::onDetach() {
    engine().particles().remove(*this);
}

void ParticleSystem::onEnabledChanged() {
    Playback& p = playback_;
    if (isActiveAndEnabled()) {
        p.started = true;
        if (playOnAwake) play();
        return;
    }
    // Put away, not ended: no stop action.
    p.emitting = false;
    p.live = false;
    p.particles.clear();
}

void ParticleSystem::advance(float dt) {
    Playback& p = playback_;
    if (!p.started) {
        p.started = true;
        if (playOnAwake) play();
    }
    for (Particle& q : p.particles) {
        q.age += dt;
        q.velocity += gravity * dt;
        q.position += q.velocity * dt;
        q.rotation += q.angularVelocity * dt;
    }
    std::erase_if(p.particles, [](const Particle& q) { return q.age + kSlack >= q.lifetime; });
    if (p.emitting) emit(dt);
    if (p.live && !isAlive()) {
        p.live = false;
        if (stopAction == StopAction::Destroy) world().destroy(gameObject());
    }
}

void ParticleSystem::emit(float dt) {
    Playback& p = playback_;
    const Affine toWorld = transform().worldMatrix();
    const float turn = transform().worldRotationZ();
    // A looping cycle of no length would never let the step finish.
    const float cycle = looping ? std::max(duration, 1e-3f) : std::max(duration, 0.f);
    // Seconds of this step after the part being emitted; each particle is born with the age it
    // has reached by the end of the step.
    float left = dt;
    while (p.emitting) {
        const bool ends = p.time + left + kSlack >= cycle;
        const float from = p.time;
        const float to = ends ? cycle : p.time + left;
        left = std::max(0.f, left - (to - from));
        // The last segment of a cycle that does not loop also takes the bursts at its very end.
        const bool last = ends && !looping;
        for (const ParticleBurst& b : bursts) {
            const float due = b.time + kSlack;
            if (due < from || (last ? b.time > to + kSlack : due >= to)) continue;
            for (int k = 0; k < b.count; ++k) spawn(to - b.time + left, toWorld, turn);
        }
        if (rateOverTime > 0) {
            const float owed = p.rateDebt + rateOverTime * (to - from);
            const int count = static_cast<int>(owed + kSlack);
            for (int k = 1; k <= count; ++k) {
                const float born = from + (static_cast<float>(k) - p.rateDebt) / rateOverTime;
                spawn(to - born + left, toWorld, turn);
            }
            p.rateDebt = std::max(0.f, owed - static_cast<float>(count));
        }
        p.time = to;
        if (!ends) break;
        if (!looping) {
            p.emitting = false;
            break;
        }
        p.time = 0;
        if (left <= 0) break;
    }
}

void ParticleSystem::spawn(float age, const Affine& toWorld, float worldTurn) {
    Playback& p = playback_;
    if (p.particles.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
    // Every draw is made whatever the settings, so that changing one range does not reshuffle
    // the others.
    Random& rng = engine().random();
    Particle q;
    q.lifetime = rng.range(startLifetime.min, startLifetime.max);
    const float speed = rng.range(startSpeed.min, startSpeed.max);
    q.size = rng.range(startSize.min, startSize.max);
    q.rotation = rng.range(startRotation.min, startRotation.max);
    q.angularVelocity = rng.range(angularVelocity.min, angularVelocity.max);
    float flight = 0, spot = 0;
    if (shape == EmitShape::Circle) {
        flight = spot = rng.range(0.f, 360.f);
    } else {
        flight = direction + rng.range(-spread / 2, spread / 2);
        spot = rng.range(0.f, 360.f);
    }
    // The square root spreads start points evenly over the circle's area.
    const Vec2 offset = heading(spot) * (radius * std::sqrt(rng.value()));
    const int pick = rng.range(0, static_cast<int>(sprites.size()));
    q.sprite = sprites.empty() ? nullptr : sprites[static_cast<size_t>(pick)];
    if (worldSpace) {
        q.position = toWorld.apply(offset);
        flight += worldTurn;
    } else {
        q.position = offset;
    }
    q.velocity = heading(flight) * speed;
    // Catch up on the part of the step since its birth.
    q.age = std::max(age, 0.f);
    q.velocity += gravity * q.age;
    q.position += q.velocity * q.age;
    q.rotation += q.angularVelocity * q.age;
    if (q.age + kSlack >= q.lifetime) return;
    p.particles.push_back(q);
}

// ---- ParticleSystems ----

void ParticleSystems::step(float dt) {
    const size_t n = systems_.size();
    for (size_t i = 0; i < n && i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        if (s->isActiveAndEnabled()) s->advance(dt);
    }
}

void ParticleSystems::appendDrawItems(DrawList& list) {
    for (ParticleSystem* s : systems_) {
        const GameObject& obj = s->gameObject();
        if (s->playback_.particles.empty() || obj.destroyed() || !s->isActiveAndEnabled()) continue;
        const DrawKey key = drawKey(obj, s->sortingOrder, s->serial());
        const Affine space = s->worldSpace ? Affine{} : obj.transform().worldMatrix();
        // Items go without the object's name: a copy per particle and frame would allocate.
        for (const Particle& q : s->playback_.particles) {
            if (!q.sprite) continue;
            const Color color = s->colorOf(q);
            if (color.a <= 0) continue;
            const float size = s->sizeOf(q);
            DrawItem& item = list.items.emplace_back();
            item.kind = DrawItem::Kind::Sprite;
            item.layer = DrawLayer::World;
            item.key = key;
            item.transform = space * Affine::trs(q.position, q.rotation, {size, size});
            item.sprite = q.sprite;
            item.color = color;
        }
    }
}

void ParticleSystems::remove(ParticleSystem& system) {
    std::erase(systems_, &system);
}

}  // namespace engine
