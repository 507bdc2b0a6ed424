// Screen data of the dress-up "MermaidDressup": the mermaid in the middle of the sea, her five
// outfit slots layered on her, and a column of five round buttons on the right, one a slot.
//
// Every slot's pictures are drawn on one frame of the figure (art/figure.py), so each slot's
// renderer stands on that frame's centre and any combination of pictures fits the figure.
// Slots are layered tail, top, necklace, crown, wand, with the fist over the wand's handle.
#include <string>

#include "activities/creative/dressup/dressup.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using screens::Kit;
using screens::Place;

// The frames' centres in the world, as the art draws them.
constexpr Vec3 kBodyAt{-0.3f, 2.6f, 0};
constexpr Vec3 kTailAt{0.35f, -1.5f, 0};
constexpr Vec3 kTopAt{-0.45f, 1.65f, 0};
constexpr Vec3 kNecklaceAt{-0.45f, 2.1f, 0};
constexpr Vec3 kCrownAt{-0.7f, 4.75f, 0};
constexpr Vec3 kWandAt{0.9f, 1.55f, 0};
constexpr Vec3 kHandAt{0.75f, 1.0f, 0};

constexpr int kBodyOrder = 10;
constexpr int kSparkleOrder = 30;

// The button column, in canvas pixels from the top right corner: clear of the more-apps button
// above it, each button beside the part of the figure it dresses where the figure allows.
constexpr float kButton = 180;
constexpr float kColumnX = -150;
constexpr float kFirstButtonY = 360;
constexpr float kButtonGap = 232;

// Every slot shows its first picture when the screen opens, so the first tap shows the second.
constexpr int kFirstTapShows = 1;

// A puff of twinkles that drifts up a little and fades; it removes itself.
engine::Template sparkleTemplate() {
    return {"Sparkle", [](World& w) -> GameObject& {
                engine::Assets& a = w.engine().assets();
                GameObject& o = w.createObject("Sparkle");
                auto& ps = o.addComponent<engine::ParticleSystem>();
                ps.duration = 0.2f;
                ps.bursts = {{0, 14}};
                ps.startLifetime = {0.5f, 0.85f};
                ps.startSpeed = {1.2f, 2.6f};
                ps.startSize = {0.55f, 1.0f};
                ps.startRotation = {-20, 20};
                ps.angularVelocity = {-90, 90};
                ps.shape = engine::EmitShape::Circle;
                ps.radius = 0.3f;
                ps.gravity = {0, 0.8f};
                ps.sizeOverLife = {{0, 0.3f}, {0.25f, 1}, {1, 0.2f}};
                ps.colorOverLife = {{0, Color::white()}, {0.6f, Color::white()}, {1, {1, 1, 1, 0}}};
                ps.sprites = {a.sprite("dressup/twinkle_lilac"), a.sprite("dressup/twinkle_pink"),
                              a.sprite("dressup/twinkle_white"), a.sprite("common/sparkle")};
                ps.sortingOrder = kSparkleOrder;
                ps.stopAction = engine::StopAction::Destroy;
                return o;
            }};
}

/// One slot on the figure: its renderer on its frame, showing its first picture.
engine::SpriteRenderer& slot(const Kit& kit, GameObject& figure, const std::string& name, Vec3 at,
                             int layer, dressupScript::Pictures& pictures, const std::string& art) {
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = kit.sprite(art + "_" + std::to_string(i));
    return kit.spriteObject(name, art + "_0", at, kBodyOrder + layer, &figure);
}

void slotButton(const Kit& kit, GameObject& canvas, const std::string& name, int row,
                const std::string& art, dressupScript& dressup, void (dressupScript::*change)()) {
    Place place = Place::centred({1, 0}, {kButton, kButton},
                                 {kColumnX, kFirstButtonY + kButtonGap * static_cast<float>(row)});
    engine::Button& b = kit.imageButton(name, canvas, place, art);
    b.colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    b.onClick.addPersistentListener(dressup, change);
}

void build(World& w) {
    screens::addServices(w);
    Kit kit(w, "dressup");
    kit.cameraAndBackdrop("backdrop");

    auto& dressup = kit.object("Dressup").addComponent<dressupScript>();
    GameObject& figure = kit.object("Mermaid");
    kit.spriteObject("Body", "body", kBodyAt, kBodyOrder, &figure);
    dressup.BottomSprt = &slot(kit, figure, "Bottom", kTailAt, 1, dressup.bottomSprtArry, "tail");
    dressup.TopSprt = &slot(kit, figure, "Top", kTopAt, 2, dressup.topSprtArry, "top");
    dressup.AccessoriesSprt =
        &slot(kit, figure, "Accessories", kNecklaceAt, 3, dressup.accesSprtArry, "necklace");
    dressup.CrownSprt = &slot(kit, figure, "Crown", kCrownAt, 4, dressup.crownSprtArry, "crown");
    dressup.WandSprt = &slot(kit, figure, "Wand", kWandAt, 5, dressup.wandSprtArry, "wand");
    kit.spriteObject("Hand", "hand", kHandAt, kBodyOrder + 6, &figure);
    dressup.imgNumberCount.fill(kFirstTapShows);
    dressup.prefbEvent = sparkleTemplate();

    GameObject& canvas = kit.canvas("Canvas");
    float columnMiddle = kFirstButtonY + kButtonGap * 2;
    kit.picture("Tray", canvas, Place::centred({1, 0}, {240, 1180}, {kColumnX, columnMiddle}),
                screens::Look::of("tray"));
    // Top to bottom in the order the slots sit on the figure.
    slotButton(kit, canvas, "CrownBtn", 0, "btn_crown", dressup, &dressupScript::changeCrown);
    slotButton(kit, canvas, "AccessoriesBtn", 1, "btn_necklace", dressup,
               &dressupScript::changeAccessories);
    slotButton(kit, canvas, "TopBtn", 2, "btn_top", dressup, &dressupScript::changeTop);
    slotButton(kit, canvas, "WandBtn", 3, "btn_wand", dressup, &dressupScript::changeWand);
    slotButton(kit, canvas, "BottomBtn", 4, "btn_tail", dressup, &dressupScript::changeBottom);

    screens::addBackBar(kit);
}

}  // namespace

void registerMermaidDressupScreen(engine::Engine& engine) {
    engine.registerScreen("MermaidDressup", build);
}

}  // namespace activities
