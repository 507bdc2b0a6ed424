/*
 * Keeps one logger across screens and holds back its traffic until the backend has passed its
 * dependency check. The kept logger starts that check in start; success sets app and
 * firebaseinitSuccess, the two values that both sending methods test first. Screen views come from
 * two places: the end of the check for the screen then active, and awake of a later copy for its
 * own screen.
 */
#include "ads/firebase_initizlise.h"

#include "platform/engine/engine.h"
#include "platform/services/services.h"

namespace ads {

FirebaseInitizlise* FirebaseInitizlise::instance = nullptr;

void FirebaseInitizlise::awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        world().destroy(gameObject());
        instance->firebaseLogClassName();
    }
    gameObject().dontDestroyOnLoad();
}

void FirebaseInitizlise::onDestroy() {
    // A discarded copy is destroyed too, and must not clear the pointer to the kept logger.
    if (instance == this) instance = nullptr;
}

void FirebaseInitizlise::start() {
    // A discarded copy still gets this frame's calls.
    if (instance != this) return;
    startRoutine(CheckAndFixDependencies());
}

engine::Routine FirebaseInitizlise::CheckAndFixDependencies() {
    services::Analytics& analytics = *services::current().analytics;
    std::string status = analytics.checkDependencies();
    // The answer is delivered on the main thread, after the frame that asked.
    co_await engine::nextFrame();
    if (status != services::kAvailable) {
        engine().log().error("Could not resolve all Firebase dependencies: " + status);
        // Leaving here keeps firebaseinitSuccess false, so later events are dropped; start asks
        // only once.
        co_return;
    }
    app = &analytics;
    app->setCollectionEnabled(true);
    firebaseinitSuccess = true;
    // Reports the current screen now, since any report tried before this point was dropped by the
    // readiness test.
    firebaseLogClassName();
}

void FirebaseInitizlise::firebaseLogClassName() {
    if (!firebaseinitSuccess || !app) return;
    strSceneName = engine().activeScreen();
    engine().log().info("LogEvent scene name is " + strSceneName);
    app->logEvent(strSceneName, services::kScreenViewEvent,
                  {{services::kScreenNameParameter, strSceneName},
                   {services::kScreenClassParameter, strSceneName}});
}

void FirebaseInitizlise::logEvent(const std::string& eventStr, const std::string& eventPara,
                                  const std::string& eventValue) {
    if (!firebaseinitSuccess || !app) return;
    engine().log().info("LogEvent  : " + eventStr + " : " + eventPara + " : " + eventValue);
    app->logEvent(engine().activeScreen(), eventStr, {{eventPara, eventValue}});
}

void logEvent(const std::string& eventStr, const std::string& eventPara,
              const std::string& eventValue) {
    if (FirebaseInitizlise* logger = FirebaseInitizlise::instance)
        logger->logEvent(eventStr, eventPara, eventValue);
}

}  // namespace ads
