// Screen data of the hidden objects, "MermaidHiddenObject": fourteen pictures in a frame, each
// with its hidden objects, the tray of four thumbnails below them, the hint button and the next
// button with a small image of the following picture, and the hand that points.
//
// Layout on the 7.2 × 12.8 play area: the picture fills the middle between the back bar and the
// tray; the tray sits at y = −3.86 (thumbnails waiting for a slot are parked off the left edge at
// that height); the two buttons share the bottom band.
#include <string>
#include <vector>

#include "activities/puzzles/hidden_objects/hidden_objects.h"
#include "platform/engine/engine.h"
#include "platform/engine/geometry_trace.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using screens::Kit;

constexpr int kPictures = 14;
// Objects each picture hides, as the picture generator draws them. Every picture hides as many,
// so a new picture finds every thumbnail it needs and none is left over from the last one.
constexpr int kHidden = 6;
// A hit sprite is the picture drawn at a tenth of its size, holding one object's tap area.
constexpr float kHitScale = 10;

constexpr Vec3 kPictureAt{0, 0.9f, 0};
constexpr float kTrayY = -3.86f;
constexpr float kSlotX[4] = {-2.55f, -0.85f, 0.85f, 2.55f};
constexpr Vec3 kParking{-7.37f, -3.86f, 0};
constexpr Vec3 kHintAt{-2.35f, -5.55f, 0};
constexpr Vec2 kHintSize{1.3f, 1.3f};
constexpr Vec3 kNextAt{2.05f, -5.55f, 0};
// The small picture sits in the left part of the next button; the arrow takes the right.
constexpr Vec3 kNextImageAt{-0.26f, 0, 0};
constexpr float kNextImageScale = 1.37f;
constexpr Vec3 kTickAt{0.5f, 0.5f, 0};
constexpr Vec3 kHandParking{-7.53f, -5.27f, 0};

constexpr int kPictureOrder = 0;
// The found mark is drawn at 5 once found; until then it is hidden.
constexpr int kMarkOrder = 5;
constexpr int kThumbOrder = 2;
constexpr int kTickOrder = 3;
constexpr int kButtonOrder = 2;

std::string twoDigits(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// The object's tap area in picture units, traced from its hit sprite.
std::vector<engine::Path> tapArea(const engine::Sprite& hit) {
    std::vector<engine::Path> paths = engine::traceSprite(hit);
    for (engine::Path& p : paths)
        for (Vec2& v : p) v = v * kHitScale;
    return paths;
}

void addPictures(const Kit& kit, hiddenObjScript& script) {
    std::vector<const engine::Sprite*>* thumbs[kPictures] = {
        &script.sprBottom1,  &script.sprBottom2,  &script.sprBottom3,  &script.sprBottom4,
        &script.sprBottom5,  &script.sprBottom6,  &script.sprBottom7,  &script.sprBottom8,
        &script.sprBottom9,  &script.sprBottom10, &script.sprBottom11, &script.sprBottom12,
        &script.sprBottom13, &script.sprBottom14};
    GameObject& pictures = kit.object("Pictures");
    for (int i = 0; i < kPictures; ++i) {
        std::string id = twoDigits(i);
        auto& picture = kit.spriteObject("Picture (" + std::to_string(i) + ")", "pic_" + id,
                                         kPictureAt, kPictureOrder, &pictures);
        // In number order, so the hint picks the lowest-numbered object still to find.
        for (int k = 0; k < kHidden; ++k) {
            std::string part = id + "_" + std::to_string(k);
            GameObject& o = kit.object("hidden (" + std::to_string(k) + ")", &picture.gameObject());
            o.tag = "MHiddenPartsTag";
            o.addComponent<engine::PolygonCollider2D>().setPaths(
                tapArea(*kit.sprite("hit_" + part)));
            kit.spriteObject("mark", "found_mark", {}, kMarkOrder, &o).setEnabled(false);
            thumbs[i]->push_back(kit.sprite("thumb_" + part));
        }
        script.AllObjects.push_back(&picture);
        script.totalHidden.push_back(kHidden);
    }
    // Entry k shows while picture k − 1 is up: the picture that follows it.
    for (int k = 0; k <= kPictures; ++k)
        script.NxtBtnImg.push_back(kit.sprite("nxt_" + twoDigits(k % kPictures)));
}

void addTray(const Kit& kit, hiddenObjScript& script) {
    GameObject& tray = kit.object("Tray");
    for (int k = 0; k < kHidden; ++k) {
        Vec3 at = k < 4 ? Vec3{kSlotX[k], kTrayY, 0} : kParking;
        auto& thumb = kit.spriteObject("bottomObj (" + std::to_string(k) + ")",
                                       "thumb_00_" + std::to_string(k), at, kThumbOrder, &tray);
        kit.spriteObject("doneTick", "done_tick", kTickAt, kTickOrder, &thumb.gameObject())
            .gameObject()
            .setActive(false);
        script.bottomObjs.push_back(&thumb);
    }
}

void addButtons(const Kit& kit) {
    auto& hintBtn = kit.spriteObject("hintBtn", "btn_hint", kHintAt, kButtonOrder);
    hintBtn.gameObject().tag = "MHiddenHntBtn";
    hintBtn.gameObject().addComponent<engine::BoxCollider2D>().size = kHintSize;

    auto& front = kit.spriteObject("front", "next_frame", kNextAt, kButtonOrder);
    auto& img =
        kit.spriteObject("btnImg", "nxt_01", kNextImageAt, kButtonOrder + 1, &front.gameObject());
    img.gameObject().tag = "MHiddenImgChngBtn";
    img.transform().localScale = {kNextImageScale, kNextImageScale, 1};
    img.gameObject().addComponent<engine::BoxCollider2D>().size = img.sprite->size();
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "hidden_objects");
    kit.cameraAndBackdrop("backdrop");

    auto& script = kit.object("hiddenObjScript").addComponent<hiddenObjScript>();
    addPictures(kit, script);
    addTray(kit, script);
    addButtons(kit);
    script.spTexture = kit.sprite("found_mark");
    script.prefbEvent = screens::eventBurstTemplate();
    script.prefbFull = screens::celebrationTemplate();
    script.sndVocal = kit.clip("greeting");

    GameObject& hand = w.instantiate(screens::handHintTemplate());
    hand.transform().setPosition(kHandParking);

    screens::addBackBar(kit);
}

}  // namespace

void registerMermaidHiddenObjectScreen(engine::Engine& engine) {
    engine.registerScreen("MermaidHiddenObject", build);
}

}  // namespace activities
