/*
 * Turns the argument list into Options, or into one line saying why it was refused. parseArgs
 * walks the list once, taking a value along with the options that need one and checking numbers
 * through the small parsers. Rules between options wait until the whole list is read, so they hold
 * in whatever order the options come. The first error ends the work and leaves the options
 * incomplete, so the caller must look at error first.
 */
#include "app/cli.h"

#include <charconv>

namespace app {

namespace {

// The whole text has to be one decimal number: from_chars stops at the x in 12x, short of the end,
// so it is refused. Empty text, a leading space or plus sign, and a value too big for long fail
// too. A minus sign is accepted, so callers check the range.
bool parseNumber(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Reaches the top of the 64-bit range, which a signed long cannot. 0x10 is refused, since decimal
// reading stops after the 0.
bool parseUnsigned(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: 720x1280 gives 720 and 1280, while 720x1280x2 leaves 1280x2 as the second
// half and fails. w and h are written only once both halves are good.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!parseNumber(s.substr(0, x), a) || !parseNumber(s.substr(x + 1), b)) return false;
    // Checked while still long, so the casts to int cannot lose anything.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Written by hand apart from parseArgs, so a change to an option, default or limit has to be made
// in both.
std::string usage() {
    return "usage: tidepool [options]\n"
           "  --windowed | --fullscreen   window mode (default windowed)\n"
           "  --size WxH                  window size in pixels (default: as tall as the\n"
           "                              screen allows, 9:16)\n"
           "  --kiosk                     fullscreen; closing and the back key do not quit,\n"
           "                              leaving takes the grown-up gate\n"
           "  --scene NAME                start on this screen instead of the loading screen\n"
           "  --seed N                    seed of the random source\n"
           "  --data-dir DIR              user data folder (default $XDG_DATA_HOME/tidepool)\n"
           "  --config FILE               settings over config/tidepool.json\n"
           "  --log FILE                  write the whole log to FILE (the terminal gets\n"
           "                              warnings and errors)\n"
           "  --verbose                   every log line on the terminal too\n"
           "  --trace-audio               log every sound played, paused and stopped\n"
           "  --no-ads                    turn ads off\n"
           "  --mute                      no sound (no sound device is opened)\n"
           "  --music-volume N            music volume 0 to 100, remembered\n"
           "  --effects-volume N          sound effects volume 0 to 100, remembered\n"
           "  --record FILE               write this session's seed and input to FILE as a\n"
           "                              script that --headless --script replays\n"
           "  --renderer software|accelerated\n"
           "                              force a renderer (default: chosen by the driver)\n"
           "  --headless                  no window or sound device; 1/60 s frames\n"
           "    --script FILE             replay input from FILE (headless)\n"
           "    --frames N                stop after N frames (headless)\n"
           "    --shots DIR               folder for script shots and dumps (headless)\n"
           "  --version                   the version and the licence\n"
           "  --help                      this text\n";
}

std::string versionText() {
    // TIDEPOOL_VERSION has to be a string literal, because it is joined to its neighbours at
    // compile time.
    return "tidepool " TIDEPOOL_VERSION
           "\n"
           "Code under the MIT licence; art and sound under CC BY-SA 4.0; the Comfortaa font\n"
           "under the SIL Open Font License 1.1.\n";
}

ParseResult parseArgs(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the option's own element, so messages still name the option after value has
        // moved i on.
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it as an option next. On failure it
        // has already set the error and the caller just returns.
        auto value = [&](std::string& out) {
            // An argument starting with two dashes counts as the next option: --scene --mute
            // reports that --scene needs a value. A single dash passes, so -5 reaches the number
            // checks and gets their message.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            // An empty name would quietly mean "none" (no script, the first screen).
            if (args[i + 1].empty()) {
                r.error = a + " needs a value, not an empty one";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--kiosk") {
            o.kiosk = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--record") {
            if (!value(o.record)) return r;
        } else if (a == "--music-volume" || a == "--effects-volume") {
            if (!value(v)) return r;
            long n = -1;
            // In Options -1 means leave the stored volume alone, so a typed negative must not get
            // through.
            if (!parseNumber(v, n) || n < 0 || n > 100) {
                r.error = a + " wants a whole number from 0 to 100, not " + v;
                return r;
            }
            (a == "--music-volume" ? o.musicVolume : o.effectsVolume) = static_cast<int>(n);
        } else if (a == "--windowed") {
            // The last of --windowed and --fullscreen wins.
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) {
                r.error = "--size wants WxH in pixels (64 to 16384 each), not " + v;
                return r;
            }
            sizeGiven = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!parseUnsigned(v, o.seed)) {
                r.error = "--seed wants a whole number, not " + v;
                return r;
            }
            // Tells a typed seed of 0 from the default 0.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--config") {
            if (!value(o.configFile)) return r;
        } else if (a == "--log") {
            if (!value(o.logFile)) return r;
        } else if (a == "--trace-audio") {
            o.traceAudio = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return r;
            if (o.renderer != "software" && o.renderer != "accelerated") {
                r.error = "--renderer wants software or accelerated, not " + o.renderer;
                return r;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // 0 is accepted and counts as given in the check after the loop; negatives are refused
            // because -1 stands for not given.
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number of frames, not " + v;
                return r;
            }
        } else if (a == "--shots") {
            if (!value(o.shots)) return r;
        } else {
            r.error = "unknown option " + a + " (see --help)";
            return r;
        }
    }
    // Checked only now so that --script FILE --headless works in either order. If several of the
    // three are given, the first in this list is named.
    if (!o.headless) {
        for (auto [given, name] :
             {std::pair{!o.script.empty(), "--script"}, std::pair{o.frames >= 0, "--frames"},
              std::pair{!o.shots.empty(), "--shots"}}) {
            if (given) {
                r.error = std::string(name) + " needs --headless";
                return r;
            }
        }
    } else if (sizeGiven || o.fullscreen || o.kiosk || !o.record.empty()) {
        // --windowed, --mute and --renderer are not part of this check and pass with --headless.
        r.error = "--size, --fullscreen, --kiosk and --record are for the window, not --headless";
        return r;
    }
    return r;
}

}  // namespace app
