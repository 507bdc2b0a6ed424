/*
 * Runs the pairs game from deal to deal. GenerateLevel gives eight cards four pictures twice over
 * and starts AnimateCards, which shows them, gathers them, deals them to shuffled places and opens
 * touch. A tap turns a card and, one second later, CheckCard hands it to ManageObjects, which
 * keeps the first card and compares the second with it. EnableTouch is the gate shared by both
 * classes: it closes on a tap and opens again once the card or pair has been dealt with. The
 * fourth pair leads back to GenerateLevel.
 */
#include "activities/puzzles/memory_cards/memory_cards.h"

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "shell/effects.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

namespace {

CardCS* cardOf(const engine::Ref<GameObject>& card) {
    return card ? card->getComponent<CardCS>() : nullptr;
}

// Gives null when the card, its script or its renderer is absent, so callers can compare results
// directly.
const engine::Sprite* pictureOf(const engine::Ref<GameObject>& card) {
    CardCS* c = cardOf(card);
    return c && c->sRObject ? c->sRObject->sprite : nullptr;
}

}  // namespace

// ---- CardManager ----

CardManager* CardManager::Instance = nullptr;

void CardManager::awake() {
    Instance = this;
}

// The check keeps a manager that has since taken over Instance from being wiped out by the old
// one.
void CardManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The places must be read before the deal, which moves the cards to the centre and then onto
// entries of cardPos.
void CardManager::start() {
    for (const auto& card : cardGObj) {
        if (card) cardPos.push_back(card->transform().position().xy());
    }
    shell::playSound(HintSound);
    GenerateLevel();
}

void CardManager::update() {
    if (slider) slider->setValue(static_cast<float>(count));
}

void CardManager::GenerateLevel() {
    // Four different pictures are drawn below and every card needs one of the eight.
    if (cardSprites.size() < 4 || cardGObj.size() != 8) {
        engine().log().error("CardManager: the screen needs 8 cards and at least 4 pictures");
        return;
    }
    count = 0;
    // A drawn picture leaves this copy, so no pool entry is drawn twice, while cardSprites stays
    // whole for the next level. Draws A B C D are then doubled to A B C D A B C D and shuffled.
    std::vector<const engine::Sprite*> scratch = cardSprites;
    selectedSprites.clear();
    while (selectedSprites.size() < 4) {
        int i = engine().random().range(0, static_cast<int>(scratch.size()));
        selectedSprites.push_back(scratch[i]);
        scratch.erase(scratch.begin() + i);
    }
    std::vector<const engine::Sprite*> firsts = selectedSprites;
    selectedSprites.insert(selectedSprites.end(), firsts.begin(), firsts.end());
    shell::MathHelperCS::Shuffle(selectedSprites, engine().random());
    for (size_t i = 0; i < cardGObj.size(); ++i) {
        if (!cardGObj[i]) continue;
        engine::Transform& t = cardGObj[i]->transform();
        // Matched cards were shrunk to nothing in the level before, so size and turn are reset
        // here.
        t.localScale = {1, 1, 0};
        t.localEulerAngles = {0, 0, 0};
        if (CardCS* c = cardOf(cardGObj[i]); c && c->sRObject)
            c->sRObject->sprite = selectedSprites[i];
    }
    startRoutine(AnimateCards());
}

engine::Routine CardManager::AnimateCards() {
    auto& tw = engine().tweens();

    shell::playSound(cardFlip);
    for (const auto& card : cardGObj) {
        if (card) tw.rotate(*card, {0, 180, 0}, 0.75f);
    }
    co_await engine::seconds(1);

    shell::playSound(cardFlip);
    for (const auto& card : cardGObj) {
        if (card) tw.rotate(*card, {0, 0, 0}, 0.75f);
    }
    co_await engine::seconds(1);

    shell::playToolBackToPlaceSounds();
    for (const auto& card : cardGObj) {
        if (card) tw.move(*card, {0, 0, 0}, 0.75f);
    }
    co_await engine::seconds(1);

    // Only the places are shuffled; a card keeps the picture it has just shown.
    shell::MathHelperCS::Shuffle(cardPos, engine().random());
    for (size_t i = 0; i < cardGObj.size(); ++i) {
        if (cardGObj[i] && i < cardPos.size()) {
            tw.move(*cardGObj[i], {cardPos[i].x, cardPos[i].y, 0}, 0.75f);
        }
        shell::playToolBackToPlaceSounds();
        // The wait equals the length of the move, so one card lands before the next leaves. Eight
        // cards take 7 × 0.75 + 1 = 6.25 seconds.
        co_await engine::seconds(i + 1 < cardGObj.size() ? 0.75 : 1.0);
    }

    EnableTouch = true;
    hintObj1 = 0;
    // The hint pair is card 0 and the first later card with the same picture: for C A B C it is
    // cards 0 and 3.
    const engine::Sprite* first = pictureOf(cardGObj[0]);
    for (size_t j = 1; j < cardGObj.size(); ++j) {
        if (pictureOf(cardGObj[j]) == first) {
            hintObj2 = static_cast<int>(j);
            break;
        }
    }
    ShowHint();
}

void CardManager::ManageObjects(GameObject& card) {
    if (!Selected1) {
        EnableTouch = true;
        Selected1 = &card;
        return;
    }
    if (!Selected2) Selected2 = &card;
    // Identity of the sprites, not their look: two sprites drawn alike are still two pictures.
    bool match = pictureOf(Selected1) == pictureOf(Selected2);
    CardCS* first = cardOf(Selected1);
    CardCS* second = cardOf(Selected2);
    // Matching cards are closed too, because this clears flipped; left set, it would make them
    // ignore taps in the next level.
    if (first) first->flipCard(false);
    if (second) second->flipCard(false);
    if (match) {
        auto& tw = engine().tweens();
        for (const auto& picked : {Selected1, Selected2}) {
            if (!picked) continue;
            tw.scale(*picked, Vec3{0, 0, 0}, 1);
            shell::showEventParticle(picked->transform().position());
        }
        shell::playParticleSounds();
        count += 1;
    }
    EnableTouch = false;
    Selected1 = nullptr;
    Selected2 = nullptr;
    startRoutine(EnableTouchFunc(true, 1));
}

// Waits out the closing turn or the shrinking before touch changes. After the fourth pair the gate
// is shut again at once and stays so until the next deal has finished.
engine::Routine CardManager::EnableTouchFunc(bool status, float delayTime) {
    co_await engine::seconds(delayTime);
    EnableTouch = status;
    if (count == 4) {
        shell::playParticleSounds();
        shell::showFullScreenParticle();
        EnableTouch = false;
        invoke("GenerateLevel", 2);
    }
}

// Moves on one step per call: the end of the deal points at the first card, the first check at its
// partner, and the second check hides the hand. hintShow then stays false, so later levels have no
// hint.
void CardManager::ShowHint() {
    if (!hintShow) return;
    auto cardAt = [&](int index) -> Vec3 {
        const auto& card = cardGObj[static_cast<size_t>(index)];
        return card ? card->transform().position() : Vec3{};
    };
    switch (hintIndex) {
        case 0:
            shell::showPressHandHint(cardAt(hintObj1));
            hintIndex = 1;
            break;
        case 1:
            shell::showPressHandHint(cardAt(hintObj2));
            hintIndex = 2;
            break;
        case 2:
            shell::hideHandHint();
            hintShow = false;
            hintIndex = 3;
            break;
        default:
            break;
    }
}

// ---- CardCS ----

void CardCS::update() {
    // Half way through a turn the card stands edge-on; from there on the other side faces out.
    bool closed = transform().localEulerAngles.y < 90;
    // Cover and face are both drawn at order 2, so 0 puts the picture behind the cover and 3 in
    // front of the face.
    if (sRObject) sRObject->sortingOrder = closed ? 0 : 3;
    if (sRCard) sRCard->setEnabled(closed);
    if (sRCardBack) sRCardBack->setEnabled(!closed);
}

void CardCS::onPointerDown() {
    CardManager* manager = CardManager::Instance;
    if (shell::checkBackTouch() || !manager || !manager->EnableTouch) return;
    engine().log().info("Touched");
    // An open card is refused, which keeps the first pick from being compared with itself.
    if (flipped) return;
    manager->EnableTouch = false;
    flipCard(true);
    // One second is the length of the turn in flipCard, so the check comes when the card lies
    // open.
    invoke("CheckCard", 1);
}

void CardCS::flipCard(bool open) {
    flipped = open;
    if (CardManager* manager = CardManager::Instance) shell::playSound(manager->cardFlip);
    engine().tweens().rotate(gameObject(), {0, open ? 180.f : 0.f, 0}, 1);
}

void CardCS::CheckCard() {
    CardManager* manager = CardManager::Instance;
    if (!manager) return;
    manager->ShowHint();
    manager->ManageObjects(gameObject());
}

}  // namespace activities
