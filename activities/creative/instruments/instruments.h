// The musical instruments: seven toy instruments, one at a time. A tapped key, string, pad or bar
// plays its sound and squashes (a rattle rocks), with a small burst on it; the next button, which
// shows the next instrument, brings each one in piece by piece.
#pragma once

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the instrument shown, the thumbnail of the next one, the reveal of
/// a new instrument and the bursts on the tapped parts.
class instrumentScript : public engine::Script<instrumentScript> {
public:
    engine::Ref<engine::Collider2D> collides;
    /// Index = instrument number 0 to 6; each template places its instrument where it is shown.
    std::vector<engine::Template> prefbInstruments;
    int instrumentNo = 0;
    /// Index = instrument number.
    std::vector<const engine::Sprite*> thumbSprt;
    engine::Ref<engine::SpriteRenderer> thumbSpriteRenderer;
    engine::Ref<engine::GameObject> cloned;
    /// Two bursts; each removes itself once it has played.
    std::vector<engine::Template> prefbParticle;
    engine::Ref<engine::GameObject> clonedParticle;
    bool isFirstTimeAction = false;
    int rndmNo = 0;

    void start() override;
    void update() override;

private:
    void changeThumb();
    void instantiateInstrument();
    engine::Routine decreaseOpacity();
    /// Seven instruments, seven thumbnails, two bursts and an instrument number among them; one
    /// error line otherwise.
    bool screenDataComplete();
};

/// What the seven key handlers have in common: the part last tapped and the parts' sounds.
template <class Self>
class KeyHandler : public engine::Script<Self> {
public:
    engine::Ref<engine::GameObject> pressKey;
    /// The part named n plays clip n - 1.
    std::vector<const engine::AudioClip*> instrumentClips;
};

/// Plays the tapped part: squashes it to `pressScale` in `pressTime` and back, and sounds it.
void pressPart(engine::Behaviour& handler, engine::Ref<engine::GameObject>& pressKey,
               const std::vector<const engine::AudioClip*>& clips, engine::Vec3 pressScale,
               float pressTime);

/// The handler of the six instruments whose parts squash when tapped: to `pressScale` in
/// `pressTime` seconds, then back to full size in the same time. Each instrument's handler is this
/// class under its own name (below), which the hierarchy lists; its screen sets its squash.
template <class Self>
class SquashingKeys : public KeyHandler<Self> {
public:
    engine::Vec3 pressScale{1, 1, 0};
    float pressTime = 0;

    void update() override {
        pressPart(*this, this->pressKey, this->instrumentClips, pressScale, pressTime);
    }
};

class drumScript : public SquashingKeys<drumScript> {};
class guitarScript : public SquashingKeys<guitarScript> {};
class harpScript : public SquashingKeys<harpScript> {};
class pianoScript : public SquashingKeys<pianoScript> {};
class trumpetScript : public SquashingKeys<trumpetScript> {};
class xyloScript : public SquashingKeys<xyloScript> {};

/// The rattles rock instead of squashing, one rock at a time.
class rattleScript : public KeyHandler<rattleScript> {
public:
    /// A rock is running; taps meanwhile are ignored.
    bool isTouch = false;

    void update() override;
};

}  // namespace activities
