/*
 * Turns a press into music and swaps the toy instruments. The manager and the handler on the shown
 * instrument each poll the same press through pressedCollider: the manager steps to the next
 * instrument or puts a burst on the part, while the handler sounds and moves it. An object's name
 * carries the meaning, a number for a playable part or "nextInstrument" for the button. A change
 * runs from changeThumb through instantiateInstrument to decreaseOpacity, which brings the new
 * copy in.
 */
#include "activities/creative/instruments/instruments.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

namespace {

/// The collider under the pointer in the frame its press went down, unless the touch gate or a
/// widget under the pointer says to leave the press alone.
engine::Collider2D* pressedCollider(engine::Behaviour& b) {
    const engine::Input& in = b.engine().input();
    if (!in.pointerDown() || shell::checkBackTouch()) return nullptr;
    engine::Camera* cam = engine::Camera::main(b.world());
    if (!cam) return nullptr;
    return b.engine().physics().overlapPoint(
        cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy());
}

/// A part's name is its number written in decimal; anything else is no number (-1).
int partNumber(const std::string& name) {
    // Six digits at most keep n within 999999, so the sum below cannot overflow an int.
    if (name.empty() || name.size() > 6) return -1;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

/// The part pressed this frame, if it is one with a sound: its number n names clip n - 1, whose
/// index goes to `clip`.
GameObject* tappedPart(engine::Behaviour& handler, size_t clipCount, size_t& clip) {
    engine::Collider2D* hit = pressedCollider(handler);
    if (!hit) return nullptr;
    const int n = partNumber(hit->gameObject().name);
    // Part 0 and numbers past the last clip are turned away here, so callers may index their clips
    // unchecked. With eight clips, "8" gives index 7 and "9" gives nothing.
    if (n < 1 || static_cast<size_t>(n) > clipCount) return nullptr;
    clip = static_cast<size_t>(n - 1);
    return &hit->gameObject();
}

}  // namespace

// ---- instrumentScript ----

void instrumentScript::start() {
    changeThumb();
}

void instrumentScript::update() {
    engine::Collider2D* hit = pressedCollider(*this);
    if (!hit) return;
    collides = hit;
    GameObject& o = hit->gameObject();
    if (o.name == "nextInstrument") {
        shell::playTapSounds();
        instrumentNo = instrumentNo == 6 ? 0 : instrumentNo + 1;
        changeThumb();
        return;
    }
    // Indexes prefbParticle, which holds two bursts, so the draw has to give 0 or 1.
    rndmNo = engine().random().range(0, 2);
    engine().log().info("rndmNo" + std::to_string(rndmNo));
    // One burst at a time: a tap while the last one still lives adds none, though the handler
    // still plays the part.
    if (clonedParticle || !screenDataComplete()) return;
    GameObject& burst = world().instantiate(prefbParticle[static_cast<size_t>(rndmNo)]);
    const engine::Vec2 centre = hit->bounds().center();
    burst.transform().setPosition({centre.x, centre.y, o.transform().position().z});
    burst.transform().localEulerAngles = {};
    clonedParticle = &burst;
}

void instrumentScript::changeThumb() {
    if (!screenDataComplete()) return;
    if (engine::SpriteRenderer* thumb = thumbSpriteRenderer.get()) {
        // The thumbnail runs one ahead of the instrument: at 2 it shows picture 3, at 6 it wraps
        // to 0.
        thumb->sprite = thumbSprt[instrumentNo == 6 ? 0 : static_cast<size_t>(instrumentNo + 1)];
        // The pulse loops without end on the thumbnail's object and outlasts each sprite swap, so
        // it is started once; another start would stack a second loop on it.
        if (!isFirstTimeAction) {
            isFirstTimeAction = true;
            auto& tw = engine().tweens();
            tw.sequence(this)
                .append(tw.scale(thumb->gameObject(), 0.8f, 0.5f))
                .append(tw.scale(thumb->gameObject(), 1, 0.5f))
                .setLoops(-1, engine::LoopType::Restart);
        }
    }
    instantiateInstrument();
}

void instrumentScript::instantiateInstrument() {
    if (cloned) world().destroy(*cloned);
    GameObject& copy = world().instantiate(prefbInstruments[static_cast<size_t>(instrumentNo)]);
    engine::Transform& t = copy.transform();
    t.localPosition.z = 0;
    t.localEulerAngles = {};
    t.setParent(&gameObject(), true);
    // Index 5 is the sixth place, right after the five scenery pieces; it has to follow if their
    // number changes.
    t.setSiblingIndex(5);
    cloned = &copy;
    // Takes in the root's own picture where it has one, so nothing shows until the reveal scales
    // it up.
    for (engine::SpriteRenderer* piece : copy.getComponentsInChildren<engine::SpriteRenderer>())
        piece->transform().localScale = {0, 0, 0};
    startRoutine(decreaseOpacity());
}

engine::Routine instrumentScript::decreaseOpacity() {
    co_await engine::seconds(0.2);
    if (!cloned) co_return;
    // Each piece waits one step longer than the piece before. The piano's 14 pictures at 0.05
    // start within 0.7 seconds; the xylophone's 11 at 0.1 take 1.1.
    const float step = instrumentNo == 4 ? 0.05f : 0.1f;
    auto& tw = engine().tweens();
    float wait = 0;
    for (engine::SpriteRenderer* piece :
         cloned->getComponentsInChildren<engine::SpriteRenderer>()) {
        wait += step;
        tw.sequence(this).appendInterval(wait).append(tw.scale(piece->gameObject(), 1, 0.1f));
    }
}

// Guards the indexing in its callers. Another instrument means raising the counts here and the
// wrap at 6 in update and changeThumb together.
bool instrumentScript::screenDataComplete() {
    const bool complete = prefbInstruments.size() == 7 && thumbSprt.size() == 7 &&
                          prefbParticle.size() == 2 && instrumentNo >= 0 && instrumentNo <= 6;
    if (!complete)
        engine().log().error(
            "instrumentScript: the screen needs seven instruments and thumbnails, two bursts "
            "and an instrument number from 0 to 6");
    return complete;
}

// ---- The key handlers ----

void pressPart(engine::Behaviour& handler, engine::Ref<GameObject>& pressKey,
               const std::vector<const engine::AudioClip*>& clips, Vec3 pressScale,
               float pressTime) {
    size_t clip = 0;
    GameObject* part = tappedPart(handler, clips.size(), clip);
    if (!part) return;
    pressKey = part;
    auto& tw = handler.engine().tweens();
    tw.sequence(&handler)
        .append(tw.scale(*part, pressScale, pressTime))
        .append(tw.scale(*part, 1, pressTime));
    shell::playSound(clips[clip]);
}

void rattleScript::update() {
    size_t clip = 0;
    GameObject* part = tappedPart(*this, instrumentClips.size(), clip);
    // One flag serves all the rattles, so a tap on another one during a rock is silent too.
    if (!part || isTouch) return;
    engine().log().info(part->name);
    isTouch = true;
    pressKey = part;
    auto& tw = engine().tweens();
    // Eight half-second swings go 10, -10 and so on, then a ninth returns to 0, so taps count
    // again after 4.5 seconds.
    engine::SequenceHandle rock = tw.sequence(this);
    for (int swing = 0; swing < 8; ++swing)
        rock.append(tw.rotate(*part, {0, 0, swing % 2 == 0 ? 10.f : -10.f}, 0.5f));
    rock.append(tw.rotate(*part, {0, 0, 0}, 0.5f)).onComplete([this] { isTouch = false; });
    shell::playSound(instrumentClips[clip]);
}

}  // namespace activities
