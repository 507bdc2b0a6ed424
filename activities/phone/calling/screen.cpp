// Screen data of the pretend phone "CallingView": the phone with its three layers, the pad, the
// callers and their talking states, and the phone's sounds.
//
// Every picture is a world sprite on the phone, which is also what shakes; the buttons are
// invisible widgets laid over their pictures, so the hint hand (a world sprite) can be drawn on
// top of the call button. Each layer is a canvas under the phone: hiding it hides its widgets
// and its pictures together.
#include <iterator>
#include <string>

#include "activities/phone/calling/calling.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using screens::Kit;
using screens::Place;

// The phone stands a little low and a little small, so that the back bar's corners stay clear
// of its screen. Positions below are on the phone, in world units of an unscaled phone.
constexpr Vec2 kPhoneAt{0, -0.6f};
constexpr float kPhoneScale = 0.9f;
constexpr float kPixelsPerUnit = 150;

constexpr Vec2 kDisplayAt{0, 4.6f};
constexpr float kKeyColumns[3] = {-1.7f, 0, 1.7f};
constexpr float kKeyRows[4] = {0.75f, -0.58f, -1.91f, -3.24f};
constexpr float kButtonRow = -4.8f;
// The row of call buttons. The green ones stand in the middle (call) and on the left (answer),
// the red hang-up always on the right: no button of one layer stands where a button of the layer
// it leads to does, so a toddler's double tap cannot undo its first tap (call and hang up, hang
// up and call again, answer and hang up).
constexpr Vec2 kCallAt{0, kButtonRow};
constexpr Vec2 kAnswerAt{-1.6f, kButtonRow};
constexpr Vec2 kHangupAt{1.6f, kButtonRow};
constexpr Vec2 kCallerAt{0, 3.45f};
// During a call the screen reaches down to the buttons' row, and the friend fills it below the
// display.
constexpr Vec2 kCallScreenAt{0, 0.825f};
constexpr Vec2 kTalkerAt{0, 0.15f};
constexpr float kTalkerScale = 1.72f;
constexpr Vec2 kRingAt{2.2f, 3.45f};
constexpr float kRingScale = 0.8f;
constexpr Vec2 kDialNameAt{0, 0.75f};
constexpr Vec2 kDialDotsAt{0, -1.4f};
constexpr float kDialDotGap = 0.7f;

// The pad in reading order, with the key index each sends.
struct PadKey {
    const char* sprite;
    int index;
};
constexpr PadKey kPad[12] = {
    {"key_1", 1}, {"key_2", 2}, {"key_3", 3}, {"key_4", 4},     {"key_5", 5}, {"key_6", 6},
    {"key_7", 7}, {"key_8", 8}, {"key_9", 9}, {"key_star", 10}, {"key_0", 0}, {"key_clear", 11},
};

// The callers, by character index; the names carry the space before "is Calling ...".
struct Caller {
    const char* sprite;
    const char* name;
};
constexpr Caller kCallers[] = {
    {"octopus", "Octopus "}, {"crab", "Crab "},   {"turtle", "Turtle "},
    {"fish", "Fish "},       {"whale", "Whale "}, {"seahorse", "Seahorse "},
};
constexpr int kCallerCount = static_cast<int>(std::size(kCallers));

Vec2 worldOf(Vec2 onPhone) {
    return kPhoneAt + onPhone * kPhoneScale;
}

GameObject& picture(const Kit& kit, const std::string& name, const std::string& sprite, Vec2 at,
                    GameObject& parent, int order = 2) {
    return kit.spriteObject(name, sprite, Vec3(at), order, &parent).gameObject();
}

// A widget rectangle over a spot of the phone, in canvas pixels from the canvas's middle: the
// camera shows 150 pixels a unit around the same middle on any screen shape.
Place over(Vec2 onPhone, Vec2 sizeUnits) {
    Vec2 at = worldOf(onPhone);
    return Place::centred({0.5f, 0.5f}, sizeUnits * (kPhoneScale * kPixelsPerUnit),
                          {at.x * kPixelsPerUnit, -at.y * kPixelsPerUnit});
}

// A button: an invisible widget that takes the tap, with its picture as a world sprite below.
engine::Button& button(const Kit& kit, const std::string& name, const std::string& sprite, Vec2 at,
                       GameObject& parent) {
    GameObject& o = kit.object(name, &parent);
    auto& art = kit.spriteObject("Art", sprite, Vec3(at), 2, &o);
    over(at, art.sprite ? art.sprite->size() : Vec2{1, 1})
        .applyTo(o.addComponent<engine::RectTransform>());
    o.addComponent<engine::Image>().color = Color::clear();
    auto& b = o.addComponent<engine::Button>();
    auto& look = o.addComponent<PhoneButtonLook>();
    look.button = &b;
    look.art = &art;
    return b;
}

engine::Text& label(const Kit& kit, const std::string& name, Vec2 at, Vec2 sizeUnits,
                    float fontSize, Color color, GameObject& parent) {
    return kit.label(name, parent, over(at, sizeUnits), {fontSize, color});
}

GameObject& layer(const Kit& kit, const std::string& name, GameObject& phone, bool shown) {
    GameObject& o = kit.object(name, &phone);
    o.addComponent<engine::Canvas>();
    o.setActive(shown);
    return o;
}

void addNumberPad(const Kit& kit, GameObject& phone, CallingViewCS& view) {
    GameObject& pad = layer(kit, "NumberPad", phone, true);
    view.NumberPad = &pad;
    picture(kit, "Display", "display", kDisplayAt, pad);
    view.TextNumber =
        &label(kit, "TextNumber", kDisplayAt, {4.6f, 1.0f}, 100, Color::hex(0x0B4F6C), pad);
    for (int i = 0; i < 12; ++i) {
        Vec2 at{kKeyColumns[i % 3], kKeyRows[i / 3]};
        const int index = kPad[i].index;
        engine::Button& key = button(kit, "Key" + std::to_string(index), kPad[i].sprite, at, pad);
        key.onClick.addPersistentListener<CallingViewCS>(
            view, [index](CallingViewCS& v) { v.NumbersbtnTap(index); });
    }
    button(kit, "CallBtn", "btn_call", kCallAt, pad)
        .onClick.addPersistentListener(view, &CallingViewCS::CallbtnTap);
}

// Sound marks on both sides of the caller while it rings in, pulsing like a ring.
GameObject& ringMarks(const Kit& kit, GameObject& parent) {
    GameObject& marks = kit.object("RingMarks", &parent);
    for (int side : {-1, 1}) {
        GameObject& m = picture(kit, side < 0 ? "Left" : "Right", "incoming_ring",
                                {kRingAt.x * static_cast<float>(side), kRingAt.y}, marks, 4);
        m.getComponent<engine::SpriteRenderer>()->flipX = side < 0;
        m.transform().localScale = {kRingScale, kRingScale, 1};
    }
    engine::AnimationClip pulse;
    pulse.loop = true;
    const Vec3 rest{kRingScale, kRingScale, 1}, big = rest * 1.15f;
    for (const char* side : {"Left", "Right"})
        pulse.scale(side, {{0, rest}, {0.25f, big}, {0.5f, rest}});
    marks.addComponent<engine::Animator>().addState("Ring", pulse);
    return marks;
}

// Three dots that light up in turn while the phone calls out.
GameObject& dialDots(const Kit& kit, GameObject& parent) {
    GameObject& dots = kit.object("DialDots", &parent);
    engine::AnimationClip wait;
    wait.loop = true;
    wait.length = 0.9f;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Dot" + std::to_string(i);
        Vec2 at = kDialDotsAt + Vec2{kDialDotGap * static_cast<float>(i - 1), 0};
        picture(kit, name, "dial_dot", at, dots, 4);
        float t = 0.3f * static_cast<float>(i);
        Vec3 low = Vec3(at), high = low + Vec3{0, 0.25f, 0};
        wait.position(name, {{0, low}, {t, low}, {t + 0.15f, high}, {t + 0.3f, low}});
    }
    dots.addComponent<engine::Animator>().addState("Wait", wait);
    return dots;
}

void addCallingLayer(const Kit& kit, GameObject& phone, CallingViewCS& view) {
    GameObject& calling = layer(kit, "CallingCanvas", phone, false);
    view.CallingCanvas = &calling;
    GameObject& caller = picture(kit, "CallChar", "char_octopus_0", kCallerAt, calling, 3);
    view.callChar = caller.getComponent<engine::SpriteRenderer>();
    view.DialName = &label(kit, "DialName", kDialNameAt, {6.2f, 0.9f}, 64, Color::white(), calling);

    GameObject& incoming = kit.object("Incoming", &calling);
    button(kit, "AnswerBtn", "btn_answer", kAnswerAt, incoming)
        .onClick.addPersistentListener(view, &CallingViewCS::AcceptCall);
    button(kit, "HangupBtn", "btn_hangup", kHangupAt, incoming)
        .onClick.addPersistentListener(view, &CallingViewCS::DeclineCall);

    GameObject& outgoing = kit.object("Outgoing", &calling);
    dialDots(kit, outgoing);
    button(kit, "HangupBtn", "btn_hangup", kHangupAt, outgoing)
        .onClick.addPersistentListener(view, &CallingViewCS::DeclineCall);

    view.CallingChars = {&ringMarks(kit, calling), &incoming, &outgoing};
}

// The talking caller: one state per character that flaps its mouth between the closed and the
// open picture and shows its name on the display.
engine::AnimationClip talking(const Kit& kit, int who) {
    const std::string sprite = std::string("char_") + kCallers[who].sprite;
    const engine::Sprite* closed = kit.sprite(sprite + "_0");
    const engine::Sprite* open = kit.sprite(sprite + "_1");
    engine::AnimationClip clip;
    clip.loop = true;
    clip.length = 0.8f;
    clip.sprites("Face", {{0, closed}, {0.2f, open}, {0.4f, closed}, {0.6f, open}});
    const Vec3 rest = Vec3(kTalkerAt), up = rest + Vec3{0, 0.08f, 0};
    clip.position("Face", {{0, rest}, {0.2f, up}, {0.4f, rest}, {0.6f, up}, {0.8f, rest}});
    clip.rotation("Face", {{0, {0, 0, 0}}, {0.4f, {0, 0, 3}}, {0.8f, {0, 0, 0}}});
    for (int j = 0; j < kCallerCount; ++j)
        clip.active("Names/Name" + std::to_string(j), {{0, j == who}});
    return clip;
}

void addOnCallLayer(const Kit& kit, GameObject& phone, CallingViewCS& view) {
    GameObject& onCall = layer(kit, "OnCall", phone, false);
    view.OnCall = &onCall;
    picture(kit, "CallScreen", "call_screen", kCallScreenAt, onCall, 1);
    picture(kit, "Display", "display", kDisplayAt, onCall);
    GameObject& talker = kit.object("Talker", &onCall);
    GameObject& face = picture(kit, "Face", "char_octopus_0", kTalkerAt, talker, 3);
    face.transform().localScale = {kTalkerScale, kTalkerScale, 1};
    GameObject& names = kit.object("Names", &talker);
    for (int j = 0; j < kCallerCount; ++j) {
        GameObject& n = kit.object("Name" + std::to_string(j), &names);
        n.transform().localPosition = Vec3(kDisplayAt);
        auto& t = n.addComponent<engine::WorldText>();
        std::string name = kCallers[j].name;
        t.text = name.substr(0, name.find_last_not_of(' ') + 1);
        t.fontSize = 0.5f;
        t.color = Color::hex(0x0B4F6C);
        t.sortingOrder = 4;
        n.setActive(false);
    }
    auto& anim = talker.addComponent<engine::Animator>();
    for (int j = 0; j < kCallerCount; ++j)
        anim.addState("CallingCharAnim " + std::to_string(j), talking(kit, j));
    view.charAnim = &anim;
    button(kit, "HangupBtn", "btn_hangup", kHangupAt, onCall)
        .onClick.addPersistentListener(view, &CallingViewCS::DeclineCall);
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "calling");
    kit.cameraAndBackdrop("backdrop");

    GameObject& phone = kit.spriteObject("Phone", "phone_body", Vec3(kPhoneAt)).gameObject();
    phone.transform().localScale = {kPhoneScale, kPhoneScale, 1};
    auto& audio = phone.addComponent<engine::AudioSource>();

    auto& view = kit.object("CallingView").addComponent<CallingViewCS>();
    view.Vibrateobject = &phone;
    view.Audio = &audio;
    view.DialTone = kit.clip("key_beep");
    view.DialRing = kit.clip("ring");
    for (int i = 1; i <= 6; ++i) view.DialTalking.push_back(kit.clip("talk_" + std::to_string(i)));
    view.HintSound = kit.clip("hint");
    for (const Caller& c : kCallers) {
        view.CharsName.push_back(c.name);
        view.CharsSprites.push_back(kit.sprite(std::string("char_") + c.sprite + "_0"));
    }

    addNumberPad(kit, phone, view);
    addCallingLayer(kit, phone, view);
    addOnCallLayer(kit, phone, view);
    screens::addBackBar(kit);
}

}  // namespace

void registerCallingViewScreen(engine::Engine& engine) {
    engine.registerScreen("CallingView", build);
}

}  // namespace activities
