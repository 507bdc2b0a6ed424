// The screen kit: asset names by group, places, and the slider built from one look.
#include <gtest/gtest.h>

#include "screens/kit/kit.h"
#include "testkit/testkit.h"

using engine::Rect;
using engine::Vec2;
using screens::Kit;
using screens::Look;
using screens::Place;

namespace {

// Registers a sprite with nothing but a name and a size, which is all these tests need: they
// compare sprite pointers and rectangles.
const engine::Sprite* madeSprite(engine::Assets& a, const std::string& name, int w, int h) {
    engine::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    return a.addSprite(s);
}

// The object must have a RectTransform, as the result is dereferenced without a check.
Rect rectOf(engine::GameObject& o) {
    return o.getComponent<engine::RectTransform>()->rect();
}

}  // namespace

TEST(Kit, FirstUse) {
    // A kit names the art of its group by short names and anything else by its full name.
    testkit::Game game(testkit::GameOptions::bare());
    engine::Assets& a = game.engine().assets();
    const engine::Sprite* star = madeSprite(a, "toys/star", 150, 150);
    Kit kit(game.world(), "toys");
    EXPECT_EQ(kit.sprite("star"), star);
    EXPECT_EQ(kit.sprite("toys/star"), star);

    engine::SpriteRenderer& sr = kit.spriteObject("Star", "star", {1, 2, 0}, 7);
    EXPECT_EQ(sr.sprite, star);
    EXPECT_EQ(sr.sortingOrder, 7);
    EXPECT_EQ(sr.gameObject().transform().position(), engine::Vec3(1, 2, 0));

    engine::GameObject& canvas = kit.canvas("Canvas");
    engine::Button& b =
        kit.imageButton("Go", canvas, Place::at({1, 0}, {190, 190}, {-40, 40}), "star");
    // Anchored to the bottom right corner of a canvas 1080 wide: the right edge sits 40 in, so x
    // is 1080 - 40 - 190 = 850, and the bottom edge sits 40 up.
    EXPECT_EQ(rectOf(b.gameObject()), (Rect{1080 - 40 - 190, 40, 190, 190}));
    engine::Image& icon =
        kit.picture("Icon", b.gameObject(), Place::fill({10, 20, 30, 40}), Look::of("star"));
    // A picture laid over a button must not take the touches meant for the button.
    EXPECT_FALSE(icon.raycastTarget);
    // The insets run left, bottom, right, top, measured from the button's rect: the width loses 10
    // + 30 and the height 20 + 40.
    EXPECT_EQ(rectOf(icon.gameObject()), (Rect{850 + 10, 40 + 20, 190 - 40, 190 - 60}));
}

TEST(Kit, SliderHandleKeepsItsSpritesShapeAlongTheWholeTravel) {
    testkit::Game game(testkit::GameOptions::bare());
    engine::Assets& a = game.engine().assets();
    madeSprite(a, "ui/fish", 300, 150);  // twice as wide as tall
    Kit kit(game.world(), "ui");
    screens::SliderLook look;
    look.fill = Look::plain(engine::Color::white());
    look.fillInsets = {6, 6, 6, 6};
    look.handle = Look::of("fish");
    look.handleHeight = 120;
    look.handleTravelInset = 30;
    look.maxValue = 10;
    // A bar much lower than its handle, as progress bars are.
    engine::Slider& slider =
        kit.slider("Bar", kit.canvas("Canvas"), Place::at({0, 0}, {600, 50}, {100, 200}), look);
    engine::GameObject& handle = *game.world().find("Canvas/Bar/Handle Slide Area/Handle");
    engine::GameObject& fill = *game.world().find("Canvas/Bar/Fill Area/Fill");

    struct Case {
        float value;
        float handleCentreX;
        float fillRight;
    };
    // The bar spans x 100 to 700. The travel inset of 30 leaves the handle's centre 130 to 670, so
    // value 5 of 10 gives 130 + 270 = 400. The fill insets of 6 leave 106 to 694, so the same
    // value ends the fill at 106 + 294 = 400, and value 0 leaves it no width.
    for (Case c : {Case{0, 130, 106}, Case{5, 400, 400}, Case{10, 670, 694}}) {
        SCOPED_TRACE(c.value);
        slider.setValue(c.value);
        slider.updateVisuals();
        Rect h = rectOf(handle);
        // The height of 120 comes from the look, and the 300 by 150 sprite makes the width twice
        // that.
        EXPECT_FLOAT_EQ(h.w, 240);
        EXPECT_FLOAT_EQ(h.h, 120);
        EXPECT_FLOAT_EQ(h.center().x, c.handleCentreX);
        EXPECT_FLOAT_EQ(h.center().y, 225) << "centred on the bar";
        Rect f = rectOf(fill);
        EXPECT_FLOAT_EQ(f.x, 106);
        EXPECT_FLOAT_EQ(f.x + f.w, c.fillRight);
        // The bar's height of 50 less 6 at the top and bottom.
        EXPECT_FLOAT_EQ(f.h, 38);
    }
}
