/*
 * Keeps one loading indicator alive across screens and hides it while the back key is held.
 */
#include "shell/loading_timer.h"

#include "platform/engine/engine.h"
#include "shell/keep_alive.h"

namespace shell {

LoadingTimerCS* LoadingTimerCS::instance = nullptr;

void LoadingTimerCS::awake() {
    keepAliveSingleInstance(instance, *this);
    // Goes through instance because a late copy is itself the object being discarded.
    instance->gameObject().setActive(false);
}

void LoadingTimerCS::onDestroy() {
    releaseSingleInstance(instance, *this);
}

void LoadingTimerCS::update() {
    if (instance && engine().input().backHeld()) instance->gameObject().setActive(false);
}

}  // namespace shell
