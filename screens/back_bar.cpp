/*
 * Builds the bar's canvas at sorting order 50 with its two image buttons and returns pointers to
 * them. No handler is bound here, so a press does nothing until other code adds a listener.
 */
#include "screens/back_bar.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace screens {

BackBar addBackBar(engine::World& world) {
    engine::Assets& a = world.engine().assets();
    engine::GameObject& canvas = world.createObject("BackBar");
    canvas.addComponent<engine::Canvas>().sortingOrder = 50;
    auto button = [&](const char* name, const char* sprite, engine::Vec2 anchor,
                      engine::Vec2 pos) -> engine::Button* {
        engine::GameObject& o = world.createObject(name, &canvas);
        o.addComponent<engine::RectTransform>().place(anchor, {190, 190}, pos);
        o.addComponent<engine::Image>().sprite = a.sprite(sprite);
        return &o.addComponent<engine::Button>();
    };
    BackBar bar;
    bar.back = button("BackBtn", "common/btn_back", {0, 0}, {40, 40});
    // Anchored to the right edge, so the x offset is negative to bring it inwards.
    bar.moreApps = button("MoreAppsBtn", "common/btn_more_apps", {1, 0}, {-40, 40});
    return bar;
}

}  // namespace screens
