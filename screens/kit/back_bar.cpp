#include "screens/kit/back_bar.h"

#include "screens/kit/kit.h"

namespace screens {

BackBar addBackBar(const Kit& kit) {
    engine::GameObject& canvas = kit.canvas("BackBar", 50);
    BackBar bar;
    bar.back = &kit.imageButton("BackBtn", canvas, Place::at({0, 0}, {190, 190}, {40, 40}),
                                "common/btn_back");
    bar.moreApps = &kit.imageButton("MoreAppsBtn", canvas, Place::at({1, 0}, {190, 190}, {-40, 40}),
                                    "common/btn_more_apps");
    return bar;
}

}  // namespace screens
