// Screen data of the fish tank, "MermaidTankView": three belts of fish across the middle and the
// top of the tank (the game places them), the shadow's glowing spot low on the left and the
// mermaid on her rock low on the right, watching. The top corners stay free for the back and
// more-apps buttons.
#include "activities/common/fish/fish_template.h"
#include "activities/toys/fish_tank/fish_tank.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using screens::Kit;

// Beside the shadow, clear of it and below the lowest belt (fish reach down to y = -0.72).
constexpr engine::Vec3 kMermaidAt{1.8f, -3.45f, 0};
// The mermaid behind everything that moves; the shadow (the template's order) above her, the
// swimming fish and the dragged copy (the game sets 20) above the shadow, the bubbles on top.
constexpr int kMermaidOrder = 5;
constexpr int kShadowOrder = 10;
constexpr int kBubbleOrder = 30;

void build(engine::World& w) {
    screens::addServices(w);
    Kit kit(w, "fish_tank");
    kit.cameraAndBackdrop("backdrop");

    engine::SpriteRenderer& mermaid =
        kit.spriteObject("Mermaid", "mermaid", kMermaidAt, kMermaidOrder);

    auto& manager = kit.object("MermaidTankCS").addComponent<MermaidTankCS>();
    manager.SpawnObject = fishTemplate(fishFriends(kit.assets(), "fish_tank"), kShadowOrder);
    manager.fishsound = {kit.clip("fish_pop"), kit.clip("fish_kiss"), kit.clip("fish_wiggle")};
    manager.ParticleBubble = bubbleBurstTemplate(kit.sprite("common/bubble"), kBubbleOrder);
    manager.MermaidSprite = &mermaid;
    manager.MermaidSprites = {kit.sprite("mermaid_happy"), kit.sprite("mermaid_oh")};
    manager.HintAudio = kit.clip("hint");
    manager.MermaidSound = {kit.clip("mermaid_yay"), kit.clip("mermaid_swish")};

    screens::addBackBar(kit);
}

}  // namespace

void registerMermaidTankViewScreen(engine::Engine& engine) {
    engine.registerScreen("MermaidTankView", build);
}

}  // namespace activities
