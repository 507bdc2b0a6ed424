// Screen data of the rhymes, "MermaidRhymes": the picture of the rhyme playing in the middle, the
// pulsing next button with the following rhyme's thumbnail below it, the eleven songs.
#include <string>

#include "activities/creative/rhymes/rhymes.h"
#include "activities/creative/rhymes/screen_pictures.h"
#include "platform/engine/audio.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using screens::Kit;

constexpr int kRhymes = 11;

// The songs, in rhyme order.
constexpr const char* kSongs[kRhymes] = {"song_twinkle",
                                         "song_hickory",
                                         "song_row_boat",
                                         "song_mary",
                                         "song_london",
                                         "song_itsy_bitsy",
                                         "song_old_macdonald",
                                         "song_hot_cross_buns",
                                         "song_are_you_sleeping",
                                         "song_farmer_in_the_dell",
                                         "song_abc"};

// Below the picture, in the middle of the bottom band.
constexpr Vec3 kNextAt{0, -4.85f, 0};
constexpr float kNextRadius = 1.0f;
constexpr Vec3 kArrowAt{0.72f, -0.62f, 0};
constexpr int kNextOrder = 10;

void addNextButton(const Kit& kit, MermaidRhymesScript& script) {
    auto& button = kit.spriteObject("RhymesNextBtn", "btn_next", kNextAt, kNextOrder);
    button.gameObject().addComponent<engine::CircleCollider2D>().radius = kNextRadius;
    script.btn_Next =
        &kit.spriteObject("Thumb", "thumb_1", {}, kNextOrder + 1, &button.gameObject());
    kit.spriteObject("Arrow", "btn_arrow", kArrowAt, kNextOrder + 2, &button.gameObject());
    for (int i = 0; i < kRhymes; ++i)
        script.NxtBtnImg.push_back(kit.sprite("thumb_" + std::to_string(i)));
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "rhymes");
    kit.cameraAndBackdrop("backdrop");

    GameObject& manager = kit.object("MermaidRhymes");
    // The songs play on the screen's own source, apart from the shared effect channels.
    manager.addComponent<engine::AudioSource>();
    auto& script = manager.addComponent<MermaidRhymesScript>();
    script.prefabRhymes = rhymes::rhymePictures();
    for (const char* song : kSongs) script.clipRhymes.push_back(kit.clip(song));
    addNextButton(kit, script);

    screens::addBackBar(kit);
}

}  // namespace

void registerMermaidRhymesScreen(engine::Engine& engine) {
    engine.registerScreen("MermaidRhymes", build);
}

}  // namespace activities
