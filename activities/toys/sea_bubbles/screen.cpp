// Screen data of the sea bubbles, "SeaBubblePop": open water over a sandy floor, the bubble
// template with its twelve sea creatures and their little dances, the pop burst and the sounds.
#include <string>
#include <vector>

#include "activities/toys/sea_bubbles/sea_bubbles.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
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

// How a creature moves inside its bubble: fish flick their tails, the talkers open their mouths,
// the octopus waves, the rest only sway.
enum class Dance { Swim, Talk, Wave, Sway };

struct Creature {
    const char* name;
    Dance dance;
};

// Picture N of the bubble's list and its state "FishAnim N" come from entry N. Each picture
// has a second pose "<name>_b" unless it only sways.
constexpr Creature kCast[] = {
    {"clownfish", Dance::Swim}, {"pufferfish", Dance::Swim}, {"goldfish", Dance::Swim},
    {"tang", Dance::Swim},      {"turtle", Dance::Talk},     {"octopus", Dance::Wave},
    {"seahorse", Dance::Talk},  {"jellyfish", Dance::Talk},  {"crab", Dance::Sway},
    {"starfish", Dance::Sway},  {"whale", Dance::Sway},      {"dolphin", Dance::Sway},
};

// The creatures' voices first, then the pops: a pop plays one of entries 6 on and one of the
// entries below count − 4 with it.
constexpr const char* kFishSounds[] = {"giggle", "blub",  "wheee", "squeak", "bloop",
                                       "trill",  "pop_1", "pop_2", "pop_3",  "pop_4"};

// A new bubble waits below the screen, where it will start from, until it places itself.
constexpr Vec3 kWaiting{0, -9.4f, 0};
// Each bubble draws as one piece with its creature behind its film, a newer bubble over an
// older one; the bursts draw above every bubble.
constexpr int kBubbleGroup = 10;
constexpr int kCreatureOrder = 0;
constexpr int kBubbleOrder = 1;
constexpr int kBurstGroup = 20;

AnimationClip dance(const Kit& kit, const Creature& c) {
    const engine::Sprite* rest = kit.sprite(std::string("creature_") + c.name);
    AnimationClip clip;
    clip.loop = true;
    clip.length = 1.6f;
    clip.position("", {{0, {0, 0, 0}}, {0.8f, {0, 0.07f, 0}}, {1.6f, {0, 0, 0}}});
    float sway = c.dance == Dance::Sway ? 9.f : 5.f;
    clip.rotation("", {{0, {0, 0, 0}}, {0.4f, {0, 0, sway}}, {1.2f, {0, 0, -sway}}, {1.6f, {}}});
    if (c.dance == Dance::Sway) return clip;
    const engine::Sprite* other = kit.sprite(std::string("creature_") + c.name + "_b");
    switch (c.dance) {
        case Dance::Swim:
            clip.sprites("", {{0, rest},
                              {0.2f, other},
                              {0.4f, rest},
                              {0.6f, other},
                              {0.8f, rest},
                              {1.0f, other},
                              {1.2f, rest},
                              {1.4f, other}});
            break;
        case Dance::Talk:
            clip.sprites("",
                         {{0, rest}, {0.9f, other}, {1.1f, rest}, {1.25f, other}, {1.4f, rest}});
            break;
        default:
            clip.sprites("", {{0, rest}, {0.5f, other}, {1.1f, rest}});
            break;
    }
    return clip;
}

// A spray of little bubbles and twinkles from the bubble's rim, and a ring of light that opens
// and fades where the bubble was; the object removes itself.
engine::Template popBurst(const Kit& kit) {
    const engine::Sprite* bits[] = {kit.sprite("common/bubble"), kit.sprite("common/sparkle")};
    const engine::Sprite* ring = kit.sprite("pop_ring");
    return {"BubblePop", [bits, ring](World& world) -> GameObject& {
                GameObject& o = world.createObject("BubblePop");
                o.addComponent<engine::SortingGroup>().sortingOrder = kBurstGroup;
                auto& spray = o.addComponent<engine::ParticleSystem>();
                spray.duration = 0.1f;
                spray.bursts = {{0, 18}};
                spray.startLifetime = {0.45f, 0.8f};
                spray.startSpeed = {2.2f, 4.2f};
                spray.startSize = {0.14f, 0.3f};
                spray.startRotation = {0, 360};
                spray.shape = engine::EmitShape::Circle;
                spray.radius = 0.9f;
                // Water slows the spray at once; what is left drifts up.
                spray.gravity = {0, 1.5f};
                spray.sizeOverLife = {{0, 1}, {0.6f, 0.8f}, {1, 0.2f}};
                spray.colorOverLife = {
                    {0, engine::Color::white()}, {0.6f, engine::Color::white()}, {1, {1, 1, 1, 0}}};
                spray.sprites = {bits[0], bits[1]};
                spray.stopAction = engine::StopAction::Destroy;

                GameObject& r = world.createObject("Ring", &o);
                auto& flash = r.addComponent<engine::ParticleSystem>();
                flash.duration = 0.05f;
                flash.bursts = {{0, 1}};
                flash.startLifetime = 0.3f;
                flash.startSpeed = 0;
                flash.sizeOverLife = {{0, 0.8f}, {1, 1.35f}};
                flash.colorOverLife = {{0, engine::Color::white()}, {1, {1, 1, 1, 0}}};
                flash.sprites = {ring};
                flash.stopAction = engine::StopAction::Destroy;
                return o;
            }};
}

engine::Template bubbleTemplate(const Kit& kit) {
    std::vector<const engine::Sprite*> pictures;
    std::vector<AnimationClip> dances;
    for (const Creature& c : kCast) {
        pictures.push_back(kit.sprite(std::string("creature_") + c.name));
        dances.push_back(dance(kit, c));
    }
    std::vector<const engine::AudioClip*> sounds;
    for (const char* name : kFishSounds) sounds.push_back(kit.clip(name));
    const engine::Sprite* film = kit.sprite("bubble");
    engine::Template burst = popBurst(kit);

    return {"SeaBubble", [=](World& world) -> GameObject& {
                GameObject& o = world.createObject("SeaBubble");
                o.transform().localPosition = kWaiting;
                o.addComponent<engine::SortingGroup>().sortingOrder = kBubbleGroup;
                auto& own = o.addComponent<engine::SpriteRenderer>();
                own.sprite = film;
                own.sortingOrder = kBubbleOrder;
                o.addComponent<engine::CircleCollider2D>().radius = film->size().x / 2;

                GameObject& creature = world.createObject("Creature", &o);
                auto& sr = creature.addComponent<engine::SpriteRenderer>();
                sr.sortingOrder = kCreatureOrder;
                auto& anim = creature.addComponent<engine::Animator>();
                for (size_t i = 0; i < dances.size(); ++i)
                    anim.addState("FishAnim " + std::to_string(i), dances[i]);

                auto& bubble = o.addComponent<SeaBubbleCS>();
                bubble.sR = &sr;
                bubble.FishImg = pictures;
                bubble.animCtrl = &anim;
                bubble.bubbleParticlePrefab = burst;
                bubble.fishsound = sounds;
                return o;
            }};
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "sea_bubbles");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("SeaBubbleGameManager").addComponent<SeaBubbleGameManagerCS>();
    manager.balloonFab = bubbleTemplate(kit);
    manager.HintClip = kit.clip("hint");

    screens::addBackBar(kit);
}

}  // namespace

void registerSeaBubblePopScreen(engine::Engine& engine) {
    engine.registerScreen("SeaBubblePop", build);
}

}  // namespace activities
