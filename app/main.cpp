// Entry point: parses the command line, picks a backend and runs the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/engine.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

int main(int argc, char** argv) {
    std::string scene = "Sample";
    long frames = 600;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tidepool: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--scene") {
            scene = value("--scene");
        } else if (arg == "--frames") {
            frames = std::strtol(value("--frames").c_str(), nullptr, 10);
        } else if (arg == "--seed") {
            seed = std::strtoull(value("--seed").c_str(), nullptr, 10);
        } else if (arg == "--headless") {
        } else if (arg == "--help") {
            std::printf("usage: tidepool [--headless] [--scene NAME] [--frames N] [--seed N]\n");
            return 0;
        } else {
            std::fprintf(stderr, "tidepool: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    headless::HeadlessBackend backend;
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine engine(backend, config);
    screens::registerAll(engine);
    engine.loadScreenNow(scene);
    for (long f = 0; f < frames && !engine.quitting(); ++f) engine.step();
    return 0;
}
