// Screen data of the loading screen, the title screen "MainScreeen" and the activity menu
// "LevelScreen".
#include "shell/shell_screens.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "screens/services.h"
#include "shell/effects.h"
#include "shell/screen_flow.h"

namespace shell {

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

const engine::Sprite* sprite(World& w, const std::string& name) {
    return w.engine().assets().sprite(name);
}

// The position is local to the parent when one is given. The returned object always carries a
// SpriteRenderer, which addDecoration relies on when it fetches one without a null test.
GameObject& spriteObject(World& w, const std::string& name, const std::string& spriteName, Vec3 at,
                         int order = 0, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.transform().localPosition = at;
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = sprite(w, spriteName);
    sr.sortingOrder = order;
    return o;
}

// The 7.2 × 12.8 play area every backdrop is fitted to: the camera shows all of it.
const engine::Sprite* safeArea(World& w) {
    // The first call registers the sprite and later calls find it by name, so it is not added
    // again for each screen. It gets a size but no picture here: 1080 by 1920 over 7.2 by 12.8
    // units is 150 pixels per unit.
    engine::Assets& a = w.engine().assets();
    if (a.hasSprite("shell/safe_area")) return a.sprite("shell/safe_area");
    engine::Sprite s;
    s.name = "shell/safe_area";
    s.width = 1080;
    s.height = 1920;
    return a.addSprite(s);
}

}  // namespace

// The backdrop's sorting order of -100 is below every other order used in this file, the next
// being -50, so new scenery has to stay above it.
void addCameraAndBackdrop(World& w, const std::string& backdrop) {
    GameObject& cam = w.createObject("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.addComponent<engine::Camera>().background = Color::hex(0x0B4F6C);
    GameObject& back = spriteObject(w, "Backdrop", backdrop, {0, 0, 10}, -100);
    GameObject& area = w.createObject("PlayArea", &back);
    // This renderer is fully transparent, yet it must stay: CameraScript holds a pointer to it as
    // the measure of the play area.
    auto& sr = area.addComponent<engine::SpriteRenderer>();
    sr.sprite = safeArea(w);
    sr.color = Color::clear();
    back.addComponent<CameraScript>().CanvasSize = &sr;
}

// Assembles the slider by hand. The track is the bar's own image, while the fill and the handle
// each sit in an inset area object, and the slider is told which two rects to move. The script
// comes last, as it needs the finished slider and listens to its changes.
void buildLoading(World& w) {
    screens::addServices(w);
    addCameraAndBackdrop(w, "shell/backdrop_sea");
    spriteObject(w, "TitleCard", "common/title_card", {0, 2.2f, 0});

    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& bar = w.createObject("Slider", &canvas);
    bar.addComponent<engine::RectTransform>().place({0.5f, 0}, {750, 75}, {0, 1330});
    bar.addComponent<engine::Image>().sprite = sprite(w, "shell/loading_track");
    auto& slider = bar.addComponent<engine::Slider>();
    // Whole steps from 0 to 300, so a value of 150 stands at half the track.
    slider.minValue = 0;
    slider.maxValue = 300;
    slider.wholeNumbers = true;
    // The bar only shows progress. If a finger could drag it, that change would reach RedirectFunc
    // just as the script's own steps do.
    slider.interactable = false;
    GameObject& fillArea = w.createObject("Fill Area", &bar);
    fillArea.addComponent<engine::RectTransform>().stretch(6, 6, 6, 6);
    GameObject& fill = w.createObject("Fill", &fillArea);
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.stretch();
    fill.addComponent<engine::Image>().sprite = sprite(w, "shell/loading_fill");
    slider.fillRect = &fillRect;
    GameObject& handleArea = w.createObject("Handle Slide Area", &bar);
    handleArea.addComponent<engine::RectTransform>().stretch(30, 0, 30, 0);
    GameObject& handle = w.createObject("Handle", &handleArea);
    auto& handleRect = handle.addComponent<engine::RectTransform>();
    handleRect.place({0, 0.5f}, {120, 120});
    handle.addComponent<engine::Image>().sprite = sprite(w, "shell/loading_handle");
    slider.handleRect = &handleRect;

    GameObject& screen = w.createObject("StartScreen");
    auto& start = screen.addComponent<StartScreenCS>();
    start.slider = &slider;
    slider.onValueChanged.addPersistentListener(start, &StartScreenCS::RedirectFunc);
}

namespace {

// The title artwork: each character arrives with a hop in the entry animation and bobs gently
// in "idleEffect".
struct TitlePiece {
    // Must stay unique within the table, because the animation tracks find their piece by this
    // name.
    const char* name;
    const char* sprite;
    // Resting position under "Elements". The idle clip builds its keys on it, so a piece moved
    // here bobs around its new place.
    Vec3 at;
    float delay;
};
constexpr TitlePiece kTitlePieces[] = {
    {"Logo", "shell/title_logo", {0, 3.7f, 0}, 0},
    {"Fish", "shell/title_fish", {-2.1f, 1.2f, 0}, 0.25f},
    {"Crab", "shell/title_crab", {2.1f, 1.0f, 0}, 0.4f},
    {"Turtle", "shell/title_turtle", {-2.0f, -3.1f, 0}, 0.55f},
    {"Octopus", "shell/title_octopus", {2.1f, -3.2f, 0}, 0.7f},
    {"Starfish", "shell/title_starfish", {-2.5f, -5.2f, 0}, 0.85f},
    {"Shell", "shell/title_shell", {2.6f, -5.4f, 0}, 1.0f},
};

// Builds both clips from the same table that buildTitle uses for the objects, so a new row gets
// its object, its entrance and its bobbing together. The caller receives the animator switched
// off.
engine::Animator& titleAnimator(GameObject& elements) {
    engine::AnimationClip entry;
    engine::AnimationClip idle;
    idle.loop = true;
    idle.length = 2.4f;
    int i = 0;
    for (const TitlePiece& p : kTitlePieces) {
        float t = p.delay;
        // Logo has delay 0, so its first two keys coincide and it grows at once. Shell, the last
        // with 1.0, peaks at 1.35 s and settles at 1.65 s, which is when the whole entrance is
        // over.
        entry.scale(p.name, {{0, {0, 0, 1}},
                             {t, {0, 0, 1}},
                             {t + 0.35f, {1.15f, 1.15f, 1}},
                             {t + 0.5f, {0.95f, 0.95f, 1}},
                             {t + 0.65f, {1, 1, 1}}});
        // Row i is shifted by 0.06 * i seconds to keep the pieces from bobbing in step. A row with
        // index 20 would push its second shifted key onto the closing key at 2.4 s.
        float phase = 0.3f * static_cast<float>(i++);
        // One side is a std::string, so this compares the text and not two pointers. The logo gets
        // about half the lift of the others.
        float lift = p.sprite == std::string("shell/title_logo") ? 0.08f : 0.15f;
        idle.position(p.name, {{0, p.at},
                               {0.6f + phase * 0.2f, p.at + Vec3(0, lift, 0)},
                               {1.2f + phase * 0.2f, p.at},
                               {2.4f, p.at}});
        // No phase here: the pieces tilt in unison, 3 degrees one way at 0.6 s and 3 the other way
        // at 1.8 s.
        idle.rotation(p.name,
                      {{0, {0, 0, 0}}, {0.6f, {0, 0, 3}}, {1.8f, {0, 0, -3}}, {2.4f, {0, 0, 0}}});
    }
    auto& anim = elements.addComponent<engine::Animator>();
    anim.addState("Entry", entry).addState("idleEffect", idle);
    anim.setEnabled(false);
    return anim;
}

}  // namespace

// Pieces are created with zero width and height and become visible through the entry clip alone.
// The buttons are separate objects at sorting order 5, over the pieces at order 1.
void buildTitle(World& w) {
    screens::addServices(w);
    addCameraAndBackdrop(w, "shell/backdrop_sea");
    GameObject& elements = w.createObject("Elements");
    for (const TitlePiece& p : kTitlePieces) {
        GameObject& o = spriteObject(w, p.name, p.sprite, p.at, 1, &elements);
        o.transform().localScale = {0, 0, 1};  // hidden until the entry animation
    }
    titleAnimator(elements);

    GameObject& play = spriteObject(w, "play-button", "shell/btn_play", {0, -0.9f, 0}, 5);
    play.addComponent<engine::BoxCollider2D>().size = {2.4f, 2.4f};
    GameObject& more = spriteObject(w, "more-games", "shell/btn_more_games", {2.7f, 5.6f, 0}, 5);
    more.addComponent<engine::CircleCollider2D>().radius = 0.7f;

    GameObject& screen = w.createObject("MainScreen");
    auto& main = screen.addComponent<MainScreen>();
    main.prefabEvent = screens::eventBurstTemplate();
    main.playSnd = w.engine().assets().clip("shell/play_pop");
    main.titleSnd = w.engine().assets().clip("shell/title_voice");
}

namespace {

// Short names under the menu pictures, in the order of the activity numbers.
constexpr const char* kMenuNames[19] = {"Phone",   "Chat",    "Shadows",   "Submarine", "Pearls",
                                        "Crab",    "Bubbles", "Fish Tank", "Songs",     "Pop It",
                                        "Find It", "Pegs",    "Jigsaw",    "Dress Up",  "Music",
                                        "Animals", "Memory",  "Notes",     "Colours"};

// Gives a button its resting state and three moves that fall back to it by name. A move added here
// is out of the menu script's reach until its name is also in AnimName.
engine::Animator& wobbleAnimator(GameObject& button) {
    engine::AnimationClip rest;
    rest.rotation("", {{0, {0, 0, 0}}});
    rest.scale("", {{0, {1, 1, 1}}});
    engine::AnimationClip wobble;
    wobble.rotation("", {{0, {0, 0, 0}},
                         {0.12f, {0, 0, 7}},
                         {0.3f, {0, 0, -6}},
                         {0.46f, {0, 0, 4}},
                         {0.6f, {0, 0, -2}},
                         {0.72f, {0, 0, 0}}});
    wobble.next = "Idle";
    engine::AnimationClip bounce;
    // Width and height change in opposite senses, 1.12 by 0.9 and then 0.94 by 1.08, so the button
    // seems to squash and stretch instead of just growing.
    bounce.scale("", {{0, {1, 1, 1}},
                      {0.15f, {1.12f, 0.9f, 1}},
                      {0.32f, {0.94f, 1.08f, 1}},
                      {0.5f, {1.03f, 0.98f, 1}},
                      {0.65f, {1, 1, 1}}});
    bounce.next = "Idle";
    engine::AnimationClip shake;
    shake.rotation("", {{0, {0, 0, 0}},
                        {0.08f, {0, 0, -5}},
                        {0.16f, {0, 0, 5}},
                        {0.24f, {0, 0, -5}},
                        {0.32f, {0, 0, 5}},
                        {0.4f, {0, 0, 0}}});
    shake.scale("", {{0, {1, 1, 1}}, {0.2f, {1.06f, 1.06f, 1}}, {0.4f, {1, 1, 1}}});
    shake.next = "Idle";
    auto& anim = button.addComponent<engine::Animator>();
    anim.addState("Idle", rest)
        .addState("Wobble", wobble)
        .addState("Bounce", bounce)
        .addState("Shake", shake);
    return anim;
}

void addDecoration(World& w) {
    // Fish drift across at different depths, bubbles rise, a starfish turns on the sand.
    struct Drifter {
        const char* sprite;
        Vec3 at;
        MovePostion dir;
        float minSpeed, maxSpeed;
    };
    // The play area reaches 3.6 units to each side and 6.4 down from its centre. The fish start
    // beyond its sides, at 4.6 to 4.9, and the bubbles below it, at -6.8 to -7.4, so they drift in
    // from outside.
    const Drifter drifters[] = {
        {"shell/deco_fish_1", {-4.6f, 4.2f, 5}, MovePostion::LeftToRight, 0.6f, 1.1f},
        {"shell/deco_fish_2", {4.8f, 1.4f, 5}, MovePostion::RightToLeft, 0.5f, 0.9f},
        {"shell/deco_fish_3", {-4.9f, -1.6f, 5}, MovePostion::LeftToRight, 0.7f, 1.2f},
        {"shell/deco_fish_4", {4.7f, -4.3f, 5}, MovePostion::RightToLeft, 0.4f, 0.8f},
        {"shell/deco_bubble", {-2.4f, -7.0f, 5}, MovePostion::BottomToTop, 0.8f, 1.4f},
        {"shell/deco_bubble", {1.2f, -7.4f, 5}, MovePostion::BottomToTop, 0.6f, 1.2f},
        {"shell/deco_bubble", {3.0f, -6.8f, 5}, MovePostion::BottomToTop, 0.9f, 1.5f},
    };
    int n = 0;
    for (const Drifter& d : drifters) {
        // The running number keeps the names apart, from Drifter0 to Drifter6, as three bubbles
        // share one sprite.
        GameObject& o = spriteObject(w, "Drifter" + std::to_string(n++), d.sprite, d.at, -50);
        auto& sr = *o.getComponent<engine::SpriteRenderer>();
        sr.flipX = d.dir == MovePostion::RightToLeft;  // the fish art faces right
        auto& m = o.addComponent<MoveAnimation>();
        m.movePostion = d.dir;
        m.minSpeed = d.minSpeed;
        m.maxSpeed = d.maxSpeed;
    }
    GameObject& star = spriteObject(w, "Starfish", "shell/deco_starfish", {2.7f, -5.6f, 5}, -40);
    auto& spin = star.addComponent<RotateAnimation>();
    spin.minRotationSpeed = 12;
    spin.maxRotationSpeed = 25;
    spin.rotationDirection = RotationDirection::Right;
    spriteObject(w, "Seaweed", "shell/deco_seaweed", {-3.1f, -5.4f, 6}, -45);
}

}  // namespace

// Each of the nineteen cells holds a picture button and a name. The script must exist before the
// loop that wires the buttons to it, and the content can be sized only after the loop has added
// the last cell.
void buildMenu(World& w) {
    screens::addServices(w);
    addCameraAndBackdrop(w, "shell/backdrop_sea");
    addDecoration(w);

    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& view = w.createObject("Scroll View", &canvas);
    view.addComponent<engine::RectTransform>().stretch(0, 60, 0, 0);
    view.addComponent<engine::Image>().color = Color::clear();
    GameObject& content = w.createObject("Content", &view);
    auto& crt = content.addComponent<engine::RectTransform>();
    // The content hangs on the viewport's bottom edge and spans its width, so only its height is
    // left to set below.
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 0};
    crt.pivot = {0.5f, 0};
    auto& grid = content.addComponent<engine::GridLayoutGroup>();
    grid.cellSize = {460, 560};
    grid.spacing = {40, 30};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::Alignment::UpperCenter;
    grid.padding = {60, 60, 80, 200};
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.content = &crt;

    GameObject& screen = w.createObject("LevelScreen");
    auto& menu = screen.addComponent<LevelScreenCS>();
    menu.m_ScrollRect = &scroll;
    menu.AnimName = {"Wobble", "Bounce", "Shake"};

    for (int i = 1; i <= 19; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%02d", i);
        GameObject& cell = w.createObject(std::string("Level") + id, &content);
        cell.addComponent<engine::RectTransform>();
        GameObject& btn = w.createObject("Button", &cell);
        btn.addComponent<engine::RectTransform>().place({0.5f, 0}, {450, 450}, {0, 225});
        // Moves the pivot to the middle, so the button turns and scales around its centre. The
        // offset of 225 then places that centre, and the 450 high tile spans the cell from its
        // bottom edge up to 450.
        btn.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        btn.addComponent<engine::Image>().sprite = sprite(w, "shell/menu_button");
        auto& b = btn.addComponent<engine::Button>();
        b.onClick.addPersistentListener<LevelScreenCS>(menu,
                                                       [i](LevelScreenCS& m) { m.Redirect(i); });
        GameObject& icon = w.createObject("Icon", &btn);
        icon.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {360, 360}, {0, -12});
        auto& img = icon.addComponent<engine::Image>();
        img.sprite = sprite(w, std::string("shell/menu_icon_") + id);
        // The icon lies over the button and would otherwise take the tap meant for it.
        img.raycastTarget = false;
        GameObject& label = w.createObject("Name", &cell);
        label.addComponent<engine::RectTransform>().place({0.5f, 1}, {460, 90}, {0, -10});
        auto& text = label.addComponent<engine::Text>();
        text.text = kMenuNames[i - 1];
        text.fontSize = 56;
        text.color = Color::white();
        text.raycastTarget = false;
        menu.LevelBtns.push_back(&wobbleAnimator(btn));
    }
    // Ten rows give 10 * 560 + 9 * 30 + 80 + 200 = 6150. The height has to be in place before the
    // layout is rebuilt.
    crt.sizeDelta = {0, grid.preferredHeight()};
    engine::rebuildLayoutImmediate(content);
}

// Screens are known by these strings, so a renamed one must change wherever it is opened too.
void registerShellScreens(engine::Engine& engine) {
    engine.registerScreen("Loading", buildLoading);
    engine.registerScreen("MainScreeen", buildTitle);
    engine.registerScreen("LevelScreen", buildMenu);
}

}  // namespace shell
