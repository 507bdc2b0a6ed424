// Screen data of the memory cards, "CardMatch": the table, eight cards in two columns of four,
// the picture pool and the pairs bar at the top between the back and more-apps buttons.
#include <string>
#include <vector>

#include "activities/puzzles/memory_cards/memory_cards.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "screens/back_bar.h"
#include "screens/services.h"
#include "shell/shell_screens.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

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

const engine::Sprite* sprite(World& w, const std::string& name) {
    return w.engine().assets().sprite("memory_cards/" + name);
}

engine::SpriteRenderer& layer(World& w, GameObject& card, const char* name,
                              const std::string& spriteName, int order) {
    GameObject& o = w.createObject(name, &card);
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = sprite(w, spriteName);
    sr.sortingOrder = order;
    return sr;
}

GameObject& card(World& w, GameObject& parent, int index,
                 const std::vector<const engine::Sprite*>& pool) {
    GameObject& o = w.createObject("Card" + std::to_string(index), &parent);
    o.transform().localPosition = kSlots[index];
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
    c.sRCard = &layer(w, o, "Cover", "card_back", kCoverOrder);
    engine::SpriteRenderer& face = layer(w, o, "Face", "card_face", kFaceOrder);
    face.flipX = true;
    face.setEnabled(false);
    c.sRCardBack = &face;
    return o;
}

engine::Slider& pairsSlider(World& w) {
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    // Centred at the top, narrow enough to leave the corner buttons (190 px from 40 px in) free.
    GameObject& bar = w.createObject("PairsSlider", &canvas);
    bar.addComponent<engine::RectTransform>().place({0.5f, 0}, {520, 52}, {0, 56});
    bar.addComponent<engine::Image>().sprite = sprite(w, "slider_track");
    auto& slider = bar.addComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 4;
    slider.wholeNumbers = true;
    slider.interactable = false;
    GameObject& fillArea = w.createObject("Fill Area", &bar);
    fillArea.addComponent<engine::RectTransform>().stretch();
    GameObject& fill = w.createObject("Fill", &fillArea);
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.stretch();
    fill.addComponent<engine::Image>().sprite = sprite(w, "slider_fill");
    slider.fillRect = &fillRect;
    GameObject& handleArea = w.createObject("Handle Slide Area", &bar);
    handleArea.addComponent<engine::RectTransform>().stretch(26, 0, 26, 0);
    GameObject& handle = w.createObject("Handle", &handleArea);
    auto& handleRect = handle.addComponent<engine::RectTransform>();
    handleRect.place({0, 0.5f}, {96, 96});
    handleRect.pivot = {0.5f, 0.5f};
    handle.addComponent<engine::Image>().sprite = sprite(w, "slider_star");
    slider.handleRect = &handleRect;
    return slider;
}

void build(World& w) {
    screens::addServices(w);
    shell::addCameraAndBackdrop(w, "memory_cards/backdrop");

    std::vector<const engine::Sprite*> pool;
    for (const char* name : kPictures) pool.push_back(sprite(w, name));

    GameObject& cards = w.createObject("Cards");
    GameObject& managerObject = w.createObject("CardManager");
    auto& manager = managerObject.addComponent<CardManager>();
    manager.cardSprites = pool;
    // Made last to first, so card 0 lies on top of the pile and the deal takes from the top.
    manager.cardGObj.resize(8);
    for (int i = 7; i >= 0; --i)
        manager.cardGObj[static_cast<size_t>(i)] = &card(w, cards, i, pool);
    manager.slider = &pairsSlider(w);
    manager.cardFlip = w.engine().assets().clip("memory_cards/card_flip");
    manager.HintSound = w.engine().assets().clip("memory_cards/hint");

    screens::addBackBar(w);
}

}  // namespace

void registerCardMatchScreen(engine::Engine& engine) {
    engine.registerScreen("CardMatch", build);
}

}  // namespace activities
