#include "app/backends.h"

#include <cstdio>

#include "platform/headless/headless.h"
#include "platform/services/journal.h"
#include "platform/services/services.h"
#include "platform/services/storage.h"
#if TIDEPOOL_HAVE_NET
#include "platform/net/curl_web_client.h"
#endif
#if TIDEPOOL_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/surface_renderer.h"
#endif

namespace app {

namespace {

Backends headlessBackends(std::string& warning) {
    auto hb = std::make_unique<headless::HeadlessBackend>();
    Backends out;
    out.headless = hb.get();
#if TIDEPOOL_HAVE_SDL
    if (auto r = sdl::SurfaceRenderer::create(hb->screenSize(), &warning)) {
        sdl::SurfaceRenderer* offscreen = r.get();
        hb->setRenderer(std::move(r));
        out.attachLog = [offscreen](engine::Log& log) { offscreen->setLog(&log); };
    }
#endif
    out.backend = std::move(hb);
    return out;
}

}  // namespace

Backends makeBackends(const Options& opt, std::string& error) {
    if (opt.headless) {
        std::string warning;
        Backends out = headlessBackends(warning);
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
    auto window = sdl::SdlBackend::create(wo, error);
    Backends out;
    if (!window) return out;
    sdl::SdlBackend* raw = window.get();
    out.attachLog = [raw](engine::Log& log) { raw->setLog(&log); };
    out.backend = std::move(window);
    return out;
#else
    error = "this build has no window support; run with --headless";
    return {};
#endif
}

void installServices(const nlohmann::json& config, const std::string& dataDir,
                     engine::Engine& engine) {
    services::Services s;
    services::JournalOptions journal;
    journal.folder = dataDir.empty() ? dataDir : dataDir + "/analytics";
    // A setting of the wrong type keeps its default rather than stopping the game.
    if (auto a = config.find("analytics"); a != config.end() && a->is_object()) {
        if (auto e = a->find("uploadEndpoint"); e != a->end() && e->is_string())
            journal.uploadEndpoint = e->get<std::string>();
        if (auto m = a->find("maxJournalBytes"); m != a->end() && m->is_number_unsigned())
            journal.maxBytes = m->get<std::size_t>();
    }
#if TIDEPOOL_HAVE_NET
    s.web = std::make_unique<net::CurlWebClient>();
    std::string endpoint = services::RestStorage::kDefaultEndpoint;
    if (auto e = config.find("storageEndpoint"); e != config.end() && e->is_string())
        endpoint = e->get<std::string>();
    s.storage = std::make_unique<services::RestStorage>(*s.web, endpoint);
#endif
    // Without a network backend the uploads stay in the journal (install fills in the rest).
    s.analytics = std::make_unique<services::JournalAnalytics>(journal, s.web.get());
    services::install(std::move(s));
    engine.addPoller(services::pollAll);
}

}  // namespace app
