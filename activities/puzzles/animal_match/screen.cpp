// Screen data of the animal match, "AnimalMatching": the figure of three tiles down the middle,
// the target badge above it between the back and more-apps buttons, and the hand.
#include "activities/puzzles/animal_match/animal_match.h"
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

// In the game's order: part i of the figure cycles through these.
constexpr const char* kAnimals[] = {"animal_fish",      "animal_crab",    "animal_turtle",
                                    "animal_octopus",   "animal_penguin", "animal_seahorse",
                                    "animal_whale",     "animal_shark",   "animal_seal",
                                    "animal_jellyfish", "animal_starfish"};

// Every animal picture is 5.2 × 9 units, drawn on one grid: the head's share is its top 3.4
// units, the body's the next 3, the legs' or tail's the last 2.6. A part shows its share of
// the picture at the share's own place, so the three shares of one animal make the whole.
constexpr float kPictureHeight = 9.0f;
constexpr float kFigureTop = 3.2f;
constexpr float kTileWidth = 5.6f;
constexpr float kTileGap = 0.12f;

struct Part {
    const char* name;
    const char* tile;
    float shareTop;  // from the top of the picture
    float shareHeight;
};
constexpr Part kParts[3] = {{"PartHead", "tile_head", 0, 3.4f},
                            {"PartBody", "tile_body", 3.4f, 3.0f},
                            {"PartLegs", "tile_legs", 6.4f, 2.6f}};

constexpr Vec3 kBadge{0, 4.75f, 0};
// The target picture fits the badge's round window.
constexpr float kTargetScale = 0.235f;
constexpr Vec3 kHandParking{-7.53f, -5.27f, 0};

float shareCentre(const Part& p) {
    return kFigureTop - p.shareTop - p.shareHeight / 2;
}

// Each part draws above the one before it, whole: a part flying in passes over the others.
GameObject& part(const Kit& kit, GameObject& figure, int index) {
    const Part& p = kParts[index];
    engine::SpriteRenderer& tile =
        kit.spriteObject(p.name, p.tile, {0, shareCentre(p), 0}, 10 + 2 * index, &figure);
    GameObject& o = tile.gameObject();
    o.addComponent<engine::BoxCollider2D>().size = {kTileWidth, p.shareHeight - kTileGap};

    // The picture's centre lies this far from the share's centre.
    float offset = p.shareTop + p.shareHeight / 2 - kPictureHeight / 2;
    engine::SpriteRenderer& picture =
        kit.spriteObject("AnimalMatch1", kAnimals[index], {0, offset, 0}, 11 + 2 * index, &o);
    auto& window = o.addComponent<AnimalShareWindow>();
    window.picture = &picture;
    window.share = {-kTileWidth / 2, -p.shareHeight / 2, kTileWidth, p.shareHeight};
    return o;
}

// The confetti of the shared celebration starts above the top edge when the celebration
// stands at the origin; this one stands on the body's place.
engine::Template celebrationOnBody() {
    return {"FullScreenParticle", [](World& w) -> GameObject& {
                GameObject& o = w.instantiate(screens::celebrationTemplate());
                if (GameObject* rain = o.findChild("Confetti"))
                    rain->transform().localPosition.y -= shareCentre(kParts[1]);
                return o;
            }};
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "animal_match");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("AnimalMatchScript").addComponent<AnimalMatchScript>();
    for (const char* name : kAnimals) manager.AnimalSprt.push_back(kit.sprite(name));

    GameObject& figure = kit.object("Figure");
    manager.WhiteSprtRnd.clear();
    for (int i = 0; i < 3; ++i) {
        GameObject& o = part(kit, figure, i);
        manager.WhiteSprtRnd.push_back(o.getComponent<engine::SpriteRenderer>());
    }

    kit.spriteObject("BadgeFrame", "badge", kBadge, 5);
    engine::SpriteRenderer& target = kit.spriteObject("BtnAnimal", kAnimals[0], kBadge, 6);
    target.transform().localScale = {kTargetScale, kTargetScale, 1};

    GameObject& hand = w.instantiate(screens::handHintTemplate());
    hand.transform().setPosition(kHandParking);

    manager.prefbEvent = screens::eventBurstTemplate();
    manager.prefbFull = celebrationOnBody();

    screens::addBackBar(kit);
}

}  // namespace

void registerAnimalMatchingScreen(engine::Engine& engine) {
    engine.registerScreen("AnimalMatching", build);
}

}  // namespace activities
