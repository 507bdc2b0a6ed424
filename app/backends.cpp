/*
 * Builds what the game runs on: first a backend, headless or a window, then the outside services.
 * makeBackends returns the backend with callbacks that point into it, so they may be used only
 * while it lives. installServices reads the settings through small helpers that fall back when a
 * key is missing or has the wrong type, fills one Services object and installs it. The web client
 * is made there but loaded only when the returned function is called.
 */
#include "app/backends.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/headless.h"
#include "platform/services/journal.h"
#include "platform/services/services.h"
#include "platform/services/storage.h"
#include "promo/house_ads.h"
#include "screens/kit/ad_overlay.h"
#if TIDEPOOL_HAVE_NET
#include "app/web_module.h"
#include "platform/services/deferred_web.h"
#endif
#include "platform/painter/surface_renderer.h"
#if TIDEPOOL_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/url_opener.h"
#endif

namespace app {

namespace {

// The offscreen renderer is optional: if create returns none, the backend is still handed back and
// attachLog keeps its do-nothing default.
Backends headlessBackends(const BackendSetup& setup, std::string& warning) {
    auto hb = std::make_unique<headless::HeadlessBackend>(setup.headlessScreen);
    Backends out;
    // Plain pointers are taken before the moves. The renderer ends up owned by the backend and the
    // backend by out, so they hold as long as out.backend does.
    out.headless = hb.get();
    if (auto r = painter::SurfaceRenderer::create(hb->screenSize(), &warning, setup.fontPath)) {
        painter::SurfaceRenderer* offscreen = r.get();
        offscreen->setFiles(&hb->files());
        hb->setRenderer(std::move(r));
        out.attachLog = [offscreen](engine::Log& log) { offscreen->setLog(&log); };
    }
    out.backend = std::move(hb);
    return out;
}

}  // namespace

Backends makeBackends(const Options& opt, const BackendSetup& setup, std::string& error) {
    if (opt.headless) {
        std::string warning;
        Backends out = headlessBackends(setup, warning);
        // Printed rather than put in error, because the run goes on with a backend that draws no
        // frames.
        if (!warning.empty())
            std::fprintf(stderr, "tidepool: no offscreen frames: %s\n", warning.c_str());
        return out;
    }
#if TIDEPOOL_HAVE_SDL
    sdl::WindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.fullscreen = opt.fullscreen;
    wo.renderer = opt.renderer;
    wo.mute = opt.mute;
    wo.kiosk = opt.kiosk;
    wo.fontPath = setup.fontPath;
    auto window = sdl::SdlBackend::create(wo, error);
    Backends out;
    if (!window) return out;
    sdl::SdlBackend* raw = window.get();
    out.attachLog = [raw](engine::Log& log) { raw->setLog(&log); };
    // Left empty outside kiosk mode, so test the function before calling it.
    if (opt.kiosk) out.leaveRequested = [raw] { return raw->takeLeaveRequest(); };
    out.backend = std::move(window);
    return out;
#else
    error = "this build has no window support; run with --headless";
    return {};
#endif
}

namespace {

// Settings of the wrong type keep their defaults rather than stopping the game.
std::string text(const nlohmann::json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flag(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Entries that are not strings are dropped and the others keep their order: a, 3, b gives a and b.
std::vector<std::string> texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Returns a reference into j, or to a static empty object in which every lookup falls back. j must
// outlive the result.
const nlohmann::json& section(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

services::Deployment deployment(const nlohmann::json& config) {
    services::Deployment d;
    d.packageName = text(config, "packageName");
    d.accountKey = text(config, "accountKey");
    d.catalogueBucket = text(config, "catalogueBucket");
    d.promoIconBucket = text(config, "promoIconBucket");
    d.fallbackServer = text(config, "fallbackServer");
    d.probeAddress = text(config, "probeAddress");
    d.store = text(config, "store");
    d.developerNames = texts(config, "storeDeveloperNames");
    d.redirectToStore = flag(config, "redirectToStore", false);
    // A missing or mistyped setting leaves the gate on; only an explicit false turns it off.
    d.parentalGate = flag(config, "parentalGate", true);
    return d;
}

}  // namespace

StartNetwork installServices(const nlohmann::json& config, const std::string& dataDir,
                             engine::Engine& engine, bool noAds, const std::string& webModule) {
    // Stays in place when the build has no web client, so the caller can call the result without
    // testing it.
    StartNetwork start = [](bool) {};
    services::Services s;
    s.deployment = deployment(config);
    s.apps = std::make_unique<services::ListedApps>(texts(config, "installedApps"));
    const nlohmann::json& ads = section(config, "ads");
    s.bannerUnit = text(ads, "bannerUnit");
    s.rectUnit = text(ads, "rectUnit");
    s.interstitialUnit = text(ads, "interstitialUnit");
    // Without a network the game makes no ad manager at all.
    if (!noAds && flag(ads, "enabled", true)) {
        // A latency that is not a number keeps the default in Settings, and one below zero counts
        // as 0.
        promo::HouseAdNetwork::Settings house;
        if (auto l = ads.find("latencySeconds"); l != ads.end() && l->is_number())
            house.latencySeconds = std::max(0.0, l->get<double>());
        s.ads =
            std::make_shared<promo::HouseAdNetwork>(engine, screens::adOverlayTemplate(), house);
    }
    services::JournalOptions journal;
    // An empty dataDir stays empty, since adding the suffix would name /analytics at the root of
    // the file system.
    journal.folder = dataDir.empty() ? dataDir : dataDir + "/analytics";
    const nlohmann::json& analytics = section(config, "analytics");
    journal.uploadEndpoint = text(analytics, "uploadEndpoint");
    // Takes only a non-negative whole number; -5 or 2.5 keeps the default limit.
    if (auto m = analytics.find("maxJournalBytes"); m != analytics.end() && m->is_number_unsigned())
        journal.maxBytes = m->get<std::size_t>();
#if TIDEPOOL_HAVE_NET
    auto web = std::make_unique<services::DeferredWebClient>();
    // The plain pointer is taken before s.web becomes the owner, and the move leaves the client
    // where it is. The client and the engine must both be alive when the returned function is
    // called.
    start = [web = web.get(), webModule, &engine](bool inBackground) {
        startWebModule(webModule, *web, engine, inBackground);
    };
    s.web = std::move(web);
    s.storage = std::make_unique<services::RestStorage>(
        *s.web, text(config, "storageEndpoint", services::RestStorage::kDefaultEndpoint));
#else
    (void)webModule;
#endif
    // Without a network backend the uploads stay in the journal (install fills in the rest).
    s.analytics = std::make_unique<services::JournalAnalytics>(journal, s.web.get());
#if TIDEPOOL_HAVE_SDL
    s.opener = std::make_unique<sdl::UrlOpener>();
#endif
    services::install(std::move(s));
    engine.addPoller(services::pollAll);
    return start;
}

}  // namespace app
