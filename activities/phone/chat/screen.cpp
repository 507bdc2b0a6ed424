// Screen data of the emoji chat "ChatView": the phone with its chat screen, the picker of eight
// slots and its page buttons, the bubble template, the eighteen emoji and their sounds.
//
// The picker's emoji are world sprites under invisible widgets that take the taps, so that the
// hint hand (a world sprite) is drawn over the first slot; the page buttons, which no hint
// points at, are plain image buttons.
#include <string>

#include "activities/common/fish/shadow_match_fish.h"
#include "activities/phone/chat/chat.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using screens::Kit;
using screens::Place;

constexpr int kEmojiCount = 18;
constexpr float kPixelsPerUnit = 150;

constexpr Vec2 kPhoneAt{0, -0.75f};
// The picker: slot 0 at the top left, where the hint hand presses, then along the rows.
constexpr float kSlotColumns[4] = {-2.22f, -0.74f, 0.74f, 2.22f};
constexpr float kSlotRows[2] = {-2.7f, -4.15f};
constexpr float kSlotSize = 1.3f;
constexpr float kSlotEmojiScale = 0.62f;
constexpr Vec2 kPrevAt{-2.2f, -5.55f};
constexpr Vec2 kNextAt{2.2f, -5.55f};
constexpr float kPageButtonSize = 1.2f;

// A bubble is the sender's picture (portrait and balloon) with the emoji in the balloon; the
// newest one stands on the chat screen's lowest row, the one before it 3 units higher.
constexpr Vec2 kChildBubbleAt{-0.85f, -0.25f};
constexpr Vec2 kPhoneBubbleAt{0.85f, -0.25f};
constexpr Vec2 kChildEmojiAt{0.65f, 0.13f};
constexpr Vec2 kPhoneEmojiAt{-0.65f, 0.13f};
constexpr float kBubbleEmojiScale = 0.92f;

// "emoji_07": the sound of emoji 7; its pictures add the pose, "emoji_07_0" and "emoji_07_1".
std::string emojiName(int index) {
    return std::string("emoji_") + (index < 10 ? "0" : "") + std::to_string(index);
}

std::string emojiName(int index, int pose) {
    return emojiName(index) + "_" + std::to_string(pose);
}

// A widget rectangle over a world spot, in canvas pixels from the canvas's middle: the camera
// shows 150 pixels a unit around the same middle on any screen shape.
Place overWorld(Vec2 at, float sizeUnits) {
    return Place::centred({0.5f, 0.5f}, Vec2{sizeUnits, sizeUnits} * kPixelsPerUnit,
                          {at.x * kPixelsPerUnit, -at.y * kPixelsPerUnit});
}

// The emoji breathes and swaps to its second pose and back (a blink, a falling tear, a wave),
// rocking a little; it never moves, which the bubble does.
engine::AnimationClip emojiMotion(const engine::Sprite* rest, const engine::Sprite* moved) {
    engine::AnimationClip clip;
    clip.loop = true;
    clip.length = 1.6f;
    clip.sprites("", {{0, rest}, {0.5f, moved}, {1.1f, rest}});
    const Vec3 base{kBubbleEmojiScale, kBubbleEmojiScale, 1}, big = base * 1.06f;
    clip.scale("", {{0, base}, {0.3f, big}, {0.6f, base}, {1.6f, base}});
    clip.rotation("", {{0, {0, 0, 0}}, {0.4f, {0, 0, 4}}, {1.2f, {0, 0, -4}}, {1.6f, {0, 0, 0}}});
    return clip;
}

engine::Template chatBoxTemplate(const Kit& kit) {
    std::vector<engine::AnimationClip> motions;
    for (int i = 0; i < kEmojiCount; ++i)
        motions.push_back(emojiMotion(kit.sprite(emojiName(i, 0)), kit.sprite(emojiName(i, 1))));
    const engine::Sprite* child = kit.sprite("bubble_me");
    const engine::Sprite* phone = kit.sprite("bubble_friend");
    const engine::Sprite* first = kit.sprite(emojiName(0, 0));
    return {"CharBox", [=](engine::World& world) -> GameObject& {
                GameObject& root = world.createObject("CharBox");
                GameObject& avatar = world.createObject("objChar", &root);
                auto& avatarArt = avatar.addComponent<engine::SpriteRenderer>();
                avatarArt.sprite = child;
                avatarArt.sortingOrder = 2;

                GameObject& emoji = world.createObject("EmojiObj", &root);
                emoji.transform().localScale = {kBubbleEmojiScale, kBubbleEmojiScale, 1};
                auto& emojiArt = emoji.addComponent<engine::SpriteRenderer>();
                emojiArt.sprite = first;
                emojiArt.sortingOrder = 3;
                auto& anim = emoji.addComponent<engine::Animator>();
                for (int i = 0; i < kEmojiCount; ++i)
                    anim.addState("EmojiAnim " + std::to_string(i + 1),
                                  motions[static_cast<size_t>(i)]);
                auto& display = emoji.addComponent<ShadowMatchFish>();
                display.sR = &emojiArt;
                display.animCtrl = &anim;

                auto& box = root.addComponent<ChatBoxCS>();
                box.posLeft = kChildBubbleAt;
                box.EmojiPosLeft = kChildEmojiAt;
                box.posRight = kPhoneBubbleAt;
                box.EmojiPosRight = kPhoneEmojiAt;
                box.EmojiObj = &display;
                box.objChar = &avatarArt;
                box.CharSprites = {child, phone};
                return root;
            }};
}

void addPicker(const Kit& kit, GameObject& canvas, ChatViewCS& view) {
    GameObject& picker = kit.object("Picker");
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{kSlotColumns[i % 4], kSlotRows[i / 4]};
        auto& art =
            kit.spriteObject("Emoji" + std::to_string(i), emojiName(i, 0), Vec3(at), 2, &picker);
        art.transform().localScale = {kSlotEmojiScale, kSlotEmojiScale, 1};
        view.SelectEmoji.push_back(&art.gameObject());

        GameObject& slot =
            kit.uiObject("Slot" + std::to_string(i), canvas, overWorld(at, kSlotSize));
        slot.addComponent<engine::Image>().color = engine::Color::clear();
        slot.addComponent<engine::Button>().onClick.addPersistentListener<ChatViewCS>(
            view, [i](ChatViewCS& v) { v.selectEmoji(i); });
    }
}

engine::Button& pageButton(const Kit& kit, GameObject& canvas, const std::string& name,
                           const std::string& sprite, Vec2 at) {
    engine::Button& b = kit.imageButton(name, canvas, overWorld(at, kPageButtonSize), sprite);
    b.colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    return b;
}

void build(engine::World& w) {
    screens::addServices(w);
    Kit kit(w, "chat");
    kit.cameraAndBackdrop("backdrop");
    kit.spriteObject("Phone", "phone", Vec3(kPhoneAt));

    auto& view = kit.object("ChatView").addComponent<ChatViewCS>();
    for (int i = 0; i < kEmojiCount; ++i) {
        view.EmojiSprites.push_back(kit.sprite(emojiName(i, 0)));
        view.ChatSound.push_back(kit.clip(emojiName(i)));
    }
    view.HintSound = kit.clip("hint");
    view.CharBox = chatBoxTemplate(kit);

    GameObject& canvas = kit.canvas("PickerCanvas");
    addPicker(kit, canvas, view);
    engine::Button& prev = pageButton(kit, canvas, "BtnPrev", "btn_prev", kPrevAt);
    prev.onClick.addPersistentListener<ChatViewCS>(view, [](ChatViewCS& v) { v.NextPrevBtn(0); });
    engine::Button& next = pageButton(kit, canvas, "BtnNext", "btn_next", kNextAt);
    next.onClick.addPersistentListener<ChatViewCS>(view, [](ChatViewCS& v) { v.NextPrevBtn(1); });
    view.BtnPrev = &prev.gameObject();
    view.BtnNext = &next.gameObject();

    screens::addBackBar(kit);
}

}  // namespace

void registerChatViewScreen(engine::Engine& engine) {
    engine.registerScreen("ChatView", build);
}

}  // namespace activities
