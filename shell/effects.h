// Small shared pieces the activities and the screen data use: the particle service, one-call
// tweens, the in-place shuffle, drifting, spinning and self-removing objects, the camera fit and
// the clock label.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace engine {
class Text;
}

namespace shell {

class ParticleHelperCS : public engine::Script<ParticleHelperCS> {
public:
    static ParticleHelperCS* instance;

    engine::Template fullScreenParticle;
    engine::Template eventParticle;

    void awake() override;
    void onDestroy() override;

    void showEventParticle(engine::Vec2 position) { showEventParticle(engine::Vec3(position)); }
    void showEventParticle(engine::Vec3 position);
    void showFullScreenParticle();
    void showCustomParticle(const engine::Template& particle, engine::Vec2 position) {
        showCustomParticle(particle, engine::Vec3(position));
    }
    void showCustomParticle(const engine::Template& particle, engine::Vec3 position);
};

/// One-call tweens with the game's default easing.
struct AnimHelperCS {
    static void scaleAnim(engine::Transform& transform, engine::Vec3 scale, float time);
    static void rotateAnim(engine::Transform& transform, engine::Vec3 rotation, float time);
    static void moveAnim(engine::Transform& transform, engine::Vec3 position, float time);
};

struct MathHelperCS {
    /// Forward Fisher–Yates shuffle in place; returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::Random& random) {
        if (list.empty()) return list;
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            T kept = list[i];
            int r = random.range(i, count);
            list[i] = list[r];
            list[r] = kept;
        }
        return list;
    }
};

enum class MovePostion { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// Endless drift from a start point to its mirror through the origin, at a new random speed each
/// crossing.
class MoveAnimation : public engine::Script<MoveAnimation> {
public:
    bool manualPositon = false;
    engine::Vec3 currentPosition;
    engine::Vec3 endPosition;
    float minSpeed = 0.5f, maxSpeed = 1.0f;
    float speed = 0;
    float speedX = 0, speedY = 0;
    MovePostion movePostion = MovePostion::LeftToRight;
    bool ZigZagOppositeMovePostion = false;
    float OppositeSpeed = 0;
    bool DestoryifOutside = false;

    void start() override;
    void update() override;

private:
    void drawSpeed();
    bool atEnd() const;
};

enum class RotationDirection { Left = 0, Right = 1 };

/// Endless spin about z at a random speed.
class RotateAnimation : public engine::Script<RotateAnimation> {
public:
    float minRotationSpeed = 10, maxRotationSpeed = 30;
    float RotatePerSecond = 0;
    RotationDirection rotationDirection = RotationDirection::Left;

    void start() override;
    void update() override;
};

/// Removes its object a while after it starts.
class ObjectDestroyCS : public engine::Script<ObjectDestroyCS> {
public:
    float destroyDelay = 1;

    ObjectDestroyCS() { bind("DestroyFunc", &ObjectDestroyCS::DestroyFunc); }
    void start() override { invoke("DestroyFunc", destroyDelay); }
    void DestroyFunc() { world().destroy(gameObject()); }
};

/// Fits the main camera to a backdrop so the whole backdrop is always visible.
class CameraScript : public engine::Script<CameraScript> {
public:
    engine::Ref<engine::SpriteRenderer> CanvasSize;

    void start() override;
    /// The orthographic size that shows all of a backdrop of `backdrop` size on a screen of
    /// aspect `a` (width over height).
    static float fitSize(float a, engine::Vec2 backdrop);
};

/// Shows the device's local time as "HH:mm" on a world or interface label.
class TimePanel : public engine::Script<TimePanel> {
public:
    engine::Ref<engine::WorldText> Timer;
    engine::Ref<engine::Text> TimerGui;

    void update() override;
    static std::string format(int hour, int minute);
};

/// Components without behaviour that the screen data carries.
class UserDef : public engine::Script<UserDef> {};
class ToastLogCS : public engine::Script<ToastLogCS> {};

}  // namespace shell
