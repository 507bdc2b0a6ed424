// Screen data of the shells and pearls, "SupShell": eight small shells in three rows on a wide
// sea bed, the panel of five niches at the top below the back and more-apps buttons, the dark
// overlay and the big shell template with its seven stages, its two halves and its light.
#include <string>
#include <vector>

#include "activities/toys/shells_pearls/shells_pearls.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using screens::Kit;

struct ShellSpot {
    Vec3 at;
    const char* colour;
    int order;
};

// The middles of the closed shells. An open lid reaches 1.4 above its shell's middle, a shell
// 0.65 below it: the rows leave room for both, the top row stays on the sand.
constexpr ShellSpot kShells[] = {
    {{-2.35f, 0.45f, 0}, "pink", 10}, {{0.05f, 0.65f, 0}, "lagoon", 10},
    {{2.4f, 0.35f, 0}, "sunny", 10},  {{-1.2f, -1.85f, 0}, "lilac", 12},
    {{1.3f, -2.1f, 0}, "pink", 12},   {{-2.4f, -4.3f, 0}, "sunny", 14},
    {{0.0f, -4.7f, 0}, "lilac", 14},  {{2.4f, -4.25f, 0}, "lagoon", 14},
};
// The pictures put the closed shell's middle 0.28 below their own, and the pearl's seat 0.3.
constexpr float kBodyRaise = 0.28f;
constexpr float kPearlSeat = -0.3f;
constexpr engine::Vec2 kShellTouch{1.8f, 1.4f};

// The panel lies below the corner buttons, its niches 1.42 apart.
constexpr Vec3 kPanelAt{0, 4.0f, 0};
constexpr float kSlotStep = 1.42f;

constexpr const char* kThings[] = {"duck",  "ball", "teddy",   "car",      "boat",
                                   "apple", "star", "balloon", "icecream", "crown"};

// The panel under the overlay; the big shell above it, and the finds above everything, in the
// middle and in the panel alike.
constexpr int kTrayOrder = 5;
constexpr int kDarkOrder = 40;
constexpr int kGlowOrder = 49;
constexpr int kRaysOrder = 50;
constexpr int kBigShellOrder = 52;
constexpr int kHalvesOrder = 53;
constexpr int kFindOrder = 60;
// The halves' pictures lie 0.92 either side of the whole shell's middle.
constexpr float kHalfOffset = 0.92f;
constexpr float kBigShellTouch = 1.9f;

AnimationClip idleWobble(const engine::Sprite* closed, const engine::Sprite* peek) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.sprites("Body",
                 {{0, closed}, {0.18f, peek}, {0.36f, closed}, {0.54f, peek}, {0.72f, closed}});
    clip.rotation("Body", {{0, {0, 0, 0}},
                           {0.18f, {0, 0, 4}},
                           {0.36f, {0, 0, -4}},
                           {0.54f, {0, 0, 3}},
                           {0.72f, {0, 0, 0}}});
    clip.scale("Body", {{0, {1, 1, 1}},
                        {0.18f, {1.04f, 0.96f, 1}},
                        {0.36f, {0.98f, 1.03f, 1}},
                        {0.54f, {1.03f, 0.97f, 1}},
                        {0.72f, {1, 1, 1}}});
    return clip;
}

AnimationClip openPop(const engine::Sprite* open) {
    AnimationClip clip;
    clip.length = 0.4f;
    clip.sprites("Body", {{0, open}});
    clip.rotation("Body", {{0, {0, 0, 0}}});
    clip.scale("Body", {{0, {0.94f, 1.06f, 1}}, {0.14f, {1.05f, 0.96f, 1}}, {0.3f, {1, 1, 1}}});
    return clip;
}

GameObject& smallShell(const Kit& kit, int index, const ShellSpot& spot) {
    const std::string look = std::string("shell_") + spot.colour;
    GameObject& o = kit.object("Shell" + std::to_string(index + 1), nullptr, spot.at);
    o.addComponent<engine::BoxCollider2D>().size = kShellTouch;
    engine::SpriteRenderer& body =
        kit.spriteObject("Body", look + "_closed", {0, kBodyRaise, 0}, spot.order, &o);
    engine::SpriteRenderer& pearl =
        kit.spriteObject("Pearl", "pearl", {0, kPearlSeat, 0}, spot.order + 1, &body.gameObject());
    pearl.setEnabled(false);

    auto& anim = o.addComponent<engine::Animator>();
    anim.addState("ShellIdle",
                  idleWobble(kit.sprite(look + "_closed"), kit.sprite(look + "_peek")));
    anim.addState("ShellOpen", openPop(kit.sprite(look + "_open")));

    auto& shell = o.addComponent<SubShellCS>();
    shell.SRShell = &body;
    shell.sRPearl = &pearl;
    shell.anim = &anim;
    return o;
}

engine::Template bigShell(const Kit& kit) {
    std::vector<const engine::Sprite*> stages;
    for (int k = 0; k < 7; ++k) stages.push_back(kit.sprite("big_shell_" + std::to_string(k)));
    const engine::Sprite* glow = kit.sprite("glow");
    const engine::Sprite* bar = kit.sprite("ray_bar");
    const engine::Sprite* left = kit.sprite("big_half_left");
    const engine::Sprite* right = kit.sprite("big_half_right");

    return {"BigShell", [=](World& world) -> GameObject& {
                // The shell's own picture on the object that takes the taps, so that the taps
                // find it above the small shells.
                GameObject& o = world.createObject("BigShell");
                auto& mid = o.addComponent<engine::SpriteRenderer>();
                mid.sprite = stages[0];
                mid.sortingOrder = kBigShellOrder;
                o.addComponent<engine::CircleCollider2D>().radius = kBigShellTouch;
                auto part = [&](const char* name, const engine::Sprite* sprite, float x,
                                int order) -> engine::SpriteRenderer& {
                    GameObject& child = world.createObject(name, &o);
                    child.transform().localPosition = {x, 0, 0};
                    auto& sr = child.addComponent<engine::SpriteRenderer>();
                    sr.sprite = sprite;
                    sr.sortingOrder = order;
                    return sr;
                };
                auto& big = o.addComponent<SubPearlCS>();
                big.PearlSpriteList = stages;
                part("Glow", glow, 0, kGlowOrder);
                // Six bars of two beams: the first is the light that turns, the others ride on it.
                big.Rays = &part("Rays", bar, 0, kRaysOrder);
                for (int k = 1; k < 6; ++k) {
                    GameObject& beam = world.createObject("Ray", &big.Rays->gameObject());
                    beam.transform().localEulerAngles = {0, 0, 30.f * k};
                    auto& sr = beam.addComponent<engine::SpriteRenderer>();
                    sr.sprite = bar;
                    sr.sortingOrder = kRaysOrder;
                }
                big.MidShell = &mid;
                big.LeftShell = &part("LeftShell", left, -kHalfOffset, kHalvesOrder);
                big.RightShell = &part("RightShell", right, kHalfOffset, kHalvesOrder);
                big.LeftShell->setEnabled(false);
                big.RightShell->setEnabled(false);
                return o;
            }};
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "shells_pearls");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("SubShellManager").addComponent<SubShellManager>();
    for (int i = 0; i < static_cast<int>(std::size(kShells)); ++i)
        manager.ShellsList.push_back(&smallShell(kit, i, kShells[i]));

    for (const char* name : kThings)
        manager.shellObjSprites.push_back(kit.sprite(std::string("thing_") + name));

    GameObject& panel = kit.object("Panel", nullptr, kPanelAt);
    kit.spriteObject("Tray", "tray", {}, kTrayOrder, &panel);
    for (int i = 0; i < 5; ++i) {
        engine::SpriteRenderer& slot =
            kit.spriteObject("Slot" + std::to_string(i + 1), std::string("thing_") + kThings[i],
                             {(i - 2) * kSlotStep, 0, 0}, kFindOrder, &panel);
        slot.transform().localScale = {0, 0, 0};
        manager.PanelSprites.push_back(&slot.gameObject());
    }

    // Past the edges of any screen the camera shows, clear until a big shell comes.
    engine::SpriteRenderer& dark = kit.spriteObject("DarkBg", "shade", {}, kDarkOrder);
    dark.color = {0, 0, 0, 0};
    manager.DarkBg = &dark;

    manager.PearlPrefab = bigShell(kit);
    manager.CrackSound = {kit.clip("crack_1"), kit.clip("crack_2"), kit.clip("crack_3")};
    manager.HintAudio = kit.clip("hint");

    screens::addBackBar(kit);
}

}  // namespace

void registerSupShellScreen(engine::Engine& engine) {
    engine.registerScreen("SupShell", build);
}

}  // namespace activities
