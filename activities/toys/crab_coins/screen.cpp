// Screen data of the crab and coins, "GrabCoin": a sandy sea bed with the crab on it, the score
// board at the top between the back and more-apps buttons, the falling coin and junk templates,
// the crab's idle, running and sad states and the catch sounds.
#include <string>
#include <vector>

#include "activities/toys/crab_coins/crab_coins.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using screens::Kit;

constexpr const char* kJunk[] = {"junk_boot",   "junk_can",   "junk_fishbone",
                                 "junk_bottle", "junk_apple", "junk_banana"};

// The crab stands on the sand, its feet just above the bottom of the reference view.
constexpr Vec3 kCrabAt{0, -4.7f, 0};
// Claws, eyes and shell: a catch counts wherever a falling thing touches the crab.
constexpr engine::Vec2 kCrabBox{2.0f, 1.6f};
// Coin and junk pictures are about a unit across.
constexpr float kFallingRadius = 0.45f;
// Centred between the corner buttons, which reach 230 px down from the top.
constexpr Vec3 kBoardAt{0, 5.45f, 0};
constexpr Vec3 kScoreOnBoard{0.5f, 0, 0};

// What falls passes behind the crab and behind the score board.
constexpr int kFallingOrder = 2;
constexpr int kCrabOrder = 5;
constexpr int kBoardOrder = 8;
constexpr int kScoreOrder = 9;

// Every state keys the same four tracks of the crab's picture, so that none leaves a pose of
// another behind.
AnimationClip crabState(std::vector<engine::Keyframe<const engine::Sprite*>> frames, float length,
                        float bob, float sway, Vec3 squash) {
    AnimationClip clip;
    clip.loop = true;
    clip.length = length;
    clip.sprites("Body", std::move(frames));
    float half = length / 2;
    clip.position("Body", {{0, {0, 0, 0}}, {half, {0, bob, 0}}, {length, {0, 0, 0}}});
    clip.rotation("Body", {{0, {0, 0, 0}},
                           {length / 4, {0, 0, sway}},
                           {3 * length / 4, {0, 0, -sway}},
                           {length, {0, 0, 0}}});
    clip.scale("Body", {{0, {1, 1, 1}}, {half, squash}, {length, {1, 1, 1}}});
    return clip;
}

void addCrabStates(const Kit& kit, engine::Animator& anim) {
    const engine::Sprite* happy = kit.sprite("crab_happy");
    const engine::Sprite* blink = kit.sprite("crab_blink");
    // Idle: breathing slowly, with a blink now and then.
    anim.addState("idleCrabAnim", crabState({{0, happy}, {2.6f, blink}, {2.75f, happy}}, 3, 0.03f,
                                            0, {1.02f, 0.97f, 1}));
    // Running: quick little steps, rocking from side to side. A held crab is placed under the
    // finger every frame and so runs while it stands still too: an eager scuttle on the spot.
    anim.addState("runCrabAnim", crabState({{0, happy}, {0.15f, kit.sprite("crab_step")}}, 0.3f,
                                           0.05f, 3, {1, 1, 1}));
    // Sad: claws down, swaying slowly and a little shrunk.
    anim.addState("sadCrabAnim",
                  crabState({{0, kit.sprite("crab_sad")}}, 2, -0.03f, 4, {1.02f, 0.95f, 1}));
}

GameObject& crab(const Kit& kit) {
    GameObject& o = kit.object("crab", nullptr, kCrabAt);
    kit.spriteObject("Body", "crab_happy", {}, kCrabOrder, &o);
    o.addComponent<engine::BoxCollider2D>().size = kCrabBox;
    o.addComponent<engine::KinematicBody2D>();
    addCrabStates(kit, o.addComponent<engine::Animator>());
    auto& c = o.addComponent<collideToCrab>();
    c.sucessClip = kit.clip("coin");
    c.sucessClip2 = kit.clip("yay_coin");
    c.failClip = kit.clip("boop");
    c.failClip2 = kit.clip("yucky");
    return o;
}

// A coin that turns a little from side to side as it falls, catching the light.
engine::Template coinTemplate(const Kit& kit) {
    const engine::Sprite* picture = kit.sprite("coin");
    return {"Coin", [picture](World& world) -> GameObject& {
                GameObject& o = world.createObject("Coin");
                o.tag = "crabCoin";
                o.addComponent<engine::CircleCollider2D>().radius = kFallingRadius;
                GameObject& face = world.createObject("Face", &o);
                auto& sr = face.addComponent<engine::SpriteRenderer>();
                sr.sprite = picture;
                sr.sortingOrder = kFallingOrder;
                AnimationClip turn;
                turn.loop = true;
                turn.length = 1.2f;
                turn.rotation(
                    "",
                    {{0, {0, 0, 0}}, {0.3f, {0, 55, 0}}, {0.9f, {0, -55, 0}}, {1.2f, {0, 0, 0}}});
                face.addComponent<engine::Animator>().addState("CoinTurn", turn);
                return o;
            }};
}

// The picture of a bit of junk is chosen as it is let go.
engine::Template dirtTemplate(const Kit& kit) {
    const engine::Sprite* first = kit.sprite(kJunk[0]);
    return {"Dirt", [first](World& world) -> GameObject& {
                GameObject& o = world.createObject("Dirt");
                o.tag = "crabDirt";
                o.addComponent<engine::CircleCollider2D>().radius = kFallingRadius;
                auto& sr = o.addComponent<engine::SpriteRenderer>();
                sr.sprite = first;
                sr.sortingOrder = kFallingOrder;
                return o;
            }};
}

void scoreBoard(const Kit& kit) {
    engine::SpriteRenderer& board =
        kit.spriteObject("ScoreBoard", "score_board", kBoardAt, kBoardOrder);
    GameObject& score = kit.object("txtScore", &board.gameObject(), kScoreOnBoard);
    auto& text = score.addComponent<engine::WorldText>();
    text.text = "0";
    text.fontSize = 0.6f;
    text.color = Color::hex(0x0B4F6C);
    text.sortingOrder = kScoreOrder;
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "crab_coins");
    kit.cameraAndBackdrop("backdrop");

    // The crab is made before the manager, so that it has its animator when the manager starts
    // it idling.
    crab(kit);
    scoreBoard(kit);

    auto& manager = kit.object("grabCoins").addComponent<grabCoinsScript>();
    for (const char* name : kJunk) manager.sprtDirt.push_back(kit.sprite(name));
    manager.prefbCoin = coinTemplate(kit);
    manager.prefbDirt = dirtTemplate(kit);
    manager.sndVocal = kit.clip("hint");

    screens::addBackBar(kit);
}

}  // namespace

void registerGrabCoinScreen(engine::Engine& engine) {
    engine.registerScreen("GrabCoin", build);
}

}  // namespace activities
