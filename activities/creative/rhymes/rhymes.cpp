/*
 * Three independent scripts animate the rhyme screens. MermaidRhymesScript steps through rhymes 0
 * to 10, and both its start and each tap on the next button go through changeThumb, which sets the
 * button picture, the looping audio and the scene picture from whichRhymes. The other two only set
 * up endless tweens in start: HickoryRhymeScript turns clock hands, and ABCDActionScript sways
 * letters around their starting places.
 */
#include "activities/creative/rhymes/rhymes.h"

#include <algorithm>
#include <string>

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

// ---- MermaidRhymesScript ----

void MermaidRhymesScript::start() {
    shell::pauseBGM();
    // Fetched before changeThumb at the end of start, which skips the audio when source is null.
    source = gameObject().getComponent<engine::AudioSource>();
    if (GameObject* next = world().findInScreen("RhymesNextBtn")) {
        auto& tw = engine().tweens();
        tw.sequence(engine::Ref<engine::Object>(this))
            .append(tw.scale(*next, 0.8f, 0.5f))
            .append(tw.scale(*next, 1.f, 0.5f))
            .setLoops(-1, engine::LoopType::Restart);
    }
    changeThumb();
}

void MermaidRhymesScript::update() {
    const engine::Input& in = engine().input();
    if (shell::checkBackTouch() || !in.pointerDown()) return;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    engine::Collider2D* hit = engine().physics().overlapPoint(
        cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy());
    if (!hit || hit->gameObject().name != "RhymesNextBtn") return;

    // Wraps after the eleventh rhyme: 9 goes to 10, then 10 to 0. The index must be updated before
    // changeThumb reads it.
    whichRhymes = whichRhymes == 10 ? 0 : whichRhymes + 1;
    shell::playTapSounds();
    tapObj = &hit->gameObject();
    // Completes a spin still under way before the next relative turn is added. Stopped at -90
    // instead, the button would end at -450 and stay tilted by a quarter turn.
    spin_.kill(true);
    spin_ = engine()
                .tweens()
                .rotate(*tapObj, {0, 0, -360}, 0.2f, engine::RotateMode::Beyond360)
                .setRelative()
                .setEase(engine::Ease::Linear);
    changeThumb();
}

// The index must fit all three lists, because changeThumb and instanRhymes then use it without
// further checks. On failure the previous audio and picture stay in place.
bool MermaidRhymesScript::hasRhyme() const {
    auto has = [this](size_t count) {
        return whichRhymes >= 0 && static_cast<size_t>(whichRhymes) < count;
    };
    if (has(NxtBtnImg.size()) && has(prefabRhymes.size()) && has(clipRhymes.size())) return true;
    engine().log().error("MermaidRhymesScript: no rhyme " + std::to_string(whichRhymes));
    return false;
}

void MermaidRhymesScript::changeThumb() {
    engine().log().info(std::to_string(whichRhymes));
    if (!hasRhyme()) return;
    // The button shows the rhyme a tap would lead to: picture 4 during rhyme 3, picture 0 during
    // rhyme 10. hasRhyme vouches only for the current index, so this one needs its own bound
    // check.
    size_t following = whichRhymes == 10 ? 0 : static_cast<size_t>(whichRhymes) + 1;
    if (btn_Next && following < NxtBtnImg.size()) btn_Next->sprite = NxtBtnImg[following];
    if (source) {
        source->stop();
        source->loop = true;
        source->clip = clipRhymes[static_cast<size_t>(whichRhymes)];
        source->play();
    }
    instanRhymes();
}

void MermaidRhymesScript::instanRhymes() {
    // The old picture goes first, so at most one is shown; with an empty template the screen is
    // left without one.
    if (cloned) world().destroy(*cloned);
    const engine::Template& picture = prefabRhymes[static_cast<size_t>(whichRhymes)];
    if (!picture) return;
    GameObject& copy = world().instantiate(picture);
    // Keeps the template's x and y but forces z to 0 and clears the rotation.
    Vec3 at = copy.transform().position();
    copy.transform().setPosition({at.x, at.y, 0});
    copy.transform().localEulerAngles = {0, 0, 0};
    cloned = &copy;
}

// ---- HickoryRhymeScript ----

void HickoryRhymeScript::start() {
    struct Hand {
        const char* name;
        // Seconds per full turn: the "second" hand goes round twelve times for each turn of
        // "hours".
        float turn;
    };
    auto& tw = engine().tweens();
    for (const Hand& hand : {Hand{"hours", 120}, Hand{"minute", 60}, Hand{"second", 10}}) {
        GameObject* o = world().findInScreen(hand.name);
        if (!o) continue;
        // A whole turn at constant speed ends at the angle it began with, so the restart shows no
        // jump. A hand not found is skipped and the others still turn.
        tw.sequence(engine::Ref<engine::Object>(this))
            .append(tw.rotate(*o, {0, 0, -360}, hand.turn, engine::RotateMode::Beyond360)
                        .setRelative()
                        .setEase(engine::Ease::Linear))
            .setLoops(-1, engine::LoopType::Restart);
    }
}

// ---- ABCDActionScript ----

void ABCDActionScript::start() {
    if (sprtABCD.size() > PosABC.size())
        engine().log().error("ABCDActionScript: more than 30 letters; the rest stay still");
    // Bounds both loops, so neither list is read past its end; letters beyond the PosABC slots get
    // no tween.
    size_t count = std::min(sprtABCD.size(), PosABC.size());
    for (size_t j = 0; j < count; ++j) {
        if (!sprtABCD[j]) continue;
        Vec3 p = sprtABCD[j]->transform().position();
        // The resting place is taken before any tween moves the letter, and both legs below are
        // measured from it.
        PosABC[j] = {p.x, p.y, 0};
    }
    auto& tw = engine().tweens();
    for (size_t j = 0; j < count; ++j) {
        if (!sprtABCD[j]) continue;
        GameObject& letter = sprtABCD[j]->gameObject();
        const Vec3 home = PosABC[j];
        // Even letters drift up and left in a 2.1 second cycle, odd ones down and right in 2.3
        // seconds, so neighbours slip in and out of step. Each cycle ends at home, where the
        // restart begins.
        bool even = j % 2 == 0;
        Vec3 away =
            even ? Vec3{home.x - 0.05f, home.y + 0.1f, 0} : Vec3{home.x + 0.1f, home.y - 0.05f, 0};
        tw.sequence(engine::Ref<engine::Object>(this))
            .append(tw.move(letter, away, even ? 1.0f : 1.3f))
            .append(tw.move(letter, home, even ? 1.1f : 1.0f))
            .setLoops(-1, engine::LoopType::Restart);
    }
}

}  // namespace activities
