/*
 * Stands in for screen and sound hardware: each frame gets the stored input and a fixed time step,
 * and sounds become records on a clock that only `update` moves. A voice number from `play` is the
 * key by which the other calls find its record.
 */
#include "platform/headless/headless.h"

#include <algorithm>

namespace headless {

double HeadlessBackend::beginFrame(engine::RawInput& input) {
    input = input_;
    return kFrameTime;
}

void HeadlessBackend::present(const engine::DrawList& frame) {
    if (renderer_) renderer_->render(frame);
}

bool HeadlessBackend::capture(const std::string& path) {
    return renderer_ && renderer_->writePng(path);
}

uint64_t RecordingAudio::play(const engine::AudioClip& clip, float volume, bool loop) {
    // Numbers start at 1 and go on after `clear`, so the list stays sorted for `find` and an old
    // number never matches a new sound.
    played_.push_back({++next_, clip.name, now_, clip.length, volume, loop});
    return next_;
}

PlayedSound* RecordingAudio::find(uint64_t voice) {
    // Voices are numbered in order, so the record is found by binary search.
    auto it = std::lower_bound(played_.begin(), played_.end(), voice,
                               [](const PlayedSound& p, uint64_t v) { return p.voice < v; });
    return it != played_.end() && it->voice == voice ? &*it : nullptr;
}

const PlayedSound* RecordingAudio::find(uint64_t voice) const {
    return const_cast<RecordingAudio*>(this)->find(voice);
}

void RecordingAudio::stop(uint64_t voice) {
    // A voice that has run out is not marked, so `stopped` means it was cut short.
    if (PlayedSound* p = find(voice); p && !p->stopped && playing(voice)) {
        p->stopped = true;
        p->stoppedAt = now_;
    }
}

void RecordingAudio::pause(uint64_t voice) {
    if (PlayedSound* p = find(voice)) p->paused = true;
}

void RecordingAudio::resume(uint64_t voice) {
    if (PlayedSound* p = find(voice)) p->paused = false;
}

void RecordingAudio::setVolume(uint64_t voice, float volume) {
    if (PlayedSound* p = find(voice)) p->volume = volume;
}

bool RecordingAudio::playing(uint64_t voice) const {
    const PlayedSound* p = find(voice);
    if (!p || p->stopped) return false;
    // A clip of 0.5 s started at 1.0 plays until the clock reaches 1.5; a looping or paused one
    // has no such end.
    return p->loop || p->paused || now_ < p->startedAt + p->length;
}

void RecordingAudio::update(double dt) {
    now_ += dt;
}

std::vector<std::string> RecordingAudio::clipNames() const {
    std::vector<std::string> out;
    for (const auto& p : played_) out.push_back(p.clip);
    return out;
}

}  // namespace headless
