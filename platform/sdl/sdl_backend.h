// The desktop backend: a resizable portrait window drawn by SDL on a GPU or in software, mouse and
// touch as the primary pointer, Escape and the Android back key as back, sound mixed on SDL's own
// device and PNG capture of the last frame. It needs a display; without one, `create` says to run
// with --headless.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/headless/headless.h"
#include "platform/painter/canvas.h"
#include "platform/painter/diagnostics.h"
#include "platform/painter/painter.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/late_audio.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/rw_files.h"

namespace sdl {

/// What draws the window. Auto takes SDL's GPU renderer, unless the GPU is a CPU rasteriser in
/// disguise, where drawing in software into the window's surface is much faster.
enum class RendererChoice { Auto, Software, Accelerated };

/// "software" or "accelerated" (as on the command line); nothing for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

/// True for the OpenGL renderer strings of CPU rasterisers (llvmpipe, softpipe, ...).
bool isSoftwareRasteriser(std::string_view glRenderer);

/// The largest window of the game's 9:16 that fits a screen's usable area (`usableWidth` x
/// `usableHeight`, the desktop less its panels) with the window manager's decorations around it.
struct WindowSize {
    int width, height;
};
WindowSize fitPortraitWindow(int usableWidth, int usableHeight, int decorationWidth,
                             int decorationHeight);

struct WindowOptions {
    /// Window size; the desktop's when fullscreen. 0 x 0: as large as the screen's usable area
    /// allows at 9:16.
    int width = 540, height = 960;
    bool fullscreen = false;
    /// Fullscreen, the keyboard kept from the desktop's shortcuts, and a close request (the window
    /// manager's, Alt+F4) reported by `takeLeaveRequest` rather than as a quit.
    bool kiosk = false;
    /// "software" or "accelerated" forces one (as on the command line); empty chooses.
    std::string renderer;
    bool vsync = true;
    /// Frames never come faster than this; 0 leaves the pace to vsync alone.
    double targetFps = 60;
    /// The longest frame step reported, so a stall (a dragged window) does not leap the game.
    double maxFrameTime = 0.1;
    bool mute = false;
    int audioChannels = 32;
    std::string title = "Tidepool";
    /// Empty uses the system's Comfortaa.
    std::string fontPath;
};

class SdlBackend : public engine::Backend {
public:
    /// Opens the window, renderer and sound; nullptr with a one-line reason in `error` when
    /// there is no display (the reason names --headless) or SDL cannot start. Without a sound
    /// device the game runs silent, with the same voice timing.
    static std::unique_ptr<SdlBackend> create(const WindowOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Sends the backend's warnings and errors to the engine's log from now on, including the
    /// ones of start-up; call it right after making the engine.
    void setLog(engine::Log* log);

    /// Paces the frame, pumps events and reports the real time since the last frame, capped.
    double beginFrame(engine::RawInput& input) override;
    engine::Vec2 screenSize() const override;
    void present(const engine::DrawList& frame) override;
    /// Writes the last presented frame as a PNG (on a GPU it is drawn again offscreen, as the
    /// window's buffer is gone after presenting).
    bool capture(const std::string& path) override;
    bool quitRequested() const override { return quit_; }
    /// In kiosk mode: true once for each close request since the last call.
    bool takeLeaveRequest();
    engine::AudioDevice& audio() override;
    engine::MediaProbe& media() override { return media_; }
    /// Assets are read through SDL's RWops.
    engine::FileSource& files() override { return files_; }

    /// True when the window is drawn in software.
    bool softwareRendering() const { return software_; }
    /// What draws: the SDL renderer's name and the GL renderer string, or "software".
    const std::string& rendererDescription() const { return description_; }
    /// The sound device, or nullptr when the game runs silent.
    MixerAudio* mixer() { return mixer_.get(); }

private:
    SdlBackend() = default;
    bool open(const WindowOptions& options, std::string* error);
    bool openWindow(const WindowOptions& options, bool software, std::string* error);
    void closeWindow();
    void handle(const SDL_Event& e);
    engine::Vec2 toPixels(float windowX, float windowY) const;
    /// Frames a second: the target, or the display's rate when that is slower.
    double frameRate() const;
    double secondsNow() const;
    void pace();
    /// Each shows the frame in the window when anything in it changed; false when it did not.
    bool presentInSoftware(const engine::DrawList& frame);
    bool presentAccelerated(const engine::DrawList& frame);
    void note(std::string text);
    void openSound();
    void fitToScreen(const WindowOptions& options);
    void requestQuit();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // GPU path
    painter::Image frame_;              // software path: drawn here, then copied to the window
    std::unique_ptr<painter::Painter> painter_;
    std::unique_ptr<painter::Canvas> canvas_;
    std::unique_ptr<MixerAudio> mixer_;
    headless::RecordingAudio silent_;
    LateAudio audio_{silent_};
    // The sound device opens after the first frame is presented (see late_audio.h).
    bool soundPending_ = false;
    int audioChannels_ = 32;
    RwFiles files_;
    headless::FileMedia media_{&files_};
    painter::Diagnostics diagnostics_;
    std::vector<std::string> notes_;
    engine::Log* log_ = nullptr;
    std::string fontPath_;
    std::string description_;
    engine::DrawList last_;
    bool presented_ = false;
    // The window's pixels were lost (uncovered, resized): the next present shows all.
    bool exposed_ = false;
    SDL_Surface* windowSurface_ = nullptr;  // the one presented to last
    bool software_ = false;
    bool videoStarted_ = false;
    bool quit_ = false;
    bool kiosk_ = false;
    bool leaveRequested_ = false;
    RendererChoice choice_ = RendererChoice::Auto;
    double targetFps_ = 60;
    double maxFrameTime_ = 0.1;
    Uint64 lastFrame_ = 0;
    FramePacer pacer_{0};
    bool vsync_ = false;  // presents wait for the display's vertical blank

    // Device state, and whether a press or back began during this pump: a click that goes
    // down and up between two frames still shows as held for one frame.
    bool pointerHeld_ = false, pointerBegan_ = false;
    bool backHeld_ = false, backBegan_ = false;
    engine::Vec2 pointer_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace sdl
