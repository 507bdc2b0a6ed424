// The colouring book, played the way a child plays it: taps on the palette and the tools, drags
// across the page, page turns, resets and a saved picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

#include "activities/creative/coloring/coloring.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

namespace {

using activities::mermaidColoringScript;
using engine::Color;
using engine::Vec2;

// World units, not pixels. Tests probe this point to show that the current page has a region that
// can be filled there, and the fill sweep runs 0.3 above it.
constexpr Vec2 kPageCentre{0, 2.25f};

class ColoringBook : public ::testing::Test {
protected:
    // The options must go in at construction because SetUp loads the screen straight afterwards.
    // ColoringBookDrawn passes its own, and the other tests take the defaults, which have no
    // renderer to capture with.
    explicit ColoringBook(testkit::GameOptions options = {}) : game(options) {}
    void SetUp() override { game.loadScreen("ColoringMermaid"); }

    // Looked up again on every call because a reset, mode switch or page turn reloads the screen.
    // Don't keep the returned reference across settle(). The result is dereferenced unchecked, so
    // the screen must be loaded.
    mermaidColoringScript& book() { return *game.findComponent<mermaidColoringScript>(); }
    // The page, colour and mode kept here outlive a reload, while book() holds the current
    // screen's own copies. Tests compare the two to see that a choice reached both.
    shell::DataManager& state() { return *shell::DataManager::instance; }

    /// Reopens the screen with this page, colour and mode, as if chosen on an earlier visit.
    void reopen(int page, int colour, bool fill) {
        // The three values are written before the load because the screen takes them up as it
        // starts.
        state().whichPage = page;
        state().colorCount = colour;
        state().isFloodFill = fill;
        game.loadScreen("ColoringMermaid");
    }

    // Throws instead of returning null, so a misspelt name ends the test with a readable message.
    // Tests that expect an object to be gone call game.find directly.
    engine::GameObject& widget(const std::string& name) {
        engine::GameObject* o = game.find(name);
        if (!o) throw std::runtime_error("no object " + name + " on the screen");
        return *o;
    }
    /// A widget's centre in reference pixels from the top left.
    Vec2 at(const std::string& name) {
        return widget(name).getComponent<engine::RectTransform>()->rect().center();
    }
    void tapWidget(const std::string& name) { game.tapScreen(at(name)); }
    // The number in a palette button's name is also its index in colorList, so tapColour(13) must
    // draw with colorList[13].
    void tapColour(int i) { tapWidget("Button (" + std::to_string(i) + ")"); }
    engine::Button& button(const std::string& name) {
        return *widget(name).getComponent<engine::Button>();
    }
    /// Lets a requested screen reload happen and the new screen start.
    void settle() { game.frames(2); }

    // Searches the world on each call, so the pointers are good only until the next reload. Tests
    // take [0] as the first stroke drawn and back() as the newest.
    std::vector<engine::LineRenderer*> strokes() {
        return game.world().findObjectsOfType<engine::LineRenderer>();
    }
    /// The regions of the page shown, as a tap would find them.
    engine::SpriteRenderer* regionAt(Vec2 world) {
        // Null means that no collider lies at the point, or that the collider's object has no
        // sprite to tint.
        engine::Collider2D* c = game.engine().physics().overlapPoint(world);
        return c ? c->gameObject().getComponent<engine::SpriteRenderer>() : nullptr;
    }
    // Counts over the whole palette rather than looking at one button, so a ring left on from an
    // earlier tap shows up as a count of 2.
    size_t ringsShown() {
        size_t n = 0;
        for (auto& b : book().colorBtn)
            for (auto* img : b->gameObject().getComponentsInChildren<engine::Image>())
                n += img->gameObject().name == "shellOuter" && img->enabled();
        return n;
    }
    // Presses at the first point, moves once to each later one and releases at the last. The path
    // needs at least one point because the first is read unchecked.
    void drag(std::initializer_list<Vec2> worldPath) {
        auto it = worldPath.begin();
        game.press(*it);
        for (++it; it != worldPath.end(); ++it) game.moveTo(*it);
        game.release();
    }

    testkit::Game game;
};

// Drops the depth of each point, so comparisons of strokes look at x and y only.
std::vector<Vec2> points(const engine::LineRenderer& line) {
    std::vector<Vec2> out;
    for (auto p : line.points) out.push_back(p.xy());
    return out;
}

// World points come back through screen pixels, so they match to a small fraction of a pixel.
::testing::AssertionResult samePoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    auto text = [](const std::vector<Vec2>& ps) {
        std::string s;
        for (Vec2 p : ps) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return s;
    };
    bool same = got.size() == want.size();
    // Sizes are compared first and `same` is tested before each index, so neither list is read
    // past its end. At 150 px to a world unit, the limit of 0.0001 is about 0.015 px.
    for (size_t i = 0; same && i < got.size(); ++i) same = (got[i] - want[i]).length() < 1e-4f;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << text(got) << "want " << text(want);
}

TEST_F(ColoringBook, OpensOnTheFirstPageReadyToDraw) {
    EXPECT_EQ(game.engine().activeScreen(), "ColoringMermaid");
    EXPECT_TRUE(game.logged("userdef val of IsFirstTime0"));
    EXPECT_TRUE(game.logged(" val of IsFirstTimeFalse"));
    EXPECT_TRUE(game.logged("whichPage0"));
    // Only the first page and its regions show; the frame is the first page's.
    auto& pages = book().colorImagesMain;
    // With twelve pages the valid indices are 0 to 11, which is why PageTurns treats 11 as the
    // last page.
    ASSERT_EQ(pages.size(), 12u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->enabled(), i == 0) << i;
        for (auto* r : pages[i]->gameObject().getComponentsInChildren<engine::SpriteRenderer>())
            EXPECT_EQ(r->enabled(), i == 0) << i;
    }
    EXPECT_EQ(widget("Border").getComponent<engine::SpriteRenderer>()->sprite->name,
              "coloring/frame_00");
    // Finds a collider rather than a picture, so it shows that the page can take a fill, not
    // merely that it is drawn.
    EXPECT_NE(regionAt(kPageCentre), nullptr);
    EXPECT_FALSE(button("BtnPrev").interactable);
    EXPECT_TRUE(button("BtnNext").interactable);
    EXPECT_FALSE(button("BtnBrush").interactable) << "the mode in use is greyed out";
    EXPECT_TRUE(button("BtnFloodFill").interactable);
    // The panel and its slider are hidden in different ways, the panel by disabling its image and
    // the slider by deactivating its object, so each needs its own check.
    EXPECT_FALSE(widget("SlideSection").getComponent<engine::Image>()->enabled());
    EXPECT_FALSE(book().mySlider->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(book().brush_width, 0.1f);
    EXPECT_EQ(ringsShown(), 0u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ColoringBook, TheStoredFirstTimeSettingIsOnlyLogged) {
    // Set before the reopening because the value is logged when the screen starts.
    game.engine().settings().setInt("IsFirstTime", 1);
    reopen(0, 0, true);
    EXPECT_TRUE(game.logged("userdef val of IsFirstTime1"));
    EXPECT_TRUE(game.logged(" val of IsFirstTimeTrue"));
}

TEST_F(ColoringBook, DraggingInFillModeTintsEveryRegionItCrosses) {
    tapWidget("BtnFloodFill");
    // The mode switch reloads the screen, so book() may be asked about the new mode only after
    // this.
    settle();
    ASSERT_TRUE(book().isFloodFill);
    tapColour(1);
    Color coral = book().colorList[1];
    // A sweep across the page, one frame per step.
    std::vector<Vec2> path;
    // Steps of 0.1 from -1.8 give about 37 points at y = 2.55, close enough together that narrow
    // regions are hit too.
    for (float x = -1.8f; x <= 1.8f; x += 0.1f) path.push_back({x, kPageCentre.y + 0.3f});
    // The expected regions are collected with the physics query before any paint goes on, so the
    // expectation doesn't depend on what the fill does.
    std::set<engine::SpriteRenderer*> crossed;
    for (Vec2 p : path)
        if (auto* r = regionAt(p)) crossed.insert(r);
    ASSERT_GE(crossed.size(), 3u) << "the sweep should cross several regions";
    game.press(path.front());
    for (Vec2 p : path) game.moveTo(p);
    game.release();
    // Checks both directions: a crossed region must be coral and any other region must not be.
    // Each object with a polygon collider must therefore also have a sprite renderer, and no
    // region may start out coral.
    for (auto* r : game.world().findObjectsOfType<engine::PolygonCollider2D>()) {
        auto* sr = r->gameObject().getComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sr->color == coral, crossed.count(sr) == 1) << r->gameObject().path();
    }
    // A second colour replaces the first in the region tapped, and only there.
    tapColour(16);
    // Index 18 of the path, where x is about 0. The two checks below hold only while this point
    // and the path's start at x = -1.8 lie in different regions.
    game.tap(path[path.size() / 2]);
    EXPECT_EQ(regionAt(path[path.size() / 2])->color, book().colorList[16]);
    EXPECT_EQ(regionAt(path.front())->color, coral);
    EXPECT_TRUE(strokes().empty()) << "fill mode draws no lines";
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ColoringBook, AHeldStillPressLeavesAStrokeOfTwoEqualPoints) {
    tapColour(4);
    for (Vec2 p : {Vec2{-1, 2}, Vec2{1.2f, 0.5f}}) {
        game.press(p);
        // Twenty frames without movement must add nothing: both points come from the press, and
        // only a pointer that has moved appends another.
        game.frames(20);
        game.release();
        engine::LineRenderer* line = strokes().back();
        EXPECT_TRUE(samePoints(points(*line), (std::vector<Vec2>{p, p})));
    }
    EXPECT_EQ(strokes().size(), 2u);
}

TEST_F(ColoringBook, ADragDrawsALineOfTheChosenColourAndWidth) {
    tapColour(13);
    // The point (-0.5, 1.2) is given twice on purpose. The press gives two points, the repeat
    // gives none and the other three moves give one each, so five are expected.
    drag({{-1, 1}, {-0.5f, 1.2f}, {-0.5f, 1.2f}, {0, 1.5f}, {0.5f, 1.5f}});
    ASSERT_EQ(strokes().size(), 1u);
    engine::LineRenderer& line = *strokes()[0];
    // The press gives two points; each frame in which the pointer moved adds one.
    EXPECT_TRUE(
        samePoints(points(line),
                   (std::vector<Vec2>{{-1, 1}, {-1, 1}, {-0.5f, 1.2f}, {0, 1.5f}, {0.5f, 1.5f}})));
    EXPECT_EQ(line.startColor, book().colorList[13]);
    EXPECT_EQ(line.endColor, book().colorList[13]);
    EXPECT_FLOAT_EQ(line.startWidth, 0.1f);
    EXPECT_GT(line.capVertices, 0) << "round caps";
    EXPECT_TRUE(game.logged("curColor" + activities::colorText(book().colorList[13])));
    EXPECT_EQ(book().currentLineRenderer.get(), nullptr) << "the release finished the stroke";
}

TEST_F(ColoringBook, APressThatBeginsOnAControlDrawsNothing) {
    drag({{-1, 2}, {0, 2}});  // an ordinary stroke, released on the page
    std::vector<Vec2> first = points(*strokes()[0]);
    // The earlier stroke was finished by its release on the page, so there is no open line for
    // these moves to extend, and a press on a control starts none.
    game.pressScreen(at("Button (2)"));
    game.moveTo({1, 1});
    game.moveTo({1.5f, 1});
    game.release();
    ASSERT_EQ(strokes().size(), 1u);
    // Exact equality is right here: both lists are read from the same line, with no trip through
    // screen pixels between them.
    EXPECT_EQ(points(*strokes()[0]), first);
}

TEST_F(ColoringBook, AStrokeReleasedOverAControlGoesOnWithTheNextPressFromAControl) {
    game.press({-1, 2});
    game.moveTo({0, 2});
    game.moveToScreen(at("Button (2)"));
    // A release over a control leaves the stroke open. The next press, also on a control, starts
    // no new line, so the move to (1, 1) is appended to the old one as its fourth point.
    game.release();
    game.pressScreen(at("Button (8)"));
    game.moveTo({1, 1});
    game.release();
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_TRUE(
        samePoints(points(*strokes()[0]), (std::vector<Vec2>{{-1, 2}, {-1, 2}, {0, 2}, {1, 1}})));
}

TEST_F(ColoringBook, AStrokeThatCrossesAControlGoesOn) {
    game.press({-1, 2});
    game.moveTo({0, 2});
    // Positions over controls add no points. The line therefore runs straight from (0, 2) to (0.5,
    // 1), with nothing recorded at the arrow or the swatch.
    game.moveToScreen(at("BtnNext"));
    game.moveToScreen(at("Button (5)"));
    game.moveTo({0.5f, 1});
    game.release();
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_TRUE(samePoints(points(*strokes()[0]),
                           (std::vector<Vec2>{{-1, 2}, {-1, 2}, {0, 2}, {0.5f, 1}})));
    EXPECT_EQ(state().whichPage, 0) << "the drag over the arrow was no tap";
}

TEST_F(ColoringBook, TheEraserDrawsWhiteUntilAColourIsChosen) {
    // A colour is chosen first so that the white of the next stroke can come only from the eraser.
    tapColour(0);
    tapWidget("BtnEraser");
    drag({{-1, 2}, {0, 2}});
    tapColour(21);
    drag({{-1, 1}, {0, 1}});
    auto lines = strokes();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->startColor, Color::white());
    EXPECT_EQ(lines[0]->endColor, Color::white());
    EXPECT_FALSE(book().isTapEraser);
    EXPECT_EQ(lines[1]->startColor, book().colorList[21]);
}

TEST_F(ColoringBook, ATappedColourShowsItsRingOnly) {
    reopen(0, 9, false);
    EXPECT_EQ(ringsShown(), 0u) << "no ring after start, whatever colour is kept";
    // Two colours are tapped in turn, so the first ring has to go out when the second comes on.
    tapColour(3);
    tapColour(17);
    ASSERT_EQ(ringsShown(), 1u);
    EXPECT_TRUE(
        widget("Button (17)").findChild("shellOuter")->getComponent<engine::Image>()->enabled());
    EXPECT_EQ(state().colorCount, 17);
    EXPECT_EQ(book().colorCount, 17);
}

// A toddler's finger is a world unit (150 px) across: every control is at least that big, apart
// from every other, and clear of the screen's edges, where a finger slips or the phone's case
// sits.
TEST_F(ColoringBook, EveryControlIsAFingerWideAndStandsApart) {
    std::vector<std::pair<std::string, engine::Rect>> controls;
    for (auto* b : game.world().findObjectsOfType<engine::Button>())
        if (b->gameObject().activeInHierarchy())
            controls.emplace_back(b->gameObject().name,
                                  b->gameObject().getComponent<engine::RectTransform>()->rect());
    // The eight tools are brush, fill, size, eraser, reset, save, previous and next. The count
    // holds in drawing mode only, since fill mode removes size and eraser.
    ASSERT_EQ(controls.size(), 24u + 8u + 2u) << "the palette, the tools and the shared bar";
    constexpr float kGap = 16, kEdge = 30;
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, r] = controls[i];
        EXPECT_GE(r.w, 150) << name;
        EXPECT_GE(r.h, 150) << name;
        EXPECT_TRUE(r.x >= kEdge && r.y >= kEdge && r.x + r.w <= 1080 - kEdge &&
                    r.y + r.h <= 1920 - kEdge)
            << name << " is too near the screen's edge";
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [other, o] = controls[j];
            // A gap along one axis is enough. A control from x = 100 to 250 needs its right-hand
            // neighbour to start at 266 or later, unless the two are already 16 px apart
            // vertically.
            bool apart = r.x + r.w + kGap <= o.x || o.x + o.w + kGap <= r.x ||
                         r.y + r.h + kGap <= o.y || o.y + o.h + kGap <= r.y;
            EXPECT_TRUE(apart) << name << " and " << other << " are less than " << kGap
                               << " px apart";
        }
    }
}

TEST_F(ColoringBook, FillModeHidesTheBrushToolsAndDrawingShowsThem) {
    tapWidget("BtnFloodFill");
    settle();
    // Asks game.find directly because widget() would throw on the absent button.
    EXPECT_EQ(game.find("BtnSize"), nullptr);
    EXPECT_EQ(game.find("BtnEraser"), nullptr);
    EXPECT_FALSE(button("BtnFloodFill").interactable);
    EXPECT_TRUE(button("BtnBrush").interactable);
    // This test never sets IsFirstTime, yet the line reads True after the switch to fill mode,
    // where a fresh start in drawing mode logs False. The logged value goes with the mode, not
    // with the setting.
    EXPECT_TRUE(game.logged(" val of IsFirstTimeTrue"));
    tapWidget("BtnBrush");
    settle();
    EXPECT_FALSE(book().isFloodFill);
    EXPECT_NE(game.find("BtnSize"), nullptr);
    EXPECT_NE(game.find("BtnEraser"), nullptr);
    EXPECT_FALSE(button("BtnBrush").interactable);
}

struct PageCase {
    int page;
    bool prevWorks, nextWorks;
};

class PageTurns : public ColoringBook, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTurns, StopAtTheFirstAndTheLastPage) {
    const PageCase& c = GetParam();
    reopen(c.page, 0, false);
    EXPECT_TRUE(game.logged("whichPage" + std::to_string(c.page)));
    EXPECT_EQ(button("BtnPrev").interactable, c.prevWorks);
    EXPECT_EQ(button("BtnNext").interactable, c.nextWorks);
    EXPECT_TRUE(book().colorImagesMain[c.page]->enabled());
    char frame[32];
    // Two digits with a leading zero, so page 5 expects "coloring/frame_05" and page 11
    // "coloring/frame_11".
    std::snprintf(frame, sizeof frame, "coloring/frame_%02d", c.page);
    EXPECT_EQ(widget("Border").getComponent<engine::SpriteRenderer>()->sprite->name, frame);
    // A greyed arrow does nothing, and the guards hold even when the operations are called
    // without their buttons: no sound, no reload.
    size_t sounds = game.soundsPlayed().size(), lines = game.log().size();
    // The comma puts both calls under the one condition: first the tap on the greyed button, then
    // the operation called directly.
    if (!c.prevWorks) tapWidget("BtnPrev"), book().showPrev();
    if (!c.nextWorks) tapWidget("BtnNext"), book().showNext();
    settle();
    EXPECT_EQ(state().whichPage, c.page);
    EXPECT_EQ(game.soundsPlayed().size(), sounds);
    EXPECT_EQ(game.log().size(), lines);
    // Goes forward wherever that is possible and back only from the last page: 0 to 1, 5 to 6 and
    // 11 to 10.
    tapWidget(c.nextWorks ? "BtnNext" : "BtnPrev");
    settle();
    EXPECT_EQ(state().whichPage, c.page + (c.nextWorks ? 1 : -1));
    EXPECT_EQ(book().whichPage, state().whichPage);
    EXPECT_TRUE(book().colorImagesMain[book().whichPage]->enabled());
    EXPECT_NE(regionAt(kPageCentre), nullptr) << "the new page can be filled";
    EXPECT_EQ(game.errorCount(), 0u);
}

// The first page, one in the middle and the last cover each combination of working arrows. The
// generated names must stay unique and free of punctuation for GoogleTest.
INSTANTIATE_TEST_SUITE_P(Coloring, PageTurns,
                         ::testing::Values(PageCase{0, false, true}, PageCase{5, true, true},
                                           PageCase{11, true, false}),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

struct ReloadCase {
    const char* name;
    const char* button;
    bool fillAfter;
};

class Reloads : public ColoringBook, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reloads, KeepPageColourAndModeAndBringTheBrushBack) {
    const ReloadCase& c = GetParam();
    reopen(4, 0, false);
    tapColour(7);
    drag({{-1, 2}, {0, 2}});
    tapWidget("BtnSize");
    ASSERT_TRUE(book().btnSizeSelected);
    // Belongs to the screen before the reload and is used only up to it. The checks after settle()
    // fetch the slider afresh through book().
    engine::Slider& slider = *book().mySlider;
    // Setting the value from code must reach the brush just as dragging the handle does, hence the
    // check of the log line and the width.
    slider.setValue(0.3f);
    EXPECT_TRUE(game.logged("brush_width0.3"));
    EXPECT_FLOAT_EQ(book().brush_width, 0.3f);
    tapWidget(c.button);
    settle();

    EXPECT_EQ(book().whichPage, 4);
    EXPECT_EQ(book().colorCount, 7);
    EXPECT_EQ(book().isFloodFill, c.fillAfter);
    EXPECT_FLOAT_EQ(book().brush_width, 0.1f);
    // Also runs for the switch to fill mode, so the slider has to exist there even though the size
    // button is gone.
    EXPECT_FLOAT_EQ(book().mySlider->value(), 0.1f);
    EXPECT_FALSE(book().btnSizeSelected);
    EXPECT_FALSE(widget("SlideSection").getComponent<engine::Image>()->enabled());
    EXPECT_FALSE(book().mySlider->gameObject().activeSelf());
    EXPECT_TRUE(strokes().empty()) << "the strokes went with the old screen";
    EXPECT_EQ(game.errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Coloring, Reloads,
                         ::testing::Values(ReloadCase{"Reset", "BtnReset", false},
                                           ReloadCase{"ModeSwitch", "BtnFloodFill", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColoringBook, APageTurnKeepsColourAndModeAndBringsTheBrushBack) {
    // Starts in fill mode with colour 7, unlike Reloads, which starts in drawing mode. A mode that
    // merely fell back to its default would be noticed here.
    reopen(4, 7, true);
    tapWidget("BtnNext");
    settle();
    EXPECT_EQ(book().whichPage, 5);
    EXPECT_EQ(book().colorCount, 7);
    EXPECT_TRUE(book().isFloodFill);
    EXPECT_FLOAT_EQ(book().brush_width, 0.1f);
    EXPECT_FALSE(book().btnSizeSelected);
}

TEST_F(ColoringBook, TheSliderSetsTheWidthOfTheNextStrokes) {
    tapWidget("BtnSize");
    engine::Slider& slider = *book().mySlider;
    EXPECT_FLOAT_EQ(slider.minValue, 0.05f);
    EXPECT_FLOAT_EQ(slider.maxValue, 0.5f);
    // Drawn while the panel is open but before the slider is touched, so it has the starting width
    // of 0.1 and must keep it through the later changes.
    drag({{-1, 2}, {0, 2}});
    // Dragged to the far ends of the bar and beyond.
    engine::Rect bar = slider.gameObject().getComponent<engine::RectTransform>()->rect();
    game.pressScreen({bar.x + bar.w / 2, bar.y + bar.h / 2});
    // Ends 200 px beyond the bar, so the value must stop at the maximum of 0.5 instead of
    // following the finger. The second drag does the same at the minimum of 0.05.
    game.moveToScreen({bar.x + bar.w + 200, bar.y + bar.h / 2});
    game.release();
    EXPECT_FLOAT_EQ(book().brush_width, 0.5f);
    EXPECT_TRUE(game.logged("brush_width0.5"));
    drag({{-1, 3}, {0, 3}});
    game.pressScreen({bar.x + 5, bar.y + bar.h / 2});
    game.moveToScreen({bar.x - 200, bar.y + bar.h / 2});
    game.release();
    EXPECT_FLOAT_EQ(book().brush_width, 0.05f);
    auto lines = strokes();
    ASSERT_EQ(lines.size(), 2u) << "presses on the panel draw nothing";
    EXPECT_FLOAT_EQ(lines[0]->startWidth, 0.1f) << "strokes keep their width";
    EXPECT_FLOAT_EQ(lines[1]->startWidth, 0.5f);
    tapWidget("BtnSize");
    EXPECT_FALSE(book().mySlider->gameObject().activeSelf());
}

// Compares bytes with channels from 0 to 1, allowing a difference of less than 12 in each and
// ignoring alpha. A channel of 0.5 is 127.5, so bytes 116 to 139 match.
bool near(testkit::Rgba a, Color c) {
    auto ch = [](uint8_t v, float f) { return std::abs(v - f * 255) < 12; };
    return ch(a.r, c.r) && ch(a.g, c.g) && ch(a.b, c.b);
}

// The book on a game that draws the frames a capture asks for, as a device does.
class ColoringBookDrawn : public ColoringBook {
protected:
    ColoringBookDrawn() : ColoringBook(testkit::GameOptions::drawn(testkit::Frames::Captured)) {}
};

// The paper in pixels of a shot (from the top left): the frame's rectangle inside its band (the
// band's inner edge lies 0.34 units in from the frame's edge, before the frame is scaled).
engine::Rect paperOnScreen(testkit::Game& game, int shotHeight) {
    auto* frame = game.find("Border")->getComponent<engine::SpriteRenderer>();
    engine::Rect r = frame->bounds();
    // The x scale serves for both axes, so the frame must be scaled evenly. At a scale of 0.5 the
    // band would be 0.17 units wide.
    float band = 0.34f * frame->transform().localScale.x;
    Vec2 a = game.worldToScreen({r.x + band, r.y + r.h - band});
    Vec2 b = game.worldToScreen({r.x + r.w - band, r.y + band});
    const float h = static_cast<float>(shotHeight);
    // worldToScreen counts y from the bottom and a shot from the top. In a shot 1920 high, a top
    // edge at y = 1700 becomes 220, and the height stays a.y - b.y.
    return {a.x, h - a.y, b.x - a.x, a.y - b.y};
}

// Fat strokes, in colour and with the eraser, that start on the sea, run under the top buttons
// and across the page's edges: whatever they cross, not a pixel outside the paper changes. The
// screen is shot with the strokes and, at the same moment, without them, so that a pulsing
// button or a fading one does not count.
TEST_F(ColoringBookDrawn, StrokesAndTheEraserColourOnlyThePaper) {
    ASSERT_TRUE(game.drawing()) << game.drawingError();
    tapColour(0);
    // Half a world unit is about 75 px, wide enough to spill well over the paper's edge wherever a
    // path runs along it.
    book().SetBrushWidth(0.5f);
    auto scribble = [&](std::initializer_list<Vec2> screenPath) {
        auto it = screenPath.begin();
        game.pressScreen(*it);
        for (++it; it != screenPath.end(); ++it) game.moveToScreen(*it);
        game.release();
    };
    // Round the page on the sea, under the back, save and more-apps buttons, then across it.
    scribble({{20, 400},
              {135, 135},
              {540, 240},
              {540, 135},
              {945, 135},
              {1060, 420},
              {1060, 990},
              {540, 1008},
              {20, 990},
              {540, 600},
              {1060, 300}});
    tapWidget("BtnEraser");
    scribble({{1060, 700}, {540, 700}, {540, 240}, {300, 60}, {20, 1008}, {1060, 1008}});

    auto hide = [&](bool eraser) {
        // White marks an eraser stroke, so the colour tapped at the start must not be white. With
        // `eraser` true the white lines are hidden, with false all the others.
        for (auto* line : strokes())
            if ((line->startColor == Color::white()) == eraser) line->setEnabled(false);
    };
    testkit::Image all = game.shot();
    // Hiding adds up and is never undone, so the order matters: everything, then colour alone,
    // then no strokes. Each neighbouring pair of shots differs by one kind of stroke.
    hide(true);
    testkit::Image colourOnly = game.shot();
    hide(false);
    testkit::Image none = game.shot();

    const engine::Rect paper = paperOnScreen(game, none.height);
    // Pixels where `with` differs from `without`: outside the paper, and on it.
    auto changes = [&](const testkit::Image& with, const testkit::Image& without) {
        std::pair<int, int> n{0, 0};
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x)
                if (with.at(x, y) != without.at(x, y))
                    ++(paper.contains({x + 0.5f, y + 0.5f}) ? n.second : n.first);
        return n;
    };
    auto [colourOutside, colourOnPaper] = changes(colourOnly, none);
    auto [eraserOutside, eraserOnPaper] = changes(all, colourOnly);
    EXPECT_EQ(colourOutside, 0) << "pixels outside the paper coloured";
    EXPECT_EQ(eraserOutside, 0) << "pixels outside the paper erased";
    EXPECT_GT(colourOnPaper, 20000) << "the strokes show on the paper";
    EXPECT_GT(eraserOnPaper, 2000) << "the eraser shows where it crosses the colour";
    // Only the drawing is kept to the paper: the stroke still begins where the finger did.
    Vec2 first = game.worldToScreen(strokes()[0]->points.front().xy());
    EXPECT_NEAR(first.x, 20, 1);
    EXPECT_NEAR(static_cast<float>(none.height) - first.y, 400, 1);
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float luminance(testkit::Rgba p) {
    // Undoes the screen's gamma curve, because luminance is a weighted sum of linear light and not
    // of the stored bytes.
    auto lin = [](uint8_t v) {
        float c = static_cast<float>(v) / 255;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(p.r) + 0.7152f * lin(p.g) + 0.0722f * lin(p.b);
}
// The lighter colour goes on top whichever argument it is, so the order doesn't matter. Equal
// colours give 1, and white on black gives 1.05 / 0.05 = 21.
float contrast(testkit::Rgba a, testkit::Rgba b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The white swatch is a white disc on the tray, not a hole in it.
TEST_F(ColoringBookDrawn, TheWhiteSwatchStandsOutFromItsTray) {
    ASSERT_TRUE(game.drawing()) << game.drawingError();
    int white = -1;
    for (int i = 0; i < static_cast<int>(book().colorList.size()); ++i)
        if (book().colorList[i] == Color::white()) white = i;
    ASSERT_GE(white, 0) << "the palette has white";
    testkit::Image shot = game.shot();
    engine::Rect swatch = widget("Button (" + std::to_string(white) + ")")
                              .getComponent<engine::RectTransform>()
                              ->rect();
    testkit::Rgba face = shot.at(swatch.center());
    // Four pixels past the swatch's right edge, inside the gap of at least 16 px that the layout
    // test demands between controls, so the sample falls on the tray.
    testkit::Rgba tray = shot.at(Vec2{swatch.x + swatch.w + 4, swatch.center().y});
    // With a pure white face, a ratio of 3 means that the tray's luminance may be at most 1.05 / 3
    // - 0.05 = 0.30.
    EXPECT_GE(contrast(face, tray), 3.0f);
}

TEST_F(ColoringBookDrawn, SavingWritesThePageWithoutTheButtons) {
    ASSERT_TRUE(game.drawing()) << game.drawingError();
    // A fat red stroke where the brush-size panel will stand.
    tapColour(0);
    // The panel is opened only to read where it stands and is closed again before the drag, since
    // presses on it draw nothing.
    tapWidget("BtnSize");
    engine::Rect panel = widget("SlideSection").getComponent<engine::RectTransform>()->rect();
    Vec2 under = panel.center() + Vec2{-100, -60};  // clear of the mermaid's lines
    tapWidget("BtnSize");
    book().SetBrushWidth(0.5f);
    auto* cam = game.find("Main Camera")->getComponent<engine::Camera>();
    // `under` counts y from the top, while the camera's screen points count from the bottom, hence
    // 1920 - under.y.
    Vec2 w = cam->screenToWorld({under.x, 1920 - under.y}, {1080, 1920}).xy();
    drag({w + Vec2{-1, 0}, w + Vec2{1, 0}});
    // Opened again so that the panel covers the stroke when the save is made. The picture must
    // show the stroke and not the panel.
    tapWidget("BtnSize");

    tapWidget("BtnSave");
    game.frames(3);
    std::string file = game.dataDir() + "/SomeLevel.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string error;
    testkit::Image png = testkit::readPng(file, &error);
    ASSERT_FALSE(png.empty()) << error;
    EXPECT_EQ(png.width, 1080);
    EXPECT_EQ(png.height, 1920);
    Color red = book().colorList[0];
    EXPECT_TRUE(near(png.at(under), red)) << "the stroke shows where the panel stood";
    EXPECT_FALSE(near(png.at(at("BtnNext")), Color::hex(0x5BBF4A))) << "no page-turn button";
    Vec2 dot = at("Button (16)");
    EXPECT_FALSE(near(png.at(dot), book().colorList[16])) << "no palette";
    // Nor the shared bar's buttons: no pixel of their faces' colours where they stand.
    auto facePixels = [&](const std::string& name, Color face) {
        engine::Rect r = widget(name).getComponent<engine::RectTransform>()->rect();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                n += near(png.at(x, y), face);
        return n;
    };
    EXPECT_EQ(facePixels("BackBtn", Color::hex(0xFF6F59)), 0) << "no back button";
    EXPECT_EQ(facePixels("MoreAppsBtn", Color::hex(0xA57FE0)), 0) << "no more-apps button";
    // The screen itself has its controls back, and the next save replaces the picture.
    EXPECT_TRUE(widget("UiBtns").getComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(widget("Canvas").getComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(widget("BackBar").getComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(near(game.shot().at(dot), book().colorList[16])) << "the palette shows again";
    tapWidget("BtnSave");
    game.frames(3);
    // The second save must have written over SomeLevel.png, so the data folder still holds exactly
    // one file.
    EXPECT_EQ(testkit::filesIn(game.dataDir()), 1u) << "one picture, no temporary files";
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ColoringBook, ASaveThatCannotCaptureWritesOneErrorLineAndPlayGoesOn) {
    tapWidget("BtnSave");  // this backend has no renderer
    game.frames(3);
    EXPECT_EQ(game.errorCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/SomeLevel.png"));
    // The controls must come back even when no picture was made, or the child would be left
    // without buttons.
    EXPECT_TRUE(widget("Canvas").getComponent<engine::Canvas>()->enabled());
    drag({{-1, 2}, {0, 2}});
    EXPECT_EQ(strokes().size(), 1u);
}

}  // namespace
