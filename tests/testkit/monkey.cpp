/*
 * Feeds a game seeded random input until its clock passes the end time, then gathers object counts
 * and the log lines added during the run. Time is checked between actions, so the last drag or
 * wait may run a little over.
 */
#include "testkit/monkey.h"

#include <algorithm>

#include "platform/engine/ui.h"
#include "testkit/testkit.h"

namespace testkit {

MonkeyReport runMonkey(Game& game, double seconds, uint64_t seed, bool allowBack) {
    MonkeyReport report;
    engine::Random rnd(seed);
    size_t linesBefore = game.log().size();
    double end = game.now() + seconds;
    engine::Vec2 screen = game.backend().screenSize();
    auto& in = game.backend().input();
    // Kept on the screen, the monkey leaves the back button alone as well as the back key.
    auto wayOut = [&](engine::Vec2 bottomLeft) {
        if (allowBack) return false;
        engine::GameObject* back = game.world().findInScreen("BackBar/BackBtn");
        auto* rt = back ? back->getComponent<engine::RectTransform>() : nullptr;
        // The pointer counts y from the bottom and the rectangle from the top: on a screen 1920
        // high, y 1800 becomes 120.
        return rt && rt->rect().contains({bottomLeft.x, screen.y - bottomLeft.y});
    };
    while (game.now() < end) {
        // Below 60 is a tap, 60 to 84 a drag, 85 and 86 the back key; the rest wait. Without
        // allowBack, 85 and 86 wait too.
        int what = rnd.range(0, 100);
        engine::Vec2 p{rnd.range(0.f, screen.x), rnd.range(0.f, screen.y)};
        if (what < 85 && wayOut(p)) {
            // Even a refused point costs a frame, so the clock moves on and the loop ends.
            game.frame();
        } else if (what < 60) {
            ++report.taps;
            in.pointerPressed = true;
            in.pointerPosition = p;
            game.frame();
            // Press and release each get a frame, so the game sees both states.
            in.pointerPressed = false;
            game.frame();
        } else if (what < 85) {
            ++report.drags;
            in.pointerPressed = true;
            in.pointerPosition = p;
            game.frame();
            int steps = rnd.range(2, 40);
            engine::Vec2 d{rnd.range(-40.f, 40.f), rnd.range(-40.f, 40.f)};
            for (int i = 0; i < steps; ++i) {
                in.pointerPosition = in.pointerPosition + d;
                game.frame();
            }
            in.pointerPressed = false;
            game.frame();
        } else if (what < 87 && allowBack) {
            ++report.backs;
            game.back();
        } else {
            game.frames(rnd.range(1, 90));
        }
        report.maxObjects = std::max(report.maxObjects, game.world().objectCount());
    }
    in.pointerPressed = false;
    game.frame();
    report.finalObjects = game.world().objectCount();
    const auto& lines = game.log();
    for (size_t i = linesBefore; i < lines.size(); ++i) {
        if (lines[i].level == engine::LogLevel::Error) report.errorLines.push_back(lines[i].text);
        if (lines[i].level == engine::LogLevel::Warning)
            report.warningLines.push_back(lines[i].text);
    }
    report.errors = report.errorLines.size();
    return report;
}

}  // namespace testkit
