// Screen data of the memory cards, "CardMatch": the table, eight cards in two columns of four,
// the picture pool and the pairs bar at the top between the back and more-apps buttons.
#include <string>
#include <vector>

#include "activities/puzzles/memory_cards/memory_cards.h"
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
using screens::Place;

// The table slots in card order, two columns and four rows of 2.0 × 2.6 cards. The top row stays
// below the pairs bar and clear of the round back and more-apps buttons.
constexpr Vec2 kSlots[8] = {{-1.2f, 3.95f},  {1.2f, 3.95f},  {-1.2f, 1.3f},  {1.2f, 1.3f},
                            {-1.2f, -1.35f}, {1.2f, -1.35f}, {-1.2f, -4.0f}, {1.2f, -4.0f}};
constexpr Vec2 kCardSize{2.0f, 2.6f};

constexpr const char* kPictures[] = {"pic_fish",     "pic_crab",     "pic_turtle", "pic_octopus",
                                     "pic_starfish", "pic_seahorse", "pic_whale",  "pic_jellyfish",
                                     "pic_shell",    "pic_dolphin"};

// The closed card's cover hides the picture (order 0); the open card's face lies under it
// (order 3). Only one of the two is shown at a time.
constexpr int kCoverOrder = 2;
constexpr int kFaceOrder = 2;

GameObject& card(const Kit& kit, GameObject& parent, int index,
                 const std::vector<const engine::Sprite*>& pool) {
    GameObject& o = kit.object("Card" + std::to_string(index), &parent, kSlots[index]);
    auto& picture = o.addComponent<engine::SpriteRenderer>();
    picture.sprite = pool[static_cast<size_t>(index) % pool.size()];
    // An open card has turned half round, which mirrors what it carries; drawn mirrored, the
    // picture and the face read the right way round when they show.
    picture.flipX = true;
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.size = kCardSize;
    auto& c = o.addComponent<CardCS>();
    c.bC2d = &box;
    c.sRObject = &picture;
    c.sRCard = &kit.spriteObject("Cover", "card_back", {}, kCoverOrder, &o);
    engine::SpriteRenderer& face = kit.spriteObject("Face", "card_face", {}, kFaceOrder, &o);
    face.flipX = true;
    face.setEnabled(false);
    c.sRCardBack = &face;
    return o;
}

// Centred at the top, narrow enough to leave the corner buttons (190 px from 40 px in) free.
engine::Slider& pairsSlider(const Kit& kit) {
    auto look = screens::SliderLook::progress("slider_track", "slider_fill", "slider_star", 4);
    look.handleHeight = 96;
    look.handleTravelInset = 26;
    return kit.slider("PairsSlider", kit.canvas("Canvas"), Place::at({0.5f, 0}, {520, 52}, {0, 56}),
                      look);
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "memory_cards");
    kit.cameraAndBackdrop("backdrop");

    std::vector<const engine::Sprite*> pool;
    for (const char* name : kPictures) pool.push_back(kit.sprite(name));

    GameObject& cards = kit.object("Cards");
    auto& manager = kit.object("CardManager").addComponent<CardManager>();
    manager.cardSprites = pool;
    // Made last to first, so card 0 lies on top of the pile and the deal takes from the top.
    manager.cardGObj.resize(8);
    for (int i = 7; i >= 0; --i)
        manager.cardGObj[static_cast<size_t>(i)] = &card(kit, cards, i, pool);
    manager.slider = &pairsSlider(kit);
    manager.cardFlip = kit.clip("card_flip");
    manager.HintSound = kit.clip("hint");

    screens::addBackBar(kit);
}

}  // namespace

void registerCardMatchScreen(engine::Engine& engine) {
    engine.registerScreen("CardMatch", build);
}

}  // namespace activities
