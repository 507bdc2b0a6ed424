// Resident memory of every screen (goal: under 60 MiB each, the colouring book included), with
// nothing drawn and with every frame drawn at 1080 × 1920, and the bytes the drawn screens hold in
// textures (within the texture cache's budget). Each screen is measured in a fresh process, as
// `--scene` starts it: the benchmark runs itself once a screen and reads back one line of
// figures, so what one screen leaves behind is not counted against the next. The tour visits
// every screen in one process, as a child going from the menu to each activity and back does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "activities/creative/coloring/coloring.h"
#include "platform/engine/engine.h"
#include "platform/painter/surface_renderer.h"
#include "testkit/testkit.h"

namespace {

struct Figures {
    double rss = 0, peak = 0, textures = 0;  // MiB
};

double statusMiB(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kib = -1;
    size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0) kib = std::atof(line + n);
    }
    std::fclose(f);
    return kib / 1024.0;
}

// Three strokes across the colouring page, so the finished ones are kept on a layer.
void scribble(testkit::Game& game) {
    for (int stroke = 0; stroke < 3; ++stroke) {
        engine::Vec2 p{-1.5f, 0.5f + 1.5f * static_cast<float>(stroke)};
        game.press(p);
        for (int i = 0; i < 60; ++i) {
            p = p + engine::Vec2{0.05f, 0.03f * std::sin(static_cast<float>(i) * 0.3f)};
            game.moveTo(p);
        }
        game.release();
    }
}

// What a child does on the screen for a few seconds; the colouring book is drawn on and leafed
// through, so every page's regions are loaded and drawn once.
void play(testkit::Game& game, const std::string& screen) {
    game.loadScreen(screen);
    game.advance(4);
    if (game.findComponent<activities::mermaidColoringScript>()) {
        for (int page = 0; page < 12; ++page) {
            scribble(game);
            // Found anew: a page turn reloads the screen.
            game.findComponent<activities::mermaidColoringScript>()->showNext();
            game.advance(0.5);
        }
    }
}

Figures measure(const painter::SurfaceRenderer* renderer) {
    Figures f;
    f.rss = statusMiB("VmRSS:");
    f.peak = statusMiB("VmHWM:");
    if (renderer) f.textures = static_cast<double>(renderer->textureBytes()) / (1 << 20);
    return f;
}

// The child's side: `--measure SCREEN drawn|headless`, or `--tour drawn|headless`.
int runChild(const std::vector<std::string>& screens, bool drawn) {
    testkit::Game game;
    painter::SurfaceRenderer* renderer = nullptr;
    if (drawn) {
        auto r = painter::SurfaceRenderer::create(game.backend().screenSize());
        renderer = r.get();
        game.backend().setRenderer(std::move(r));
        game.backend().setRenderEveryFrame(true);
    }
    Figures worst;
    for (const std::string& screen : screens) {
        play(game, screen);
        Figures f = measure(renderer);
        worst.rss = std::max(worst.rss, f.rss);
        worst.peak = std::max(worst.peak, f.peak);
        worst.textures = std::max(worst.textures, f.textures);
    }
    std::printf("%f %f %f\n", worst.rss, worst.peak, worst.textures);
    return 0;
}

std::vector<std::string> screenNames() {
    testkit::Game game;
    return game.engine().screenNames();
}

std::string self;

bool runMeasured(const std::string& args, Figures& out) {
    std::string command = self + " " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    return p && std::fscanf(p.get(), "%lf %lf %lf", &out.rss, &out.peak, &out.textures) == 3;
}

void BM_Screen(benchmark::State& state, const std::string& args) {
    Figures f;
    for (auto _ : state) {
        if (!runMeasured(args, f)) {
            state.SkipWithError("the measured run failed");
            return;
        }
    }
    state.counters["rss_MiB"] = f.rss;
    state.counters["peak_MiB"] = f.peak;
    state.counters["textures_MiB"] = f.textures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--measure") {
        return runChild({argv[2]}, std::string(argv[3]) == "drawn");
    }
    if (argc == 3 && std::string(argv[1]) == "--tour") {
        // The screens a child reaches; the art review (twelve full-size pictures a page) and
        // the engine's sample are the developers'.
        std::vector<std::string> tour = screenNames();
        std::erase_if(tour, [](const std::string& s) { return s == "Gallery" || s == "Sample"; });
        return runChild(tour, std::string(argv[2]) == "drawn");
    }
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return 1;
    self = std::string(path, static_cast<size_t>(n));
    for (const char* mode : {"headless", "drawn"}) {
        for (const std::string& screen : screenNames()) {
            benchmark::RegisterBenchmark((std::string("BM_Screen/") + mode + "/" + screen).c_str(),
                                         BM_Screen, "--measure " + screen + " " + mode)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((std::string("BM_Tour/") + mode).c_str(), BM_Screen,
                                     std::string("--tour ") + mode)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
