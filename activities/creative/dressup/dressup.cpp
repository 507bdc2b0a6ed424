#include "activities/creative/dressup/dressup.h"

#include "platform/engine/engine.h"
#include "shell/services.h"

namespace activities {

void dressupScript::changeWand() {
    change(0, WandSprt, wandSprtArry, {0.87f, 1.33f});
}

void dressupScript::changeBottom() {
    change(1, BottomSprt, bottomSprtArry, {-0.74f, -0.31f});
}

void dressupScript::changeCrown() {
    change(2, CrownSprt, crownSprtArry, {-0.7f, 4.53f});
}

void dressupScript::changeAccessories() {
    change(3, AccessoriesSprt, accesSprtArry, {-0.45f, 2.34f});
}

void dressupScript::changeTop() {
    change(4, TopSprt, topSprtArry, {-0.43f, 1.5f});
}

void dressupScript::change(int k, const engine::Ref<engine::SpriteRenderer>& slot,
                           const Pictures& pictures, engine::Vec2 effectPosition) {
    int& counter = imgNumberCount[static_cast<size_t>(k)];
    // A counter above 7 switches the slot off. One below 0 would index before the pictures, so
    // it switches the slot off as well.
    if (counter > 7 || counter < 0) return;
    tapSnd();
    if (prefbEvent) {
        engine::Transform& fx = world().instantiate(prefbEvent).transform();
        fx.setPosition({effectPosition.x, effectPosition.y, 0});
        fx.localEulerAngles = {0, 0, 0};
    }
    if (slot) slot->sprite = pictures[static_cast<size_t>(counter)];
    counter = counter == 7 ? 0 : counter + 1;
}

void dressupScript::tapSnd() {
    shell::playTapSounds();
    // A run of quick taps earns one chance of praise, after its last tap.
    cancelInvoke("playAppreSnd");
    invoke("playAppreSnd", 0.1f);
}

void dressupScript::playAppreSnd() {
    if (engine().random().range(1, 3) == 2) shell::playAppreciationSounds();
}

}  // namespace activities
