// The emoji chat at its busiest: a child tapping emoji six times a second, turning a page now and
// then, so that bubbles come and go on both sides every few frames while the two on screen
// animate. Goals: the engine's frame without drawing under 0.5 ms, the frame drawn by the
// software path at 1080 × 1920 on two threads under 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "activities/phone/chat/chat.h"
#include "bench_kit.h"
#include "platform/engine/ui.h"
#include "testkit/testkit.h"

namespace {

using activities::ChatViewCS;

constexpr int kTapEvery = 10;

// Presses for one frame every `kTapEvery` frames: the next emoji of the page, and after a
// page's eight the next page button (or the previous one at the last page).
class Player {
public:
    void play(testkit::Game& game, ChatViewCS& view) {
        auto& in = game.backend().input();
        if (in.pointerPressed) {
            in.pointerPressed = false;
            return;
        }
        if (++frame_ % kTapEvery) return;
        in.pointerPressed = true;
        if (++taps_ % 9) {
            const auto& slot = view.SelectEmoji[static_cast<size_t>(taps_ % 9 - 1)];
            in.pointerPosition = game.worldToScreen(slot->transform().position().xy());
            return;
        }
        if (view.Page == view.maxpage) forward_ = false;
        if (view.Page == 1) forward_ = true;
        const auto& button = forward_ ? view.BtnNext : view.BtnPrev;
        engine::Rect r = button->getComponent<engine::RectTransform>()->rect();
        // Canvas pixels are the headless screen's, whose origin is at the bottom left.
        in.pointerPosition = {r.x + r.w / 2, game.backend().screenSize().y - (r.y + r.h / 2)};
    }

private:
    int frame_ = 0, taps_ = 0;
    bool forward_ = true;
};

// Argument 0: the engine only; 1: every frame drawn by the software path on two threads.
void BM_ChatFrame(benchmark::State& state) {
    testkit::Game game;
    const bool draw = state.range(0) != 0;
    if (draw && !benchkit::drawEveryFrame(state, game, 2)) return;
    game.loadScreen("ChatView");
    ChatViewCS* view = game.findComponent<ChatViewCS>();
    if (!view) {
        state.SkipWithError("no chat");
        return;
    }
    Player player;
    int frames = 0;
    for (auto _ : state) {
        player.play(game, *view);
        game.frame();
        ++frames;
    }
    int sends = 0, answers = 0;
    for (const auto& l : game.log()) {
        sends += l.text.rfind("selectedEmoji   ", 0) == 0;
        answers += l.text.rfind("selectedEmoji  Computer", 0) == 0;
    }
    state.counters["sends"] = sends;
    state.counters["answers"] = answers;
    state.counters["bubbles"] = static_cast<double>(view->ChatBoxes.size());
    benchkit::countObjectsAndErrors(state, game);
    state.SetLabel(std::string(draw ? "drawn in software, " : "engine only, ") +
                   std::to_string(frames / 60) + " s of play");
}
BENCHMARK(BM_ChatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
