// The mermaid dress-up: five outfit slots on one figure, each with eight pictures that a button
// steps through, with a sparkle at the slot, a tap sound and now and then a word of praise.
#pragma once

#include <array>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one component. It has no per-frame work and no end: the five buttons call the
/// five change operations for as long as the screen is up.
class dressupScript : public engine::Script<dressupScript> {
public:
    using Pictures = std::array<const engine::Sprite*, 8>;

    engine::Ref<engine::SpriteRenderer> WandSprt;
    engine::Ref<engine::SpriteRenderer> BottomSprt;
    engine::Ref<engine::SpriteRenderer> CrownSprt;
    engine::Ref<engine::SpriteRenderer> AccessoriesSprt;
    engine::Ref<engine::SpriteRenderer> TopSprt;
    Pictures wandSprtArry{};
    Pictures bottomSprtArry{};
    Pictures crownSprtArry{};
    Pictures accesSprtArry{};
    Pictures topSprtArry{};
    /// Per slot (wand, bottom, crown, accessories, top): the picture the next tap shows.
    std::array<int, 5> imgNumberCount{};
    /// The sparkle copied at a slot on every change; it removes itself.
    engine::Template prefbEvent;

    dressupScript() { bind("playAppreSnd", &dressupScript::playAppreSnd); }

    // What the five buttons call.
    void changeWand();
    void changeBottom();
    void changeCrown();
    void changeAccessories();
    void changeTop();

private:
    void change(int k, const engine::Ref<engine::SpriteRenderer>& slot, const Pictures& pictures,
                engine::Vec2 effectPosition);
    void tapSnd();
    void playAppreSnd();
};

}  // namespace activities
