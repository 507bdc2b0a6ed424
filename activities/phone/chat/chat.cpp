/*
 * Runs a paged emoji picker and a short stack of chat bubbles. A tapped slot becomes an emoji
 * index through Page and is kept in selectedEmoji, where spawnChatBox reads it, so the index must
 * be set before the spawn. The new bubble joins ChatBoxes, then ArrangeChatBox lifts the others
 * and trims the list. Each send also schedules EmojiComputer, which repeats these steps for the
 * other side.
 */
#include "activities/phone/chat/chat.h"

#include <string>

#include "platform/engine/engine.h"
#include "shell/services.h"

namespace activities {

namespace {

constexpr int kEmojiCount = 18;

void playChatSound(const std::vector<const engine::AudioClip*>& sounds, int index) {
    if (index >= 0 && index < static_cast<int>(sounds.size()))
        shell::playSound(sounds[static_cast<size_t>(index)]);
}

}  // namespace

void ChatViewCS::start() {
    // Page is 1 here unless it was set beforehand, so no page is turned; the call hides the
    // previous button and fills the slots.
    NextPrevBtn(0);
    shell::playSound(HintSound);
    shell::showPressHandHint(engine::Vec2{-2.22f, -2.7f});
}

void ChatViewCS::NextPrevBtn(int index) {
    shell::playTapSounds();
    engine().log().info("BtnClick");
    // Both buttons come back first, so leaving an end page restores the one hidden there.
    if (BtnPrev) BtnPrev->setActive(true);
    if (BtnNext) BtnNext->setActive(true);

    if (index == 0 && Page > 1) {
        engine().log().info("prev");
        --Page;
    } else if (index == 1 && Page < maxpage) {
        engine().log().info("next");
        ++Page;
    }

    if (Page == 1) {
        if (BtnPrev) BtnPrev->setActive(false);
    } else if (Page == maxpage) {
        if (BtnNext) BtnNext->setActive(false);
    }
    setPages();
}

void ChatViewCS::setPages() {
    engine().log().info("Page = " + std::to_string(Page));
    for (size_t i = 0; i < SelectEmoji.size(); ++i) {
        engine::SpriteRenderer* image =
            SelectEmoji[i] ? SelectEmoji[i]->getComponent<engine::SpriteRenderer>() : nullptr;
        if (!image) continue;
        // Slot 3 on page 2 gives 3 + 16 - 8 = 11. On page 3, slots 0 and 1 give 16 and 17 and the
        // rest run past the end.
        const int k = static_cast<int>(i) + Page * 8 - 8;
        if (k < kEmojiCount && k < static_cast<int>(EmojiSprites.size())) {
            image->sprite = EmojiSprites[static_cast<size_t>(k)];
            image->color = {1, 1, 1, 1};
        } else {
            image->color = {1, 1, 1, 0};
        }
    }
}

void ChatViewCS::selectEmoji(int index) {
    if (index + Page * 8 - 8 >= kEmojiCount) return;
    shell::hideHandHint();
    selectedEmoji = index + Page * 8 - 8;
    engine().log().info("selectedEmoji   " + std::to_string(selectedEmoji));
    ChatBoxes.push_back(&spawnChatBox(0));
    ArrangeChatBox();
    playChatSound(ChatSound, selectedEmoji);
    invoke("EmojiComputer", 1);
}

void ChatViewCS::EmojiComputer() {
    selectedEmoji = engine().random().range(0, kEmojiCount);
    engine().log().info("selectedEmoji  Computer  " + std::to_string(selectedEmoji));
    engine::GameObject& box = spawnChatBox(1);
    playChatSound(ChatSound, selectedEmoji);
    ChatBoxes.push_back(&box);
    ArrangeChatBox();
}

void ChatViewCS::ArrangeChatBox() {
    // The decrement in the condition makes i - 1 start at the second newest: with three bubbles it
    // visits 1, then 0. The newest must already be in the list, or the previous bubble would stay
    // on the lowest row.
    for (size_t i = ChatBoxes.size(); i-- > 1;) {
        engine::GameObject* box = ChatBoxes[i - 1].get();
        if (box) box->transform().setPosition(box->transform().position() + engine::Vec3{0, 3, 0});
    }
    if (ChatBoxes.size() >= 3) {
        if (ChatBoxes.front()) world().destroy(*ChatBoxes.front());
        ChatBoxes.erase(ChatBoxes.begin());
    }
}

engine::GameObject& ChatViewCS::spawnChatBox(int pos) {
    engine::GameObject& box = world().instantiate(CharBox);
    if (ChatBoxCS* chat = box.getComponent<ChatBoxCS>()) chat->SpawnPlace(pos, selectedEmoji);
    return box;
}

void ChatBoxCS::SpawnPlace(int pos, int index) {
    // pos doubles as the CharSprites index; a list too short for it leaves the avatar unchanged.
    if (pos == 0 || pos == 1) {
        const size_t side = static_cast<size_t>(pos);
        if (objChar && side < CharSprites.size()) objChar->sprite = CharSprites[side];
        const engine::Vec2 at = pos == 0 ? posLeft : posRight;
        const engine::Vec2 emojiAt = pos == 0 ? EmojiPosLeft : EmojiPosRight;
        transform().setPosition({at.x, at.y, 0});
        if (EmojiObj) EmojiObj->transform().localPosition = {emojiAt.x, emojiAt.y, 0};
    }
    if (EmojiObj) EmojiObj->playAnimEmoji(index);
}

}  // namespace activities
