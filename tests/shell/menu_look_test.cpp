// The activity menu as a parent looks at it: drawn frames of the menu at its scroll positions,
// read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ui.h"
#include "shell/screen_flow.h"
#include "testkit/testkit.h"

namespace {

using testkit::Image;
using testkit::Rgba;

double channel(uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(Rgba p) {
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

double contrast(Rgba a, Rgba b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int distance(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgba toRgba(engine::Color c) {
    auto v = [](float f) {
        return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255));
    };
    return {v(c.r), v(c.g), v(c.b), 255};
}

class MenuLook : public ::testing::Test {
protected:
    testkit::Game game{testkit::GameOptions::drawn(testkit::Frames::Captured)};
    engine::ScrollRect* scroll = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.drawing()) << game.drawingError();
        game.loadScreen("LevelScreen");
        game.advance(2.5);  // past the opening scroll, which ends at the top of the list
        scroll = game.findComponent<shell::LevelScreenCS>()->m_ScrollRect.get();
        ASSERT_NE(scroll, nullptr);
        // The back bar stands above the list and covers a name now and then; what is judged is
        // a name against what lies behind it.
        game.find("BackBar")->setActive(false);
    }

    // Moves the list to a position and runs a frame there, as a finished scroll leaves it.
    void scrollTo(float position) {
        scroll->setVerticalNormalizedPosition(position);
        scroll->stopMovement();
        game.frame();
    }

    // A part ("Button", "Name") of the menu entry of activity `number`.
    engine::GameObject* entry(int number, const char* part) {
        char path[64];
        std::snprintf(path, sizeof path, "Canvas/Scroll View/Content/Level%02d/%s", number, part);
        return game.find(path);
    }

    // The menu's activity names, in the order of the activity numbers.
    std::vector<engine::Text*> names() {
        std::vector<engine::Text*> out;
        for (int i = 1; i <= 19; ++i) {
            engine::GameObject* o = entry(i, "Name");
            out.push_back(o ? o->getComponent<engine::Text>() : nullptr);
        }
        return out;
    }

    // Screen pixels of a rectangle in canvas pixels.
    engine::Rect onScreen(engine::Rect r) {
        float s = engine::Canvas::scaleFactor(game.engine().screenSize());
        return {r.x * s, r.y * s, r.w * s, r.h * s};
    }
};

// Each name's letters against what lies right behind them, at scroll positions from the top of
// the list to its end: a name is measured where at least a few hundred pixels of its letters show.
TEST_F(MenuLook, EveryNameReadsAtLeastFourAndAHalfToOneOnWhatLiesBehindIt) {
    const float positions[] = {1.f, 0.85f, 0.7f, 0.55f, 0.4f, 0.25f, 0.1f, 0.f};
    std::vector<engine::Text*> labels = names();
    for (engine::Text* t : labels) ASSERT_NE(t, nullptr);
    std::set<int> measured;
    std::vector<std::string> faults;
    for (float position : positions) {
        scrollTo(position);
        Image with = game.shot();
        std::vector<engine::Color> colours;
        for (engine::Text* t : labels) {
            colours.push_back(t->color);
            t->color = engine::Color::clear();
        }
        Image without = game.shot();
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->color = colours[i];
        ASSERT_FALSE(with.empty());
        for (size_t i = 0; i < labels.size(); ++i) {
            Rgba ink = toRgba(colours[i]);
            engine::Rect r =
                onScreen(labels[i]->gameObject().getComponent<engine::RectTransform>()->rect());
            int x0 = std::max(0, static_cast<int>(r.x)),
                x1 = std::min(with.width, static_cast<int>(r.x + r.w));
            int y0 = std::max(0, static_cast<int>(r.y)),
                y1 = std::min(with.height, static_cast<int>(r.y + r.h));
            int letters = 0;
            double worst = 1e9;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    Rgba drawn = with.at(x, y);
                    // The letters' own pixels: drawn in the name's colour where it was not.
                    if (distance(drawn, ink) > 24 || distance(drawn, without.at(x, y)) < 48)
                        continue;
                    ++letters;
                    worst = std::min(worst, contrast(ink, without.at(x, y)));
                }
            }
            if (letters < 300) continue;
            measured.insert(static_cast<int>(i));
            if (worst < 4.5) {
                char line[160];
                std::snprintf(line, sizeof line, "%s at scroll position %.2f: %.2f:1",
                              labels[i]->text.c_str(), position, worst);
                faults.push_back(line);
            }
        }
    }
    EXPECT_EQ(measured.size(), labels.size()) << "every name is seen at some position";
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "names under 4.5:1:" << all;
}

// A tile that scrolls off the top goes under the screen's edge: none of it is cut away before.
TEST_F(MenuLook, ATileScrollingOffTheTopIsDrawnUpToTheScreensEdge) {
    engine::GameObject* content = game.find("Canvas/Scroll View/Content");
    int checked = 0;
    for (float position = 1; position >= 0; position -= 0.05f) {
        scrollTo(position);
        for (int i = 1; i <= 19; ++i) {
            engine::Rect r =
                onScreen(entry(i, "Button")->getComponent<engine::RectTransform>()->rect());
            // A tile reaching from above the screen to well below its top rows.
            if (r.y > -10 || r.y + r.h < 150) continue;
            Image with = game.shot();
            content->setActive(false);
            Image without = game.shot();
            content->setActive(true);
            int x = static_cast<int>(r.x + r.w / 2);
            for (int y : {2, 30, 58}) {
                EXPECT_GT(distance(with.at(x, y), without.at(x, y)), 16)
                    << "tile " << i << " at scroll position " << position << ", row " << y;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
