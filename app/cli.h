// The command line: options of the game and their validation. A bad option is refused with a
// one-line reason and exit status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool fullscreen = false;
    int width = 540, height = 960;
    std::string scene;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string configFile;
    std::string logFile;
    bool traceAudio = false;
    bool noAds = false;
    bool mute = false;
    std::string renderer;  // "", "software" or "accelerated"
    bool headless = false;
    std::string script;
    long frames = -1;  // headless: stop after this many frames
    std::string shots;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parseArgs(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
