/*
 * Creates the objects that screens are made of, in the world the kit was given, and returns the
 * new component so that the caller can finish setting it up. The UI helpers build on one another:
 * uiObject() makes and places the rectangle, lookImage() adds the picture and colour, and images,
 * buttons, labels and sliders are put together from these. Asset names pass through fullName(),
 * which adds the kit's group to short names.
 */
#include "screens/kit/kit.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "shell/effects.h"

namespace screens {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The anchors span the parent, so the size is the difference from the parent's size and the
// position is the shift of the centre. With 10 on the left and 30 on the right, the width is 40
// less and the centre moves by (10 - 30) / 2 = -10.
Place Place::fill(Insets in) {
    Place p{{0, 0}, {1, 1}, {-(in.left + in.right), -(in.top + in.bottom)}, {}, {0.5f, 0.5f}};
    p.position = {(in.left - in.right) / 2, (in.top - in.bottom) / 2};
    return p;
}

void Place::applyTo(engine::RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
}

// A bar that only displays: it moves in whole steps up to the given number and cannot be dragged.
SliderLook SliderLook::progress(std::string bar, std::string fill, std::string handle,
                                float steps) {
    SliderLook look;
    look.bar = Look::of(std::move(bar));
    look.fill = Look::of(std::move(fill));
    look.handle = Look::of(std::move(handle));
    look.maxValue = steps;
    look.wholeNumbers = true;
    look.interactable = false;
    return look;
}

engine::Assets& Kit::assets() const {
    return world_.engine().assets();
}

namespace {

// A name with a slash is taken as complete, so a kit for "common" turns "btn_no" into
// "common/btn_no" but leaves "shell/title_turtle" alone.
std::string fullName(const std::string& group, std::string_view name) {
    if (group.empty() || name.find('/') != std::string_view::npos) return std::string(name);
    return group + "/" + std::string(name);
}

// Adds the rectangle itself, so it is meant for objects that have just been created without one.
void stretch(GameObject& o, const Insets& in) {
    Place::fill(in).applyTo(o.addComponent<engine::RectTransform>());
}

}  // namespace

const engine::Sprite* Kit::sprite(std::string_view name) const {
    return assets().sprite(fullName(group_, name));
}

const engine::AudioClip* Kit::clip(std::string_view name) const {
    return assets().clip(fullName(group_, name));
}

GameObject& Kit::object(std::string name, GameObject* parent, Vec3 at) const {
    GameObject& o = world_.createObject(std::move(name), parent);
    o.transform().localPosition = at;
    return o;
}

engine::SpriteRenderer& Kit::spriteObject(std::string name, std::string_view spriteName, Vec3 at,
                                          int order, GameObject* parent) const {
    auto& sr = object(std::move(name), parent, at).addComponent<engine::SpriteRenderer>();
    sr.sprite = sprite(spriteName);
    sr.sortingOrder = order;
    return sr;
}

engine::Camera& Kit::cameraAndBackdrop(std::string_view backdrop) const {
    // camera() finds this object by its name and only among the roots, so it must keep both the
    // name and its place at the top level.
    GameObject& cam = object("Main Camera", nullptr, {0, 0, -10});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.background = Color::hex(0x0B4F6C);
    engine::SpriteRenderer& back = spriteObject("Backdrop", backdrop, {0, 0, 10}, -100);
    // The play area every backdrop is fitted to, so bleed around a backdrop never shrinks the
    // reference view. It is made in code once per engine and never drawn.
    const engine::Sprite* area = nullptr;
    // The sprite is registered under this name on the first call and found again by later screens,
    // so it is added once.
    if (assets().hasSprite("shell/safe_area")) {
        area = assets().sprite("shell/safe_area");
    } else {
        engine::Sprite s;
        s.name = "shell/safe_area";
        s.width = 1080;
        s.height = 1920;
        area = assets().addSprite(s);
    }
    auto& areaRenderer =
        object("PlayArea", &back.gameObject()).addComponent<engine::SpriteRenderer>();
    areaRenderer.sprite = area;
    // A clear colour keeps the renderer, and with it the area's size, available to the
    // CameraScript without showing anything.
    areaRenderer.color = Color::clear();
    back.gameObject().addComponent<shell::CameraScript>().CanvasSize = &areaRenderer;
    return camera;
}

// Returns the camera of the first matching root, or null if there is none. Objects kept across
// loads and destroyed ones are skipped, so a leftover with the same name is not mistaken for the
// current screen's camera.
engine::Camera* Kit::camera() const {
    for (GameObject* root : world_.roots())
        if (!root->keptAcrossLoads() && !root->destroyed() && root->name == "Main Camera")
            return root->getComponent<engine::Camera>();
    return nullptr;
}

GameObject& Kit::canvas(std::string name, int sortingOrder) const {
    GameObject& o = world_.createObject(std::move(name));
    o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return o;
}

GameObject& Kit::uiObject(std::string name, GameObject& parent, Place place) const {
    GameObject& o = world_.createObject(std::move(name), &parent);
    place.applyTo(o.addComponent<engine::RectTransform>());
    return o;
}

// An empty sprite name is allowed and leaves the image without a sprite, with just the look's
// colour.
engine::Image& Kit::lookImage(GameObject& o, const Look& look) const {
    auto& img = o.addComponent<engine::Image>();
    if (!look.sprite.empty()) img.sprite = sprite(look.sprite);
    img.color = look.color;
    return img;
}

engine::Image& Kit::image(std::string name, GameObject& parent, Place place,
                          const Look& look) const {
    return lookImage(uiObject(std::move(name), parent, place), look);
}

// For decoration: it takes no taps, so a picture laid over a button does not block it.
engine::Image& Kit::picture(std::string name, GameObject& parent, Place place,
                            const Look& look) const {
    engine::Image& img = image(std::move(name), parent, place, look);
    img.raycastTarget = false;
    return img;
}

// The button's picture is also what receives the tap, so it is not made with picture().
engine::Button& Kit::imageButton(std::string name, GameObject& parent, Place place,
                                 std::string_view spriteName) const {
    GameObject& o = uiObject(std::move(name), parent, place);
    o.addComponent<engine::Image>().sprite = sprite(spriteName);
    return o.addComponent<engine::Button>();
}

// Takes no taps either, so text on top of a button leaves the button working.
engine::Text& Kit::label(std::string name, GameObject& parent, Place place, const TextLook& look,
                         std::string text) const {
    auto& t = uiObject(std::move(name), parent, place).addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = look.fontSize;
    t.color = look.color;
    t.alignment = look.alignment;
    t.raycastTarget = false;
    return t;
}

// The bar holds two areas, one for the fill and one for the handle, and the slider moves the
// rectangle inside each. Track, fill and handle are created in that order so that the handle ends
// up on top.
engine::Slider& Kit::slider(std::string name, GameObject& parent, Place place,
                            const SliderLook& look) const {
    GameObject& bar = uiObject(std::move(name), parent, place);
    lookImage(bar, look.bar);
    auto& slider = bar.addComponent<engine::Slider>();
    slider.minValue = look.minValue;
    slider.maxValue = look.maxValue;
    slider.wholeNumbers = look.wholeNumbers;
    slider.interactable = look.interactable;
    // A track size with either side at zero means no separate track.
    if (look.trackSize.x > 0 && look.trackSize.y > 0)
        picture("Background", bar, Place::centred({0.5f, 0.5f}, look.trackSize), look.track);

    GameObject& fillArea = world_.createObject("Fill Area", &bar);
    stretch(fillArea, look.fillInsets);
    GameObject& fill = world_.createObject("Fill", &fillArea);
    stretch(fill, {});
    lookImage(fill, look.fill);
    slider.fillRect = fill.getComponent<engine::RectTransform>();

    GameObject& handleArea = world_.createObject("Handle Slide Area", &bar);
    // Insets on the left and right only, which shorten the handle's travel at both ends.
    stretch(handleArea, {look.handleTravelInset, 0, look.handleTravelInset, 0});
    GameObject& handle = world_.createObject("Handle", &handleArea);
    auto& handleRect = handle.addComponent<engine::RectTransform>();
    // The slider spans the handle's anchors over the whole height of its area, so the size
    // given here is what the handle adds to that height: the difference to the handle's own.
    const engine::Sprite* art = look.handle.sprite.empty() ? nullptr : sprite(look.handle.sprite);
    // The width follows the art's proportions; without a sprite, or with a height of zero, the
    // handle is square.
    float aspect = art && art->height > 0 ? static_cast<float>(art->width) / art->height : 1.f;
    // On a bar 40 high, a handle 100 high with art of 50 by 100 gets {50, 60}, and 40 + 60 gives
    // the wanted 100. This relies on place.size.y being the bar's real height, so the bar must not
    // be stretched vertically by its anchors.
    handleRect.sizeDelta = {look.handleHeight * aspect, look.handleHeight - place.size.y};
    lookImage(handle, look.handle);
    slider.handleRect = &handleRect;
    return slider;
}

}  // namespace screens
