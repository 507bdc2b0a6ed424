#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/engine/log.h"
#include "platform/painter/png.h"
#include "platform/painter/soft_painter.h"
#include "platform/sdl/renderer_painter.h"

namespace sdl {

using engine::Vec2;

std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string s(glRenderer);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"}) {
        if (s.find(cpu) != std::string::npos) return true;
    }
    return false;
}

namespace {

bool isBackKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK;
}

// Whether a GPU may stand behind OpenGL here. Where there is certainly none, asking OpenGL would
// only load its libraries (tens of megabytes and a long start) to be told of a CPU rasteriser.
bool mayHaveGpu() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") return false;
#if defined(__linux__) && !defined(__ANDROID__)
    // Mesa draws on the CPU when told to, or when the kernel offers no render node.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0') {
        return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

// The OpenGL renderer string of the context SDL's GL renderers leave current.
std::string glRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0 ||
        !SDL_GL_GetCurrentContext()) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = getString ? getString(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (!b->open(options, &error)) return nullptr;
    return b;
}

bool SdlBackend::open(const WindowOptions& options, std::string* error) {
    if (!options.renderer.empty()) {
        auto choice = parseRendererChoice(options.renderer);
        if (!choice) {
            if (error) *error = "unknown renderer " + options.renderer;
            return false;
        }
        choice_ = *choice;
    }
    auto noDisplay = [&](const char* what) {
        if (error) {
            *error = std::string("no display to ") + what + " (" + SDL_GetError() +
                     "); run with --headless";
        }
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return noDisplay("open a window on");
    }
    videoStarted_ = true;
    // With no display SDL settles on a driver whose windows nobody sees; that is only wanted
    // when asked for by name (tests ask for "dummy").
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_SetError("only SDL's %s video driver is available", driver.c_str());
        return noDisplay("open a window on");
    }
    fontPath_ = options.fontPath;
    targetFps_ = options.targetFps;
    kiosk_ = options.kiosk;
    maxFrameTime_ = options.maxFrameTime;
    bool software =
        choice_ == RendererChoice::Software || (choice_ == RendererChoice::Auto && !mayHaveGpu());
    if (!openWindow(options, software, error)) return false;
    if (choice_ == RendererChoice::Auto && !software_) {
        std::string gl = glRendererString(renderer_);
        if (isSoftwareRasteriser(gl)) {
            // A CPU rasteriser behind OpenGL is slower than SDL's own software path, which
            // needs a window without a GL framebuffer, so the window is made again.
            closeWindow();
            if (!openWindow(options, true, error)) return false;
            description_ += " (chosen over " + gl + ")";
        }
    }
    SDL_ShowWindow(window_);
    fitToScreen(options);
    // Muted, no sound device is opened at all; the voices keep their timing on the silent device.
    soundPending_ = !options.mute;
    audioChannels_ = options.audioChannels;
    pacer_ = FramePacer(1.0 / frameRate());
    return true;
}

WindowSize fitPortraitWindow(int usableWidth, int usableHeight, int decorationWidth,
                             int decorationHeight) {
    int h = std::max(usableHeight - decorationHeight, 64);
    int w = std::max(usableWidth - decorationWidth, 36);
    // Portrait 9:16, as tall as the height allows unless the width runs out first.
    if (h * 9 > w * 16) h = w * 16 / 9;
    return {h * 9 / 16, h};
}

void SdlBackend::fitToScreen(const WindowOptions& options) {
    if (options.kiosk) {
        // A toddler's keys reach the game, not the desktop's shortcuts.
        SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
        return;
    }
    if (options.fullscreen || (options.width > 0 && options.height > 0)) return;
    SDL_Rect usable{};
    int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Borders are known once the window manager framed the shown window; a title bar is
    // assumed until then.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = 40;
    WindowSize size = fitPortraitWindow(usable.w, usable.h, left + right, top + bottom);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, usable.x + (usable.w - size.width) / 2,
                          usable.y + top + (usable.h - top - bottom - size.height) / 2);
}

void SdlBackend::openSound() {
    soundPending_ = false;
    MixerOptions mix;
    mix.channels = audioChannels_;
    mix.files = &files_;
    std::string why;
    mixer_ = MixerAudio::open(mix, &why);
    if (!mixer_) {
        note("audio: " + why + "; the game runs silent");
        return;
    }
    if (log_) mixer_->setLog(log_);
    audio_.adopt(*mixer_);
}

bool SdlBackend::openWindow(const WindowOptions& options, bool software, std::string* error) {
    // Without framebuffer acceleration the window's surface is plain memory, not a texture
    // of a GL context that would itself be drawn by the CPU rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen || options.kiosk) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // With no size asked for, the window starts at 9:16 of the usable height and is fitted
    // to the decorations once shown.
    WindowSize size{options.width, options.height};
    if (SDL_Rect usable{};
        (size.width <= 0 || size.height <= 0) && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = fitPortraitWindow(usable.w, usable.h, 0, 40);
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(size.width, 1), std::max(size.height, 1), flags);
    if (!window_) {
        if (error) {
            *error = std::string("no display to open a window on (") + SDL_GetError() +
                     "); run with --headless";
        }
        return false;
    }
    if (software) {
        // This window stays: shown at once, it maps while the painter and the font are made.
        SDL_ShowWindow(window_);
        software_ = true;
        description_ = "software";
        Vec2 size = screenSize();
        frame_ = painter::Image(std::max(1, static_cast<int>(size.x)),
                                std::max(1, static_cast<int>(size.y)));
        painter_ = std::make_unique<painter::SoftPainter>(&frame_);
    } else {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                        (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_) {
            std::string why = SDL_GetError();
            closeWindow();
            if (choice_ == RendererChoice::Auto) {
                note("render: no accelerated renderer (" + why + "); drawing in software");
                return openWindow(options, true, error);
            }
            if (error) *error = "cannot make an accelerated renderer: " + why;
            return false;
        }
        software_ = false;
        SDL_RendererInfo info;
        bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
        description_ = known ? info.name : "unknown";
        vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        if (std::string gl = glRendererString(renderer_); !gl.empty()) description_ += " on " + gl;
        painter_ = std::make_unique<RendererPainter>(renderer_);
    }
    canvas_ = std::make_unique<painter::Canvas>(*painter_, fontPath_);
    canvas_->setLog(log_);
    return true;
}

void SdlBackend::closeWindow() {
    canvas_.reset();
    painter_.reset();
    frame_ = {};
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

SdlBackend::~SdlBackend() {
    mixer_.reset();
    closeWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::note(std::string text) {
    if (log_) {
        log_->warning(text);
    } else {
        notes_.push_back(std::move(text));
    }
}

void SdlBackend::setLog(engine::Log* log) {
    log_ = log;
    diagnostics_.setLog(log);
    if (canvas_) canvas_->setLog(log);
    if (mixer_) mixer_->setLog(log);
    if (!log) return;
    for (const std::string& n : notes_) log->warning(n);
    notes_.clear();
}

engine::AudioDevice& SdlBackend::audio() {
    return audio_;
}

Vec2 SdlBackend::screenSize() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlBackend::toPixels(float windowX, float windowY) const {
    // Mouse positions are in window points, which are fewer than pixels on a high-density
    // screen; the engine wants pixels from the bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 px = screenSize();
    float sx = ww > 0 ? px.x / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? px.y / static_cast<float>(wh) : 1;
    return {windowX * sx, px.y - windowY * sy};
}

double SdlBackend::frameRate() const {
    // The display's own rate when it is slower than the target: faster frames would never show.
    double rate = targetFps_;
    SDL_DisplayMode mode;
    if (rate > 0 && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 &&
        mode.refresh_rate < rate) {
        rate = mode.refresh_rate;
    }
    return rate;
}

double SdlBackend::secondsNow() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::pace() {
    double delay = pacer_.delayBefore(secondsNow());
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

double SdlBackend::beginFrame(engine::RawInput& input) {
    pace();
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = lastFrame_ == 0 ? 1.0 / (targetFps_ > 0 ? targetFps_ : 60.0)
                                : static_cast<double>(now - lastFrame_) /
                                      static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    pointerBegan_ = backBegan_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    input.pointerPressed = pointerHeld_ || pointerBegan_;
    input.pointerPosition = pointer_;
    input.backPressed = backHeld_ || backBegan_;
    return std::min(dt, maxFrameTime_);
}

void SdlBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) requestQuit();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
            break;
        // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; those are skipped so a
        // touch counts once, as itself.
        case SDL_MOUSEBUTTONDOWN:
            // A mouse's back button is the device's back key, like Escape.
            if (e.button.button == SDL_BUTTON_X1) backHeld_ = backBegan_ = true;
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerHeld_ = pointerBegan_ = true;
            pointer_ = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_X1) backHeld_ = false;
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerHeld_ = false;
            pointer_ = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            pointer_ = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                pointerHeld_ = pointerBegan_ = true;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            Vec2 px = screenSize();
            pointer_ = {e.tfinger.x * px.x, (1 - e.tfinger.y) * px.y};
            if (e.type == SDL_FINGERUP) fingerDown_ = pointerHeld_ = false;
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && isBackKey(e.key.keysym.scancode)) backHeld_ = backBegan_ = true;
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.scancode)) backHeld_ = false;
            break;
        default:
            break;
    }
}

void SdlBackend::requestQuit() {
    // In a kiosk the close request is the grown-up's to answer, in the game.
    if (kiosk_) {
        leaveRequested_ = true;
    } else {
        quit_ = true;
    }
}

bool SdlBackend::takeLeaveRequest() {
    return std::exchange(leaveRequested_, false);
}

void SdlBackend::present(const engine::DrawList& frame) {
    if (!canvas_) return;
    if (software_ ? presentInSoftware(frame) : presentAccelerated(frame)) presented_ = true;
    if (presented_ && soundPending_) openSound();
}

bool SdlBackend::presentInSoftware(const engine::DrawList& frame) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return false;
    if (frame_.width != window->w || frame_.height != window->h) {
        // The queue is empty between frames, so the painter may move to the new pixels.
        frame_ = painter::Image(window->w, window->h);
    }
    // Only what changed is drawn into the frame, which keeps the rest from the frame before,
    // and only that is copied to the window, unless the window's own pixels were lost.
    std::vector<painter::Rect> changed = canvas_->drawChanges(
        frame, {static_cast<float>(frame_.width), static_cast<float>(frame_.height)});
    bool lost = exposed_ || window != windowSurface_;
    exposed_ = false;
    windowSurface_ = window;
    if (lost) changed = {{0, 0, frame_.width, frame_.height}};
    if (changed.empty()) return false;
    // The painter's frame seen as a surface (no copy), then copied into the window's. The frame
    // is opaque, so where the window's pixels are the same words without alpha (an X window's
    // usual format) it is seen as that format, and the copy is a plain one, not a conversion.
    Uint32 format = window->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                     : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(
        frame_.pixels.data(), frame_.width, frame_.height, 32, frame_.width * 4, format);
    if (!drawn) return false;
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    for (const painter::Rect& r : changed) {
        SDL_Rect from{r.x, r.y, r.w, r.h}, to = from;
        SDL_BlitSurface(drawn, &from, window, &to);
        rects.push_back(from);
    }
    SDL_FreeSurface(drawn);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return true;
}

bool SdlBackend::presentAccelerated(const engine::DrawList& frame) {
    // The back buffer is undefined after a present, so a frame is drawn whole, or not at all
    // when nothing in it changed.
    Vec2 size = screenSize();
    bool lost = exposed_;
    exposed_ = false;
    if (canvas_->changes(frame, size).empty() && !lost) return false;
    canvas_->draw(frame, size);
    SDL_RenderPresent(renderer_);
    if (vsync_) pacer_.presentedInSync(secondsNow());
    // Kept for capture: after a present the back buffer's content is undefined. Copying
    // over the last list reuses its storage.
    last_ = frame;
    return true;
}

bool SdlBackend::capture(const std::string& path) {
    if (!presented_ || !canvas_) return false;
    std::string why;
    if (software_) {
        if (painter::writePngAtomically(frame_, path, &why)) return true;
        diagnostics_.warning("capture: " + path + ": " + why);
        return false;
    }
    Vec2 size = screenSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    painter::Image image(w, h);
    bool ok = target && !image.empty() && SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        canvas_->draw(last_, size);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                                  w * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    why = SDL_GetError();
    if (ok) ok = painter::writePngAtomically(image, path, &why);
    if (!ok) diagnostics_.warning("capture: " + path + ": " + why);
    if (target) SDL_DestroyTexture(target);
    return ok;
}

}  // namespace sdl
