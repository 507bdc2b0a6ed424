// Records a windowed session as a script that the headless game replays to the same frames: the
// seed, the screen size and the first screen, then every change of the pointer and the back key
// in the frame it happened, and at the end a dump of the last frame and a quit. While it records,
// every frame is 1/60 s of game time, as in the headless game, whatever the real frame took.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace app {

struct SessionStart {
    uint64_t seed = 0;
    /// The screen the game starts on.
    std::string scene;
};

class SessionRecorder : public engine::Backend {
public:
    /// The name of the dump the script ends with, in the replay's --shots folder.
    static constexpr const char* kLastDump = "session-end.json";

    SessionRecorder(std::unique_ptr<engine::Backend> inner, std::string path, SessionStart start);
    ~SessionRecorder() override;

    /// Reads the inner backend's input, notes what changed, and reports a 1/60 s step.
    double beginFrame(engine::RawInput& input) override;
    engine::Vec2 screenSize() const override { return inner_->screenSize(); }
    bool wantsFrame() const override { return inner_->wantsFrame(); }
    void present(const engine::DrawList& frame) override { inner_->present(frame); }
    bool capture(const std::string& path) override { return inner_->capture(path); }
    bool quitRequested() const override { return inner_->quitRequested(); }
    void setTargetFrameRate(int fps) override { inner_->setTargetFrameRate(fps); }
    engine::AudioDevice& audio() override { return inner_->audio(); }
    engine::MediaProbe& media() override { return inner_->media(); }
    engine::FileSource& files() override { return inner_->files(); }

    engine::Backend& inner() { return *inner_; }
    /// Ends the script with the dump and the quit in the last frame and writes it; false when
    /// the file cannot be written. Also done, once, by the destructor.
    bool finish();
    /// The script as written so far.
    std::string text() const;

private:
    struct Line {
        double time;
        std::string text;
    };
    void add(double time, std::string text);
    void endBack();
    bool save();
    std::string point(engine::Vec2 pixels) const;

    std::unique_ptr<engine::Backend> inner_;
    std::string path_;
    SessionStart start_;
    std::vector<Line> lines_;
    engine::Vec2 screen_;
    engine::RawInput last_;
    double time_ = 0;        // the game time at the start of the coming frame
    double backSince_ = -1;  // when the held back key went down
    long backFrames_ = 0;    // frames it has been held
    long frames_ = 0;
    long savedAt_ = 0;
    bool finished_ = false;
};

}  // namespace app
