/*
 * Builds the bar and binds its two presses to a UiManager placed on the same canvas, so the caller
 * has no handlers to add.
 */
#include "screens/kit/back_bar.h"

#include "screens/kit/kit.h"
#include "shell/ui_manager.h"

namespace screens {

BackBar addBackBar(const Kit& kit) {
    engine::GameObject& canvas = kit.canvas("BackBar", 50);
    BackBar bar;
    // Both buttons sit 40 in from their corner; the one placed by its centre needs 40 + 190 / 2 =
    // 135.
    bar.back = &kit.imageButton("BackBtn", canvas, Place::at({0, 0}, {190, 190}, {40, 40}),
                                "common/btn_back");
    // Placed by its centre, so that its pulse grows evenly round it.
    bar.moreApps =
        &kit.imageButton("MoreAppsBtn", canvas, Place::centred({1, 0}, {190, 190}, {-135, 135}),
                         "common/btn_more_apps");
    auto& ui = canvas.addComponent<shell::UiManager>();
    ui.MoreBtnAnimate = &bar.moreApps->gameObject();
    bar.back->onClick.addPersistentListener(ui, &shell::UiManager::BackBtn);
    bar.moreApps->onClick.addPersistentListener(ui, &shell::UiManager::MoreBtn);
    return bar;
}

}  // namespace screens
