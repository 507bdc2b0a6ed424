#include "testkit/testkit.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/ui.h"
#include "platform/services/journal.h"
#include "platform/services/services.h"
#include "screens/screens.h"
#if TIDEPOOL_HAVE_NET
#include "platform/net/curl_web_client.h"
#endif

namespace testkit {

namespace fs = std::filesystem;

Game::Game(GameOptions options) {
    if (options.dataDir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "tidepool-test-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) {
            dataDir_ = buf.data();
            ownsDataDir_ = true;
        }
    } else {
        dataDir_ = options.dataDir;
    }
    engine::EngineConfig config;
    config.seed = options.seed;
    config.assetsDir = TIDEPOOL_TEST_ASSETS;
    config.dataDir = dataDir_;
    config.traceAudio = options.traceAudio;
    config.logToStderr = std::getenv("TIDEPOOL_TEST_LOG") != nullptr;
    engine_ = std::make_unique<engine::Engine>(backend_, config);
    engine_->log().setRecording(true);
    // Each game records its analytics in its own data folder.
    services::JournalOptions journal;
    journal.folder = dataDir_ + "/analytics";
    services::Services s;
#if TIDEPOOL_HAVE_NET
    // Real requests, so a test can point the game at a loopback server (ServerProcess).
    s.web = std::make_unique<net::CurlWebClient>();
#endif
    s.analytics = std::make_unique<services::JournalAnalytics>(journal, s.web.get());
    services::install(std::move(s));
    engine_->addPoller(services::pollAll);
    if (options.registerScreens) screens::registerAll(*engine_);
}

Game::~Game() {
    engine_.reset();
    services::install({});
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void Game::loadScreen(const std::string& name) {
    engine_->loadScreen(name);
    frame();  // the load happens at the end of this frame
    frame();  // the new screen's objects start in this one
}

void Game::frame() {
    engine_->step();
}

void Game::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Game::advance(double seconds) {
    double until = now() + seconds - 1e-9;
    while (now() < until) frame();
}

engine::Vec2 Game::toScreen(engine::Vec2 world) {
    return engine_->worldToScreen(world);
}

engine::Vec2 Game::worldToScreen(engine::Vec2 world) {
    return toScreen(world);
}

void Game::setPointer(bool pressed, engine::Vec2 screenBottomLeft) {
    backend_.input().pointerPressed = pressed;
    backend_.input().pointerPosition = screenBottomLeft;
}

void Game::press(engine::Vec2 world) {
    setPointer(true, toScreen(world));
    frame();
}

void Game::moveTo(engine::Vec2 world) {
    setPointer(backend_.input().pointerPressed, toScreen(world));
    frame();
}

void Game::release() {
    setPointer(false, backend_.input().pointerPosition);
    frame();
}

void Game::tap(engine::Vec2 world) {
    press(world);
    release();
}

namespace {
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
    float s = engine::Canvas::scaleFactor(engine_->screenSize());
    setPointer(true, {p.x * s, backend_.screenSize().y - p.y * s});
    frame();
    release();
}

void Game::back() {
    backend_.input().backPressed = true;
    frame();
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
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("event", "") == "screen_view") continue;
        out.push_back(j.value("event", "") + "/" + j.value("parameter", "") + "=" +
                      j.value("value", ""));
    }
    return out;
}

int Game::soundsPlayedStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& s : soundsPlayed()) n += s.rfind(prefix, 0) == 0;
    return n;
}

int Game::objectsNamed(const std::string& name) {
    int n = 0;
    world().forEachObject([&](engine::GameObject& o) { n += !o.destroyed() && o.name == name; });
    return n;
}

bool Game::logged(const std::string& text) {
    for (const auto& l : log())
        if (l.text == text) return true;
    return false;
}

MonkeyReport runMonkey(Game& game, double seconds, uint64_t seed, bool allowBack) {
    MonkeyReport report;
    engine::Random rnd(seed);
    size_t errorsBefore = game.errorCount();
    double end = game.now() + seconds;
    engine::Vec2 screen = game.backend().screenSize();
    auto& in = game.backend().input();
    // Kept on the screen, the monkey leaves the back button alone as well as the back key.
    auto wayOut = [&](engine::Vec2 bottomLeft) {
        if (allowBack) return false;
        engine::GameObject* back = game.world().findInScreen("BackBar/BackBtn");
        auto* rt = back ? back->getComponent<engine::RectTransform>() : nullptr;
        return rt && rt->rect().contains({bottomLeft.x, screen.y - bottomLeft.y});
    };
    while (game.now() < end) {
        int what = rnd.range(0, 100);
        engine::Vec2 p{rnd.range(0.f, screen.x), rnd.range(0.f, screen.y)};
        if (what < 85 && wayOut(p)) {
            game.frame();
        } else if (what < 60) {
            ++report.taps;
            in.pointerPressed = true;
            in.pointerPosition = p;
            game.frame();
            in.pointerPressed = false;
            game.frame();
        } else if (what < 85) {
            ++report.drags;
            in.pointerPressed = true;
            in.pointerPosition = p;
            game.frame();
            int steps = rnd.range(2, 40);
            engine::Vec2 d{rnd.range(-40.f, 40.f), rnd.range(-40.f, 40.f)};
            for (int i = 0; i < steps; ++i) {
                in.pointerPosition = in.pointerPosition + d;
                game.frame();
            }
            in.pointerPressed = false;
            game.frame();
        } else if (what < 87 && allowBack) {
            ++report.backs;
            game.back();
        } else {
            game.frames(rnd.range(1, 90));
        }
        report.maxObjects = std::max(report.maxObjects, game.world().objectCount());
    }
    in.pointerPressed = false;
    game.frame();
    report.finalObjects = game.world().objectCount();
    const auto& lines = game.log();
    size_t seen = 0;
    for (const auto& l : lines) {
        if (l.level != engine::LogLevel::Error) continue;
        if (seen++ < errorsBefore) continue;
        report.errorLines.push_back(l.text);
    }
    report.errors = report.errorLines.size();
    return report;
}

namespace {
void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
void mixFloat(uint64_t& h, float f) {
    // Rounded so that the hash does not depend on the last bit of a float.
    mix(h, static_cast<uint64_t>(static_cast<int64_t>(std::lround(f * 1000.0))));
}
void mixString(uint64_t& h, const std::string& s) {
    mix(h, std::hash<std::string>{}(s));
}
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
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

uint64_t hierarchyHash(engine::World& world) {
    uint64_t h = 1469598103934665603ull;
    for (engine::GameObject* r : world.roots()) hashObject(h, *r);
    return h;
}

}  // namespace testkit
