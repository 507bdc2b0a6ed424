// The fish template and the bubble burst as the screens that swim fish build them: every fish
// in one template (its pictures, its animator states, its collider and the marker that lets a
// dragged fish touch the shadows), handed to the game's manager as screen data.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/world.h"

namespace activities {

/// The three pictures of one fish, one size for all (tools/art/fish_friends.py draws them).
struct FishPoses {
    const engine::Sprite* rest = nullptr;
    const engine::Sprite* swim = nullptr;
    const engine::Sprite* talk = nullptr;
};

/// The eighteen fish friends as an activity's art generator draws them into its group
/// (`fish_NN`, `fish_NN_swim`, `fish_NN_talk`), in fish-number order.
std::vector<FishPoses> fishFriends(engine::Assets& assets, const std::string& group);

/// A fish object "Fish" carrying `ShadowMatchFish`: `FishImg` holds each fish's rest picture,
/// the animator (disabled) a looping state "FishAnim N" per fish number N that swims and talks
/// by swapping the pictures and rocking gently (it never moves or scales the fish, which tweens
/// and the finger do), a box collider the size of a picture and a kinematic marker.
engine::Template fishTemplate(std::vector<FishPoses> cast, int sortingOrder);

/// Bubbles bursting from a point and rising away; the object removes itself.
engine::Template bubbleBurstTemplate(const engine::Sprite* bubble, int sortingOrder);

}  // namespace activities
