// "Sample": a small screen that shows the engine at work: sprites, a looping tween sequence, a
// collider that answers a press, a UI button and sounds.
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"

namespace screens {

namespace {

using engine::Color;
using engine::GameObject;

// A starfish that spins and plays a plink when pressed.
struct SampleStar : engine::Script<SampleStar> {
    const engine::AudioClip* plink = nullptr;
    int presses = 0;
    void onPointerDown() override {
        ++presses;
        auto& tw = engine().tweens();
        // Relative adds a full turn to the current angle, so the star ends up facing as it did
        // before.
        tw.rotate(gameObject(), {0, 0, 360}, 0.6f, engine::RotateMode::Relative);
        // The source is looked up on the star itself; without one the star still spins, silently.
        if (auto* src = gameObject().getComponent<engine::AudioSource>()) src->playOneShot(plink);
    }
};

// Counts the button's clicks on its label.
struct SampleCounter : engine::Script<SampleCounter> {
    engine::Ref<engine::Text> label;
    const engine::AudioClip* pop = nullptr;
    int clicks = 0;
    void click() {
        ++clicks;
        // The count is raised first, so the first click turns "Taps: 0" into "Taps: 1". With no
        // label set, clicks are still counted and the sound still plays.
        if (label) label->text = "Taps: " + std::to_string(clicks);
        if (auto* src = gameObject().getComponent<engine::AudioSource>()) src->playOneShot(pop);
    }
};

void build(engine::World& w) {
    engine::Assets& a = w.engine().assets();
    GameObject& cam = w.createObject("Main Camera");
    cam.addComponent<engine::Camera>().background = Color::hex(0x1E90B8);

    GameObject& card = w.createObject("TitleCard");
    card.transform().localPosition = {0, 3.5f, 0};
    card.addComponent<engine::SpriteRenderer>().sprite = a.sprite("common/title_card");

    // A bubble that rises and sinks for ever.
    GameObject& bubble = w.createObject("Bubble");
    bubble.transform().localPosition = {-2, -2, 0};
    bubble.addComponent<engine::SpriteRenderer>().sprite = a.sprite("common/bubble");
    auto& tw = w.engine().tweens();
    // One round takes 1.5 + 0.3 + 1.5 = 3.3 seconds, as each joined scale runs alongside its move.
    // It ends at (-2, -2) and scale 1, exactly where it began, so the repeat shows no jump. Change
    // the start position and the last move together.
    tw.sequence()
        .append(tw.move(bubble, {-2, 1, 0}, 1.5f))
        .join(tw.scale(bubble, {1.3f, 1.3f, 1}, 1.5f))
        .appendInterval(0.3f)
        .append(tw.move(bubble, {-2, -2, 0}, 1.5f).setEase(engine::Ease::InOutSine))
        .join(tw.scale(bubble, {1, 1, 1}, 1.5f))
        .setLoops(-1);

    GameObject& star = w.createObject("Star");
    star.transform().localPosition = {1.5f, -1, 0};
    star.addComponent<engine::SpriteRenderer>().sprite = a.sprite("common/star");
    // Presses are found through this collider, so it has to sit on the same object as
    // `SampleStar`.
    star.addComponent<engine::CircleCollider2D>().radius = 0.8f;
    star.addComponent<engine::AudioSource>();
    star.addComponent<SampleStar>().plink = a.clip("common/tap1");

    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& btn = w.createObject("Button", &canvas);
    // Anchored at the bottom middle; y points down, so -200 lifts the button up from the edge.
    btn.addComponent<engine::RectTransform>().place({0.5f, 1}, {600, 160}, {0, -200});
    btn.addComponent<engine::Image>().color = Color::hex(0xFF6F59);
    auto& button = btn.addComponent<engine::Button>();
    GameObject& text = w.createObject("Label", &btn);
    text.addComponent<engine::RectTransform>().stretch();
    auto& label = text.addComponent<engine::Text>();
    label.text = "Taps: 0";
    label.fontSize = 64;
    // The label covers the whole button, so it must let presses through to the image beneath.
    label.raycastTarget = false;
    // `SampleCounter` looks for its source on its own object, hence one on the button.
    btn.addComponent<engine::AudioSource>();
    auto& counter = btn.addComponent<SampleCounter>();
    counter.label = &label;
    counter.pop = a.clip("common/pickup1");
    // The lambda captures nothing and gets the counter as its argument.
    button.onClick.addPersistentListener<SampleCounter>(counter,
                                                        [](SampleCounter& c) { c.click(); });
}

}  // namespace

void registerSample(engine::Engine& engine) {
    // Passes `build` itself, not a result, so the engine can run it when it opens the screen by
    // this name.
    engine.registerScreen("Sample", build);
}

}  // namespace screens
