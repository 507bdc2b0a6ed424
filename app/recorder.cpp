#include "app/recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/settings.h"
#include "platform/headless/headless.h"

namespace app {

namespace {

constexpr double kStep = headless::HeadlessBackend::kFrameTime;
// The file is rewritten now and then, so a session that ends in a crash still leaves most of it.
constexpr long kSaveEveryFrames = 120;

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9f", t);
    return buf;
}

}  // namespace

SessionRecorder::SessionRecorder(std::unique_ptr<engine::Backend> inner, std::string path,
                                 SessionStart start)
    : inner_(std::move(inner)), path_(std::move(path)), start_(std::move(start)) {}

SessionRecorder::~SessionRecorder() {
    if (!finished_) finish();
}

std::string SessionRecorder::point(engine::Vec2 pixels) const {
    // The script's points are pixels of the declared screen, origin top left; nine significant
    // digits give each float back exactly.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", static_cast<double>(pixels.x),
                  static_cast<double>(screen_.y - pixels.y));
    return buf;
}

void SessionRecorder::add(double time, std::string text) {
    lines_.push_back({time, std::move(text)});
}

double SessionRecorder::beginFrame(engine::RawInput& input) {
    inner_->beginFrame(input);
    if (frames_ == 0) {
        screen_ = inner_->screenSize();
        add(0, "seed " + std::to_string(start_.seed));
        char size[64];
        std::snprintf(size, sizeof size, "screen %.0f %.0f", static_cast<double>(screen_.x),
                      static_cast<double>(screen_.y));
        add(0, size);
        if (!start_.scene.empty()) add(0, "scene " + start_.scene);
    }
    ++frames_;
    // The autopilot applies an event in the first frame whose end reaches its time.
    const double at = time_ + kStep;
    if (input.pointerPressed && !last_.pointerPressed) {
        add(at, "press " + point(input.pointerPosition));
    } else if (input.pointerPosition != last_.pointerPosition) {
        add(at, "move " + point(input.pointerPosition));
    }
    if (!input.pointerPressed && last_.pointerPressed) add(at, "release");
    if (input.backPressed) {
        if (backSince_ < 0) backSince_ = at;
        ++backFrames_;
    } else if (backSince_ >= 0) {
        endBack();
    }
    last_ = input;
    time_ = at;
    if (frames_ - savedAt_ >= kSaveEveryFrames) save();
    return kStep;
}

void SessionRecorder::endBack() {
    // "back" holds the key for one frame; "backhold S" from its time through S seconds later.
    if (backFrames_ <= 1) {
        add(backSince_, "back");
    } else {
        add(backSince_, "backhold " + seconds(static_cast<double>(backFrames_ - 1) * kStep));
    }
    backSince_ = -1;
    backFrames_ = 0;
}

std::string SessionRecorder::text() const {
    std::vector<Line> sorted = lines_;
    // A held back key is written when it comes up, after what happened meanwhile.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Line& a, const Line& b) { return a.time < b.time; });
    std::string out =
        "# A recorded session. Replay: tidepool --headless --script FILE --shots DIR\n";
    for (const Line& l : sorted) out += seconds(l.time) + " " + l.text + "\n";
    return out;
}

bool SessionRecorder::save() {
    savedAt_ = frames_;
    std::string t = text();
    return engine::writeFileAtomically(path_, t.data(), t.size());
}

bool SessionRecorder::finish() {
    if (finished_) return true;
    finished_ = true;
    if (backSince_ >= 0) endBack();
    if (frames_ > 0) {
        add(time_, std::string("dump ") + kLastDump);
        add(time_, "quit");
    }
    return save();
}

}  // namespace app
