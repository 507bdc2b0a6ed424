/*
 * Plays a seek-and-find game: a press on an object in the current picture marks it found, ticks
 * its thumbnail in the tray and brings in the next waiting thumbnail. start notes the four tray
 * places and resets the scene; after that update turns presses into a find, a hint or a change of
 * picture, by the tag of the object hit. Objects and thumbnails are paired by the number in their
 * names, and totalVisible is the highest number that may be found yet. The last find schedules
 * showNxtImg, which resets everything for the following picture.
 */
#include "activities/puzzles/hidden_objects/hidden_objects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "shell/hints.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

std::string firstDigits(std::string_view name) {
    // isdigit is undefined for negative values, which a plain char outside ASCII can have, hence
    // the cast.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t from = 0;
    while (from < name.size() && !digit(name[from])) ++from;
    size_t to = from;
    while (to < name.size() && digit(name[to])) ++to;
    // substr accepts a start equal to the size, so a name without digits gives an empty string
    // here and does not throw.
    return std::string(name.substr(from, to - from));
}

namespace {

// Whole numbers only; a run too long for an int reads as never in the tray.
bool readNumber(const std::string& digits, long long& out) {
    // Nine digits fit an int whatever they are (999999999 is below 2147483647); ten might not.
    if (digits.empty() || digits.size() > 9) return false;
    out = std::stoll(digits);
    return true;
}

// Two scale tweens of 0.1 s in a row. The button keeps `up` afterwards, so it has to be the
// resting scale: 1 for the hint button, 1.37 for the small image on the next button.
void bounce(engine::TweenSystem& tw, engine::Behaviour& owner, GameObject& button, float down,
            float up) {
    tw.sequence(&owner).append(tw.scale(button, down, 0.1f)).append(tw.scale(button, up, 0.1f));
}

}  // namespace

// The lists get their 20 entries up front because they are written by index. invoke and
// cancelInvoke find methods by the names bound here, so a changed name must change in those calls
// too.
hiddenObjScript::hiddenObjScript() : PosBottom(20), bottomName(20), bottomNameExtract(20) {
    bind("showNxtImg", &hiddenObjScript::showNxtImg);
    bind("startVocal", &hiddenObjScript::startVocal);
}

// The lists are numbered from 1 and the pictures from 0: picture 0 takes sprBottom1, picture 13
// takes sprBottom14.
const std::vector<const engine::Sprite*>* hiddenObjScript::thumbnailsOf(int img) const {
    const std::array<const std::vector<const engine::Sprite*>*, 14> all = {
        &sprBottom1,  &sprBottom2,  &sprBottom3,  &sprBottom4, &sprBottom5,
        &sprBottom6,  &sprBottom7,  &sprBottom8,  &sprBottom9, &sprBottom10,
        &sprBottom11, &sprBottom12, &sprBottom13, &sprBottom14};
    if (img < 0 || img >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(img)];
}

// A picture out of range or a negative count gives 0, so loops up to this number can index the
// tray and the name lists directly. Six objects with six thumbnails and lists of 20 give 6.
int hiddenObjScript::hiddenHere() const {
    if (whichImg < 0 || whichImg >= static_cast<int>(totalHidden.size())) return 0;
    int count = totalHidden[static_cast<size_t>(whichImg)];
    // The tray, the positions and the names are made for at most this many.
    int room = static_cast<int>(std::min(
        {bottomObjs.size(), PosBottom.size(), bottomName.size(), bottomNameExtract.size()}));
    return std::max(0, std::min(count, room));
}

// The places must be read before ResetSceneData, which moves the thumbnails to PosBottom; the
// other way round all four would land on the origin.
void hiddenObjScript::start() {
    for (size_t k = 0; k < 4 && k < bottomObjs.size(); ++k) {
        if (!bottomObjs[k]) continue;
        Vec3 p = bottomObjs[k]->transform().position();
        PosBottom[k] = {p.x, p.y, 0};
    }
    isHintShown = false;
    if (GameObject* hand = world().findInScreen("HandHint"))
        hint = hand->getComponent<shell::HandHint>();
    sprHintBtn = world().findInScreen<engine::SpriteRenderer>("hintBtn");
    ResetSceneData();
    invoke("startVocal", 0.2f);
}

void hiddenObjScript::startVocal() {
    shell::playSound(sndVocal);
}

void hiddenObjScript::ResetSceneData() {
    // A hand left pointing into the old picture would point at nothing in the new one.
    HideHints();
    cntHidden = 0;
    // Undoes the faded, untouchable state the button gets when a picture is complete.
    if (sprHintBtn) {
        sprHintBtn->materialColor = {1, 1, 1, 1};
        if (auto* box =
                sprHintBtn->gameObject().getComponentInChildren<engine::BoxCollider2D>(true))
            box->setEnabled(true);
    }
    // The pictures stand on the same spot, so the tap areas of those not showing must be off or
    // they could catch the press. The found marks go off with them.
    for (const auto& picture : AllObjects) {
        if (!picture) continue;
        picture->setEnabled(false);
        GameObject& o = picture->gameObject();
        for (auto* c : o.getComponentsInChildren<engine::PolygonCollider2D>(true))
            c->setEnabled(false);
        for (auto* sr : o.getComponentsInChildren<engine::SpriteRenderer>(true))
            sr->setEnabled(false);
    }
    // Found objects were retagged as done; the old tag lets them be found again when their picture
    // comes round once more.
    for (const auto& picture : AllObjects) {
        if (!picture) continue;
        for (GameObject* part : picture->transform().children()) part->tag = "MHiddenPartsTag";
    }
    ShowDiffData();
}

void hiddenObjScript::ShowDiffData() {
    // An index, not a count: thumbnails 0 to 3 are in the tray.
    totalVisible = 3;
    if (GameObject* front = world().findInScreen("front")) {
        GameObject* img = front->findChild("btnImg");
        auto* sr = img ? img->getComponent<engine::SpriteRenderer>() : nullptr;
        // The list is shifted by one: picture 0 shows entry 1, and picture 13 shows entry 14,
        // which the screen fills with the image of picture 0.
        size_t next = static_cast<size_t>(whichImg + 1);
        if (sr && next < NxtBtnImg.size()) sr->sprite = NxtBtnImg[next];
    }
    if (whichImg < 0 || whichImg >= static_cast<int>(AllObjects.size()) ||
        !AllObjects[static_cast<size_t>(whichImg)]) {
        engine().log().error("hiddenObjScript: no picture " + std::to_string(whichImg));
        return;
    }
    engine::SpriteRenderer& picture = *AllObjects[static_cast<size_t>(whichImg)];
    // Only the picture's own renderer comes on; the marks below it stay off until their objects
    // are found.
    picture.setEnabled(true);
    for (auto* c : picture.gameObject().getComponentsInChildren<engine::PolygonCollider2D>(true))
        c->setEnabled(true);

    const auto* thumbs = thumbnailsOf(whichImg);
    auto& tw = engine().tweens();
    for (int k = 0; k < hiddenHere(); ++k) {
        const auto& thumb = bottomObjs[static_cast<size_t>(k)];
        if (!thumb) continue;
        // A shrink still running from the old picture would take this thumbnail away and drop
        // another into its slot.
        tw.kill(thumb->gameObject());
        if (thumbs && static_cast<size_t>(k) < thumbs->size())
            thumb->sprite = (*thumbs)[static_cast<size_t>(k)];
        engine::Transform& t = thumb->transform();
        t.localScale = {1, 1, 1};
        if (GameObject* tick = thumb->gameObject().findChild("doneTick")) tick->setActive(false);
        // Thumbnails from 4 on wait off the left edge until a find calls them in.
        t.setPosition(k <= 3 ? PosBottom[static_cast<size_t>(k)] : Vec3{-7.37f, -3.86f, 0});
    }
}

void hiddenObjScript::update() {
    engine::Input& in = engine().input();
    if (!in.pointerDown() || shell::checkBackTouch()) return;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    Vec2 at = cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy();
    engine::Collider2D* hit = engine().physics().overlapPoint(at);
    if (!hit) return;
    GameObject& obj = hit->gameObject();
    selectPieces = &obj;
    engine().log().info(obj.tag);
    auto& tw = engine().tweens();
    if (obj.tag == "MHiddenPartsTag") {
        onHiddenPart(obj);
    } else if (obj.tag == "MHiddenHntBtn") {
        bounce(tw, *this, obj, 0.8f, 1);
        shell::playTapSounds();
        engine().log().info("Show hint tap");
        ShowHints();
    } else if (obj.tag == "MHiddenImgChngBtn") {
        bounce(tw, *this, obj, 0.95f, 1.37f);
        shell::playTapSounds();
        showNxtImg();
    }
}

// Takes a press on an object not found yet. If its thumbnail has not been let in, the press only
// puts the hint away.
void hiddenObjScript::onHiddenPart(GameObject& part) {
    HideHints();
    tagpartsName = part.name;
    resultString = firstDigits(tagpartsName);
    engine().log().info("tagpartsName" + tagpartsName);
    long long number = 0;
    // At the start totalVisible is 3, so object 4 is refused; after one find it is 4 and object 4
    // counts.
    if (!readNumber(resultString, number) || number > totalVisible) return;

    col1 = part.getComponent<engine::PolygonCollider2D>();
    if (!col1) return;
    part.tag = "MHiddenPartsDone";
    Vec2 centre = col1->bounds().center();
    if (auto* mark = part.getComponentInChildren<engine::SpriteRenderer>(true)) {
        mark->sprite = spTexture;
        mark->sortingOrder = 5;
        mark->setEnabled(true);
        mark->transform().setPosition(Vec3(centre));
    }
    // ShowHints skips disabled colliders, so this also takes the object out of the hints.
    col1->setEnabled(false);
    cntHidden += 1;

    for (int k = 0; k < hiddenHere(); ++k) {
        const auto& thumb = bottomObjs[static_cast<size_t>(k)];
        if (!thumb) continue;
        bottomName[static_cast<size_t>(k)] = thumb->gameObject().name;
        engine().log().info(bottomName[static_cast<size_t>(k)]);
        bottomNameExtract[static_cast<size_t>(k)] = firstDigits(bottomName[static_cast<size_t>(k)]);
        // Compared as text, so both names must write the number alike: "4" does not match "04".
        if (bottomNameExtract[static_cast<size_t>(k)] == resultString) {
            whichBottomDone = k;
            engine().log().info("same collide " + std::to_string(k));
            break;
        }
    }
    // Now the index of the thumbnail to bring in: the first find raises it from 3 to 4, and
    // thumbnail 4 is fetched below.
    totalVisible += 1;
    engine().log().info("whichBottomDone " + std::to_string(whichBottomDone));

    const auto& done = bottomObjs[static_cast<size_t>(whichBottomDone)];
    if (done) {
        if (GameObject* tick = done->gameObject().findChild("doneTick")) tick->setActive(true);
    }
    if (prefbEvent) {
        GameObject& fx = world().instantiate(prefbEvent);
        fx.transform().setPosition(Vec3(centre));
        fx.transform().localEulerAngles = {};
    }
    shell::playAppreciationSounds();
    shell::playParticleSounds();

    // With six objects only the first two finds fetch a thumbnail, 4 and then 5. From the third on
    // totalVisible is at least 6, and found thumbnails stay where they are with their tick.
    if (totalVisible < hiddenHere() && done) {
        // Where the found thumbnail stands now and which one waits are taken at this moment, so
        // two quick finds each fill their own slot.
        engine::Ref<engine::SpriteRenderer> waiting = bottomObjs[static_cast<size_t>(totalVisible)];
        Vec3 slot = done->transform().position();
        engine().tweens().scale(done->gameObject(), 0, 0.4f).onComplete([waiting, slot] {
            if (waiting) waiting->transform().setPosition(slot);
        });
    }

    if (cntHidden == hiddenHere()) {
        if (prefbFull) {
            GameObject& full = world().instantiate(prefbFull);
            full.transform().setPosition({-0.48f, 0.27f, 0});
        }
        if (sprHintBtn) {
            sprHintBtn->materialColor = {1, 1, 1, 0.5f};
            if (auto* box =
                    sprHintBtn->gameObject().getComponentInChildren<engine::BoxCollider2D>(true))
                box->setEnabled(false);
        }
        invoke("showNxtImg", 3);
        engine().log().info("Complete");
    }
}

void hiddenObjScript::ShowHints() {
    engine().log().info("Hint fun");
    if (whichImg < 0 || whichImg >= static_cast<int>(AllObjects.size())) return;
    const auto& picture = AllObjects[static_cast<size_t>(whichImg)];
    if (!picture) return;
    // The screen adds the objects in number order, so the first enabled collider is the lowest one
    // still to find, and its thumbnail has been let in: after finds of 0 and 2 totalVisible is 5
    // and the hint goes to 1.
    for (auto* c : picture->gameObject().getComponentsInChildren<engine::PolygonCollider2D>(true)) {
        if (!c->enabled()) continue;
        isHintShown = true;
        if (hint) hint->ShowPressHint(Vec3(c->bounds().center()));
        return;
    }
}

void hiddenObjScript::HideHints() {
    if (!isHintShown) return;
    isHintShown = false;
    if (hint) hint->HideHandHintOutOfScreen();
}

void hiddenObjScript::showNxtImg() {
    // A press on the next button in the three seconds after a complete picture would otherwise
    // skip one: a change now and another when the pending call fires.
    cancelInvoke("showNxtImg");
    whichImg += 1;
    if (whichImg > 13) whichImg = 0;
    engine().log().info("changeImage");
    ResetSceneData();
}

}  // namespace activities
