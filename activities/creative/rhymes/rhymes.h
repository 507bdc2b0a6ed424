// Nursery rhymes: one of eleven rhymes plays at a time, a looping song with its own moving
// picture; the pulsing next button, which shows the rhyme to come, moves on to it.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the song, the picture and the next button.
class MermaidRhymesScript : public engine::Script<MermaidRhymesScript> {
public:
    engine::Ref<engine::GameObject> tapObj;
    /// The rhyme playing, 0 to 10.
    int whichRhymes = 0;
    /// The thumbnail on the next button.
    engine::Ref<engine::SpriteRenderer> btn_Next;
    /// Index = rhyme number.
    std::vector<const engine::Sprite*> NxtBtnImg;
    /// Index = rhyme number; each picture's root stands where the picture is shown.
    std::vector<engine::Template> prefabRhymes;
    engine::Ref<engine::GameObject> cloned;

private:
    engine::Ref<engine::AudioSource> source;

public:
    /// Index = rhyme number.
    std::vector<const engine::AudioClip*> clipRhymes;

    void start() override;
    void update() override;

private:
    void changeThumb();
    void instanRhymes();
    /// True when every list of the screen data has an entry for `whichRhymes`; one error line
    /// otherwise.
    bool hasRhyme() const;

    // The button's last spin: a tap in the middle of one finishes it first, so that turns
    // never stack up and leave the button crooked.
    engine::TweenHandle spin_;
};

/// Turns the three hands of the clock in the picture it comes with.
class HickoryRhymeScript : public engine::Script<HickoryRhymeScript> {
public:
    void start() override;
};

/// Makes a row of letters wobble about their places, each out of step with its neighbours.
class ABCDActionScript : public engine::Script<ABCDActionScript> {
public:
    /// The letters; at most 30.
    std::vector<engine::Ref<engine::SpriteRenderer>> sprtABCD;

    void start() override;

private:
    /// Letter j's home, recorded when the letters start.
    std::array<engine::Vec3, 30> PosABC{};
};

}  // namespace activities
