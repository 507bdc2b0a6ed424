// The keep-alive single-instance rule shared by every service object of the shell: the first
// object of its class becomes the static instance and survives every screen load; a copy that
// arrives with a later screen destroys its own object and leaves the instance as it is.
#pragma once

#include "platform/engine/world.h"

namespace shell {

/// Call from the service's awake with its static instance pointer. Returns true when `self`
/// became (or already was) the instance, false when its object was queued for destruction.
template <class T>
bool keepAliveSingleInstance(T*& instance, T& self) {
    bool kept = true;
    if (instance == nullptr) {
        instance = &self;
    } else if (instance != &self) {
        self.world().destroy(self.gameObject());
        kept = false;
    }
    self.gameObject().dontDestroyOnLoad();
    return kept;
}

/// Call from the service's onDestroy: the instance dies only with the app (or a test's game).
template <class T>
void releaseSingleInstance(T*& instance, T& self) {
    if (instance == &self) instance = nullptr;
}

}  // namespace shell
