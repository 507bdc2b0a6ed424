// Screen data of the shadow matching, "ShadowMatching": clear water, four shadow places in two
// rows above and below the middle, where each fish to drag arrives; the shadows swim in from the
// sides. The top corners stay free for the back and more-apps buttons.
#include <iterator>

#include "activities/common/fish/fish_template.h"
#include "activities/puzzles/shadow_matching/shadow_matching.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Vec2;
using screens::Kit;

// Shadow i settles at kInside[i], coming in from kOutside[i], off the screen on its own side so
// that no two shadows cross on the way. The fish pictures are 2.8 × 2.0: the rows at ±3.7 leave
// the fish in the middle clear of every shadow, and the top row clear of the corner buttons.
constexpr Vec2 kInside[4] = {{-1.75f, 3.7f}, {1.75f, 3.7f}, {-1.75f, -3.7f}, {1.75f, -3.7f}};
constexpr Vec2 kOutside[4] = {{-6.5f, 3.7f}, {6.5f, 3.7f}, {-6.5f, -3.7f}, {6.5f, -3.7f}};
// Shadows draw at 10 (the game sets it); the live fish above them, the bubbles above both.
constexpr int kFishOrder = 20;
constexpr int kBubbleOrder = 30;

void build(engine::World& w) {
    screens::addServices(w);
    Kit kit(w, "shadow_matching");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("ShadowPuzzleManager").addComponent<ShadowPuzzleManager>();
    manager.FishPrefab = fishTemplate(fishFriends(kit.assets(), "shadow_matching"), kFishOrder);
    manager.posOutSide.assign(std::begin(kOutside), std::end(kOutside));
    manager.posInSide.assign(std::begin(kInside), std::end(kInside));
    manager.fishsound = {kit.clip("fish_blub"), kit.clip("fish_bloop"), kit.clip("fish_giggle")};
    manager.ParticleBubble = bubbleBurstTemplate(kit.sprite("common/bubble"), kBubbleOrder);

    screens::addBackBar(kit);
}

}  // namespace

void registerShadowMatchingScreen(engine::Engine& engine) {
    engine.registerScreen("ShadowMatching", build);
}

}  // namespace activities
