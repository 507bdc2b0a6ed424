/*
 * Runs the game engine on a headless backend and lets a test steer it frame by frame. The
 * constructor builds the engine, installs the services and attaches a renderer if frames are
 * wanted; the destructor undoes this in a fixed order. Input methods write pointer or key state
 * into the backend and then step a frame, since the engine takes input in while stepping. The
 * reading methods go back over the log, the recorder's list of sounds, the analytics journal on
 * disk or the renderer's pixels. The free functions at the end measure memory and reduce an object
 * tree to one number.
 */
#include "testkit/testkit.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/ui.h"
#include "platform/services/journal.h"
#include "platform/services/services.h"
#include "screens/screens.h"
#if TIDEPOOL_HAVE_NET
#include "platform/net/curl_web_client.h"
#endif
#include "platform/painter/surface_renderer.h"

namespace testkit {

Game::Game(GameOptions options) : backend_(options.screen) {
    if (options.dataDir.empty()) {
        ownDataDir_ = std::make_unique<TempDir>();
        dataDir_ = ownDataDir_->path().string();
    } else {
        dataDir_ = options.dataDir;
    }
    engine::EngineConfig config;
    config.seed = options.seed;
    config.assetsDir = TIDEPOOL_TEST_ASSETS;
    config.dataDir = dataDir_;
    config.readOnlyDataDir = options.readOnlyDataDir;
    config.traceAudio = options.traceAudio;
    // Only the variable's presence counts: set to an empty value, it still turns this on.
    config.logToStderr = std::getenv("TIDEPOOL_TEST_LOG") != nullptr;
    config.recordLog = true;
    engine_ = std::make_unique<engine::Engine>(backend_, config);
    // Each game records its analytics in its own data folder.
    services::JournalOptions journal;
    journal.folder = dataDir_ + "/analytics";
    services::Services s;
#if TIDEPOOL_HAVE_NET
    // Real requests, so a test can point the game at a loopback server (ServerProcess).
    s.web = std::make_unique<net::CurlWebClient>();
#endif
    // `s.web` has to be filled before this line, because analytics is handed the raw pointer.
    // Without TIDEPOOL_HAVE_NET nothing fills it here. Moving `s` afterwards does not move the
    // client itself, so the pointer stays good.
    s.analytics = std::make_unique<services::JournalAnalytics>(journal, s.web.get());
    services::install(std::move(s));
    engine_->addPoller(services::pollAll);
    attachRenderer(options.frames);
    if (options.registerScreens) screens::registerAll(*engine_);
}

Game::~Game() {
    // The renderer writes its diagnostics to the engine's log, so it goes first.
    backend_.setRenderer(nullptr);
    // Reset here and not left to the members' own destruction: `ownDataDir_` is declared after
    // `engine_`, so it would be destroyed first, while the engine still existed.
    engine_.reset();
    services::install({});
}

void Game::attachRenderer(Frames frames) {
    // `drawingError_` stays empty on this path, which tells "no drawing asked for" from "the
    // renderer could not be made".
    if (frames == Frames::None) return;
    auto renderer = painter::SurfaceRenderer::create(backend_.screenSize(), &drawingError_);
    if (!renderer) return;
    // A sprite that cannot be drawn is an error line like any other, for the test to see.
    renderer->setLog(&engine_->log());
    renderer->setFiles(&backend_.files());
    backend_.setRenderer(std::move(renderer));
    backend_.setRenderEveryFrame(frames == Frames::Every);
}

Image Game::shot() {
    Image out;
    // With no renderer attached the cast gives null, and the caller gets an empty image.
    auto* renderer = dynamic_cast<painter::SurfaceRenderer*>(backend_.renderer());
    if (!renderer) return out;
    // The frame is built and drawn without `step()`, so taking a shot does not run a game frame.
    renderer->render(engine_->buildFrame());
    engine::Vec2 size = renderer->size();
    out.width = static_cast<int>(size.x);
    out.height = static_cast<int>(size.y);
    out.pixels.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // Rows are stored one after another, so the pixel (x, y) ends up at index y * width + x.
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            painter::Rgba p = renderer->pixel(x, y);
            out.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    return out;
}

void Game::loadScreen(const std::string& name) {
    engine_->loadScreen(name);
    frame();  // the load happens at the end of this frame
    frame();  // the new screen's objects start in this one
}

// The single place that steps the engine; the other methods that run frames come through here.
void Game::frame() {
    engine_->step();
}

void Game::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Game::advance(double seconds) {
    // Whole frames only: at 1/60 s each, 0.02 s is 1.2 frames, so two run. The next call counts
    // from the new `now()`, so such overshoots add up over many short calls; `advanceTo` with
    // absolute times avoids that.
    advanceTo(now() + seconds);
}

void Game::advanceTo(double time) {
    // Frame times are sums of 1/60 s, so a time asked for as such may fall a rounding short.
    while (now() < time - 1e-9) frame();
}

engine::Vec2 Game::toScreen(engine::Vec2 world) {
    return engine_->worldToScreen(world);
}

engine::Vec2 Game::worldToScreen(engine::Vec2 world) {
    return toScreen(world);
}

// Changes the input state only. The caller must run a frame afterwards for the engine to act on
// it.
void Game::setPointer(bool pressed, engine::Vec2 screenBottomLeft) {
    backend_.input().pointerPressed = pressed;
    backend_.input().pointerPosition = screenBottomLeft;
}

void Game::press(engine::Vec2 world) {
    setPointer(true, toScreen(world));
    frame();
}

void Game::moveTo(engine::Vec2 world) {
    // Keeps the button as it was: a drag after `press`, a plain move otherwise.
    setPointer(backend_.input().pointerPressed, toScreen(world));
    frame();
}

void Game::release() {
    // Lets go at the last position, so a release never moves the pointer too.
    setPointer(false, backend_.input().pointerPosition);
    frame();
}

void Game::tap(engine::Vec2 world) {
    press(world);
    release();
}

namespace {
// On a 540 × 960 screen, (270, 480) becomes x = 270 * 540 / 1080 = 135 and y = 960 - 480 * 960 /
// 1920 = 720.
engine::Vec2 fromTopLeft(engine::Vec2 p, engine::Vec2 screen) {
    // Reference pixels (1080 × 1920, top left) to this screen's pixels (bottom left).
    return {p.x * screen.x / 1080.f, screen.y - p.y * screen.y / 1920.f};
}
}  // namespace

void Game::pressScreen(engine::Vec2 p) {
    setPointer(true, fromTopLeft(p, backend_.screenSize()));
    frame();
}

void Game::moveToScreen(engine::Vec2 p) {
    setPointer(backend_.input().pointerPressed, fromTopLeft(p, backend_.screenSize()));
    frame();
}

void Game::tapScreen(engine::Vec2 p) {
    pressScreen(p);
    release();
}

void Game::tapCanvas(engine::Vec2 p) {
    // The scale comes from the engine's screen size but the flip from the backend's, as the two
    // can differ. With a scale of 0.5 and a height of 960, (100, 200) becomes (50, 860).
    float s = engine::Canvas::scaleFactor(engine_->screenSize());
    setPointer(true, {p.x * s, backend_.screenSize().y - p.y * s});
    frame();
    release();
}

void Game::back() {
    backend_.input().backPressed = true;
    frame();
    // Cleared by hand, so that the next frame does not find the key still held.
    backend_.input().backPressed = false;
}

std::vector<std::string> Game::logTexts(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : log())
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> Game::analyticsEvents() {
    std::vector<std::string> out;
    std::ifstream in(dataDir_ + "/analytics/journal.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
        // skipped. An entry with event "tap", parameter "shell" and value "3" becomes
        // "tap/shell=3"; an absent field leaves its place empty.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("event", "") == "screen_view") continue;
        out.push_back(j.value("event", "") + "/" + j.value("parameter", "") + "=" +
                      j.value("value", ""));
    }
    return out;
}

int Game::soundsPlayedStartingWith(const std::string& prefix) {
    int n = 0;
    // `rfind` from position 0 can match only at the very start, and the comparison adds 0 or 1.
    for (const std::string& s : soundsPlayed()) n += s.rfind(prefix, 0) == 0;
    return n;
}

int Game::objectsNamed(const std::string& name) {
    int n = 0;
    world().forEachObject([&](engine::GameObject& o) { n += !o.destroyed() && o.name == name; });
    return n;
}

size_t Game::logCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(log().begin(), log().end(), [&](const auto& l) { return l.text == text; }));
}

std::vector<std::string> Game::logStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : log())
        if (l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

double Game::logTime(const std::string& text) {
    for (const auto& l : log())
        if (l.text == text) return l.time;
    return -1;
}

size_t Game::soundCount(const std::string& clip) {
    const auto& played = backend_.recorder().played();
    return static_cast<size_t>(
        std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
}

size_t Game::played(const std::string& prefix) {
    const auto& played = backend_.recorder().played();
    return static_cast<size_t>(std::count_if(
        played.begin(), played.end(), [&](const auto& p) { return p.clip.starts_with(prefix); }));
}

const headless::PlayedSound* Game::lastPlayed(const std::string& clip) {
    const auto& played = backend_.recorder().played();
    // Searched from the end, so the first match is the latest play. The result points at the
    // list's own entry, so read it before running more frames.
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

namespace {
// The shifted `h` goes into each step, which makes the result depend on the order of the values.
// Unsigned arithmetic wraps, so overflow is well defined.
void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
// Thousandths are what counts: 0.5001 and 0.5004 both go in as 500. A negative number such as -500
// wraps to a large unsigned value, always the same one.
void mixFloat(uint64_t& h, float f) {
    // Rounded so that the hash does not depend on the last bit of a float.
    mix(h, static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 1000.0))));
}
// The standard promises equal `std::hash` results only within one run of a program, so compare
// these hashes inside one process and do not store them.
void mixString(uint64_t& h, const std::string& s) {
    mix(h, std::hash<std::string>{}(s));
}
// Goes depth first: the object, its components, then its children. A destroyed object is left out
// with everything below it. The order of components and siblings matters, so the same objects in
// another order give another hash.
void hashObject(uint64_t& h, engine::GameObject& o) {
    if (o.destroyed()) return;
    mixString(h, o.name);
    mixString(h, o.tag);
    mix(h, o.activeSelf());
    const auto& t = o.transform();
    for (float f : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localEulerAngles.x,
                    t.localEulerAngles.y, t.localEulerAngles.z, t.localScale.x, t.localScale.y})
        mixFloat(h, f);
    for (const auto& c : o.components()) {
        mixString(h, c->typeName());
        mix(h, c->enabled());
        // Other component types add just their type name and enabled flag; a sprite renderer also
        // adds what it shows. Having no sprite is mixed in as an empty name.
        if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c.get())) {
            mixString(h, sr->sprite ? sr->sprite->name : "");
            for (float f : {sr->color.r, sr->color.g, sr->color.b, sr->color.a}) mixFloat(h, f);
            mix(h, static_cast<uint64_t>(sr->sortingOrder));
        }
    }
    for (engine::GameObject* c : o.transform().children()) hashObject(h, *c);
}
}  // namespace

double residentMegabytes() {
    // "VmRSS:   20480 kB" gives 20480 / 1024 = 20; `stod` skips the blanks and stops at the unit.
    // Where the file or the line does not exist, the result is -1.
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

uint64_t hierarchyHash(engine::World& world) {
    // A world without live root objects returns this starting value unchanged.
    uint64_t h = 1469598103934665603ull;
    for (engine::GameObject* r : world.roots()) hashObject(h, *r);
    return h;
}

}  // namespace testkit
