/*
 * Parses a replay script line by line into events in time order plus optional set-up values. A
 * line is split at white space and its time checked; it is then offered to the set-up parser, and
 * matched as an event when that declines it. The first bad line ends the parse: the events
 * gathered so far are dropped and `error` names the line. Set-up values read before it stay in the
 * result, so callers test `error` before using the rest.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/files.h"

namespace app {

namespace {

// Finite numbers only: from_chars also reads "nan" and "inf", and a nan time compares false
// with every other, so the run would never reach its end.
bool toDouble(const std::string& s, double& out) {
    // The number must fill the whole word: "1.5s" stops at the "s" and is refused. A leading plus
    // sign is refused too.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A file name for shots and dumps: a plain name in the shots folder, nothing that climbs out.
bool plainFileName(const std::string& name, const std::string& ext) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return false;
    }
    // A name no longer than its extension has no stem: ".png" fails here, while "a.png" passes.
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
        return false;
    }
    return name[0] != '.';
}

// A set-up line ("seed", "screen", "scene"): true when `w` is one, with `why` set when it is
// refused.
bool setUpLine(const std::vector<std::string>& w, bool eventsBegan, Script& script,
               std::string& why) {
    // The caller has checked that there are at least two words. It also passes `why` empty, which
    // the seed branch relies on when it sets `seedGiven`.
    const std::string& ev = w[1];
    if (ev != "seed" && ev != "screen" && ev != "scene") return false;
    double t = 0;
    // Time 0 alone is not enough: "0 seed 5" after "0 tap 1 1" is refused, because an event has
    // been stored.
    if (eventsBegan || !toDouble(w[0], t) || t != 0) {
        why = ev + " is a set-up line: at time 0, before any event";
        return true;
    }
    auto whole = [](const std::string& s, uint64_t& out) {
        // Reading into an unsigned type refuses "-1", and a value beyond 64 bits comes back as a
        // range error instead of wrapping round.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    };
    if (ev == "seed") {
        if (w.size() != 3 || !whole(w[2], script.seed)) why = "seed wants a whole number";
        script.seedGiven = why.empty();
    } else if (ev == "screen") {
        uint64_t width = 0, height = 0;
        if (w.size() != 4 || !whole(w[2], width) || !whole(w[3], height) || width < 64 ||
            height < 64 || width > 16384 || height > 16384) {
            why = "screen wants W H in pixels (64 to 16384 each)";
        } else {
            script.screen = {static_cast<float>(width), static_cast<float>(height)};
            script.screenGiven = true;
        }
    } else if (w.size() != 3) {
        why = "scene wants a screen name";
    } else {
        // Stored as it stands; whether such a screen exists is asked in main, once the screens are
        // registered.
        script.scene = w[2];
    }
    return true;
}

}  // namespace

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double last = 0;
    auto fail = [&](const std::string& why) {
        // Cleared so that a refused script cannot be run in part.
        script.events.clear();
        script.error = "line " + std::to_string(number) + ": " + why;
        return script;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // A "#" counts at the start of the first word. Later in a line it is one more argument, so
        // "0 tap 1 2 # x" fails the count check.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptEvent e;
        e.line = number;
        if (!toDouble(w[0], e.time) || e.time < 0)
            return fail("a time in seconds comes first, not " + w[0]);
        // Equal times are allowed, and such events keep their order in the file.
        if (e.time < last)
            return fail("times must not go back (" + w[0] + " after " + std::to_string(last) + ")");
        last = e.time;
        if (w.size() < 2) return fail("an event must follow the time");
        if (std::string why; setUpLine(w, !script.events.empty(), script, why)) {
            if (!why.empty()) return fail(why);
            continue;
        }
        const std::string& ev = w[1];
        // Counts the words after the time and the event: "5 tap 100 200" has four words, so
        // want(2) holds.
        auto want = [&](size_t n) { return w.size() == n + 2; };
        auto point = [&]() -> bool {
            double x = 0, y = 0;
            if (!toDouble(w[2], x) || !toDouble(w[3], y)) return false;
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            // A number beyond the float range becomes infinite on the way.
            return std::isfinite(e.point.x) && std::isfinite(e.point.y);
        };
        if (ev == "tap" || ev == "press" || ev == "move" || ev == "tapw" || ev == "pressw" ||
            ev == "movew") {
            // The count comes first because `point` reads the third and fourth words without
            // checking that they are there.
            if (!want(2) || !point()) return fail(ev + " wants two numbers: X Y");
            e.world = ev.back() == 'w';
            // "tapw" becomes "tap" with `world` set. None of the plain names ends in "w", so the
            // last letter is enough to tell them apart.
            std::string base = e.world ? ev.substr(0, ev.size() - 1) : ev;
            e.kind = base == "tap"     ? ScriptEvent::Kind::Tap
                     : base == "press" ? ScriptEvent::Kind::Press
                                       : ScriptEvent::Kind::Move;
        } else if (ev == "release" || ev == "back" || ev == "quit") {
            if (!want(0)) return fail(ev + " takes no arguments");
            e.kind = ev == "release" ? ScriptEvent::Kind::Release
                     : ev == "back"  ? ScriptEvent::Kind::Back
                                     : ScriptEvent::Kind::Quit;
        } else if (ev == "backhold") {
            if (!want(1) || !toDouble(w[2], e.seconds) || e.seconds <= 0) {
                return fail("backhold wants a time in seconds");
            }
            e.kind = ScriptEvent::Kind::BackHold;
        } else if (ev == "shot" || ev == "dump") {
            std::string ext = ev == "shot" ? ".png" : ".json";
            if (!want(1) || !plainFileName(w[2], ext)) {
                return fail(ev + " wants a plain file name ending in " + ext);
            }
            e.kind = ev == "shot" ? ScriptEvent::Kind::Shot : ScriptEvent::Kind::Dump;
            e.file = w[2];
        } else {
            return fail("unknown event " + ev);
        }
        script.events.push_back(std::move(e));
    }
    return script;
}

Script loadScript(const std::string& path) {
    engine::FileRead file = engine::readLocalFile(path, kMaxScriptBytes);
    if (!file.ok()) {
        Script s;
        // No line number here, as nothing was parsed; main puts the script's path in front.
        s.error = file.reason;
        return s;
    }
    return parseScript(file.bytes);
}

}  // namespace app
