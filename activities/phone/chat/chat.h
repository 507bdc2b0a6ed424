// The pretend messenger: the child sends an emoji from a picker of three pages of eight, and one
// second after every send the phone answers with an emoji of its own. Each new bubble pushes the
// older ones up; only the two newest stay on screen.
#pragma once

#include <vector>

#include "activities/common/fish/shadow_match_fish.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's manager: the picker and its pages, the child's sends, the phone's answers and
/// the stack of bubbles.
class ChatViewCS : public engine::Script<ChatViewCS> {
public:
    /// Picker page shown, 1 to `maxpage`.
    int Page = 1;
    int maxpage = 3;
    /// The eight picker slots; each draws its emoji with the sprite renderer on its object.
    std::vector<engine::Ref<engine::GameObject>> SelectEmoji;
    /// The emoji pictures by emoji index, 0 to 17.
    std::vector<const engine::Sprite*> EmojiSprites;
    /// The emoji index sent last, by the child or by the phone.
    int selectedEmoji = 0;
    engine::Ref<engine::GameObject> BtnPrev;
    engine::Ref<engine::GameObject> BtnNext;
    /// A chat bubble; its root carries a `ChatBoxCS`.
    engine::Template CharBox;
    /// The bubbles on screen, oldest first.
    std::vector<engine::Ref<engine::GameObject>> ChatBoxes;
    /// One sound per emoji index.
    std::vector<const engine::AudioClip*> ChatSound;
    const engine::AudioClip* HintSound = nullptr;

    ChatViewCS() { bind("EmojiComputer", &ChatViewCS::EmojiComputer); }

    void start() override;

    /// 0: the previous page; 1: the next page.
    void NextPrevBtn(int index);
    /// Shows the emoji of `Page` in the slots; the slots past the last emoji go see-through.
    void setPages();
    /// Sends the emoji of picker slot `index` (0 to 7); an empty slot does nothing.
    void selectEmoji(int index);
    /// The phone's answer: a random emoji.
    void EmojiComputer();
    /// Moves every bubble but the newest up a row and lets the oldest of three go.
    void ArrangeChatBox();

private:
    /// Makes a bubble on one side (0 the child's, 1 the phone's) showing `selectedEmoji`.
    engine::GameObject& spawnChatBox(int pos);
};

/// One chat bubble: the sender's side, avatar and animated emoji.
class ChatBoxCS : public engine::Script<ChatBoxCS> {
public:
    /// World position of a bubble the child sent, and its emoji's local position in it.
    engine::Vec2 posLeft;
    engine::Vec2 EmojiPosLeft;
    /// The same for a bubble the phone sent.
    engine::Vec2 posRight;
    engine::Vec2 EmojiPosRight;
    /// Not used.
    engine::Vec2 EmojiSize;
    /// The emoji display: an animator state "EmojiAnim N" for every emoji index + 1.
    engine::Ref<ShadowMatchFish> EmojiObj;
    /// The sender's avatar.
    engine::Ref<engine::SpriteRenderer> objChar;
    /// Entry 0 the child's avatar, entry 1 the phone's.
    std::vector<const engine::Sprite*> CharSprites;

    /// pos 0 puts the bubble on the child's side, 1 on the phone's; any other keeps its place.
    void SpawnPlace(int pos, int index);
};

}  // namespace activities
