// Screen data of the pop-it, "Popit": the toy in the middle of calm water, its sixteen bubbles on
// one flower that every design shares, the twelve designs with their bubble colours, the toy's
// pop sounds and the hand hint.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "activities/toys/popit/popit.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using screens::Kit;

// The flower's centre. The toys reach 5.6 units below and above it: down to the banner's top
// edge, up between the back and more-apps buttons.
constexpr engine::Vec3 kToyAt{0, 0.3f, 0};
// The art draws every toy around the same flower (see popit_art.gen.py): the middle, five
// bubbles at 1.03 units, five at 2.12 along the same rays, the first straight up, and five at 1.68
// on the rays between.
constexpr float kInner = 1.03f, kOuter = 2.12f, kBetween = 1.68f;
// Bubbles are drawn 0.9 across and take a finger 1 unit across.
constexpr float kTouchRadius = 0.5f;

constexpr int kBodyOrder = 1, kSocketsOrder = 2, kBaseOrder = 3, kDomeOrder = 4, kPuffOrder = 40;

std::vector<Vec2> flower() {
    auto ray = [](float r, float degrees) {
        float a = degrees * 3.14159265f / 180;
        return Vec2{r * std::cos(a), r * std::sin(a)};
    };
    std::vector<Vec2> at{{0, 0}};
    for (int k = 0; k < 5; ++k) at.push_back(ray(kInner, 90 + 72.f * k));
    for (int k = 0; k < 5; ++k) at.push_back(ray(kOuter, 90 + 72.f * k));
    for (int k = 0; k < 5; ++k) at.push_back(ray(kBetween, 126 + 72.f * k));
    return at;
}

// The game's palette; the sea a little lighter and two mixes of neighbours, so every bubble is
// bright under its dome.
namespace palette {
constexpr Color coral = Color::hex(0xFF6F59), sunny = Color::hex(0xFFC93C),
                kelp = Color::hex(0x5BBF4A), lagoon = Color::hex(0x3CC4C4),
                sea = Color::hex(0x56ACCA), lilac = Color::hex(0xA57FE0),
                pink = Color::hex(0xFF8FB1), orange = Color::hex(0xFF9B4A),
                white = Color::hex(0xFFFFFF), lime = Color::hex(0xADC443);
}  // namespace palette

// Ways to colour the flower, each giving the sixteen colours in the bubbles' order.

/// The middle, the inner ring, the bubbles out along the rays and those between them.
std::vector<Color> rings(Color middle, Color inner, Color rays, Color between) {
    std::vector<Color> c{middle};
    for (Color ring : {inner, rays, between}) c.insert(c.end(), 5, ring);
    return c;
}

/// Five petals from the top one round to the right, each an inner bubble, the one out along its
/// ray and the one between it and the next.
std::vector<Color> petals(Color middle, std::array<Color, 5> petal) {
    std::vector<Color> c{middle};
    for (int ring = 0; ring < 3; ++ring) c.insert(c.end(), petal.begin(), petal.end());
    return c;
}

/// Stripes across the toy from the top down, as a rainbow pop-it has them.
std::vector<Color> stripes(std::array<Color, 6> fromTop) {
    constexpr float kStripeTops[5] = {1.7f, 0.8f, 0.2f, -0.3f, -1.2f};
    std::vector<Color> c;
    for (Vec2 p : flower()) {
        size_t stripe = 0;
        while (stripe < 5 && p.y < kStripeTops[stripe]) ++stripe;
        c.push_back(fromTop[stripe]);
    }
    return c;
}

struct Design {
    const char* sprite;
    std::vector<Color> colours;
};

std::vector<Design> designs() {
    using namespace palette;
    return {
        {"toy_fish", petals(sunny, {sea, lagoon, kelp, lilac, pink})},
        {"toy_octopus", rings(pink, sunny, lagoon, coral)},
        {"toy_turtle", stripes({coral, orange, sunny, lagoon, sea, lilac})},
        {"toy_star", petals(white, {coral, lilac, sea, kelp, pink})},
        {"toy_whale", rings(sunny, coral, white, pink)},
        {"toy_crab", stripes({sunny, lime, lagoon, sea, lilac, pink})},
        {"toy_shell", rings(lilac, sea, lagoon, sunny)},
        {"toy_jellyfish", petals(sunny, {lagoon, lilac, sea, kelp, white})},
        {"toy_puffer", stripes({pink, lilac, sea, lagoon, kelp, lime})},
        {"toy_seahorse", rings(coral, pink, lilac, lagoon)},
        {"toy_penguin", stripes({coral, orange, sunny, kelp, lagoon, lilac})},
        {"toy_dolphin", petals(pink, {sunny, coral, lime, lilac, white})},
    };
}

engine::Template puffTemplate(const engine::Sprite* puff) {
    return {
        "PopPuff", [puff](World& world) -> GameObject& {
            GameObject& o = world.createObject("PopPuff");
            auto& ps = o.addComponent<engine::ParticleSystem>();
            ps.duration = 0.1f;
            ps.bursts = {{0, 9}};
            ps.startLifetime = {0.3f, 0.5f};
            ps.startSpeed = {1.6f, 3.2f};
            ps.startSize = {0.3f, 0.55f};
            ps.shape = engine::EmitShape::Circle;
            ps.radius = 0.25f;
            // The air slows as it spreads.
            ps.sizeOverLife = {{0, 0.6f}, {0.3f, 1}, {1, 1.3f}};
            ps.colorOverLife = {{0, Color::white()}, {0.5f, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
            ps.sprites = {puff};
            ps.sortingOrder = kPuffOrder;
            ps.stopAction = engine::StopAction::Destroy;
            return o;
        }};
}

PopitPop& bubble(const Kit& kit, GameObject& toy, int index, Vec2 at,
                 const engine::Template& puff) {
    engine::SpriteRenderer& base = kit.spriteObject(
        "Pop" + std::to_string(index + 1), "bubble_base", {at.x, at.y, 0}, kBaseOrder, &toy);
    GameObject& o = base.gameObject();
    o.addComponent<engine::CircleCollider2D>().radius = kTouchRadius;
    auto& pop = o.addComponent<PopitPop>();
    pop.BackPopColor = &base;
    pop.FrontPop = &kit.spriteObject("FrontPop", "bubble_dome", {}, kDomeOrder, &o).gameObject();
    pop.ps = puff;
    return pop;
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "popit");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("PopitManager").addComponent<PopitManager>();
    GameObject& toy = kit.object("PopitToy", nullptr, kToyAt);
    manager.PopToyImage = &kit.spriteObject("PopToyImage", "toy_fish", {}, kBodyOrder, &toy);
    manager.PopitToyFront =
        &kit.spriteObject("PopitToyFront", "toy_front", {}, kSocketsOrder, &toy);

    engine::Template puff = puffTemplate(kit.sprite("puff"));
    std::vector<Vec2> at = flower();
    for (size_t i = 0; i < at.size(); ++i)
        manager.Pop.push_back(&bubble(kit, toy, static_cast<int>(i), at[i], puff));
    for (const Design& d : designs()) manager.PopColor.push_back({kit.sprite(d.sprite), d.colours});

    manager.ps = screens::celebrationTemplate();
    manager.HintPrefab = screens::handHintTemplate();
    manager.HintClip = kit.clip("hint");

    GameObject& sounds = kit.object("PopSounds");
    auto& audio = sounds.addComponent<PopAudioManager>();
    audio.AudioManager = &sounds.addComponent<engine::AudioSource>();
    audio.PopSounds = {kit.clip("pop1"), kit.clip("pop2"), kit.clip("pop3"), kit.clip("pop4")};
    audio.ParticleSound = kit.clip("all_popped");

    screens::addBackBar(kit);
}

}  // namespace

void registerPopitScreen(engine::Engine& engine) {
    engine.registerScreen("Popit", build);
}

}  // namespace activities
