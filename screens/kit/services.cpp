/*
 * Creates the objects that serve every screen, and the templates for hints and particle effects.
 * `addServices` makes one root per service, then fills the helpers' fields: sound channels with
 * their clips, and templates that the helpers can instantiate when a hint, an effect or a popup is
 * wanted. Deployment values and ad units are copied in at that moment, so a later change to
 * `services::current()` does not reach these fields. The celebration reuses the star burst
 * template and then overrides parts of the copy, which ties the two effects together.
 */
#include "screens/kit/services.h"

#include "ads/firebase_initizlise.h"
#include "ads/google_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
#include "platform/services/services.h"
#include "screens/kit/exit_popup.h"
#include "screens/kit/more_apps.h"
#include "shell/common_prefab_handler.h"
#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/hints.h"
#include "shell/sound_helper.h"

namespace screens {

using engine::Color;
using engine::GameObject;

namespace {

// Each channel is a child object with a source of its own, so volume, loop and clip can be set for
// one without touching the others.
engine::AudioSource& channel(engine::World& world, GameObject& parent, const char* name,
                             float volume) {
    auto& src = world.createObject(name, &parent).addComponent<engine::AudioSource>();
    src.volume = volume;
    return src;
}

// The channels are children of the helper's root, so they are kept or discarded together with the
// script that points to them. BGM gets its clip here; the other channels get lists of variants on
// the script, and their sources are left without a clip.
void addSound(engine::World& world, GameObject& root) {
    engine::Assets& a = world.engine().assets();
    auto& s = root.addComponent<shell::SoundHelperCS>();
    auto& bgm = channel(world, root, "BGM", 0.5f);
    bgm.clip = a.clip("common/music_loop");
    bgm.loop = true;
    bgm.group = engine::AudioGroup::Music;
    s.BGM = &bgm;
    s.appreciation = &channel(world, root, "appreciation", 1);
    s.appreciationSounds = {a.clip("common/praise_great_job"), a.clip("common/praise_well_done"),
                            a.clip("common/praise_yay"), a.clip("common/praise_super")};
    s.particle = &channel(world, root, "particle", 0.8f);
    s.particleSounds = {a.clip("common/sparkle1"), a.clip("common/sparkle2"),
                        a.clip("common/sparkle3")};
    s.TapSound = &channel(world, root, "TapSound", 0.8f);
    s.tapSounds = {a.clip("common/tap1"), a.clip("common/tap2"), a.clip("common/tap3"),
                   a.clip("common/tap4")};
    s.ToolPick = &channel(world, root, "ToolPick", 0.8f);
    s.toolPickSounds = {a.clip("common/pickup1"), a.clip("common/pickup2")};
    s.ToolBackToPlace = &channel(world, root, "ToolBackToPlace", 0.8f);
    s.toolBackToPlaceSounds = {a.clip("common/putback1"), a.clip("common/putback2"),
                               a.clip("common/putback3")};
    s.PlayAnySound = &channel(world, root, "PlayAnySound", 1);
}

// Hints and effects draw above every screen's play objects, also above objects in sorting groups:
// a group lifts all its members above everything of a lower group, whatever their own orders.
constexpr int kEffectsGroup = 1000;
// One above the effects, so a hint stays visible while a burst or confetti plays over the same
// spot.
constexpr int kHintsGroup = 1001;

// Inside the group, a renderer's own order ranks it only against fellow members: the hand's 100
// and the confetti's 60 never meet, since their groups, 1001 and 1000, are compared first.
void drawOverPlay(GameObject& o, int group) {
    o.addComponent<engine::SortingGroup>().sortingOrder = group;
}

}  // namespace

engine::Template handHintTemplate() {
    return {"HandHint", [](engine::World& world) -> GameObject& {
                engine::Assets& a = world.engine().assets();
                // The root stands on the hinted point; the picture hangs so its fingertip is there.
                GameObject& root = world.createObject("HandHint");
                drawOverPlay(root, kHintsGroup);
                // The clips below address this child by its name, so "Hand" must stay the same
                // here and in every track.
                GameObject& pic = world.createObject("Hand", &root);
                pic.transform().localPosition = {0.18f, -0.78f, 0};
                auto& sr = pic.addComponent<engine::SpriteRenderer>();
                sr.sprite = a.sprite("common/hand_press");
                sr.sortingOrder = 100;
                const engine::Sprite* press = a.sprite("common/hand_press");
                const engine::Sprite* oneWay = a.sprite("common/hand_oneway");
                const engine::Sprite* twoWay = a.sprite("common/hand_twoway");
                engine::AnimationClip pressing;
                pressing.loop = true;
                pressing.sprites("Hand", {{0, press}});
                // The first and last keys are equal, so the loop closes without a jump. The turn
                // is about the picture's own origin, not the fingertip: at 8 degrees the tip
                // swings about 0.11 left and 0.03 down from the hinted point.
                pressing.rotation("Hand", {{0, {0, 0, 0}}, {0.5f, {0, 0, 8}}, {1, {0, 0, 0}}});
                engine::AnimationClip sliding;
                sliding.loop = true;
                sliding.sprites("Hand", {{0, oneWay}});
                // Two equal keys hold the hand upright for the whole loop, so a tilt from the
                // pressing state is not carried into this one.
                sliding.rotation("Hand", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
                engine::AnimationClip both;
                both.loop = true;
                both.sprites("Hand", {{0, twoWay}});
                both.rotation("Hand", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
                auto& anim = root.addComponent<engine::Animator>();
                anim.addState("HandPressAnimation", pressing)
                    .addState("HandOneWay", sliding)
                    .addState("HandTwoWay", both);
                auto& hand = root.addComponent<shell::HandHint>();
                hand.sREffect = &sr;
                hand.animCtrl = &anim;
                return root;
            }};
}

engine::Template arrowHintTemplate() {
    return {"ArrowHint", [](engine::World& world) -> GameObject& {
                // The root marks the spot and carries the script. The lift and the quarter turn
                // belong to the child, so moving the root never has to allow for them.
                GameObject& root = world.createObject("ArrowHint");
                drawOverPlay(root, kHintsGroup);
                GameObject& pic = world.createObject("Arrow", &root);
                // The arrow art points right; turned to point down at the spot below it.
                pic.transform().localPosition = {0, 0.75f, 0};
                pic.transform().localEulerAngles = {0, 0, -90};
                auto& sr = pic.addComponent<engine::SpriteRenderer>();
                sr.sprite = world.engine().assets().sprite("common/arrow");
                sr.sortingOrder = 100;
                root.addComponent<shell::ArrowHintCS>();
                return root;
            }};
}

engine::Template eventBurstTemplate() {
    return {"EventParticle", [](engine::World& world) -> GameObject& {
                engine::Assets& a = world.engine().assets();
                GameObject& o = world.createObject("EventParticle");
                drawOverPlay(o, kEffectsGroup);
                auto& ps = o.addComponent<engine::ParticleSystem>();
                ps.duration = 0.2f;
                // All 14 particles leave at once at time 0. The longest-lived of them is gone
                // after 0.9 seconds, and the stop action then removes the object.
                ps.bursts = {{0, 14}};
                ps.startLifetime = {0.5f, 0.9f};
                ps.startSpeed = {2.5f, 4.5f};
                ps.startSize = {0.35f, 0.6f};
                ps.startRotation = {0, 360};
                ps.angularVelocity = {-180, 180};
                ps.shape = engine::EmitShape::Circle;
                ps.gravity = {0, -5};
                // Times here are fractions of a particle's life. One of size 0.5 that lives 0.8
                // seconds starts at 0.3, reaches 0.5 after 0.16 seconds and shrinks to 0.15,
                // fading out over the last 30 percent.
                ps.sizeOverLife = {{0, 0.6f}, {0.2f, 1}, {1, 0.3f}};
                ps.colorOverLife = {{0, Color::white()}, {0.7f, Color::white()}, {1, {1, 1, 1, 0}}};
                ps.sprites = {a.sprite("common/star"), a.sprite("common/sparkle")};
                ps.sortingOrder = 50;
                ps.stopAction = engine::StopAction::Destroy;
                return o;
            }};
}

engine::Template celebrationTemplate() {
    return {
        "FullScreenParticle", [](engine::World& world) -> GameObject& {
            engine::Assets& a = world.engine().assets();
            GameObject& o = world.createObject("FullScreenParticle");
            drawOverPlay(o, kEffectsGroup);
            // Confetti falls from above the top edge across the whole width.
            GameObject& rain = world.createObject("Confetti", &o);
            // The play area's top edge is at 12.8 / 2 = 6.4, so the confetti starts 0.8 above it.
            // The radius of 4.2 likewise reaches past the side edges at 3.6.
            rain.transform().localPosition = {0, 7.2f, 0};
            auto& ps = rain.addComponent<engine::ParticleSystem>();
            ps.duration = 1.2f;
            ps.rateOverTime = 90;
            ps.bursts = {{0, 40}};
            // The cap leaves room to spare: 90 a second for 1.2 seconds makes 108, and with the
            // burst of 40 that is 148. Raise it along with the rate or the duration, or particles
            // may be held back.
            ps.maxParticles = 220;
            ps.startLifetime = {2.2f, 3.2f};
            ps.startSpeed = {0.5f, 2};
            ps.startSize = {0.8f, 1.3f};
            ps.startRotation = {0, 360};
            ps.angularVelocity = {-270, 270};
            ps.shape = engine::EmitShape::Cone;
            ps.direction = -90;
            ps.spread = 50;
            ps.radius = 4.2f;
            ps.gravity = {0, -3};
            ps.colorOverLife = {{0, Color::white()}, {0.85f, Color::white()}, {1, {1, 1, 1, 0}}};
            ps.sprites = {a.sprite("common/confetti_0"), a.sprite("common/confetti_1"),
                          a.sprite("common/confetti_2"), a.sprite("common/confetti_3")};
            ps.sortingOrder = 60;
            ps.stopAction = engine::StopAction::Destroy;
            // Stars pop out from the middle at the same time.
            GameObject& stars = world.instantiate(eventBurstTemplate(), &o);
            // Both lookups are used without a null check, so `eventBurstTemplate` must keep its
            // particle system and its sorting group on the root object. With the inner group off,
            // the stars' order of 50 ranks directly against the confetti's 60.
            auto* sp = stars.getComponent<engine::ParticleSystem>();
            // One group for the whole celebration, so the confetti keeps falling over the stars.
            stars.getComponent<engine::SortingGroup>()->setEnabled(false);
            // More, faster and larger stars than in the plain burst. Lifetime, gravity and fading
            // stay as the template set them, so a change there shows here too.
            sp->bursts = {{0, 24}};
            sp->startSpeed = {3, 7};
            sp->startSize = {0.6f, 1};
            // The parent goes once both effects have gone.
            auto& done = o.addComponent<shell::ObjectDestroyCS>();
            // Must outlast the confetti: the last piece can appear at 1.2 seconds and live 3.2,
            // which makes 4.4. The parent has no particle system of its own, so no stop action
            // would remove it.
            done.destroyDelay = 4.5f;
            return o;
        }};
}

// Each service is a root object of its own: the keep-alive rule keeps or discards whole roots.
GameObject& addServices(engine::World& world) {
    GameObject& root = world.createObject("DataManager");
    root.addComponent<shell::DataManager>();
    world.createObject("FirebaseInitizlise").addComponent<ads::FirebaseInitizlise>();
    GameObject& sound = world.createObject("SoundHelper");
    addSound(world, sound);
    GameObject& particles = world.createObject("ParticleHelper");
    auto& ph = particles.addComponent<shell::ParticleHelperCS>();
    // The helpers hold templates, not objects, so no effect, hint or popup is built into the
    // screen at this point.
    ph.eventParticle = eventBurstTemplate();
    ph.fullScreenParticle = celebrationTemplate();
    GameObject& hints = world.createObject("HintHelper");
    auto& hh = hints.addComponent<shell::HintHelperCS>();
    hh.HandHintPrefab = handHintTemplate();
    hh.ArrowHintPrefab = arrowHintTemplate();
    auto& popups =
        world.createObject("CommonPrefabHandler").addComponent<shell::CommonPrefabHandler>();
    popups.MoreAppPrefab = moreAppTemplate();
    popups.ExitPopupPrefab = exitPopupTemplate();
    popups.ParentalGatePrefab = parentalGateTemplate();
    popups.parentalGate = services::current().deployment.parentalGate;
    addLoadingIndicator(world);
    // Without an ad network (--no-ads) there is no ad manager at all.
    if (services::current().ads) {
        // The variable shares its name with the namespace. That is legal, because a name before
        // `::` is looked up only among namespaces and types, so `ads::GameAdsIDs` below still
        // resolves.
        auto& ads = world.createObject("GoogleAds").addComponent<ads::GoogleAds>();
        ads._adBannerUnitId = services::current().bannerUnit;
        ads._adRectUnitId = services::current().rectUnit;
        ads._adInterUnitId = services::current().interstitialUnit;
        world.createObject("GameAdsIDs").addComponent<ads::GameAdsIDs>();
    }
    // The caller gets the game state's root; the other services are separate roots and not its
    // children.
    return root;
}

}  // namespace screens
