// The headless backend: no window and no sound device. Frames are exactly 1/60 s, input comes
// from the test or the script, sounds are recorded, media files are probed for what the engine
// needs (sprite sizes and alpha, clip lengths), and frames are drawn only when an offscreen
// renderer is plugged in and a frame is wanted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace headless {

/// One sound the recording device was asked to play.
struct PlayedSound {
    uint64_t voice;
    std::string clip;
    double startedAt;
    double length;
    float volume;
    bool loop;
    bool stopped = false;
    double stoppedAt = -1;
    bool paused = false;
};

/// Records what played, when, and what was stopped; voices end after their clip's length.
class RecordingAudio : public engine::AudioDevice {
public:
    uint64_t play(const engine::AudioClip& clip, float volume, bool loop) override;
    void stop(uint64_t voice) override;
    void pause(uint64_t voice) override;
    void resume(uint64_t voice) override;
    void setVolume(uint64_t voice, float volume) override;
    bool playing(uint64_t voice) const override;
    void update(double dt) override;

    const std::vector<PlayedSound>& played() const { return played_; }
    /// Names of the clips played so far, in order.
    std::vector<std::string> clipNames() const;
    void clear() { played_.clear(); }
    double now() const { return now_; }

private:
    PlayedSound* find(uint64_t voice);
    const PlayedSound* find(uint64_t voice) const;
    std::vector<PlayedSound> played_;
    uint64_t next_ = 0;
    double now_ = 0;
};

/// Reads PNG alpha with libpng and OGG lengths from the last page's granule position, and
/// decodes downloaded PNG (libpng) and JPEG (libjpeg) images. Files are read through the
/// platform's file layer, `files` (the local file system when null), which must outlive this.
class FileMedia : public engine::MediaProbe {
public:
    /// The largest asset file read; a sprite or a clip is far smaller.
    static constexpr size_t kMaxAssetBytes = size_t{64} << 20;

    explicit FileMedia(engine::FileSource* files = nullptr) : files_(files ? files : &local_) {}
    FileMedia(const FileMedia&) = delete;
    FileMedia& operator=(const FileMedia&) = delete;
    void setFiles(engine::FileSource& files) { files_ = &files; }

    bool loadImage(const std::string& path, engine::AlphaMask& out) override;
    bool imageSize(const std::string& path, int& width, int& height) override;
    double clipLength(const std::string& path) override;
    bool decodeImage(const std::string& bytes, int maxSide, engine::Pixels& out,
                     std::string& error) override;

    // The same readings of a file's bytes, for the fuzzers and whatever holds a file in memory.
    static bool pngAlpha(const std::string& bytes, engine::AlphaMask& out);
    /// Needs only the first kPngHeadBytes bytes.
    static constexpr size_t kPngHeadBytes = 24;
    static bool pngSize(const std::string& bytes, int& width, int& height);
    /// The length in seconds, or -1 when `bytes` is not an Ogg Vorbis file.
    static double oggLength(const std::string& bytes);

private:
    engine::LocalFiles local_;
    engine::FileSource* files_;
};

/// Draws a frame into memory and writes it as PNG; the desktop backend's software drawing code
/// plugs in here.
class OffscreenRenderer {
public:
    virtual ~OffscreenRenderer() = default;
    virtual void render(const engine::DrawList& frame) = 0;
    virtual bool writePng(const std::string& path) = 0;
};

class HeadlessBackend : public engine::Backend {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit HeadlessBackend(engine::Vec2 screen = {1080, 1920}) : screen_(screen) {}

    double beginFrame(engine::RawInput& input) override;
    engine::Vec2 screenSize() const override { return screen_; }
    bool wantsFrame() const override { return renderer_ && renderEveryFrame_; }
    void present(const engine::DrawList& frame) override;
    bool capture(const std::string& path) override;
    engine::AudioDevice& audio() override { return audio_; }
    engine::MediaProbe& media() override { return media_; }
    engine::FileSource& files() override { return *files_; }

    /// Reads the assets through `files` (which must outlive this) rather than the local file
    /// system, as a phone reads them from its package.
    void setFiles(engine::FileSource& files) {
        files_ = &files;
        media_.setFiles(files);
    }
    /// The input of the following frames (until changed).
    engine::RawInput& input() { return input_; }
    RecordingAudio& recorder() { return audio_; }
    void setRenderer(std::unique_ptr<OffscreenRenderer> r) { renderer_ = std::move(r); }
    OffscreenRenderer* renderer() { return renderer_.get(); }
    /// Draw every frame (for render benchmarks) rather than only for captures.
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }

private:
    engine::Vec2 screen_;
    engine::RawInput input_;
    RecordingAudio audio_;
    engine::LocalFiles localFiles_;
    engine::FileSource* files_ = &localFiles_;
    FileMedia media_;
    std::unique_ptr<OffscreenRenderer> renderer_;
    bool renderEveryFrame_ = false;
};

}  // namespace headless
