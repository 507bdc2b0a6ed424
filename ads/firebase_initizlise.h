// The game's one analytics logger: checks that the analytics backend can run, switches
// collection on, reports a screen view whenever a screen that carries a copy of the logger loads,
// and forwards the game's named events. Game code calls `ads::logEvent`, which needs no check.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace services {
class Analytics;
}

namespace ads {

class FirebaseInitizlise : public engine::Script<FirebaseInitizlise> {
public:
    /// The logger kept for the whole run.
    static FirebaseInitizlise* instance;

    std::string strSceneName;
    /// The analytics backend, taken once the dependency check succeeds.
    services::Analytics* app = nullptr;
    /// Ready: while false nothing is sent, and events are not kept for later.
    bool firebaseinitSuccess = false;

    /// The first logger becomes the instance; a later copy reports its screen through the kept
    /// one and removes itself.
    void awake() override;
    /// Asks for the dependency check; the answer comes in the next frame.
    void start() override;
    void onDestroy() override;

    /// Reports a screen view of the active screen, when ready.
    void firebaseLogClassName();
    void logEvent(const std::string& eventStr, const std::string& eventPara,
                  const std::string& eventValue);

private:
    engine::Routine CheckAndFixDependencies();
};

/// One event through the kept logger; nothing without one or before it is ready.
void logEvent(const std::string& eventStr, const std::string& eventPara,
              const std::string& eventValue);

}  // namespace ads
