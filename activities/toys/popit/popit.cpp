/*
 * Pops bubbles under a press or a swipe and, once none is left, celebrates and loads the next
 * design. Pointer events and the manager's own swipe test both end in reachedByPointer(), whose
 * isPopped flag lets a bubble pop only once. The manager polls those flags in update() and starts
 * the closing routine a single time. The hint is tied to the shared isHintShow flag, which the
 * first pop clears, and the design number lives in the settings so that it survives the reload.
 */
#include "activities/toys/popit/popit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "ads/google_ads.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/geometry.h"
#include "platform/engine/tween.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec2;

namespace {

/// Nothing when the segment from `a` to `b` misses the collider's shape; else where along it (0 at
/// a, 1 at b) it passes closest to the shape's centre, which orders the bubbles of one swipe.
std::optional<float> crossing(const engine::Collider2D& collider, Vec2 a, Vec2 b) {
    if (!collider.isQueryable()) return std::nullopt;
    engine::Shape shape = collider.worldShape();
    // Projects p onto the segment and clamps to its ends: with a = (0, 0), b = (4, 0) and p = (1,
    // 2) the result is 4 / 16 = 0.25. A pointer that did not move gives a segment of no length,
    // and 0 avoids the division.
    auto closestTo = [&](Vec2 p) {
        Vec2 d = b - a;
        float dd = engine::dot(d, d);
        return dd > 0 ? std::clamp(engine::dot(p - a, d) / dd, 0.f, 1.f) : 0.f;
    };
    if (shape.kind == engine::Shape::Kind::Ellipse) {
        // In the space of the unit disc the ellipse is that disc.
        engine::Affine toDisc = shape.disc.inverse();
        // An affine map keeps straight lines straight, so the mapped segment meets the unit disc
        // exactly when the original meets the ellipse. The order along the swipe is still measured
        // in world space, because the mapping distorts distances.
        Vec2 p = toDisc.apply(a), q = toDisc.apply(b);
        if (engine::distanceToSegment({0, 0}, p, q) > 1) return std::nullopt;
        return closestTo(shape.disc.apply({0, 0}));
    }
    // A segment lying wholly inside the outline crosses no edge, so its start is tested first. One
    // that only ends inside must cross an edge, which the loop finds; the modulo closes the path
    // from its last point to its first.
    bool hit = engine::insidePaths(a, shape.paths);
    for (const engine::Path& path : shape.paths) {
        for (size_t i = 0; i < path.size() && !hit; ++i)
            hit = engine::segmentsIntersect(a, b, path[i], path[(i + 1) % path.size()]);
    }
    if (!hit) return std::nullopt;
    return closestTo(shape.bounds.center());
}

engine::SpriteRenderer* rendererOf(const engine::Ref<GameObject>& o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}

PopAudioManager* popSounds(engine::World& world) {
    return world.findInScreen<PopAudioManager>("PopSounds");
}

}  // namespace

// ---- PopitPop ----

// A press gets no enter of its own when the pointer already rested on the bubble (a mouse
// hovering, a finger landing where the last one lifted): the press pops it all the same.
void PopitPop::onPointerDown() {
    reachedByPointer();
}

void PopitPop::onPointerEnter() {
    reachedByPointer();
}

// The common way in for a press, an enter and the manager's swipe, which may all report the same
// bubble; after the first the flag turns the others away. Requiring a pressed or held pointer
// keeps a hovering mouse from popping anything.
void PopitPop::reachedByPointer() {
    const engine::Input& in = engine().input();
    if (shell::checkBackTouch() || isPopped || !(in.pointerDown() || in.pointerHeld())) return;
    // Tells the manager to take the hand away and keeps a hint sound that is still waiting from
    // playing.
    if (shell::DataManager* state = shell::DataManager::instance) state->isHintShow = false;
    if (ps) {
        GameObject& puff = world().instantiate(ps);
        puff.transform().setPosition(transform().position());
        puff.transform().localEulerAngles = {0, 0, 0};
    }
    if (PopAudioManager* sounds = popSounds(world())) sounds->playPopSound();
    engine().log().info("Entered");
    isPopped = true;
    if (engine::SpriteRenderer* front = rendererOf(FrontPop)) engine().tweens().fade(front, 0, 0);
}

void PopitPop::ChangeBackColor(engine::Color c) {
    // The design's alpha is ignored, so the back is opaque whatever the table says.
    if (BackPopColor) BackPopColor->color = {c.r, c.g, c.b, 1};
}

void PopitPop::HidePop() {
    auto& tw = engine().tweens();
    if (BackPopColor) tw.fade(BackPopColor, 0, 1);
    for (GameObject* child : transform().children()) {
        if (auto* sr = child->getComponent<engine::SpriteRenderer>()) tw.fade(sr, 0, 1);
    }
}

// isPopped stays set, so a bubble fading back in cannot be popped again before the screen reloads.
void PopitPop::showPop() {
    auto& tw = engine().tweens();
    if (BackPopColor) {
        // White at zero alpha replaces the design's colour, so the back fades in untinted.
        BackPopColor->color = {1, 1, 1, 0};
        tw.fade(BackPopColor, 1, 1);
    }
    for (GameObject* child : transform().children()) {
        if (auto* sr = child->getComponent<engine::SpriteRenderer>()) tw.fade(sr, 1, 1);
    }
}

// ---- PopAudioManager ----

void PopAudioManager::playPopSound() {
    if (PopSounds.empty() || !AudioManager) return;
    int i = engine().random().range(0, static_cast<int>(PopSounds.size()));
    AudioManager->playOneShot(PopSounds[static_cast<size_t>(i)]);
}

void PopAudioManager::FullParticleSound() {
    if (AudioManager) AudioManager->playOneShot(ParticleSound);
}

// ---- PopitManager ----

void PopitManager::awake() {
    engine::Settings& settings = engine().settings();
    int s = settings.getInt("CurrentPopitLevel", 0);
    // Steps to the next design: a stored 1 gives 2 and 11 gives 12, while 12, the default 0 or a
    // value out of range gives 1. It is saved at once, so simply opening the screen moves on by
    // one, whether or not the toy was finished.
    CurrentLevelIndex = s >= 1 && s <= 11 ? s + 1 : 1;
    settings.setInt("CurrentPopitLevel", CurrentLevelIndex);

    // Design numbers count from 1, hence the comparison with the size and the - 1 in the lookup
    // below.
    if (static_cast<size_t>(CurrentLevelIndex) > PopColor.size()) {
        engine().log().error("PopitManager: no design " + std::to_string(CurrentLevelIndex) +
                             " among the screen's " + std::to_string(PopColor.size()));
    } else {
        const Popit_Level& level = PopColor[static_cast<size_t>(CurrentLevelIndex - 1)];
        if (PopToyImage) PopToyImage->sprite = level.sp;
        if (level.PopColor.size() < Pop.size()) {
            engine().log().error("PopitManager: design " + std::to_string(CurrentLevelIndex) +
                                 " colours " + std::to_string(level.PopColor.size()) + " of " +
                                 std::to_string(Pop.size()) + " bubbles");
        }
        // Stops at the shorter list; bubbles beyond a short design keep the colour they had.
        for (size_t i = 0; i < Pop.size() && i < level.PopColor.size(); ++i) {
            if (Pop[i]) Pop[i]->ChangeBackColor(level.PopColor[i]);
        }
    }
    shell::enableTouch();
}

void PopitManager::start() {
    if (ads::GoogleAds::instance) ads::GoogleAds::instance->LoadBannerAd();
    shell::DataManager* state = shell::DataManager::instance;
    if (!state || !state->isHintShow) return;

    if (HintPrefab && !Pop.empty()) {
        PressHint = &world().instantiate(HintPrefab);
        int i = engine().random().range(0, static_cast<int>(Pop.size()));
        const engine::Ref<PopitPop>& bubble = Pop[static_cast<size_t>(i)];
        if (auto* hand = PressHint->getComponent<shell::HandHint>(); hand && bubble)
            hand->ShowPressHint(bubble->transform().position());
    }
    invoke("HintSound", 1.5f);
}

void PopitManager::HintSound() {
    // Asked again here because a bubble may have been popped during the 1.5 seconds since start().
    shell::DataManager* state = shell::DataManager::instance;
    if (state && state->isHintShow) shell::playSound(HintClip);
}

void PopitManager::update() {
    // Goes first so that what the swipe pops counts for the hint and the finish in this same
    // frame.
    popAlongSwipe();

    shell::DataManager* state = shell::DataManager::instance;
    if (state && !state->isHintShow && PressHint) {
        if (auto* hand = PressHint->getComponent<shell::HandHint>()) hand->HideHandHint();
        // Letting go of the hand makes this branch run once rather than in each later frame.
        PressHint = nullptr;
    }

    // An empty reference counts as popped, as otherwise a missing bubble would keep the toy from
    // ever finishing.
    bool allPopped = std::all_of(Pop.begin(), Pop.end(), [](const engine::Ref<PopitPop>& p) {
        return !p || p->isObjPoped();
    });
    if (allPopped && !isLevelComplte) {
        // Set before the routine starts, since the bubbles stay popped and this test holds in the
        // frames that follow.
        isLevelComplte = true;
        startRoutine(completeLevel());
        engine().log().info("ALL POPPED");
    }
}

// A fast finger can jump over a bubble between two frames without an enter event, so the whole
// stretch between the last two positions is tested.
void PopitManager::popAlongSwipe() {
    const engine::Input& in = engine().input();
    Vec2 now = in.pointerPosition();
    // Needs the pointer held in both frames; otherwise a new press would be joined to the place
    // where the last one lifted. It must be read before the two fields are overwritten, and they
    // are updated ahead of the early return so that they never go stale.
    bool sweep = in.pointerHeld() && heldLastFrame_;
    Vec2 from = lastPointer_;
    heldLastFrame_ = in.pointerHeld();
    lastPointer_ = now;
    // A press lands on one point, which the pointer events have already dealt with.
    engine::Camera* cam = engine::Camera::main(world());
    if (!sweep || !cam) return;

    Vec2 a = cam->screenToWorld(from, in.screenSize()).xy();
    Vec2 b = cam->screenToWorld(now, in.screenSize()).xy();
    std::vector<std::pair<float, PopitPop*>> crossed;
    for (const engine::Ref<PopitPop>& bubble : Pop) {
        if (!bubble || bubble->isObjPoped()) continue;
        auto* collider = bubble->gameObject().getComponent<engine::Collider2D>();
        if (!collider) continue;
        if (std::optional<float> t = crossing(*collider, a, b))
            crossed.emplace_back(*t, bubble.get());
    }
    // Bubbles pop in the order the finger met them, not in list order; equal places keep their
    // order in Pop.
    std::stable_sort(crossed.begin(), crossed.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (auto& [along, bubble] : crossed) bubble->reachedByPointer();
}

// Runs for about four seconds: the toy fades out during the first, praise follows at one, the toy
// fades in again from three, and the reload comes at four. The one-second waits match the fades,
// so the screen does not change halfway through one.
engine::Routine PopitManager::completeLevel() {
    auto& tw = engine().tweens();

    if (PopitToyFront) tw.fade(PopitToyFront, 0, 1);
    for (const engine::Ref<PopitPop>& bubble : Pop) {
        if (bubble) bubble->HidePop();
    }
    if (PopAudioManager* sounds = popSounds(world())) sounds->FullParticleSound();
    if (ps) {
        GameObject& celebration = world().instantiate(ps);
        celebration.transform().setPosition({0, 0, 0});
        celebration.transform().localEulerAngles = {0, 0, 0};
    }
    co_await engine::seconds(1);

    shell::playAppreciationSounds();
    co_await engine::seconds(2);

    if (PopitToyFront) tw.fade(PopitToyFront, 1, 1);
    for (const engine::Ref<PopitPop>& bubble : Pop) {
        if (bubble) bubble->showPop();
    }
    co_await engine::seconds(1);

    // Loading the same screen again runs awake(), which picks the next design.
    engine().loadScreen("Popit");
}

}  // namespace activities
