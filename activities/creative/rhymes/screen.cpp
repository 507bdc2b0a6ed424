// Screen data of the rhymes, "MermaidRhymes": the picture of the rhyme playing in the middle, the
// pulsing next button with the following rhyme's thumbnail below it, the eleven songs.
//
// Each picture is a panel of 6.6 × 8.4 world units drawn as one backdrop with its moving parts
// laid over it; one looping animator state moves the parts (the clock's hands and the letters
// have components of their own). Parts are clipped to the panel, so a boat may sail out of one
// side and come back in at the other.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "activities/creative/rhymes/rhymes.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using screens::Kit;
using Keys = std::vector<Keyframe<Vec3>>;

constexpr int kRhymes = 11;

// Where every picture's centre stands: between the back bar and the next button.
constexpr Vec3 kPictureAt{0, 0.5f, 0};

constexpr Vec2 kPanel{6.6f, 8.4f};
// The panel's outline is drawn inside its edge; parts stay within it.
constexpr float kPanelInset = 0.08f;

constexpr int kBackOrder = 0;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

/// Keys over `length` seconds, twelve a period, of `at(f)` where f runs from 0 to 1 through each
/// period starting at `phase` (a share of a period).
Keys cycle(float period, float length, float phase, const std::function<Vec3(float)>& at) {
    Keys keys;
    const float step = period / 12;
    for (float t = 0; t <= length + 1e-4f; t += step) {
        float f = t / period + phase;
        keys.push_back({t, at(f - std::floor(f))});
    }
    return keys;
}

/// A sine swing of `swing` about `rest`.
Keys wave(Vec3 rest, Vec3 swing, float period, float length, float phase = 0) {
    return cycle(period, length, phase, [=](float f) { return rest + swing * std::sin(kTau * f); });
}

/// One picture being built: its root stands at `kPictureAt`, its backdrop `<prefix>_bg` and its
/// parts below it, and `motion` is its animator's one looping state.
class Picture {
public:
    Picture(World& w, std::string name, const std::string& prefix, float length)
        : kit_(w, "rhymes"),
          root_(kit_.object(std::move(name), nullptr, kPictureAt)),
          prefix_(prefix) {
        motion.loop = true;
        motion.length = length;
        still("Back", "bg", {}, kBackOrder);
    }

    GameObject& root() { return root_; }

    /// The sprite `<prefix>_<sprite>` at a place on the panel (world units from its centre),
    /// clipped to the panel.
    engine::SpriteRenderer& part(std::string name, std::string_view sprite, Vec2 at, int order) {
        auto& sr = still(std::move(name), sprite, at, order);
        const Vec2 half = kPanel * 0.5f - Vec2{kPanelInset, kPanelInset};
        sr.clipRect =
            engine::Rect{kPictureAt.x - half.x, kPictureAt.y - half.y, 2 * half.x, 2 * half.y};
        return sr;
    }

    /// A sprite that never leaves its place, unclipped.
    engine::SpriteRenderer& still(std::string name, std::string_view sprite, Vec2 at, int order) {
        return kit_.spriteObject(std::move(name), prefix_ + "_" + std::string(sprite), Vec3(at),
                                 order, &root_);
    }

    engine::AnimationClip motion;

    GameObject& finish() {
        if (!motion.tracks().empty())
            root_.addComponent<engine::Animator>().addState("RhymeAnim", motion);
        return root_;
    }

private:
    screens::Kit kit_;
    GameObject& root_;
    std::string prefix_;
};

Vec3 z(float degrees) {
    return {0, 0, degrees};
}

Vec3 uniform(float s) {
    return {s, s, 1};
}

// Twinkle, twinkle, little star: the star rocks in the night sky and little stars twinkle
// around it, each in its own time.
GameObject& twinkle(World& w) {
    Picture p(w, "Twinkle", "tw", 4);
    constexpr Vec2 kStarAt{0, 0.9f};
    constexpr Vec2 kSparkles[] = {{-2.3f, 1.6f},  {2.4f, 3.3f}, {-1.3f, 3.4f}, {2.5f, 1.2f},
                                  {-2.5f, -0.3f}, {1.2f, 2.9f}, {2.2f, -0.6f}};
    p.part("Star", "star", kStarAt, 3);
    p.motion.rotation("Star", wave(z(0), z(7), 4, 4));
    p.motion.scale("Star", wave(uniform(1), Vec3{0.05f, 0.05f, 0}, 2, 4));
    for (size_t i = 0; i < std::size(kSparkles); ++i) {
        std::string name = "Sparkle" + std::to_string(i);
        p.part(name, "sparkle", kSparkles[i], 2);
        p.motion.scale(
            name, wave(uniform(0.75f), Vec3{0.35f, 0.35f, 0}, 2, 4, static_cast<float>(i) * 0.3f));
    }
    return p.finish();
}

// Hickory, dickory, dock: a tall clock with a swinging pendulum and three turning hands, showing
// one o'clock, and the mouse running up it and down again.
GameObject& hickory(World& w) {
    Picture p(w, "Hickory", "hd", 8);
    constexpr Vec2 kClockAt{-0.35f, -0.45f};
    // Where the face's centre lies on the clock sprite, and the pendulum's pin.
    constexpr Vec2 kFace = kClockAt + Vec2{0, 2.0f};
    constexpr Vec2 kPendulum = kClockAt + Vec2{0, -0.05f};
    constexpr float kMouseX = 1.3f, kMouseLow = -3.45f, kMouseHigh = 2.55f;
    p.part("Clock", "clock", kClockAt, 2);
    p.part("Pendulum", "pendulum", kPendulum, 3);
    p.motion.rotation("Pendulum", wave(z(0), z(10), 2, 8));
    p.part("hours", "hour", kFace, 4).transform().localEulerAngles = z(-30);
    p.part("minute", "minute", kFace, 5);
    p.part("second", "second", kFace, 6);
    p.part("Pin", "pin", kFace, 7);
    p.root().addComponent<HickoryRhymeScript>();

    // Up the side of the clock facing up, a wiggle at the top, then down facing down.
    p.part("Mouse", "mouse", {kMouseX, kMouseLow}, 8);
    const Vec3 low{kMouseX, kMouseLow, 0}, high{kMouseX, kMouseHigh, 0};
    p.motion.position("Mouse", {{0, low}, {3.5f, high}, {5, high}, {6.8f, low}, {8, low}});
    p.motion.rotation("Mouse", {{0, z(90)},
                                {3.5f, z(90)},
                                {3.9f, z(78)},
                                {4.3f, z(102)},
                                {4.7f, z(90)},
                                {4.95f, z(90)},
                                {5, z(-90)},
                                {6.8f, z(-90)},
                                {6.85f, z(90)},
                                {8, z(90)}});
    return p.finish();
}

// Row, row, row your boat: a child rows gently down the stream under a turning sun.
GameObject& rowBoat(World& w) {
    Picture p(w, "RowBoat", "rb", 12);
    constexpr Vec2 kBoatAt{0, -1.0f};
    p.part("Sun", "sun", {2.2f, 3.1f}, 1);
    // Twelve rays: half a turn comes back to the same look.
    p.motion.rotation("Sun", {{0, z(0)}, {12, z(-180)}});
    p.part("Boat", "boat", kBoatAt, 3);
    p.motion.rotation("Boat", wave(z(0), z(5), 4, 12));
    p.motion.position("Boat", wave(Vec3(kBoatAt), Vec3{0, 0.08f, 0}, 3, 12));
    p.part("WaveBack", "wave", {0, -1.9f}, 4);
    p.motion.position("WaveBack", wave({0, -1.9f, 0}, Vec3{0.25f, 0, 0}, 6, 12));
    p.part("WaveFront", "wave", {0, -3.1f}, 5);
    p.motion.position("WaveFront", wave({0, -3.1f, 0}, Vec3{0.3f, 0, 0}, 4, 12, 0.5f));
    return p.finish();
}

// Mary had a little lamb: Mary sways in the meadow and her lamb hops beside her.
GameObject& mary(World& w) {
    Picture p(w, "Mary", "ma", 12);
    constexpr Vec2 kCloudAt{-1.6f, 3.2f}, kGirlAt{-1.3f, -1.2f}, kLambAt{1.4f, -2.2f};
    p.part("Cloud", "cloud", kCloudAt, 1);
    p.motion.position("Cloud", wave(Vec3(kCloudAt), Vec3{0.35f, 0, 0}, 12, 12));
    p.part("Girl", "girl", kGirlAt, 3);
    p.motion.rotation("Girl", wave(z(0), z(3), 3, 12));
    p.part("Lamb", "lamb", kLambAt, 4);
    p.motion.position("Lamb", cycle(1.5f, 12, 0, [=](float f) {
                          float hop = f < 0.5f ? std::sin(std::numbers::pi_v<float> * 2 * f) : 0;
                          return Vec3(kLambAt) + Vec3{0, 0.35f * hop, 0};
                      }));
    p.motion.rotation("Lamb", wave(z(0), z(4), 1.5f, 12, 0.25f));
    return p.finish();
}

// London Bridge: a red bus drives over the bridge and a little boat sails under it.
GameObject& londonBridge(World& w) {
    Picture p(w, "LondonBridge", "lb", 12);
    constexpr float kBoatY = -2.75f, kBusY = 0.03f, kFar = 4.75f;
    p.part("Boat", "boat", {-kFar, kBoatY}, 2);
    p.motion.position("Boat", {{0, {-kFar, kBoatY, 0}}, {12, {kFar, kBoatY, 0}}});
    p.motion.rotation("Boat", wave(z(0), z(4), 2, 12));
    p.part("Bridge", "bridge", {0, -0.45f}, 3);
    p.part("Bus", "bus", {kFar, kBusY}, 4);
    p.motion.position("Bus",
                      {{0, {kFar, kBusY, 0}}, {8, {-kFar, kBusY, 0}}, {12, {-kFar, kBusY, 0}}});
    return p.finish();
}

// The itsy bitsy spider: up the spout, washed down by the rain, then out comes the sun.
GameObject& itsyBitsy(World& w) {
    Picture p(w, "ItsyBitsy", "sb", 12);
    constexpr float kSpoutX = -0.9f, kLow = -2.9f, kHigh = 2.5f;
    constexpr Vec2 kRainAt{0.5f, 0.6f}, kSunAt{1.7f, 2.7f};
    p.part("Spout", "spout", {kSpoutX, 0}, 2);
    p.part("Sun", "sun", kSunAt, 1);
    p.motion.scale("Sun", {{0, uniform(0)},
                           {7.2f, uniform(0)},
                           {7.9f, uniform(1.1f)},
                           {8.2f, uniform(1)},
                           {11.4f, uniform(1)},
                           {12, uniform(0)}});
    p.part("Cloud", "cloud", {1.1f, 3.3f}, 3);
    const engine::Color white = engine::Color::white(), grey{0.72f, 0.76f, 0.82f, 1};
    p.motion.tint("Cloud", {{0, white}, {4.6f, white}, {5, grey}, {7.2f, grey}, {7.6f, white}});
    p.part("Rain", "rain", kRainAt, 5);
    const Vec3 rainTop = Vec3(kRainAt) + Vec3{0, 0.5f, 0}, rainLow = Vec3(kRainAt);
    p.motion.active("Rain", {{0, false}, {5, true}, {7.4f, false}});
    p.motion.position("Rain", {{0, rainTop},
                               {5, rainTop},
                               {5.6f, rainLow},
                               {5.61f, rainTop},
                               {6.2f, rainLow},
                               {6.21f, rainTop},
                               {6.8f, rainLow},
                               {6.81f, rainTop},
                               {7.4f, rainLow}});
    p.part("Spider", "spider", {kSpoutX, kLow}, 4);
    const Vec3 low{kSpoutX, kLow, 0}, high{kSpoutX, kHigh, 0};
    p.motion.position("Spider", {{0, low}, {4.6f, high}, {5.3f, high}, {6.3f, low}, {12, low}});
    p.motion.rotation("Spider", {{0, z(0)},
                                 {4.6f, z(0)},
                                 {6.3f, z(720)},
                                 {8.4f, z(720)},
                                 {8.9f, z(732)},
                                 {9.4f, z(708)},
                                 {9.9f, z(720)},
                                 {12, z(720)}});
    return p.finish();
}

// Old MacDonald had a farm: the cow nods by the barn and a chick hops about.
GameObject& oldMacDonald(World& w) {
    Picture p(w, "OldMacDonald", "om", 4);
    constexpr Vec2 kCowAt{0.7f, -1.7f}, kChickAt{-1.9f, -3.2f};
    p.part("Cow", "cow", kCowAt, 3);
    p.motion.rotation("Cow", wave(z(0), z(3), 4, 4));
    p.motion.position("Cow", wave(Vec3(kCowAt), Vec3{0, 0.05f, 0}, 2, 4));
    p.part("Chick", "chick", kChickAt, 4);
    p.motion.position("Chick", cycle(1, 4, 0, [=](float f) {
                          return Vec3(kChickAt) +
                                 Vec3{0, 0.25f * std::abs(std::sin(std::numbers::pi_v<float> * f)),
                                      0};
                      }));
    return p.finish();
}

// Hot cross buns: a plate of warm buns on the kitchen table, steam curling up from them.
GameObject& hotCrossBuns(World& w) {
    Picture p(w, "HotCrossBuns", "hb", 6);
    constexpr Vec2 kBunsAt{0, -1.6f};
    constexpr Vec2 kSteam[] = {{-1.25f, 0.1f}, {0, 0.35f}, {1.25f, 0.1f}};
    p.part("Buns", "buns", kBunsAt, 3);
    p.motion.scale("Buns", wave(uniform(1), Vec3{0.015f, 0.035f, 0}, 2, 6));
    for (size_t i = 0; i < std::size(kSteam); ++i) {
        std::string name = "Steam" + std::to_string(i);
        const Vec2 at = kSteam[i];
        p.part(name, "steam", at, 4);
        const float phase = static_cast<float>(i) / 3;
        p.motion.position(name, cycle(3, 6, phase, [=](float f) {
                              return Vec3{at.x + 0.08f * std::sin(kTau * f), at.y + 0.7f * f, 0};
                          }));
        p.motion.scale(name, cycle(3, 6, phase, [](float f) {
                           float s = std::sin(std::numbers::pi_v<float> * f);
                           return Vec3{s, s, 1};
                       }));
    }
    return p.finish();
}

// Are you sleeping, Brother John? He sleeps with his Zs floating up while the morning bell swings.
GameObject& areYouSleeping(World& w) {
    Picture p(w, "AreYouSleeping", "as", 6);
    constexpr Vec2 kBedAt{-0.3f, -1.9f}, kBellAt{1.9f, 2.9f}, kDreamFrom{-0.9f, -0.9f};
    p.part("Bed", "bed", kBedAt, 3);
    p.motion.scale("Bed", wave(uniform(1), Vec3{0, 0.015f, 0}, 3, 6));
    for (int i = 0; i < 3; ++i) {
        std::string name = "Z" + std::to_string(i);
        p.part(name, "z", kDreamFrom, 4);
        const float phase = static_cast<float>(i) / 3;
        p.motion.position(name, cycle(3, 6, phase, [=](float f) {
                              return Vec3{kDreamFrom.x + 0.9f * f + 0.12f * std::sin(kTau * f),
                                          kDreamFrom.y + 1.8f * f, 0};
                          }));
        p.motion.scale(name, cycle(3, 6, phase, [](float f) {
                           float s = (0.5f + 0.7f * f) * std::sin(std::numbers::pi_v<float> * f);
                           return Vec3{s, s, 1};
                       }));
    }
    p.part("Bell", "bell", kBellAt, 2);
    p.motion.rotation("Bell", wave(z(0), z(18), 2, 6));
    return p.finish();
}

// The farmer in the dell: the farmer and his dog in the valley, the windmill turning behind.
GameObject& farmerInTheDell(World& w) {
    Picture p(w, "FarmerInTheDell", "fd", 12);
    constexpr Vec2 kMillAt{1.75f, 0.6f}, kHub = kMillAt + Vec2{0, 1.15f};
    constexpr Vec2 kFarmerAt{-1.15f, -1.45f}, kDogAt{1.0f, -3.0f};
    p.part("Mill", "mill", kMillAt, 1);
    p.part("Sails", "sails", kHub, 2);
    p.motion.rotation("Sails", {{0, z(0)}, {12, z(-360)}});
    p.part("Farmer", "farmer", kFarmerAt, 3);
    p.motion.rotation("Farmer", wave(z(0), z(3), 3, 12));
    p.part("Dog", "dog", kDogAt, 4);
    p.motion.position("Dog", cycle(1, 12, 0, [=](float f) {
                          return Vec3(kDogAt) +
                                 Vec3{0, 0.12f * std::abs(std::sin(std::numbers::pi_v<float> * f)),
                                      0};
                      }));
    p.motion.rotation("Dog", wave(z(0), z(3), 2, 12));
    return p.finish();
}

// The alphabet song: the letters A to Z as toy blocks in four rows, wobbling about.
GameObject& abc(World& w) {
    Picture p(w, "ABC", "abc", 0);
    constexpr int kRows[] = {7, 7, 7, 5};
    constexpr float kTopRowY = 2.1f, kRowGap = 1.2f, kColumnGap = 0.88f;
    auto& letters = p.root().addComponent<ABCDActionScript>();
    char letter = 'a';
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < kRows[row]; ++i, ++letter) {
            const float x =
                (static_cast<float>(i) - static_cast<float>(kRows[row] - 1) / 2) * kColumnGap;
            const float y = kTopRowY - kRowGap * static_cast<float>(row);
            letters.sprtABCD.push_back(
                &p.part(std::string(1, static_cast<char>(letter - 'a' + 'A')),
                        std::string(1, letter), {x, y}, 3));
        }
    }
    return p.finish();
}

using Builder = GameObject& (*)(World&);
constexpr Builder kPictures[] = {twinkle,        hickory,         rowBoat,      mary,
                                 londonBridge,   itsyBitsy,       oldMacDonald, hotCrossBuns,
                                 areYouSleeping, farmerInTheDell, abc};

// The pictures in rhyme order, 0 to 10.
std::vector<engine::Template> rhymePictures() {
    std::vector<engine::Template> out;
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        Builder build = kPictures[i];
        out.push_back(
            {"Rhyme" + std::to_string(i), [build](World& w) -> GameObject& { return build(w); }});
    }
    return out;
}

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
    // The songs play on the screen's own source, apart from the shared effect channels, at the
    // music's volume.
    manager.addComponent<engine::AudioSource>().group = engine::AudioGroup::Music;
    auto& script = manager.addComponent<MermaidRhymesScript>();
    script.prefabRhymes = rhymePictures();
    for (const char* song : kSongs) script.clipRhymes.push_back(kit.clip(song));
    addNextButton(kit, script);

    screens::addBackBar(kit);
}

}  // namespace

void registerMermaidRhymesScreen(engine::Engine& engine) {
    engine.registerScreen("MermaidRhymes", build);
}

}  // namespace activities
