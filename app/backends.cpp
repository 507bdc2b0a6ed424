#include "app/backends.h"

#include <cstdio>

#include "platform/headless/headless.h"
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

}  // namespace app
