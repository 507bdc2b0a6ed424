// The animal match: a figure of three parts (head, body, legs or tail), each showing its share of
// one of eleven animals. The child taps the parts round until all three show the animal on the
// target button; then the figure celebrates and the screen deals a new one.
#pragma once

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace shell {
class HandHint;
}

namespace activities {

/// The screen's one manager: the random figure and target, the fly-in, the taps and the check.
class AnimalMatchScript : public engine::Script<AnimalMatchScript> {
public:
    int maxNum = 11;
    std::vector<int> uniqueNumbers;
    std::vector<int> finishedList;
    std::vector<const engine::Sprite*> AnimalSprt;
    std::vector<engine::Ref<engine::SpriteRenderer>> WhiteSprtRnd;
    std::vector<int> cnt = std::vector<int>(20);
    int btnImgNo = 0;
    engine::Vec3 mousePosOffset;
    std::vector<engine::Vec3> PosOriginal = std::vector<engine::Vec3>(10);
    std::vector<engine::Vec3> PosOutScreen = std::vector<engine::Vec3>(10);
    engine::Ref<engine::GameObject> selectPieces;
    int whichPartTap = 0;
    engine::Ref<shell::HandHint> hint;
    engine::Template prefbEvent;
    engine::Template prefbFull;
    bool isTouchDisable = false;

    AnimalMatchScript() {
        bind("shuffleParts", &AnimalMatchScript::shuffleParts);
        bind("showHint", &AnimalMatchScript::showHint);
        bind("ReloadScene", &AnimalMatchScript::ReloadScene);
    }

    void start() override;
    void update() override;

    void showHint();
    void ReloadScene();

private:
    void GenerateRandomList();
    void shuffleParts();
    void changePrincessTexture(int whichPart);
    /// The renderer of the part's "AnimalMatch1" child, or null.
    engine::SpriteRenderer* animalOf(int part) const;
    const engine::Sprite* sprite(int animal) const;
};

/// Lets a part's "AnimalMatch1" child, which draws the whole animal, show only the part's own
/// share of it: a clip window fixed to the part, wherever the part is moved.
class AnimalShareWindow : public engine::Script<AnimalShareWindow> {
public:
    engine::Ref<engine::SpriteRenderer> picture;
    /// The share, in the part's own units around its centre.
    engine::Rect share;

    void update() override { follow(); }
    /// Puts the window where the part is now.
    void follow();
};

}  // namespace activities
