/*
 * Shows young players where to press or drag by running endless tween loops on a hand or an arrow.
 * HintHelperCS is the entry point: a show call removes the hint it replaces, copies a template,
 * keeps a handle to the copy and starts the motion through the copy's script. That script kills
 * the tweens on its object before it sets up the new loop. Hiding goes through the stored handles,
 * so the service could not remove a copy whose handle was lost.
 */
#include "shell/hints.h"

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/keep_alive.h"

namespace shell {

namespace {
constexpr engine::Vec3 kParking{-7.53f, -5.27f, 0};
}

// ---- HandHint ----

void HandHint::play(const char* state) {
    if (animCtrl) animCtrl->play(state);
}

void HandHint::ShowPressHint(engine::Vec3 position) {
    auto& tw = engine().tweens();
    // A new motion replaces the hand's old one; two endless loops on one hand would fight.
    tw.kill(gameObject());
    transform().setPosition(position);
    tw.sequence(engine::Ref<engine::Object>(this))
        .append(tw.scale(gameObject(), {0.9f, 0.9f, 1}, 0.5f))
        .append(tw.scale(gameObject(), {1, 1, 1}, 0.5f))
        .setLoops(-1, engine::LoopType::Restart);
    play("HandPressAnimation");
}

// The first move takes no time and puts the hand on startPos, so each one-second loop begins with
// a jump back from endPos.
void HandHint::OneWayHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    auto& tw = engine().tweens();
    tw.kill(gameObject());
    tw.sequence(engine::Ref<engine::Object>(this))
        .append(tw.move(gameObject(), startPos, 0))
        .append(tw.move(gameObject(), endPos, 1))
        .setLoops(-1, engine::LoopType::Restart);
    play("HandOneWay");
}

// The return leg ends where the loop begins, so the restart after two seconds shows no jump.
void HandHint::TwoWayHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    auto& tw = engine().tweens();
    tw.kill(gameObject());
    tw.sequence(engine::Ref<engine::Object>(this))
        .append(tw.move(gameObject(), startPos, 0))
        .append(tw.move(gameObject(), endPos, 1))
        .append(tw.move(gameObject(), startPos, 1))
        .setLoops(-1, engine::LoopType::Restart);
    play("HandTwoWay");
}

void HandHint::HideHandHint() {
    world().destroy(gameObject());
}

void HandHint::HideHandHintOutOfScreen() {
    // A sliding hand's loop would carry it back onto its path in the next frame: the motion stops
    // with the parking, while the hand's own animation goes on.
    engine().tweens().kill(gameObject());
    transform().setPosition(kParking);
}

// ---- ArrowHintCS ----

void ArrowHintCS::ArrowHint(engine::Vec3 position) {
    auto& tw = engine().tweens();
    tw.kill(gameObject());
    transform().setPosition(position);
    // For a position at y = 2 the arrow rises to 2.5 in half a second and sinks back in the next.
    // The last move ends at the starting point, which lets the loop restart without a jump.
    tw.sequence(engine::Ref<engine::Object>(this))
        .append(tw.move(gameObject(), position + engine::Vec3(0, 0.5f, 0), 0.5f))
        .append(tw.move(gameObject(), position, 0.5f))
        .setLoops(-1, engine::LoopType::Restart);
}

void ArrowHintCS::HideArrowHint() {
    world().destroy(gameObject());
}

// ---- HintHelperCS ----

HintHelperCS* HintHelperCS::instance = nullptr;

void HintHelperCS::awake() {
    keepAliveSingleInstance(instance, *this);
}
void HintHelperCS::onDestroy() {
    releaseSingleInstance(instance, *this);
}

void HintHelperCS::start() {
    // Fifty-one empty slots: an arrow index is usable from the start.
    ArrowHintList.assign(51, nullptr);
}

// Retires the old hand before making the new one, which keeps the service to a single hand. The
// handle is stored before the script is looked up, so hideHandHint can remove even a copy that
// lacks HandHint; callers must accept null. The shell:: prefix is needed because the member
// HandHint hides the class of the same name here.
shell::HandHint* HintHelperCS::newHand() {
    hideHandHint();
    engine::GameObject& hand = world().instantiate(HandHintPrefab);
    HandHint = &hand;
    auto* h = hand.getComponent<shell::HandHint>();
    if (!h) engine().log().error("HintHelperCS: the hand template has no HandHint");
    return h;
}

void HintHelperCS::showPressHandHint(engine::Vec3 position) {
    if (auto* h = newHand()) h->ShowPressHint(position);
}

void HintHelperCS::showOneWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (auto* h = newHand()) h->OneWayHint(startPos, endPos);
}

void HintHelperCS::showTwoWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (auto* h = newHand()) h->TwoWayHint(startPos, endPos);
}

void HintHelperCS::hideHandHint() {
    // After a screen change the old hand is gone and the handle reads empty.
    if (HandHint) world().destroy(*HandHint);
    // Cleared so that a second hide finds nothing to destroy.
    HandHint = nullptr;
}

// Serves the single arrow and the list alike by writing into the slot passed in. The caller
// empties the slot first; otherwise the earlier arrow's handle would be overwritten and that arrow
// left on the screen.
ArrowHintCS* HintHelperCS::newArrow(engine::Ref<engine::GameObject>& slot) {
    engine::GameObject& arrow = world().instantiate(ArrowHintPrefab);
    slot = &arrow;
    auto* a = arrow.getComponent<ArrowHintCS>();
    if (!a) engine().log().error("HintHelperCS: the arrow template has no ArrowHintCS");
    return a;
}

void HintHelperCS::ShowArrowHint(engine::Vec3 position) {
    hideArrowHint();
    if (auto* a = newArrow(ArrowHint)) a->ArrowHint(position);
}

void HintHelperCS::hideArrowHint() {
    if (ArrowHint) world().destroy(*ArrowHint);
    ArrowHint = nullptr;
}

void HintHelperCS::ShowMultiArrowHint(int index, engine::Vec3 position) {
    // Valid indexes are 0 to 50 once start has filled the list; before that the list is empty and
    // each index is turned away.
    if (index < 0 || index >= static_cast<int>(ArrowHintList.size())) return;
    hideMultiArrowHint(index);
    if (auto* a = newArrow(ArrowHintList[index])) a->ArrowHint(position);
}

void HintHelperCS::hideMultiArrowHint(int index) {
    if (index < 0 || index >= static_cast<int>(ArrowHintList.size())) return;
    if (ArrowHintList[index]) world().destroy(*ArrowHintList[index]);
    ArrowHintList[index] = nullptr;
}

// Covers the hints this service made; a hand that an activity placed in its own screen stays.
void HintHelperCS::HideAllHints() {
    hideHandHint();
    hideArrowHint();
    for (int i = 0; i < static_cast<int>(ArrowHintList.size()); ++i) hideMultiArrowHint(i);
}

}  // namespace shell
