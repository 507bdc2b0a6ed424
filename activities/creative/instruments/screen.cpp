// Screen data of the musical instruments, "MusicalInstrument": a sea bed stage under a great pale
// scallop, one toy instrument on it at a time and a bubble at the bottom that shows the next one.
// The instruments, in the order the next button brings them: 0 xylophone, 1 drum kit, 2 guitar,
// 3 trumpet, 4 piano (the one with the most pieces, which pop in twice as fast), 5 rattles,
// 6 harp.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "activities/creative/instruments/instruments.h"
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

constexpr int kSceneryOrder = 1;
constexpr int kInstrumentOrder = 3;
constexpr int kPartOrder = 4;
constexpr int kButtonOrder = 8;

constexpr Vec2 kNextButton{0, -5.05f};
constexpr float kNextButtonRadius = 1.05f;

/// One piece of an instrument as the art lays it out, around the instrument's origin. A piece
/// with a number is a part the child plays; the others only show.
struct Piece {
    std::string sprite;
    Vec2 at;
    int number = 0;
    int order = kPartOrder;
    /// The area that takes taps, centred `touchOffset` from the piece; the sprite's size when
    /// zero.
    Vec2 touch{};
    Vec2 touchOffset{};
    float turn = 0;
    bool flip = false;
    /// Stands in a holder turned by `turn`, so the piece itself rocks from upright.
    bool held = false;
};

struct Instrument {
    std::string name;
    Vec2 at;
    /// The picture on the instrument's own object, the first piece to pop in; none when empty.
    std::string body;
    /// In hierarchy order, which is the order they pop in.
    std::vector<Piece> pieces;
    /// By part number: the part named n plays clip n - 1.
    std::vector<std::string> clips;
    /// How a tapped part squashes, to `pressScale` in `pressTime` seconds and back (the rattles
    /// rock instead).
    engine::Vec3 pressScale{1, 1, 0};
    float pressTime = 0;
};

void buildPiece(World& w, const Piece& p, const engine::Sprite* sprite, GameObject& parent) {
    GameObject* holder = &parent;
    Vec2 at = p.at;
    if (p.held) {
        holder = &w.createObject("Holder", &parent);
        holder->transform().localPosition = {at.x, at.y, 0};
        holder->transform().localEulerAngles = {0, 0, p.turn};
        at = {};
    }
    GameObject& o = w.createObject(p.number ? std::to_string(p.number) : p.sprite, holder);
    o.transform().localPosition = {at.x, at.y, 0};
    if (!p.held) o.transform().localEulerAngles = {0, 0, p.turn};
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = p.order;
    sr.flipX = p.flip;
    if (p.number) {
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.size = p.touch.x > 0 ? p.touch : sprite->size();
        box.offset = p.touchOffset;
    }
}

template <class Handler>
engine::Template instrumentTemplate(const Kit& kit, const Instrument& design) {
    const engine::Sprite* body = design.body.empty() ? nullptr : kit.sprite(design.body);
    std::vector<const engine::Sprite*> sprites;
    for (const Piece& p : design.pieces) sprites.push_back(kit.sprite(p.sprite));
    std::vector<const engine::AudioClip*> clips;
    for (const std::string& c : design.clips) clips.push_back(kit.clip(c));
    return {design.name, [design, body, sprites, clips](World& w) -> GameObject& {
                GameObject& root = w.createObject(design.name);
                root.transform().localPosition = {design.at.x, design.at.y, 0};
                if (body) {
                    auto& sr = root.addComponent<engine::SpriteRenderer>();
                    sr.sprite = body;
                    sr.sortingOrder = kInstrumentOrder;
                }
                for (size_t i = 0; i < design.pieces.size(); ++i)
                    buildPiece(w, design.pieces[i], sprites[i], root);
                auto& handler = root.addComponent<Handler>();
                handler.instrumentClips = clips;
                if constexpr (std::is_base_of_v<SquashingKeys<Handler>, Handler>) {
                    handler.pressScale = design.pressScale;
                    handler.pressTime = design.pressTime;
                }
                return root;
            }};
}

std::vector<std::string> notes(const std::string& instrument, std::vector<std::string> pitches) {
    for (std::string& p : pitches) p = instrument + "_note_" + p;
    return pitches;
}

// Bars lie one above the other, the longest and lowest at the bottom; the taps reach across the
// gaps between them, so a finger between two bars still plays one.
Instrument xylophone() {
    Instrument x{"Xylophone", {0, 0.5f}, "xylo_frame", {}, {}};
    for (int k = 0; k < 8; ++k) {
        const std::string n = std::to_string(k + 1);
        const float width = 6.4f - 0.42f * static_cast<float>(k);
        x.pieces.push_back(
            {"xylo_bar_" + n, {0, -3.5f + static_cast<float>(k)}, k + 1, kPartOrder, {width, 1}});
    }
    x.pieces.push_back({"xylo_mallet", {-2.6f, 2.75f}, 0, kPartOrder, {}, {}, 18});
    x.pieces.push_back({"xylo_mallet", {2.6f, 2.75f}, 0, kPartOrder, {}, {}, -18, true});
    x.clips = notes("xylophone", {"c5", "d5", "e5", "f5", "g5", "a5", "b5", "c6"});
    x.pressScale = {0.8f, 1, 0};
    x.pressTime = 0.1f;
    return x;
}

Instrument drumKit() {
    return {"DrumKit",
            {0, 0.6f},
            "drum_stands",
            {{"drum_snare", {-2.35f, -0.75f}, 1},
             {"drum_tom_high", {-0.95f, 1.6f}, 2},
             {"drum_tom_mid", {0.95f, 1.6f}, 3},
             {"drum_bass", {0, -1.45f}, 4},
             {"drum_tom_floor", {2.4f, -1.35f}, 5},
             {"drum_cymbal", {2.2f, 3.4f}, 6, kPartOrder, {2.5f, 1.2f}},
             {"drum_sticks", {-2.25f, 3.3f}}},
            {"drum_snare", "drum_tom_high", "drum_tom_mid", "drum_bass", "drum_tom_floor",
             "drum_cymbal"},
            {0.8f, 1, 0},
            0.1f};
}

// The strings lie side by side with their taps touching, so the whole neck plays.
Instrument guitar() {
    Instrument g{"Guitar", {0, 0.6f}, "guitar_body", {}, {}};
    for (int k = 0; k < 6; ++k)
        g.pieces.push_back({"guitar_string",
                            {-1.05f + 0.42f * static_cast<float>(k), 0.1f},
                            k + 1,
                            kPartOrder,
                            {0.42f, 6.2f}});
    g.clips = notes("guitar", {"d3", "g3", "b3", "d4", "g4", "b4"});
    g.pressScale = {0.7f, 1, 0};
    g.pressTime = 0.2f;
    return g;
}

// A valve is played by its button or the casing below it.
Instrument trumpet() {
    Instrument t{"Trumpet", {-0.06f, 0.8f}, "trumpet_body", {}, {}};
    const float valves[3] = {-1, -0.1f, 0.8f};
    for (int k = 0; k < 3; ++k)
        t.pieces.push_back({"trumpet_valve_" + std::to_string(k + 1),
                            {valves[k], 1.2f},
                            k + 1,
                            kPartOrder,
                            {0.88f, 2.7f},
                            {0, -0.75f}});
    t.pieces.push_back({"trumpet_note_1", {2.25f, 1.9f}, 0, kPartOrder, {}, {}, 10});
    t.pieces.push_back({"trumpet_note_2", {2.95f, 1.45f}, 0, kPartOrder, {}, {}, -8});
    t.pieces.push_back({"trumpet_note_3", {2.85f, 2.45f}, 0, kPartOrder, {}, {}, 4});
    t.clips = notes("trumpet", {"g4", "c5", "e5"});
    t.pressScale = {0.8f, 0.8f, 0};
    t.pressTime = 0.1f;
    return t;
}

// Thirteen keys from C4 to C5, numbered as they sound; the white keys pop in first, then the
// black ones, which lie over them.
Instrument piano() {
    Instrument p{"Piano", {0, 0.6f}, "piano_body", {}, {}};
    const int whiteNumbers[8] = {1, 3, 5, 6, 8, 10, 12, 13};
    for (int k = 0; k < 8; ++k)
        p.pieces.push_back(
            {"piano_key_white", {-2.8f + 0.8f * static_cast<float>(k), -1}, whiteNumbers[k]});
    const std::pair<int, float> blacks[5] = {{2, -2.4f}, {4, -1.6f}, {7, 0}, {9, 0.8f}, {11, 1.6f}};
    for (auto [number, x] : blacks)
        p.pieces.push_back({"piano_key_black", {x, -0.45f}, number, kPartOrder + 1});
    p.clips = notes("piano", {"c4", "db4", "d4", "eb4", "e4", "f4", "gb4", "g4", "ab4", "a4", "bb4",
                              "b4", "c5"});
    p.pressScale = {0.8f, 0.8f, 0};
    p.pressTime = 0.1f;
    return p;
}

// Each rattle is held at the foot of its handle, where its picture is centred, and rocks from
// there; its taps cover the rattle above the hand.
Instrument rattles() {
    return {
        "Rattles",
        {0, 1},
        "",
        {{"rattle_maraca_red", {-1.45f, -2}, 1, kPartOrder, {1.8f, 4}, {0, 2}, 11, false, true},
         {"rattle_baby", {0, -2.4f}, 2, kPartOrder, {2, 3.7f}, {0, 1.85f}, 0, false, true},
         {"rattle_maraca_green", {1.45f, -2}, 3, kPartOrder, {1.8f, 4}, {0, 2}, -11, false, true}},
        {"rattle_maracas", "rattle_baby", "rattle_shaker"}};
}

// The strings as the art draws them: string k at x = -2 + 0.62 k, from its foot in the sound
// box (y = -3.25 + 0.43 k) up to the neck; each is as long as its picture.
Instrument harp(const Kit& kit) {
    Instrument h{"Harp", {0, 0.55f}, "harp_frame", {}, {}};
    for (int k = 0; k < 8; ++k) {
        const std::string sprite = "harp_string_" + std::to_string(k + 1);
        const float length = kit.sprite(sprite)->size().y;
        const float kf = static_cast<float>(k);
        h.pieces.push_back({sprite,
                            {-2 + 0.62f * kf, -3.25f + 0.43f * kf + length / 2},
                            k + 1,
                            kInstrumentOrder - 1,
                            {0.62f, length}});
    }
    h.clips = notes("harp", {"c4", "d4", "e4", "g4", "a4", "c5", "d5", "e5"});
    h.pressScale = {0.8f, 1, 0};
    h.pressTime = 0.1f;
    return h;
}

/// Notes fly up from the tapped part and fade.
engine::Template notesBurst(const Kit& kit) {
    std::vector<const engine::Sprite*> sprites;
    for (int k = 1; k <= 4; ++k) sprites.push_back(kit.sprite("burst_note_" + std::to_string(k)));
    return {"NotesBurst", [sprites](World& w) -> GameObject& {
                GameObject& o = w.createObject("NotesBurst");
                auto& ps = o.addComponent<engine::ParticleSystem>();
                ps.duration = 0.2f;
                ps.bursts = {{0, 7}};
                ps.startLifetime = {0.6f, 0.9f};
                ps.startSpeed = {3, 4.5f};
                ps.startSize = {1.1f, 1.5f};
                ps.startRotation = {-25, 25};
                ps.shape = engine::EmitShape::Cone;
                ps.direction = 90;
                ps.spread = 120;
                ps.gravity = {0, -3};
                ps.sizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 0.8f}};
                ps.colorOverLife = {{0, Color::white()}, {0.6f, Color::white()}, {1, {1, 1, 1, 0}}};
                ps.sprites = sprites;
                ps.sortingOrder = 50;
                ps.stopAction = engine::StopAction::Destroy;
                return o;
            }};
}

// The sea bed and the weed around the stage: the first five children of the manager, so the
// instrument comes sixth, in front of them and behind the next button.
void scenery(const Kit& kit, GameObject& stage) {
    kit.spriteObject("Sand", "sand", {0, -5.37f}, kSceneryOrder, &stage);
    kit.spriteObject("KelpLeft", "kelp_tall", {-3.25f, -2.45f}, kSceneryOrder - 1, &stage);
    kit.spriteObject("KelpRight", "kelp_short", {3.3f, -2.9f}, kSceneryOrder - 1, &stage).flipX =
        true;
    kit.spriteObject("Starfish", "starfish", {-2.55f, -5.55f}, kSceneryOrder, &stage)
        .transform()
        .localEulerAngles = {0, 0, 14};
    kit.spriteObject("Scallop", "scallop", {2.6f, -5.5f}, kSceneryOrder, &stage);
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "instruments");
    kit.cameraAndBackdrop("backdrop");

    GameObject& stage = kit.object("Instruments");
    scenery(kit, stage);
    auto& manager = stage.addComponent<instrumentScript>();
    manager.prefbInstruments = {
        instrumentTemplate<xyloScript>(kit, xylophone()),
        instrumentTemplate<drumScript>(kit, drumKit()),
        instrumentTemplate<guitarScript>(kit, guitar()),
        instrumentTemplate<trumpetScript>(kit, trumpet()),
        instrumentTemplate<pianoScript>(kit, piano()),
        instrumentTemplate<rattleScript>(kit, rattles()),
        instrumentTemplate<harpScript>(kit, harp(kit)),
    };
    for (const char* name : {"xylophone", "drums", "guitar", "trumpet", "piano", "rattles", "harp"})
        manager.thumbSprt.push_back(kit.sprite(std::string("thumb_") + name));
    // The second burst is the game's own star burst, as every activity shows it.
    manager.prefbParticle = {notesBurst(kit), screens::eventBurstTemplate()};

    engine::SpriteRenderer& button =
        kit.spriteObject("nextInstrument", "next_button", kNextButton, kButtonOrder, &stage);
    button.gameObject().addComponent<engine::CircleCollider2D>().radius = kNextButtonRadius;
    // The thumbnail sits a little left of the arrow, in the middle of the bubble.
    manager.thumbSpriteRenderer = &kit.spriteObject("Thumb", "thumb_xylophone", {-0.06f, 0.04f},
                                                    kButtonOrder + 1, &button.gameObject());

    screens::addBackBar(kit);
}

}  // namespace

void registerMusicalInstrumentScreen(engine::Engine& engine) {
    engine.registerScreen("MusicalInstrument", build);
}

}  // namespace activities
