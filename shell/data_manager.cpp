#include "shell/data_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/keep_alive.h"

namespace shell {

DataManager* DataManager::instance = nullptr;

void DataManager::awake() {
    keepAliveSingleInstance(instance, *this);
}

void DataManager::onDestroy() {
    releaseSingleInstance(instance, *this);
}

bool DataManager::checkBackTouch() {
    // Both parts are evaluated, the widget test first, as the callers expect.
    bool overUI = IsPointerOverUIObject();
    return overUI || !TouchedEnabled;
}

bool DataManager::IsPointerOverUIObject() {
    // A fresh query at the pointer's position now, not where the press began.
    engine::Vec2 at = engine().input().pointerPosition();
    return !engine().ui().raycastAll(at).empty();
}

}  // namespace shell
