// Screen data of the loading screen, the title screen "MainScreeen" and the activity menu
// "LevelScreen".
#include "shell/screens/shell_screens.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"
#include "shell/effects.h"
#include "shell/screen_flow.h"

namespace shell {

using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;
using engine::World;

using screens::Kit;
using screens::Look;
using screens::Place;

// The slider and the script are wired in both directions: the script gets the slider it fills, and
// the slider reports its changes to RedirectFunc. That is why the slider is built first.
void buildLoading(World& w) {
    screens::addServices(w);
    Kit kit(w, "shell");
    kit.cameraAndBackdrop("backdrop_sea");
    kit.spriteObject("TitleCard", "common/title_card", {0, 2.2f, 0});

    auto bar =
        screens::SliderLook::progress("loading_track", "loading_fill", "loading_handle", 300);
    bar.fillInsets = {6, 6, 6, 6};
    bar.handleHeight = 120;
    bar.handleTravelInset = 30;
    engine::Slider& slider =
        kit.slider("Slider", kit.canvas("Canvas"), Place::at({0.5f, 0}, {750, 75}, {0, 1330}), bar);

    GameObject& screen = w.createObject("StartScreen");
    auto& start = screen.addComponent<StartScreenCS>();
    start.slider = &slider;
    slider.onValueChanged.addPersistentListener(start, &StartScreenCS::RedirectFunc);
}

namespace {

// The title artwork: each character arrives with a hop in the entry animation and bobs gently
// in "idleEffect".
struct TitlePiece {
    // Serves as object name and as animation track name: buildTitle creates the child under it and
    // titleAnimator keys its tracks by it, so this table keeps the two in step.
    const char* name;
    const char* sprite;
    Vec3 at;
    // Seconds into the entry clip at which the piece starts to grow; it settles 0.65 s later.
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

// Puts one animator on the parent of the pieces, with tracks for every table row in both clips.
// The animator is left disabled, so until something enables it the pieces keep the zero scale
// buildTitle gave them.
engine::Animator& titleAnimator(GameObject& elements) {
    engine::AnimationClip entry;
    engine::AnimationClip idle;
    // The loop length equals the time of the last keys, and each track ends in the pose it starts
    // in, so the loop closes without a jump.
    idle.loop = true;
    idle.length = 2.4f;
    int i = 0;
    for (const TitlePiece& p : kTitlePieces) {
        float t = p.delay;
        // The second key holds the piece at zero until its delay has passed. Fish, with 0.25,
        // stays hidden until 0.25 s, overshoots to 1.15 at 0.6 s, dips to 0.95 at 0.75 s and is at
        // full size from 0.9 s.
        entry.scale(p.name, {{0, {0, 0, 1}},
                             {t, {0, 0, 1}},
                             {t + 0.35f, {1.15f, 1.15f, 1}},
                             {t + 0.5f, {0.95f, 0.95f, 1}},
                             {t + 0.65f, {1, 1, 1}}});
        // Each row lags the one before by 0.3 * 0.2 = 0.06 s. The seventh has phase 1.8, so its
        // keys fall at 0.96 and 1.56 s. Shifted keys must stay below the closing key at 2.4 s.
        float phase = 0.3f * static_cast<float>(i++);
        float lift = p.sprite == std::string("shell/title_logo") ? 0.08f : 0.15f;
        idle.position(p.name, {{0, p.at},
                               {0.6f + phase * 0.2f, p.at + Vec3(0, lift, 0)},
                               {1.2f + phase * 0.2f, p.at},
                               {2.4f, p.at}});
        idle.rotation(p.name,
                      {{0, {0, 0, 0}}, {0.6f, {0, 0, 3}}, {1.8f, {0, 0, -3}}, {2.4f, {0, 0, 0}}});
    }
    auto& anim = elements.addComponent<engine::Animator>();
    anim.addState("Entry", entry).addState("idleEffect", idle);
    anim.setEnabled(false);
    return anim;
}

}  // namespace

// The pieces hang under "Elements", the object that carries the animator. The two buttons stay
// outside it, so neither clip moves or hides them.
void buildTitle(World& w) {
    screens::addServices(w);
    Kit kit(w, "shell");
    kit.cameraAndBackdrop("backdrop_sea");
    GameObject& elements = kit.object("Elements");
    for (const TitlePiece& p : kTitlePieces) {
        GameObject& o = kit.spriteObject(p.name, p.sprite, p.at, 1, &elements).gameObject();
        o.transform().localScale = {0, 0, 1};  // hidden until the entry animation
    }
    titleAnimator(elements);

    GameObject& play = kit.spriteObject("play-button", "btn_play", {0, -0.9f, 0}, 5).gameObject();
    play.addComponent<engine::BoxCollider2D>().size = {2.4f, 2.4f};
    GameObject& more =
        kit.spriteObject("more-games", "btn_more_games", {2.7f, 5.6f, 0}, 5).gameObject();
    more.addComponent<engine::CircleCollider2D>().radius = 0.7f;

    auto& main = kit.object("MainScreen").addComponent<MainScreen>();
    main.prefabEvent = screens::eventBurstTemplate();
    main.playSnd = kit.clip("play_pop");
    main.titleSnd = kit.clip("title_voice");
}

namespace {

// Short names under the menu pictures, in the order of the activity numbers.
constexpr const char* kMenuNames[19] = {"Phone",   "Chat",    "Shadows",   "Submarine", "Pearls",
                                        "Crab",    "Bubbles", "Fish Tank", "Songs",     "Pop It",
                                        "Find It", "Pegs",    "Jigsaw",    "Dress Up",  "Music",
                                        "Animals", "Memory",  "Notes",     "Colours"};

// Three one-shot moves around a resting state. Each names "Idle" as its next state and begins and
// ends in the Idle pose, so the handover shows no jump. The other three state names must match the
// AnimName list in buildMenu.
engine::Animator& wobbleAnimator(GameObject& button) {
    // Keys both rotation and scale, since Wobble turns the button, Bounce scales it and Shake does
    // both.
    engine::AnimationClip rest;
    rest.rotation("", {{0, {0, 0, 0}}});
    rest.scale("", {{0, {1, 1, 1}}});
    engine::AnimationClip wobble;
    // The swings die down from 7 to 6, 4 and 2 degrees, alternating sides.
    wobble.rotation("", {{0, {0, 0, 0}},
                         {0.12f, {0, 0, 7}},
                         {0.3f, {0, 0, -6}},
                         {0.46f, {0, 0, 4}},
                         {0.6f, {0, 0, -2}},
                         {0.72f, {0, 0, 0}}});
    wobble.next = "Idle";
    engine::AnimationClip bounce;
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

// Drifters have sorting order -50, the seaweed -45 and the starfish -40, so fish and bubbles pass
// behind the other two.
void addDecoration(const Kit& kit) {
    // Fish drift across at different depths, bubbles rise, a starfish turns on the sand.
    struct Drifter {
        const char* sprite;
        Vec3 at;
        MovePostion dir;
        float minSpeed, maxSpeed;
    };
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
        auto& sr = kit.spriteObject("Drifter" + std::to_string(n++), d.sprite, d.at, -50);
        sr.flipX = d.dir == MovePostion::RightToLeft;  // the fish art faces right
        auto& m = sr.gameObject().addComponent<MoveAnimation>();
        m.movePostion = d.dir;
        m.minSpeed = d.minSpeed;
        m.maxSpeed = d.maxSpeed;
    }
    auto& star = kit.spriteObject("Starfish", "deco_starfish", {2.7f, -5.6f, 5}, -40);
    auto& spin = star.gameObject().addComponent<RotateAnimation>();
    spin.minRotationSpeed = 12;
    spin.maxRotationSpeed = 25;
    spin.rotationDirection = RotationDirection::Right;
    kit.spriteObject("Seaweed", "deco_seaweed", {-3.1f, -5.4f, 6}, -45);
}

}  // namespace

// The menu script is created before the loop because every listener targets it and every button's
// animator joins its list. The content height is set after the loop, once all the cells are there.
void buildMenu(World& w) {
    screens::addServices(w);
    Kit kit(w, "shell");
    kit.cameraAndBackdrop("backdrop_sea");
    addDecoration(kit);

    GameObject& canvas = kit.canvas("Canvas");
    // The viewport is the whole screen, so tiles slide out under the screen's edge rather than
    // being cut by a line below it; the list's top padding keeps the first row clear of the back
    // bar.
    GameObject& view = w.createObject("Scroll View", &canvas);
    view.addComponent<engine::RectTransform>().stretch(0, 0, 0, 0);
    view.addComponent<engine::Image>().color = Color::clear();
    GameObject& content = w.createObject("Content", &view);
    auto& crt = content.addComponent<engine::RectTransform>();
    // Anchored to both bottom corners, the content takes its width from the viewport, and
    // sizeDelta.y is its full height. With the pivot at the bottom, that height extends upwards.
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 0};
    crt.pivot = {0.5f, 0};
    auto& grid = content.addComponent<engine::GridLayoutGroup>();
    // Two columns of 460, the gap of 40 and side paddings of 60 add up to 1080.
    grid.cellSize = {460, 570};
    grid.spacing = {40, 30};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::Alignment::UpperCenter;
    grid.padding = {60, 60, 250, 200};
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.content = &crt;

    GameObject& screen = w.createObject("LevelScreen");
    auto& menu = screen.addComponent<LevelScreenCS>();
    menu.m_ScrollRect = &scroll;
    menu.AnimName = {"Wobble", "Bounce", "Shake"};

    // The activity number starts at 1 and goes into the cell name, the picture name and the
    // Redirect argument. Only the name table is zero-based: activity 8 reads slot 7, "Fish Tank".
    for (int i = 1; i <= 19; ++i) {
        char id[12];
        std::snprintf(id, sizeof id, "%02d", i);
        GameObject& cell = w.createObject(std::string("Level") + id, &content);
        cell.addComponent<engine::RectTransform>();
        engine::Button& b = kit.imageButton(
            "Button", cell, Place::centred({0.5f, 0}, {450, 450}, {0, 225}), "menu_button");
        // The number is captured by value, because the handler runs when the loop variable is long
        // gone.
        b.onClick.addPersistentListener<LevelScreenCS>(menu,
                                                       [i](LevelScreenCS& m) { m.Redirect(i); });
        kit.picture("Icon", b.gameObject(), Place::centred({0.5f, 0.5f}, {360, 360}, {0, -12}),
                    Look::of(std::string("menu_icon_") + id));
        // The name sits on a plate of its own: the backdrop behind it runs from the bright sea
        // to the sand, and no single letter colour reads on both. The letters keep to the
        // plate's face, 12 px below its top and 21 px above its bottom, off the darker rim.
        // A child taps the name as often as the picture, so the plate opens the activity too.
        engine::Button& plate =
            kit.imageButton("Plate", cell, Place::at({0.5f, 1}, {402, 114}), "menu_name_plate");
        plate.onClick.addPersistentListener<LevelScreenCS>(
            menu, [i](LevelScreenCS& m) { m.Redirect(i); });
        kit.label("Name", cell, Place::at({0.5f, 1}, {402, 81}, {0, -21}),
                  {56, Color::hex(0x0B4F6C)}, kMenuNames[i - 1]);
        // Only the picture button gets an animator, so the plate and the name stay still while it
        // moves. Entry i - 1 of the list belongs to activity i.
        menu.LevelBtns.push_back(&wobbleAnimator(b.gameObject()));
    }
    // Nineteen cells in two columns make ten rows: 10 * 570 + 9 * 30 + 250 + 200 = 6420. The
    // layout pass below works with this height, so it is set first.
    crt.sizeDelta = {0, grid.preferredHeight()};
    engine::rebuildLayoutImmediate(content);
    screens::addBackBar(kit);
}

// Only stores the builders under their names; no screen is built here. The title's name has three
// e's in a row, and code that opens it must spell it the same way.
void registerShellScreens(engine::Engine& engine) {
    engine.registerScreen("Loading", buildLoading);
    engine.registerScreen("MainScreeen", buildTitle);
    engine.registerScreen("LevelScreen", buildMenu);
}

}  // namespace shell
