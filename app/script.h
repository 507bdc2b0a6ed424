// Scripts that drive the headless game as a child would: one event a line,
// "<seconds> <event> <args>", times from the start. Blank lines and lines starting with '#'
// are skipped. A script may begin with set-up lines at time 0, before any event: "seed N" (the
// random seed, unless --seed is given), "screen W H" (the headless screen in pixels; the
// script's points are then pixels of it) and "scene NAME" (the first screen, unless --scene is
// given). docs/scripts.md has the whole format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace app {

struct ScriptEvent {
    enum class Kind { Tap, Press, Move, Release, Back, BackHold, Shot, Dump, Quit } kind;
    double time = 0;
    bool world = false;  // coordinates in world units of the main camera
    engine::Vec2 point;  // reference pixels (1080 × 1920, origin top left) or world units
    double seconds = 0;  // backhold
    std::string file;    // shot, dump
    int line = 0;
};

/// Reference pixels of a script without a "screen" line.
inline constexpr engine::Vec2 kScriptReference{1080, 1920};

struct Script {
    std::vector<ScriptEvent> events;  // in time order
    std::string error;                // "line N: reason" when the script is refused
    // Set-up lines.
    bool seedGiven = false;
    uint64_t seed = 0;
    bool screenGiven = false;
    engine::Vec2 screen = kScriptReference;
    std::string scene;
};

/// Hours of taps fit in a few hundred kilobytes.
constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

Script parseScript(const std::string& text);
/// Reads and parses a file; a file that is missing, not a regular file or too large is an
/// error too.
Script loadScript(const std::string& path);

}  // namespace app
