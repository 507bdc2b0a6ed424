// Screen data of the music composer, "MusicalNotes": a toy xylophone of six bars on the sea bed,
// the kind switch, play and reset buttons above it, and a music sheet where the tune grows as a
// row of up to twenty bubbles, five to a staff.
#include <string>

#include "activities/creative/music_composer/music_composer.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;
using screens::Kit;

// The keys lie in a row whose first two the hint points at, (-2.98, -4.58) and (-1.79, -4.58);
// the hint's third point, (1.1, -2.98), is the play button.
constexpr float kKeyY = -4.58f;
constexpr float kFirstKeyX = -2.975f;
constexpr float kKeyStep = 1.19f;
constexpr float kKeyWidth = 1.06f;
constexpr float kKeyHeights[6] = {1.9f, 1.8f, 1.7f, 1.6f, 1.5f, 1.4f};
constexpr float kButtonsY = -2.98f;
constexpr Vec2 kIconNotes{-2.55f, kButtonsY};
constexpr Vec2 kIconAnimal{-1.35f, kButtonsY};
constexpr Vec2 kPlay{1.1f, kButtonsY};
constexpr Vec2 kReset{2.6f, kButtonsY};

// The sheet's four staves, five bubbles to each.
constexpr Vec2 kSheetAt{0, 1.3f};
constexpr float kFirstStaffY = 3.7f;
constexpr float kStaffStep = 1.5f;
constexpr float kSlotStep = 1.3f;

// The row's colours by key, lowest note first: the rainbow of the bars.
constexpr unsigned kNoteColours[6] = {0xFF6F59, 0xFFA14B, 0xFFC93C, 0x5BBF4A, 0x1E90B8, 0xA57FE0};

constexpr int kNoteOrder = 5;
constexpr int kRemoveOrder = 8;

engine::Template noteTemplate(const Kit& kit) {
    const engine::Sprite* body = kit.sprite("note_bubble");
    const engine::Sprite* symbol = kit.sprite("note_front");
    return {"Note", [body, symbol](World& w) -> GameObject& {
                GameObject& note = w.createObject("Note");
                auto& sr = note.addComponent<engine::SpriteRenderer>();
                sr.sprite = body;
                sr.sortingOrder = kNoteOrder;
                GameObject& front = w.createObject("Front", &note);
                auto& fr = front.addComponent<engine::SpriteRenderer>();
                fr.sprite = symbol;
                fr.sortingOrder = kNoteOrder + 1;
                note.addComponent<NotesFabCS>().FrontSprite = &fr;
                return note;
            }};
}

engine::SpriteRenderer& roundButton(const Kit& kit, std::string name, std::string_view sprite,
                                    Vec2 at, float radius, int order = 3) {
    engine::SpriteRenderer& sr = kit.spriteObject(std::move(name), sprite, at, order);
    sr.gameObject().addComponent<engine::CircleCollider2D>().radius = radius;
    return sr;
}

// The keys, and the animator that dresses them as notes or as animals.
void keys(const Kit& kit, MusicalNotesCS& composer) {
    GameObject& row = kit.object("Keys");
    engine::AnimationClip asNotes;
    engine::AnimationClip asAnimals;
    for (int k = 0; k < 6; ++k) {
        const std::string name = "Notes_" + std::to_string(k + 1);
        const std::string n = std::to_string(k + 1);
        engine::SpriteRenderer& key = kit.spriteObject(
            name, "key_note_" + n, {kFirstKeyX + kKeyStep * static_cast<float>(k), kKeyY}, 2, &row);
        key.gameObject().addComponent<engine::BoxCollider2D>().size = {kKeyWidth, kKeyHeights[k]};
        asNotes.sprites(name, {{0, kit.sprite("key_note_" + n)}});
        asAnimals.sprites(name, {{0, kit.sprite("key_animal_" + n)}});
    }
    auto& animator = row.addComponent<engine::Animator>();
    animator.addState("NoteKeys", asNotes).addState("AnimalKeys", asAnimals);
    composer.AuddioBtnAnimate = &animator;
    composer.AnimationName = {"AnimalKeys", "NoteKeys"};
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "music_composer");
    kit.cameraAndBackdrop("backdrop");

    auto& composer = kit.object("MusicalNotesCS").addComponent<MusicalNotesCS>();
    kit.spriteObject("Sheet", "sheet", kSheetAt, 0);
    kit.spriteObject("Frame", "frame", {0, kKeyY}, 1);
    keys(kit, composer);

    for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k + 1);
        composer.NotesSound.push_back(kit.clip(std::string("note_") + "cdefga"[k] + "5"));
        composer.AnimalSprites.push_back(kit.sprite("animal_" + n));
        composer.notesColor.push_back(engine::Color::hex(kNoteColours[k]));
    }
    for (const char* animal : {"whale", "frog", "duck", "fish", "dolphin", "bird"}) {
        const std::string n = std::to_string(composer.AnimalSound.size() + 1);
        composer.AnimalSound.push_back(kit.clip("animal_" + n + "_" + animal));
    }

    kit.spriteObject("Switch", "switch_back", (kIconNotes + kIconAnimal) * 0.5f, 2);
    composer.sRNotes = &roundButton(kit, "IconNotes", "icon_notes", kIconNotes, 0.56f);
    composer.sRAnimal = &roundButton(kit, "IconAnimal", "icon_animal", kIconAnimal, 0.56f);
    composer.sRPlay = &roundButton(kit, "PlayPause", "btn_play", kPlay, 0.68f);
    composer.BtnList = {kit.sprite("btn_play"), kit.sprite("btn_pause")};
    composer.sRReset = &roundButton(kit, "Reset", "btn_reset", kReset, 0.56f);
    // Drawn over the notes; its collider is a full finger wide though the button looks small.
    composer.RemoveBtn =
        &roundButton(kit, "RemoveNote", "btn_remove", {-50, -50}, 0.5f, kRemoveOrder).gameObject();

    composer.NotesFab = noteTemplate(kit);
    for (int i = 0; i < composer.maxCount; ++i) {
        composer.positions.push_back({kSlotStep * static_cast<float>(i % 5 - 2),
                                      kFirstStaffY - kStaffStep * static_cast<float>(i / 5)});
    }

    screens::addBackBar(kit);
}

}  // namespace

void registerMusicalNotesScreen(engine::Engine& engine) {
    engine.registerScreen("MusicalNotes", build);
}

}  // namespace activities
