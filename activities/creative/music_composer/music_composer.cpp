/*
 * Each press is resolved in update to the collider under the pointer, and that object's name picks
 * the handler. Adding a note appends a clip to AudioList and an object to NotesList at the same
 * index, and removing or resetting shrinks both lists together, so one index serves both.
 * PlaySound walks that pair one step at a time and schedules its own next call, so playback runs
 * until PlayPause cancels it. The hint advances from the same actions: start, the first two added
 * notes, then playback.
 */
#include "activities/creative/music_composer/music_composer.h"

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

namespace {

// The press pulse of keys, buttons and notes alike.
engine::SequenceHandle pulse(engine::TweenSystem& tw, GameObject& o) {
    // Half a second in all, ending at scale 1 whatever the scale was before, so an object put at
    // zero first grows to 0.9 and then to 1.
    return tw.sequence()
        .append(tw.scale(o, {0.9f, 0.9f, 1}, 0.25f))
        .append(tw.scale(o, {1, 1, 1}, 0.25f));
}

}  // namespace

// ---- MusicalNotesCS ----

void MusicalNotesCS::start() {
    // Playing is still false here, so PlayPause takes its stopped branch and shows the first
    // button face. ShowHint puts the hand on the first key and leaves hintIndex at 1.
    ChangeType();
    PlayPause();
    ShowHint();
    if (shell::DataManager* dm = shell::DataManager::instance) dm->TouchedEnabled = true;
}

void MusicalNotesCS::update() {
    const engine::Input& in = engine().input();
    if (in.pointerDown()) {
        if (!shell::DataManager::instance || shell::checkBackTouch()) return;
        engine::Camera* cam = engine::Camera::main(world());
        engine::Collider2D* hit =
            cam ? engine().physics().overlapPoint(
                      cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy())
                : nullptr;
        if (hit) {
            engine().log().info("Hit");
            GameObject& o = hit->gameObject();
            const std::string& name = o.name;
            if (name == "IconAnimal") {
                CurrentType = 1;
                ChangeType();
            } else if (name == "IconNotes") {
                CurrentType = 2;
                ChangeType();
            } else if (name == "PlayPause") {
                // Flipped before the call, because PlayPause only reads the flag and acts on its
                // new value.
                Playing = !Playing;
                PlayPause();
            } else if (name == "Reset") {
                ResetSoundList();
            } else if (name == "RemoveNote") {
                RemoveLastSound();
            } else {
                // Key names count from 1 and indices from 0, so "Notes_3" adds sound 2. The key
                // pulses even when addSound refuses the note.
                for (int k = 0; k < 6; ++k) {
                    if (name == "Notes_" + std::to_string(k + 1)) {
                        addSound(k);
                        playScaleAction(o);
                    }
                }
            }
        }
    }
    // Runs after the tap handling, so the button follows the new last note in the same frame. With
    // the first slot at (-2.6, 3.7) it sits at (-2.6, 4.4).
    if (GameObject* remove = RemoveBtn.get()) {
        // Parked far off while the row is empty, so it cannot be tapped.
        const GameObject* last = NotesList.empty() ? nullptr : NotesList.back().get();
        remove->transform().setPosition(last ? last->transform().position() + Vec3{0, 0.7f, 0}
                                             : Vec3{-50, -50, -50});
    }
}

void MusicalNotesCS::ChangeType() {
    // Completed rather than stopped where it stands, so a key pulsed a moment ago is not left
    // shrunk for good.
    tween.kill(true);
    // Both icons go back to full size first, then the kind not in use is shrunk to 0.9. Notes
    // already in the row keep the clip and look they were added with, so a tune can mix both
    // kinds.
    for (const auto& icon : {sRAnimal, sRNotes}) {
        if (!icon) continue;
        icon->transform().localScale = {1, 1, 0};
        icon->color = engine::Color::white();
    }
    if (AnimationName.size() < 2) return;
    engine::SpriteRenderer* smaller = CurrentType == 2 ? sRAnimal.get() : sRNotes.get();
    if (AuddioBtnAnimate) AuddioBtnAnimate->play(AnimationName[CurrentType == 2 ? 1 : 0]);
    if (smaller) smaller->transform().localScale = {0.9f, 0.9f, 0};
}

// CurrentPlayIndex is left alone, so playback resumes at the note after the last one heard.
void MusicalNotesCS::PlayPause() {
    shell::playTapSounds();
    engine::SpriteRenderer* button = sRPlay.get();
    if (button) playScaleAction(button->gameObject());
    const size_t face = Playing ? 1 : 0;
    if (Playing) {
        invoke("PlaySound", 0.1f);
    } else {
        // Drops the pending PlaySound, which would otherwise go on rescheduling itself.
        cancelInvoke();
    }
    if (button && face < BtnList.size()) button->sprite = BtnList[face];
}

// Playing is not changed: a running loop keeps ticking over the empty row and picks up the next
// added note from index 0.
void MusicalNotesCS::ResetSoundList() {
    shell::playTapSounds();
    if (sRReset) playScaleAction(sRReset->gameObject());
    for (const auto& note : NotesList) {
        if (note) world().destroy(*note);
    }
    CurrentPlayIndex = 0;
    AudioList.clear();
    NotesList.clear();
}

void MusicalNotesCS::RemoveLastSound() {
    shell::playTapSounds();
    if (NotesList.empty()) return;
    // Both lists must shrink together, since PlaySound uses one index for the two.
    AudioList.pop_back();
    if (NotesList.back()) world().destroy(*NotesList.back());
    NotesList.pop_back();
}

void MusicalNotesCS::addSound(int index) {
    // Both refusals come before the hint moves or an object is created, so a refused tap leaves
    // the row and the hint as they were.
    if (static_cast<int>(NotesList.size()) >= maxCount) return;
    if (!screenDataComplete()) return;
    // The first added note moves the hand to the second key, the second to the play button;
    // hintIndex is then 3 and further notes no longer advance it.
    if (hintIndex <= 2) ShowHint();
    GameObject& note = world().instantiate(NotesFab);
    const size_t k = static_cast<size_t>(index);
    const Clips& clips = CurrentType == 2 ? NotesSound : AnimalSound;
    shell::playSound(clips[k]);
    AudioList.push_back(clips[k]);
    if (auto* fab = note.getComponent<NotesFabCS>())
        fab->setSprite(CurrentType, AnimalSprites[k], notesColor[k]);
    // Read before the push, so the size is the new note's own index. The eighth note takes slot 7,
    // which the screen data puts at (0, 2.2), the middle of the second staff.
    const engine::Vec2 at = positions[NotesList.size()];
    note.transform().setPosition({at.x, at.y, 0});
    NotesList.push_back(&note);
}

void MusicalNotesCS::PlaySound() {
    // The last hint step waits for playback: once the hand is on the play button, the next tick
    // hides it.
    if (hintIndex == 3) ShowHint();
    if (!AudioList.empty()) {
        // Wrapped when read rather than when advanced, so notes removed meanwhile are covered too:
        // with the index at 2 and three notes cut to two, 2 >= 2 restarts at 0.
        if (CurrentPlayIndex >= static_cast<int>(AudioList.size())) CurrentPlayIndex = 0;
        const size_t i = static_cast<size_t>(CurrentPlayIndex);
        shell::playSound(AudioList[i]);
        if (GameObject* note = NotesList[i].get()) {
            if (auto* fab = note->getComponent<NotesFabCS>()) fab->playScaleAction();
        }
        CurrentPlayIndex += 1;
    }
    // Scheduled even when the row is empty, so the loop stays alive until PlayPause cancels it.
    invoke("PlaySound", 1);
}

void MusicalNotesCS::playScaleAction(GameObject& t) {
    engine().log().info("Scale  " + t.name);
    // Kept so that ChangeType can complete this pulse.
    tween = pulse(engine().tweens(), t);
}

void MusicalNotesCS::ShowHint() {
    if (!hintShow) return;
    switch (hintIndex) {
        case 0:
            shell::showPressHandHint(engine::Vec2{-2.98f, -4.58f});
            break;
        case 1:
            shell::showPressHandHint(engine::Vec2{-1.79f, -4.58f});
            break;
        case 2:
            shell::showPressHandHint(engine::Vec2{1.1f, -2.98f});
            break;
        case 3:
            shell::hideHandHint();
            hintShow = false;
            break;
        default:
            break;
    }
    // Each call shows the current step and moves on. After step 3 hintShow is false, so later
    // calls return at the top.
    hintIndex += 1;
}

bool MusicalNotesCS::screenDataComplete() {
    // Key indices run from 0 to 5 and slots up to maxCount - 1, so these sizes cover every index
    // addSound uses. Both sound lists are checked whichever kind is selected.
    const bool complete = NotesFab && NotesSound.size() >= 6 && AnimalSound.size() >= 6 &&
                          AnimalSprites.size() >= 6 && notesColor.size() >= 6 &&
                          static_cast<int>(positions.size()) >= maxCount;
    if (!complete)
        engine().log().error(
            "MusicalNotesCS: the screen needs six of each key list and a slot "
            "for every note");
    return complete;
}

// ---- NotesFabCS ----

void NotesFabCS::awake() {
    sR = gameObject().getComponent<engine::SpriteRenderer>();
}

void NotesFabCS::setSprite(int type, const engine::Sprite* sp, engine::Color c) {
    // Kind 2 ignores `sp` and kind 1 ignores `c`. For an animal the front symbol is made
    // transparent, so only the swapped body picture shows.
    if (type == 2) {
        if (FrontSprite) FrontSprite->color = engine::Color::white();
        if (sR) sR->color = c;
    } else if (type == 1) {
        if (sR) sR->sprite = sp;
        if (FrontSprite) FrontSprite->color = engine::Color::clear();
    }
    // Must precede the pulse, which starts from the current scale.
    transform().localScale = {0, 0, 0};
    playScaleAction();
}

void NotesFabCS::playScaleAction() {
    // The handle is not kept, so the kill in ChangeType does not reach the pulses of the row's
    // notes.
    pulse(engine().tweens(), gameObject());
}

}  // namespace activities
