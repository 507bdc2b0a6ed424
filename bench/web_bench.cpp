// Fifty icons downloading at once from the local test server while the game runs at 60 frames a
// second: the engine's frame must stay under 16 ms, so a panel of promoted apps never stutters
// while it fills. Polling alone is the web client's share; decoding the icons into sprites is
// the game's, shown twice: every icon in the frame it arrives, and within a budget a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/painter/png.h"
#include "platform/services/services.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Times every poll of the client it wraps, as the frames call it.
class TimedWebClient : public services::WebClient {
public:
    explicit TimedWebClient(std::unique_ptr<services::WebClient> inner)
        : inner_(std::move(inner)) {}
    services::WebRequest get(const std::string& a, const services::WebLimits& l = {}) override {
        return inner_->get(a, l);
    }
    services::WebRequest post(const std::string& a, std::string b, const std::string& t,
                              const services::WebLimits& l) override {
        return inner_->post(a, std::move(b), t, l);
    }
    void poll() override {
        auto start = Clock::now();
        inner_->poll();
        worstPoll = std::max(worstPoll, Clock::now() - start);
    }
    Clock::duration worstPoll{};

private:
    std::unique_ptr<services::WebClient> inner_;
};

// An icon of 128 pixels a side with a little noise, so it compresses like art, not like a flat
// fill.
void writeIcon(const std::string& path, int seed) {
    painter::Image s(128, 128);
    uint32_t r = 2463534242u + seed;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            r ^= r << 13, r ^= r >> 17, r ^= r << 5;
            bool inside = (x - 64) * (x - 64) + (y - 64) * (y - 64) < 60 * 60;
            uint32_t red = static_cast<uint8_t>(x * 2 + seed * 5),
                     green = static_cast<uint8_t>(y * 2);
            uint32_t blue = 128 + (r & 15), alpha = inside ? 255 : 0;
            s.row(y)[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    painter::writePngAtomically(s, path, nullptr);
}

void BM_FiftyIconsDownloading(benchmark::State& state) {
    constexpr int kIcons = 50;
    testkit::TempDir folder;
    folder.write("icons/.keep", "");
    for (int i = 0; i < kIcons; ++i)
        writeIcon(folder.file("icons/" + std::to_string(i) + ".png"), i);
    testkit::ServerProcess server(folder.path());
    if (!server.ok()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    testkit::Game game(testkit::GameOptions::bare());
    services::Services& s = services::current();
    auto timed = std::make_unique<TimedWebClient>(std::move(s.web));
    TimedWebClient* web = timed.get();
    s.web = std::move(timed);
    engine::Assets& assets = game.engine().assets();

    enum { DownloadOnly, DecodeOnArrival, DecodeWithinBudget };
    const int mode = static_cast<int>(state.range(0));
    constexpr auto kDecodeBudget = std::chrono::milliseconds(4);
    Clock::duration worstFrame{}, total{}, worstDecode{};
    std::size_t frames = 0, failed = 0, bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto started = Clock::now();
        std::vector<services::WebRequest> requests;
        for (int i = 0; i < kIcons; ++i)
            requests.push_back(web->get(server.url("/icons/" + std::to_string(i) + ".png")));
        std::vector<bool> made(kIcons, false);
        int left = kIcons;
        auto next = Clock::now();
        while (left > 0 && Clock::now() - started < std::chrono::seconds(30)) {
            auto start = Clock::now();
            game.frame();
            // What the game does with the icons that arrived: sprites.
            for (int i = 0; i < kIcons; ++i) {
                if (made[i] || !requests[i]->done()) continue;
                if (mode == DecodeWithinBudget && Clock::now() - start > kDecodeBudget) break;
                made[i] = true;
                --left;
                bytes += requests[i]->body.size();
                if (!requests[i]->ok()) {
                    ++failed;
                    continue;
                }
                if (mode == DownloadOnly) continue;
                std::string error;
                auto decode = Clock::now();
                if (!assets.spriteFromImage("icons/" + std::to_string(i), requests[i]->body, error))
                    ++failed;
                worstDecode = std::max(worstDecode, Clock::now() - decode);
            }
            auto took = Clock::now() - start;
            worstFrame = std::max(worstFrame, took);
            total += took;
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        failed += left;
        seconds += std::chrono::duration<double>(Clock::now() - started).count();
    }
    state.counters["worstFrameMs"] = ms(worstFrame);
    state.counters["worstPollMs"] = ms(web->worstPoll);
    state.counters["meanFrameMs"] = frames ? ms(total) / frames : 0;
    state.counters["framesPerBatch"] = static_cast<double>(frames) / state.iterations();
    state.counters["batchSeconds"] = seconds / state.iterations();
    state.counters["iconKB"] = bytes / 1024.0 / kIcons / state.iterations();
    state.counters["worstDecodeMs"] = ms(worstDecode);
    state.counters["failed"] = static_cast<double>(failed);
    const char* modes[] = {"download only", "decode on arrival", "decode within 4 ms a frame"};
    state.SetLabel(std::string(modes[mode]) +
                   (ms(worstFrame) < 16 ? ", under 16 ms" : ", OVER 16 ms"));
}
BENCHMARK(BM_FiftyIconsDownloading)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
