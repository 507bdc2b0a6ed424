/*
 * Builds the templates for a fish object and for a burst of bubbles. The pictures gathered by
 * fishFriends go to fishTemplate, which keeps them and, for each object it makes, turns them into
 * animator states and shadow sprites. A fish's position in that list becomes its number in both,
 * so the order must survive from one to the other. The bubble template shares nothing with the
 * fish.
 */
#include "activities/common/fish/fish_template.h"

#include <cstdio>
#include <string>
#include <utility>

#include "activities/common/fish/shadow_match_fish.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"

namespace activities {

namespace {

// Two flicks of the tail, a word, a breath; the fish rocks a little as it swims.
engine::AnimationClip swimAndTalk(const FishPoses& fish) {
    engine::AnimationClip clip;
    clip.loop = true;
    clip.length = 1.8f;
    // The last key is at 1.55 s, so the rest picture holds for 0.25 s until the clip ends at 1.8 s
    // and starts again on the same picture.
    clip.sprites("", {{0, fish.rest},
                      {0.25f, fish.swim},
                      {0.5f, fish.rest},
                      {0.75f, fish.swim},
                      {1.0f, fish.rest},
                      {1.3f, fish.talk},
                      {1.55f, fish.rest}});
    // The angle is 0 at both ends, so the loop closes without a jerk.
    clip.rotation("", {{0, {0, 0, 0}}, {0.45f, {0, 0, 4}}, {1.35f, {0, 0, -4}}, {1.8f, {0, 0, 0}}});
    return clip;
}

}  // namespace

std::vector<FishPoses> fishFriends(engine::Assets& assets, const std::string& group) {
    std::vector<FishPoses> cast;
    for (int i = 0; i < 18; ++i) {
        // Twelve characters hold any 32-bit int with its sign and terminator; fish 7 gives "07"
        // and so "fish_07".
        char number[12];
        std::snprintf(number, sizeof number, "%02d", i);
        const std::string rest = group + "/fish_" + number;
        cast.push_back(
            {assets.sprite(rest), assets.sprite(rest + "_swim"), assets.sprite(rest + "_talk")});
    }
    return cast;
}

engine::Template fishTemplate(std::vector<FishPoses> cast, int sortingOrder) {
    return {"Fish",
            [cast = std::move(cast), sortingOrder](engine::World& world) -> engine::GameObject& {
                engine::GameObject& o = world.createObject("Fish");
                auto& sr = o.addComponent<engine::SpriteRenderer>();
                sr.sortingOrder = sortingOrder;
                auto& box = o.addComponent<engine::BoxCollider2D>();
                o.addComponent<engine::KinematicBody2D>();
                auto& anim = o.addComponent<engine::Animator>();
                // State i and FishImg[i] must belong to the same fish, since ShadowMatchFish uses
                // selectedIndex for both.
                for (size_t i = 0; i < cast.size(); ++i)
                    anim.addState("FishAnim " + std::to_string(i), swimAndTalk(cast[i]));
                anim.setEnabled(false);
                auto& fish = o.addComponent<ShadowMatchFish>();
                for (const FishPoses& poses : cast) fish.FishImg.push_back(poses.rest);
                // With no fish, or no picture for fish 0, the renderer and the box keep their
                // defaults.
                if (!cast.empty() && cast[0].rest) {
                    sr.sprite = cast[0].rest;
                    box.size = cast[0].rest->size();
                }
                fish.animCtrl = &anim;
                fish.sR = &sr;
                fish.c = &box;
                return o;
            }};
}

engine::Template bubbleBurstTemplate(const engine::Sprite* bubble, int sortingOrder) {
    return {"ParticleBubble", [bubble, sortingOrder](engine::World& world) -> engine::GameObject& {
                engine::GameObject& o = world.createObject("ParticleBubble");
                auto& ps = o.addComponent<engine::ParticleSystem>();
                ps.duration = 0.3f;
                // 14 bubbles at once and 8 more at 0.15 s, inside the 0.3 s duration: 22 in all.
                ps.bursts = {{0, 14}, {0.15f, 8}};
                ps.startLifetime = {0.9f, 1.5f};
                ps.startSpeed = {0.6f, 1.8f};
                ps.startSize = {0.25f, 0.55f};
                ps.shape = engine::EmitShape::Circle;
                ps.radius = 0.5f;
                // Bubbles float: they slow their spread and rise.
                ps.gravity = {0, 2.5f};
                ps.sizeOverLife = {{0, 0.5f}, {0.15f, 1}, {1, 1.1f}};
                // Opaque for three quarters of its life: a bubble that lives 1.2 s fades over its
                // last 0.3 s.
                ps.colorOverLife = {{0, engine::Color::white()},
                                    {0.75f, engine::Color::white()},
                                    {1, {1, 1, 1, 0}}};
                ps.sprites = {bubble};
                ps.sortingOrder = sortingOrder;
                ps.stopAction = engine::StopAction::Destroy;
                return o;
            }};
}

}  // namespace activities
