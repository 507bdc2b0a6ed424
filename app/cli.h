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
    /// 0 x 0: as large as the screen's usable height allows, at the game's 9:16.
    int width = 0, height = 0;
    /// Fullscreen; closing the window or the back key on the title does not quit, the grown-up
    /// gate does.
    bool kiosk = false;
    std::string scene;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string configFile;
    std::string logFile;
    bool traceAudio = false;
    bool noAds = false;
    bool mute = false;
    /// 0 to 100, stored on the device; -1 leaves the stored volume as it is.
    int musicVolume = -1, effectsVolume = -1;
    /// Debug and info lines on the terminal too, not only warnings and errors.
    bool verbose = false;
    /// Writes the session's seed and input to this file as a script (window only).
    std::string record;
    std::string renderer;  // "", "software" or "accelerated"
    bool headless = false;
    std::string script;
    long frames = -1;  // headless: stop after this many frames
    std::string shots;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parseArgs(const std::vector<std::string>& args);
std::string usage();
/// "tidepool 0.1" and the licence, for --version.
std::string versionText();

}  // namespace app
