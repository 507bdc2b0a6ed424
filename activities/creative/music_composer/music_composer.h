// The music composer: six keys add notes (or animal sounds) to a row of up to twenty, which plays
// in a loop, one note a second, each note pulsing as it sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the keys, the kind switch, the tune and its playback, the hint.
class MusicalNotesCS : public engine::Script<MusicalNotesCS> {
public:
    using Clips = std::vector<const engine::AudioClip*>;

    /// The tune: one clip per note of the row, in order.
    Clips AudioList;
    /// Index = key index 0 to 5.
    Clips NotesSound;
    Clips AnimalSound;
    engine::Ref<engine::SpriteRenderer> sRPlay;
    /// [0] while stopped, [1] while playing.
    std::vector<const engine::Sprite*> BtnList;
    engine::Ref<engine::SpriteRenderer> sRReset;
    engine::Ref<engine::SpriteRenderer> sRAnimal;
    engine::Ref<engine::SpriteRenderer> sRNotes;
    /// The last press pulse started by `playScaleAction`.
    engine::SequenceHandle tween;
    /// 1 animal sounds, 2 musical notes.
    int CurrentType = 2;
    engine::Ref<engine::Animator> AuddioBtnAnimate;
    /// [0] the keys as animals, [1] the keys as notes.
    std::vector<std::string> AnimationName;
    int CurrentPlayIndex = 0;
    bool Playing = false;
    std::vector<engine::Color> notesColor;
    std::vector<const engine::Sprite*> AnimalSprites;
    /// A note of the row: carries `NotesFabCS` and a sprite renderer.
    engine::Template NotesFab;
    /// Always as long as `AudioList`.
    std::vector<engine::Ref<engine::GameObject>> NotesList;
    engine::Ref<engine::GameObject> RemoveBtn;
    int maxCount = 20;
    /// The slot of note i; `maxCount` entries.
    std::vector<engine::Vec2> positions;
    int hintIndex = 0;
    bool hintShow = true;

    MusicalNotesCS() { bind("PlaySound", &MusicalNotesCS::PlaySound); }

    void start() override;
    void update() override;

    /// The guided hint's next step: the two first keys, the play button, then no hand.
    void ShowHint();

private:
    void ChangeType();
    void PlayPause();
    void ResetSoundList();
    void RemoveLastSound();
    void addSound(int index);
    void PlaySound();
    void playScaleAction(engine::GameObject& t);
    /// The row grows through lists of the screen data; one error line when they fall short.
    bool screenDataComplete();
};

/// One note of the row, dressed as a tinted note or as an animal.
class NotesFabCS : public engine::Script<NotesFabCS> {
public:
    /// The note symbol drawn in front.
    engine::Ref<engine::SpriteRenderer> FrontSprite;
    engine::Ref<engine::SpriteRenderer> sR;

    void awake() override;

    /// Kind 2 keeps the template's picture tinted `c`; kind 1 shows the animal `sp`. Either way
    /// the note grows in from nothing.
    void setSprite(int type, const engine::Sprite* sp, engine::Color c);
    void playScaleAction();
};

}  // namespace activities
