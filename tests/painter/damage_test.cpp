// Damage between consecutive draw lists: which pixels a change touches, and the few rectangles
// they merge into. That redrawing only those gives a full redraw's pixels is shown on real
// screens in tests/painter/canvas_test.cpp.
#include "platform/painter/damage.h"

#include <gtest/gtest.h>

#include <memory>

namespace painter {
namespace {

using engine::Affine;
using engine::Color;
using engine::DrawItem;
using engine::DrawLayer;
using engine::DrawList;
using engine::Pixels;
using engine::Sprite;
using engine::Vec2;

constexpr Rect kTarget{0, 0, 100, 100};

// A UI rectangle of `rect` from the renderer of `serial`.
DrawItem box(uint64_t serial, engine::Rect rect, Color color = Color::white()) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.layer = DrawLayer::UI;
    item.key.serial = serial;
    item.rect = rect;
    item.color = color;
    return item;
}

// Tracks frames whose items' boxes are their rectangles, as drawn one to one on the target.
struct Frames {
    DamageTracker tracker;
    std::vector<Rect> show(const DrawList& list) {
        std::vector<Rect> boxes;
        for (const DrawItem& item : list.items) boxes.push_back(pixelBox(Affine{}, item.rect, 0));
        return tracker.update(list, boxes, kTarget);
    }
};

DrawList scene() {
    DrawList list;
    list.items = {box(1, {10, 10, 10, 10}), box(2, {15, 15, 10, 10}), box(3, {60, 60, 20, 20})};
    return list;
}

// The damage as one rectangle: what is asked of a change to one or two neighbouring items.
Rect whole(const std::vector<Rect>& rects) {
    Rect all;
    for (const Rect& r : rects) all = united(all, r);
    return all;
}

TEST(Damage, TheFirstFrameIsWholeAndTheSameFrameAgainIsNothing) {
    Frames frames;
    DrawList list = scene();
    EXPECT_EQ(frames.show(list), std::vector<Rect>{kTarget});
    EXPECT_TRUE(frames.show(list).empty());
    EXPECT_TRUE(frames.show(list).empty());
    // What moves every item or every pixel is the whole target.
    DrawList background = list;
    background.background = Color::black();
    EXPECT_EQ(frames.show(background), std::vector<Rect>{kTarget});
    DrawList view = background;
    view.view.x += 0.5f;
    EXPECT_EQ(frames.show(view), std::vector<Rect>{kTarget});
    frames.tracker.invalidate();
    EXPECT_EQ(frames.show(view), std::vector<Rect>{kTarget});
}

TEST(Damage, AChangedItemDamagesWhereItWasAndWhereItIs) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::make_shared<Pixels>();
    struct Case {
        const char* name;
        void (*change)(DrawList&, Sprite&);
        Rect damage;
    } cases[] = {
        {"moved", [](DrawList& l, Sprite&) { l.items[2].rect.x = 70; }, {60, 60, 30, 20}},
        {"tinted", [](DrawList& l, Sprite&) { l.items[2].color.a = 0.5f; }, {60, 60, 20, 20}},
        {"hidden",
         [](DrawList& l, Sprite&) { l.items.erase(l.items.begin() + 2); },
         {60, 60, 20, 20}},
        {"shown",
         [](DrawList& l, Sprite&) {
             l.items.push_back(box(4, {0, 90, 5, 5}));
         },
         {0, 90, 5, 5}},
        {"turned",
         [](DrawList& l, Sprite&) { l.items[2].transform = {0, 1, -1, 0, 140, 0}; },
         {60, 60, 20, 20}},  // the box stays, the pixels do not
        {"text changed", [](DrawList& l, Sprite&) { l.items[2].text = "b"; }, {60, 60, 20, 20}},
        {"clip changed",
         [](DrawList& l, Sprite&) {
             l.items[2].clip = engine::Rect{60, 60, 5, 5};
         },
         {60, 60, 20, 20}},
        {"picture replaced",
         [](DrawList&, Sprite& s) { s.image = std::make_shared<Pixels>(); },
         {60, 60, 20, 20}},
        {"order swapped",
         [](DrawList& l, Sprite&) { std::swap(l.items[0], l.items[1]); },
         {10, 10, 10, 10}},  // one of the pair redraws, over all the pixels they share
    };
    for (const Case& c : cases) {
        Frames frames;
        DrawList list = scene();
        list.items[2].sprite = sprite.get();
        list.items[2].text = "a";
        sprite->image = std::make_shared<Pixels>();
        frames.show(list);
        c.change(list, *sprite);
        std::vector<Rect> damage = frames.show(list);
        if (std::string(c.name) == "order swapped") {
            // Either item of the pair may be the one taken as moved.
            Rect d = whole(damage);
            EXPECT_TRUE((d == Rect{10, 10, 10, 10} || d == Rect{15, 15, 10, 10})) << c.name;
        } else {
            EXPECT_EQ(whole(damage), c.damage) << c.name;
        }
        EXPECT_TRUE(frames.show(list).empty()) << c.name;
    }
}

TEST(Damage, OrderMattersOnlyAgainstTheItemsThatMovedInIt) {
    Frames frames;
    DrawList list;
    for (int i = 0; i < 9; ++i) {
        list.items.push_back(box(static_cast<uint64_t>(i + 1), {i * 10.f, 0, 10, 10}));
    }
    frames.show(list);
    // The last item goes to the bottom of the order: it alone is redrawn.
    std::rotate(list.items.rbegin(), list.items.rbegin() + 1, list.items.rend());
    EXPECT_EQ(frames.show(list), (std::vector<Rect>{Rect{80, 0, 10, 10}}));
    // Items of one renderer (particles) pair in turn: one gone from the middle damages it and
    // the ones after it, never the ones before.
    DrawList particles;
    for (int i = 0; i < 5; ++i) particles.items.push_back(box(7, {i * 20.f, 50, 5, 5}));
    frames.show(particles);
    particles.items.erase(particles.items.begin() + 3);
    EXPECT_EQ(whole(frames.show(particles)), (Rect{60, 50, 25, 5}));
}

TEST(Damage, RectanglesMergeWhereTheyOverlapAndStayApartWhereTheyDoNot) {
    // Overlapping and touching ones are one; distant ones are kept.
    EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {5, 5, 10, 10}, {15, 0, 5, 15}, {50, 50, 5, 5}}, 8),
              (std::vector<Rect>{{0, 0, 20, 15}, {50, 50, 5, 5}}));
    // A chain that a merge makes overlap folds up completely.
    EXPECT_EQ(mergeRects({{0, 0, 4, 4}, {10, 0, 4, 4}, {2, 0, 10, 4}}, 8),
              (std::vector<Rect>{{0, 0, 14, 4}}));
    // Past the limit the pair whose union costs least goes together.
    std::vector<Rect> many;
    for (int i = 0; i < 12; ++i) many.push_back({i * 100, (i % 2) * 300, 10, 10});
    std::vector<Rect> merged = mergeRects(many, 4);
    ASSERT_EQ(merged.size(), 4u);
    for (const Rect& r : many) {
        bool covered = false;
        for (const Rect& m : merged) covered |= united(m, r) == m;
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
    for (const Rect& m : merged) EXPECT_LE(m.h, 10) << "rows apart stay apart";
    // Empty rectangles are nothing.
    EXPECT_TRUE(mergeRects({{3, 3, 0, 5}, {1, 1, 4, -1}}, 8).empty());
}

TEST(Damage, PixelBoxesHoldEveryPixelTouched) {
    EXPECT_EQ(pixelBox(Affine{}, {1.5f, 2.25f, 3, 1}, 0), (Rect{1, 2, 4, 2}));
    EXPECT_EQ(pixelBox(Affine{}, {1.5f, 2.25f, 3, 1}), (Rect{0, 1, 6, 4}));
    // A quarter turn about the origin: the box of the turned corners.
    EXPECT_EQ(pixelBox(Affine{0, 1, -1, 0, 0, 0}, {0, 0, 4, 2}, 0), (Rect{-2, 0, 2, 4}));
    const Vec2 far[] = {{-1e30f, 0}, {1e30f, 1}};
    Rect r = pixelBox(far, 0);
    EXPECT_LT(r.x, 0);
    EXPECT_GT(r.w, 0);
}

}  // namespace
}  // namespace painter
