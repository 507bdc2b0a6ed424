// UI widgets: rect transforms, clicks, drags, scroll views, sliders, layouts, raycast, drawing.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/ui.h"
#include "testkit/testkit.h"

using engine::Button;
using engine::Color;
using engine::DrawItem;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Slider;
using engine::Vec2;

namespace {

// A bare game with helpers that build widgets the way a screen builder does. Rectangles are
// given relative to the parent's top left, in canvas pixels.
struct Ui {
    testkit::Game game{testkit::GameOptions::bare()};

    // Canvases with equal sorting orders stack by creation, the later one above, so tests that mix
    // canvases either pass distinct orders or rely on the order of these calls.
    GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = game.world().createObject(name);
        o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // The first argument of place() serves as both anchor and pivot. With {0, 0} the widget hangs
    // from its parent's top left corner by its own top left corner, so r.x and r.y are plain
    // offsets.
    GameObject& box(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = game.world().createObject(name, &parent);
        o.addComponent<RectTransform>().place({0, 0}, {r.w, r.h}, {r.x, r.y});
        return o;
    }
    Image& image(GameObject& parent, const std::string& name, Rect r) {
        return box(parent, name, r).addComponent<Image>();
    }
    // The listener holds the pointer itself, so the caller's counter has to stay alive for as long
    // as the button can be clicked. It is added at run time, which matters to instantiate(): such
    // listeners are not carried over to a copy.
    Button& button(GameObject& parent, const std::string& name, Rect r, int* clicks) {
        GameObject& o = image(parent, name, r).gameObject();
        Button& b = o.addComponent<Button>();
        b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    // A scroll view that is its own viewport, with content stretched across its width.
    ScrollRect& scrollView(GameObject& parent, Rect view, float contentHeight) {
        Image& back = image(parent, "Scroll", view);
        GameObject& content = game.world().createObject("Content", &back.gameObject());
        auto& rt = content.addComponent<RectTransform>();
        // Both anchors lie on the viewport's top edge, one at each end, so the width follows the
        // viewport while the height comes from sizeDelta alone. With the pivot on the top edge
        // too, an anchoredPosition.y of 0 means scrolled to the top, and negative values mean the
        // content has moved up.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 0};
        rt.pivot = {0.5f, 0};
        rt.sizeDelta = {0, contentHeight};
        auto& scroll = back.gameObject().addComponent<ScrollRect>();
        scroll.content = &rt;
        return scroll;
    }
    // Builds a fresh frame on each call and keeps its UI items in drawing order. The result points
    // into the list that buildFrame() hands out instead of copying it, so fetch it anew after
    // anything changes and don't keep it across another build.
    std::vector<const DrawItem*> uiItems() {
        std::vector<const DrawItem*> out;
        for (const DrawItem& item : game.engine().buildFrame().items)
            if (item.layer == engine::DrawLayer::UI) out.push_back(&item);
        return out;
    }
    // Takes the first UI item whose object has this name, so the name must be unique among the
    // drawn widgets. If there is none, the test is marked failed but goes on with a default
    // colour, and the colour check that follows may then fail as well.
    Color drawnColor(const std::string& source) {
        for (const DrawItem* item : uiItems())
            if (item->object && item->object->name == source) return item->color;
        ADD_FAILURE() << source << " is not drawn";
        return {};
    }
};

// Compares with a small tolerance because the rectangles come out of float arithmetic on anchors,
// pivots and scales. The label tells which row of a table failed.
void expectRectNear(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

void expectColorNear(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

}  // namespace

TEST(UI, FirstUse) {
    // A canvas covers the screen in canvas pixels (origin top left); widgets sit in it by their
    // rect transforms, and a tap on a button calls its click listeners.
    Ui ui;
    GameObject& canvas = ui.canvas();
    GameObject& play = ui.game.world().createObject("Play", &canvas);
    auto& rt = play.addComponent<RectTransform>();
    // The screen is 1080 × 1920, so the anchor is (540, 960) and the offset moves the centre to
    // (540, 1260). Half the size back from there gives the top left corner: 540 - 200 = 340 and
    // 1260 - 100 = 1160.
    rt.place({0.5f, 0.5f}, {400, 200}, {0, 300});  // centred, 300 px below the middle
    play.addComponent<Image>().color = Color::hex(0xFFB000);
    int clicks = 0;
    play.addComponent<Button>().onClick.addListener([&] { ++clicks; });

    EXPECT_EQ(rt.rect(), (Rect{340, 1160, 400, 200}));
    // The test pointer is given in pixels from the top left with y downwards, like the rectangles,
    // so this is the button's exact centre. The press and the release are separate here so that
    // the pointer can be queried while it is held.
    ui.game.pressScreen({540, 1260});
    EXPECT_TRUE(ui.game.engine().ui().isPointerOverWidget());
    ui.game.release();
    EXPECT_EQ(clicks, 1);

    // A point outside 340..740 by 1160..1360 with nothing else on the canvas: the earlier hit must
    // not linger and the count must not grow.
    ui.game.tapScreen({100, 100});
    EXPECT_FALSE(ui.game.engine().ui().isPointerOverWidget());
    EXPECT_EQ(clicks, 1);
}

TEST(UI, RectOfAnchoredAndStretchedChildren) {
    // The parent sits at (100, 200) and is 800 × 1000; its pivot is its top left corner.
    struct Case {
        // Each expected rectangle follows one rule: take the anchor point in the parent, add the
        // position, then step back by pivot times size. Where the anchors are apart, the size is
        // the distance between them plus sizeDelta.
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        float childScale, parentScale;
        Rect expected;
    };
    // Top right corner: the anchor is (900, 200), the position makes it (890, 220), and a pivot at
    // x 1 steps back the full 200 to x 690. Stretched: 800 - 40 = 760 by 1000 - 60 = 940 about the
    // centre (500, 700), which starts at (120, 230). Scaled parent: it shrinks towards its top
    // left pivot to 400 × 500 with its centre at (300, 450), and the child shrinks with it to 100
    // × 50, starting at (250, 425).
    const Case cases[] = {
        {"centred on a point",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         1,
         1,
         {400, 650, 200, 100}},
        {"top right corner, pivot at its own top right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 20},
         {200, 100},
         1,
         1,
         {690, 220, 200, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -60},
         1,
         1,
         {120, 230, 760, 940}},
        {"band stretched along the bottom",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 120},
         1,
         1,
         {100, 1080, 800, 120}},
        {"scaled about its pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         2,
         1,
         {300, 600, 400, 200}},
        {"inside a scaled parent",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         1,
         .5f,
         {250, 425, 100, 50}},
    };
    for (const Case& c : cases) {
        Ui ui;
        GameObject& parent = ui.box(ui.canvas(), "Panel", {100, 200, 800, 1000});
        // Scaling works about the pivot, and box() puts that at the top left, so the panel's
        // corner stays at (100, 200) for every scale.
        parent.transform().localScale = {c.parentScale, c.parentScale, 1};
        GameObject& child = ui.game.world().createObject("Child", &parent);
        auto& rt = child.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        child.transform().localScale = {c.childScale, c.childScale, 1};
        expectRectNear(rt.rect(), c.expected, c.what);
    }

    Ui ui;
    GameObject& parent = ui.box(ui.canvas(), "Panel", {100, 200, 800, 1000});
    auto& inset = ui.game.world().createObject("Inset", &parent).addComponent<RectTransform>();
    // The insets come off the parent's 800 × 1000: the width is 800 - 10 - 30 = 760 and the height
    // 1000 - 20 - 40 = 940. Four different numbers make a swapped pair of sides show up.
    inset.stretch(10, 20, 30, 40);
    expectRectNear(inset.rect(), {110, 220, 760, 940}, "stretch() insets left, top, right, bottom");
}

TEST(UI, ClickOnlyOnReleaseOverTheSamePressedButton) {
    // Button A spans x 100..400, B x 600..900, both y 100..300; the rest is empty canvas.
    struct Case {
        const char* what;
        Vec2 press;
        std::vector<Vec2> moves;
        int clicksA, clicksB;
    };
    // A click needs the press and the release on the same button. The path in between does not
    // count, so sliding off and back still clicks, while a press that began elsewhere never turns
    // into one.
    const Case cases[] = {
        {"released where pressed", {250, 200}, {}, 1, 0},
        {"slid off and released on nothing", {250, 200}, {{250, 800}}, 0, 0},
        {"slid onto the other button", {250, 200}, {{750, 200}}, 0, 0},
        {"slid off and back on", {250, 200}, {{250, 800}, {260, 210}}, 1, 0},
        {"pressed on nothing, released on a button", {250, 800}, {{250, 200}}, 0, 0},
    };
    for (const Case& c : cases) {
        Ui ui;
        GameObject& canvas = ui.canvas();
        int a = 0, b = 0;
        ui.button(canvas, "A", {100, 100, 300, 200}, &a);
        ui.button(canvas, "B", {600, 100, 300, 200}, &b);
        ui.game.pressScreen(c.press);
        for (Vec2 m : c.moves) ui.game.moveToScreen(m);
        // Checked after the moves and before the release, so a button that fired on press or on
        // being slid over would be caught here even if the final counts happened to match.
        EXPECT_EQ(a + b, 0) << c.what << ": nothing clicks before the release";
        ui.game.release();
        EXPECT_EQ(a, c.clicksA) << c.what;
        EXPECT_EQ(b, c.clicksB) << c.what;
    }
}

// The item covers x 150..450 and y 350..550 on the canvas. The finger goes from y 450 to 444 or to
// 420, which is over the button in both cases, so only the distance dragged can decide whether the
// click survives.
TEST(UI, ScrollDragPastTheThresholdCancelsTheClick) {
    // A button in a scroll view's content; the finger moves up in two steps and lifts over it.
    struct Case {
        float distance;
        int clicks;
        bool contentMoved;
    };
    for (Case c : {Case{6, 1, false}, Case{30, 0, true}}) {
        Ui ui;
        ScrollRect& scroll = ui.scrollView(ui.canvas(), {100, 300, 800, 1000}, 3000);
        int clicks = 0;
        ui.button(scroll.content->gameObject(), "Item", {50, 50, 300, 200}, &clicks);
        ui.game.pressScreen({250, 450});
        ui.game.moveToScreen({250, 450 - c.distance / 2});
        ui.game.moveToScreen({250, 450 - c.distance});
        // Read before the release, because a released scroll view may glide on by itself and the
        // check is about the drag alone.
        float moved = scroll.content->anchoredPosition.y;
        ui.game.release();
        EXPECT_EQ(clicks, c.clicks) << "drag of " << c.distance << " px";
        EXPECT_EQ(moved != 0, c.contentMoved) << "drag of " << c.distance << " px";
    }
}

TEST(UI, RaycastListsWidgetsTopmostFirst) {
    Ui ui;
    const Rect at{400, 400, 200, 200};      // every widget below covers (500, 500) unless noted
    // The creation order is the opposite of the sorting order here, so a raycast that merely
    // followed creation would put Badge in the wrong place.
    GameObject& top = ui.canvas("Top", 5);  // made first, drawn last by its sort order
    ui.image(top, "Badge", at);
    GameObject& low = ui.canvas("Low", 0);
    ui.image(low, "Under", at);
    Image& over = ui.image(low, "Over", at);
    ui.box(over.gameObject(), "Label", {0, 0, 200, 200}).addComponent<engine::Text>().text = "Hi";
    // These three widgets cover the point but are left out for different reasons: an inactive
    // object, a disabled component, and a graphic that declines raycasts. Far is left out simply
    // because it lies elsewhere.
    ui.image(low, "Hidden", at).gameObject().setActive(false);
    ui.image(low, "Off", at).setEnabled(false);
    ui.image(low, "Ghost", at).raycastTarget = false;
    ui.image(low, "Far", {0, 1500, 100, 100});
    // The viewport ends at y 300, so the scroll view's own image does not cover the point. Its
    // content does reach there, which makes Clipped a test of the viewport's clip and not of its
    // rectangle.
    ScrollRect& scroll = ui.scrollView(low, {0, 0, 1080, 300}, 2000);
    ui.image(scroll.content->gameObject(), "Clipped", at);  // outside the viewport
    GameObject& twin = ui.canvas("Twin", 0);  // same order as Low, made later: above it
    ui.image(twin, "Twin", at);
    // Order 9 would put this canvas above all others, so its image would head the list if a
    // disabled canvas still took part.
    GameObject& off = ui.canvas("Disabled", 9);
    ui.image(off, "OnDisabledCanvas", at);
    off.getComponent<engine::Canvas>()->setEnabled(false);

    std::vector<std::string> names;
    // raycastAll() takes y from the bottom of the screen, unlike the test's pointer helpers, so
    // the canvas height 500 becomes 1920 - 500.
    for (engine::Graphic* g : ui.game.engine().ui().raycastAll({500, 1920 - 500}))
        names.push_back(g->gameObject().name);
    // Higher sorting orders come first, then later canvases of equal order. Within a canvas a
    // child lies above its parent and a later sibling above an earlier one, hence Label, Over,
    // Under.
    EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Twin", "Label", "Over", "Under"}));
}

TEST(UI, SliderFiresOnlyOnARealChange) {
    // One call of setValue(), the value the slider should hold afterwards, and whether listeners
    // should hear of it. Steps run on the same slider, so each starts from the value the previous
    // one left.
    struct Step {
        float set, value;
        bool fires;
    };
    struct Case {
        const char* what;
        bool wholeNumbers;
        std::vector<Step> steps;
    };
    // What counts is the value after clamping or rounding, not the argument. Setting 400 clamps to
    // 300 and fires; 500 also clamps to 300, which changes nothing and stays silent. With whole
    // numbers 2.4 becomes 2, 2.2 is still 2, and 2.6 becomes 3.
    const Case cases[] = {
        {"range 0..300",
         false,
         {{0, 0, false},
          {5, 5, true},
          {5, 5, false},
          {400, 300, true},
          {500, 300, false},
          {-20, 0, true},
          {-1, 0, false}}},
        {"whole numbers", true, {{2.4f, 2, true}, {2.2f, 2, false}, {2.6f, 3, true}}},
    };
    for (const Case& c : cases) {
        Ui ui;
        // No fill or handle is assigned: a slider has to keep its value and notify listeners
        // without them.
        Slider& slider = ui.box(ui.canvas(), "Slider", {140, 900, 800, 40}).addComponent<Slider>();
        slider.maxValue = 300;
        slider.wholeNumbers = c.wholeNumbers;
        std::vector<float> fired;
        slider.onValueChanged.addListener([&](float v) { fired.push_back(v); });
        for (const Step& s : c.steps) {
            fired.clear();
            slider.setValue(s.set);
            EXPECT_EQ(slider.value(), s.value) << c.what << ", set " << s.set;
            // Comparing the whole list checks three things at once: no call when nothing changed,
            // a single call when it did, and that the listener receives the adjusted value and not
            // the raw argument.
            EXPECT_EQ(fired, s.fires ? std::vector<float>{s.value} : std::vector<float>{})
                << c.what << ", set " << s.set;
        }
    }
}

TEST(UI, DraggingASliderSetsItsValueAndMovesFillAndHandle) {
    Ui ui;
    GameObject& root = ui.box(ui.canvas(), "Slider", {140, 900, 800, 40});
    // The slider component draws nothing itself, and raycasts find graphics, so this image is what
    // the pointer lands on along the whole track.
    root.addComponent<Image>();
    Slider& slider = root.addComponent<Slider>();
    slider.maxValue = 300;
    auto stretched = [&](GameObject& parent, const std::string& name) -> RectTransform& {
        auto& rt = ui.game.world().createObject(name, &parent).addComponent<RectTransform>();
        rt.stretch();
        return rt;
    };
    slider.fillRect = &stretched(root, "Fill");
    RectTransform& handleArea = stretched(root, "Handle Area");
    // The slider stretches the handle over its area's height: 20 px more makes it 60 tall.
    GameObject& handle = ui.image(handleArea.gameObject(), "Handle", {0, 0, 40, 20}).gameObject();
    slider.handleRect = handle.getComponent<RectTransform>();
    // box() leaves the pivot at the top left corner. It is moved to the middle so that the
    // handle's centre, not its left edge, sits at the value.
    slider.handleRect->pivot = {0.5f, 0.5f};
    std::vector<float> fired;
    slider.onValueChanged.addListener([&](float v) { fired.push_back(v); });

    // The track runs from x 140 to 940. The press gives (340 - 140) / 800 × 300 = 75 at once,
    // without any drag, and the move gives 600 / 800 × 300 = 225. The release adds no third event.
    ui.game.pressScreen({340, 920});   // a quarter along
    ui.game.moveToScreen({740, 920});  // three quarters along
    ui.game.release();
    EXPECT_EQ(fired, (std::vector<float>{75, 225}));
    ui.game.frame();
    // At three quarters the fill is 0.75 × 800 = 600 wide. The handle's centre is at x 740 and y
    // 920, so its 40 × 60 rectangle starts at (720, 890).
    expectRectNear(slider.fillRect->rect(), {140, 900, 600, 40}, "fill up to the value");
    expectRectNear(slider.handleRect->rect(), {720, 890, 40, 60}, "handle centred on the value");
}

TEST(UI, ButtonStateColoursTintItsGraphic) {
    Ui ui;
    int clicks = 0;
    Button& button = ui.button(ui.canvas(), "Play", {100, 100, 300, 200}, &clicks);
    // State colours multiply the graphic's own colour channel by channel. The red of 0.5 keeps the
    // two apart: the pressed tint gives 0.5 × 0.4 = 0.2 in red but 0.4 in green and blue.
    button.gameObject().getComponent<Image>()->color = {0.5f, 1, 1, 1};
    button.colors.pressedColor = {0.4f, 0.4f, 0.4f, 1};
    button.colors.selectedColor = {1, 0.5f, 1, 1};
    button.colors.disabledColor = {1, 1, 1, 0.5f};
    // Without a fade a state colour applies in full at once, so the checks below need not wait for
    // it. The fade gets its own part at the end.
    button.colors.fadeDuration = 0;
    ui.game.frame();
    expectColorNear(ui.drawnColor("Play"), {0.5f, 1, 1, 1}, "normal");

    ui.game.pressScreen({250, 200});
    // Several frames pass with the finger still down, to show that the pressed colour lasts as
    // long as the hold and not just for the frame of the press.
    ui.game.frames(3);
    expectColorNear(ui.drawnColor("Play"), {0.2f, 0.4f, 0.4f, 1}, "pressed, while held");
    ui.game.moveToScreen({250, 800});
    expectColorNear(ui.drawnColor("Play"), {0.5f, 0.5f, 1, 1}, "held but slid off: selected");
    ui.game.release();
    ui.game.tapScreen({250, 200});
    expectColorNear(ui.drawnColor("Play"), {0.5f, 0.5f, 1, 1}, "selected after its click");
    // The button is still selected at this point, so this also shows that the disabled colour
    // takes precedence over the selected one.
    button.interactable = false;
    ui.game.frame();
    expectColorNear(ui.drawnColor("Play"), {0.5f, 1, 1, 0.5f}, "not interactable");

    // With a fade the colour travels from the old state colour to the new one.
    button.interactable = true;
    button.colors.fadeDuration = 0.2f;
    // One frame is less than the 0.2 s fade, so alpha must lie strictly between the disabled 0.5
    // and the selected 1. An instant switch or a fade that never began would sit on one of the two
    // ends.
    ui.game.frame();
    Color midway = ui.drawnColor("Play");
    EXPECT_GT(midway.a, 0.5f);
    EXPECT_LT(midway.a, 1.f);
    ui.game.advance(0.25);
    expectColorNear(ui.drawnColor("Play"), {0.5f, 0.5f, 1, 1}, "faded back to selected");
    // Only the tap counts; the first press was released off the button.
    EXPECT_EQ(clicks, 1);
}

TEST(UI, LayoutGroupsPlaceChildrenRightAfterRebuild) {
    Ui ui;
    GameObject& canvas = ui.canvas();
    GameObject& panel = ui.box(canvas, "Grid", {0, 100, 1080, 1500});
    auto& grid = panel.addComponent<engine::GridLayoutGroup>();
    // The sides are in the order left, right, top, bottom: the 30 shows up above the first row and
    // the 0 below the last.
    grid.padding = {20, 20, 30, 0};
    grid.cellSize = {300, 200};
    grid.spacing = {30, 40};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::Alignment::UpperCenter;
    // This frame runs while the grid is still empty. The tiles come after it, so their places
    // below can only be the work of the immediate rebuild.
    ui.game.frame();
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 6; ++i) {
        // The 10 × 10 size is a decoy: the grid overrides it with cellSize, and a tile it had
        // missed would be easy to tell.
        GameObject& tile = ui.box(panel, "Tile" + std::to_string(i), {0, 0, 10, 10});
        tiles.push_back(tile.getComponent<RectTransform>());
    }
    tiles[2]->gameObject().setActive(false);  // inactive children take no cell
    engine::rebuildLayoutImmediate(panel);

    // Three 300-px columns with 30-px gaps are 960 wide, centred in the 1040 inside the padding.
    const Rect expected[] = {{60, 130, 300, 200},  {390, 130, 300, 200}, {},
                             {720, 130, 300, 200}, {60, 370, 300, 200},  {390, 370, 300, 200}};
    for (int i = 0; i < 6; ++i) {
        // The centred row starts at 20 + (1040 - 960) / 2 = 60, and columns are 330 apart. The
        // first row is at 100 + 30 = 130, the second at 130 + 200 + 40 = 370. With tile 2 out,
        // tile 3 takes the third cell and tiles 4 and 5 fill the second row from the left.
        if (i != 2) expectRectNear(tiles[i]->rect(), expected[i], tiles[i]->gameObject().name);
    }
    // Top padding, two rows and the gap between them; the bottom padding is 0. Five active tiles
    // in three columns need two rows.
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 30 + 200 + 40 + 200);

    GameObject& column = ui.box(canvas, "Column", {100, 0, 500, 1000});
    auto& list = column.addComponent<engine::VerticalLayoutGroup>();
    list.padding = {10, 10, 10, 0};
    list.spacing = 20;
    // Only the width is controlled, so each row gets 500 - 10 - 10 = 480 while keeping its own
    // height. The tops then follow from the heights: 10, 10 + 100 + 20 = 130, and 130 + 50 + 20 =
    // 200.
    list.controlChildWidth = true;
    std::vector<RectTransform*> rows;
    for (float h : {100.f, 50.f, 80.f})
        rows.push_back(ui.box(column, "Row", {0, 0, 10, h}).getComponent<RectTransform>());
    list.rebuild();
    expectRectNear(rows[0]->rect(), {110, 10, 480, 100}, "first row");
    expectRectNear(rows[1]->rect(), {110, 130, 480, 50}, "second row");
    expectRectNear(rows[2]->rect(), {110, 200, 480, 80}, "third row");
}

// The normalized position is 1 at the top and 0 at the bottom. Content of 3000 in a view of 1000
// leaves 2000 px of travel, so at 0.25 the content has moved up by 0.75 × 2000 = 1500 and its top
// is at 200 - 1500 = -1300.
TEST(UI, NormalizedPositionMapsTopAndBottom) {
    Ui ui;
    GameObject& canvas = ui.canvas();
    ScrollRect& scroll = ui.scrollView(canvas, {0, 200, 1080, 1000}, 3000);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    scroll.setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    Rect content = scroll.content->rect();
    EXPECT_FLOAT_EQ(content.y + content.h, 1200) << "content bottom on the viewport bottom";
    scroll.setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll.content->rect().y, 200 - 0.75f * 2000, 1e-2f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);

    // Content of 200 in a view of 500 has no travel at all, so there is nothing to divide by.
    // Asking for the bottom must leave it at the top and report 1.
    ScrollRect& small = ui.scrollView(canvas, {0, 1300, 1080, 500}, 200);
    small.setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(small.verticalNormalizedPosition(), 1) << "content that fits rests at the top";
}

TEST(UI, FlickedScrollViewGlidesAfterReleaseThenStops) {
    struct Case {
        const char* what;
        float stepPerFrame;  // pointer movement per frame, canvas pixels, negative is up
        // The normalized position at rest, where it is known exactly. It is empty for the free
        // glide, whose end depends on how the speed dies away, so only bounds are checked there.
        std::optional<float> restsAt;
    };
    const Case cases[] = {
        {"flicked up into the list", -60, std::nullopt},
        {"flicked down past the top springs back", 60, 1.f},
    };
    for (const Case& c : cases) {
        Ui ui;
        ScrollRect& scroll = ui.scrollView(ui.canvas(), {0, 200, 1080, 1000}, 6000);
        float y = 700;
        ui.game.pressScreen({540, y});
        // Six steps of 60 px take the finger from y 700 to 340 or to 1060, which stays inside the
        // view at 200..1200. The release comes straight after the last step, with no pause in
        // which the speed could drop.
        for (int i = 0; i < 6; ++i) ui.game.moveToScreen({540, y += c.stepPerFrame});
        ui.game.release();
        float atRelease = scroll.content->anchoredPosition.y;
        ui.game.frame();
        EXPECT_NE(scroll.content->anchoredPosition.y, atRelease) << c.what << ": still moving";
        EXPECT_NE(scroll.velocity(), 0) << c.what;

        // The cap keeps a scroll view that never settles from hanging the test run; the assertion
        // below then reports it.
        int frames = 0;
        while (scroll.velocity() != 0 && frames < 1200) ui.game.frame(), ++frames;
        ASSERT_LT(frames, 1200) << c.what << ": never stopped";
        float rest = scroll.content->anchoredPosition.y;
        ui.game.frames(3);
        // Exact equality is intended: once the velocity reads 0 the content must not creep any
        // further, not even by a rounding step.
        EXPECT_EQ(scroll.content->anchoredPosition.y, rest) << c.what << ": stays put";
        float n = scroll.verticalNormalizedPosition();
        if (c.restsAt) {
            EXPECT_FLOAT_EQ(n, *c.restsAt) << c.what;
        } else {
            EXPECT_GT(n, 0) << c.what;
            EXPECT_LT(n, 1) << c.what;
            EXPECT_LT(rest, atRelease) << c.what << ": glided on in the flick's direction";
        }
    }
}

TEST(UI, DrawItemsFollowCanvasOrderThenHierarchyWithScrollClip) {
    Ui ui;
    // Created first but sorted above, so Curtain must come last in the list even though its canvas
    // is the older one.
    GameObject& above = ui.canvas("Above", 1);
    ui.image(above, "Curtain", {0, 0, 1080, 100}).color = {0, 0, 1, 1};
    GameObject& below = ui.canvas("Below", 0);
    engine::Sprite fish;
    fish.name = "test/fish";
    fish.width = fish.height = 64;
    ui.image(below, "Fish", {10, 10, 64, 64}).sprite = ui.game.engine().assets().addSprite(fish);
    ui.box(below, "Label", {0, 100, 500, 80}).addComponent<engine::Text>().text = "Pick a game";
    ScrollRect& scroll = ui.scrollView(below, {0, 300, 1080, 1000}, 3000);
    ui.image(scroll.content->gameObject(), "Row", {0, 0, 1080, 200});
    ui.image(below, "Inactive", {0, 0, 10, 10}).gameObject().setActive(false);
    ui.image(below, "Disabled", {0, 0, 10, 10}).setEnabled(false);

    std::vector<std::string> sources;
    for (const DrawItem* item : ui.uiItems()) sources.push_back(item->object->name);
    EXPECT_EQ(sources, (std::vector<std::string>{"Fish", "Label", "Scroll", "Row", "Curtain"}));

    // The item numbers below rest on the order checked just above: 0 Fish, 1 Label, 2 Scroll, 3
    // Row, 4 Curtain. An image with a sprite becomes a Sprite item, one without a plain Rect.
    auto items = ui.uiItems();
    EXPECT_EQ(items[0]->kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(items[0]->sprite->name, "test/fish");
    EXPECT_EQ(items[1]->kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[1]->text, "Pick a game");
    EXPECT_EQ(items[4]->kind, DrawItem::Kind::Rect);
    EXPECT_EQ(items[4]->rect, (Rect{0, 0, 1080, 100}));
    EXPECT_FALSE(items[2]->clip) << "the scroll view itself is not clipped";
    // An assertion and not an expectation, because the next line dereferences the optional clip.
    // That clip is the viewport's rectangle, not the row's own.
    ASSERT_TRUE(items[3]->clip);
    EXPECT_EQ(*items[3]->clip, (Rect{0, 300, 1080, 1000}));
}

namespace {
// A component with a member function to call, which gives a persistent listener a target that
// instantiate() can find again inside the copy.
struct Tally : engine::Script<Tally> {
    int taps = 0;
    void tapped() { ++taps; }
};
}  // namespace

TEST(UI, InstantiateCopiesScreenListenersButNotRuntimeOnes) {
    Ui ui;
    GameObject& canvas = ui.canvas();
    int runtime = 0;
    Button& button = ui.button(canvas, "Tile", {100, 100, 300, 200}, &runtime);
    Tally& tally = button.gameObject().addComponent<Tally>();
    // This listener names a component and a member function, so a copy can be pointed at its own
    // Tally. The lambda added by button() offers nothing to redirect.
    button.onClick.addPersistentListener(tally, &Tally::tapped);

    GameObject& copy = ui.game.world().instantiate(button.gameObject(), &canvas);
    // Moves the copy to y 600..800, clear of the original at 100..300, so each tap below can reach
    // only one of the two.
    copy.getComponent<RectTransform>()->anchoredPosition = {100, 600};
    ui.game.tapScreen({250, 700});
    EXPECT_EQ(copy.getComponent<Tally>()->taps, 1) << "the copy's listener calls the copy";
    EXPECT_EQ(tally.taps, 0);
    EXPECT_EQ(runtime, 0) << "runtime listeners stay with the original";

    ui.game.tapScreen({250, 200});
    EXPECT_EQ(tally.taps, 1);
    EXPECT_EQ(runtime, 1);
}

TEST(UI, ABottomInsetKeepsAStripOutOfTheGameButNotOutOfTheCanvasThatCoversIt) {
    Ui ui;
    engine::Engine& e = ui.game.engine();
    // worldToScreen() further down needs a camera to convert through, and a bare game is given one
    // here.
    ui.game.world().createObject("Main Camera").addComponent<engine::Camera>();
    // A bar along the bottom edge of a game canvas, and one along the bottom of a canvas that
    // covers the strip.
    auto bottomBar = [&](GameObject& canvas, const std::string& name, int* clicks) {
        RectTransform& rt =
            *ui.button(canvas, name, {}, clicks).gameObject().getComponent<RectTransform>();
        // The empty rectangle passed above is replaced here: the bar spans the canvas width, is
        // 100 high and stands on the bottom edge, so its place shows where each canvas thinks its
        // bottom is.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 100};
        return &rt;
    };
    int gameTaps = 0, stripTaps = 0;
    RectTransform* game = bottomBar(ui.canvas("Game"), "GameBar", &gameTaps);
    GameObject& over = ui.canvas("Over", 100);
    over.getComponent<engine::Canvas>()->coversBottomInset = true;
    RectTransform* strip = bottomBar(over, "StripBar", &stripTaps);

    e.setBottomInset(168);
    ASSERT_EQ(e.screenSize(), (Vec2{1080, 1752}));
    // The game is laid out in the 1080 × 1752 above the strip, at that screen's scale; the
    // covering canvas reaches down over the strip at the same scale.
    const float s = 1752.f / 1920;
    // With s = 0.9125 the game canvas is 1752 / s = 1920 high and about 1183.6 wide, so its bar is
    // still at 1920 - 100 = 1820. The covering canvas is 168 / s, about 184.1, taller, and its bar
    // lies that much lower.
    expectRectNear(game->rect(), {0, 1820, 1080 / s, 100}, "game bar");
    expectRectNear(strip->rect(), {0, 1820 + 168 / s, 1080 / s, 100}, "strip bar");
    // Both taps count pixels from the top of the full screen. The first, at 1880, is inside the
    // strip that starts at 1752; the second, at 1712, is just above it. Each bar must receive
    // exactly one.
    ui.game.tapScreen({540, 1920 - 40});
    ui.game.tapScreen({540, 1752 - 40});
    EXPECT_EQ(stripTaps, 1);
    EXPECT_EQ(gameTaps, 1);
    // The pointer is in the game's screen: below zero in the strip.
    ui.game.pressScreen({540, 1920 - 100});
    // The press is 100 px above the physical bottom edge, and the game's screen starts 168 px up,
    // which gives -68.
    EXPECT_NEAR(e.input().pointerPosition().y, 100 - 168, 1e-3f);
    EXPECT_EQ(e.input().screenSize(), (Vec2{1080, 1752}));
    ui.game.release();

    // The camera's view stands above the strip; the frame shows the world going on below it,
    // and scales the canvases for the game's screen.
    EXPECT_NEAR(e.worldToScreen({0, -6.4f}).y, 168, 1e-3f);
    // The view's 12.8 world units fill the 1752 px above the strip, so its lower edge is at pixel
    // 168 and its upper edge at the top of the screen.
    EXPECT_NEAR(e.worldToScreen({0, 6.4f}).y, 1920, 1e-3f);
    const engine::DrawList& frame = e.buildFrame();
    EXPECT_EQ(frame.screen, (Vec2{1080, 1920}));
    const float w = 12.8f * 1080 / 1752;
    // The frame keeps the scale of 12.8 units per 1752 px but covers all 1920, so it is about
    // 14.03 units high. The extra 1.23 lies entirely below the camera's view, putting the lower
    // edge at about -7.63.
    expectRectNear(frame.view, {-w / 2, -6.4f - 12.8f * 168 / 1752, w, 12.8f * 1920 / 1752},
                   "view");
    EXPECT_NEAR(frame.reference.y, 1920.f * 1920 / 1752, 1e-2f);

    // Given back, the game has the whole screen again.
    e.setBottomInset(0);
    // Removing the inset has to restore the layout, the screen size and the frame's reference, so
    // the bar is back to the full 1080 width at scale 1.
    EXPECT_EQ(e.screenSize(), (Vec2{1080, 1920}));
    expectRectNear(game->rect(), {0, 1820, 1080, 100}, "game bar");
    EXPECT_EQ(e.buildFrame().reference, (Vec2{1080, 1920}));
}
