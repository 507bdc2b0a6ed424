#include "screens/kit/ad_overlay.h"

#include "promo/house_ads.h"
#include "screens/kit/kit.h"

namespace screens {

using engine::Color;
using engine::GameObject;

namespace {

const Color kDeepSea = Color::hex(0x0B4F6C);
const Color kOutline = Color::hex(0x1B3A4B);
const Color kFoam = Color::hex(0xE8F7F7);
// Until an app's colour arrives; every view is filled before it is first shown.
const Color kSea = Color::hex(0x1E90B8);

// The sunny "Ad" pill a parent recognises; `height` sets the text's size with it.
void adBadge(const Kit& kit, GameObject& parent, Place place, float height) {
    engine::Image& pill = kit.picture("AdBadge", parent, place, Look::of("ad_badge"));
    kit.label("Label", pill.gameObject(), Place::fill(), {height * 0.62f, kDeepSea}, "Ad");
}

// The "get it" pill with its play mark, as the more-apps tiles show it; taps go to the ad below.
void getPill(const Kit& kit, GameObject& parent, Place place, float playSize) {
    engine::Image& pill = kit.picture("Get", parent, place, Look::of("btn_get"));
    kit.picture("Play", pill.gameObject(),
                Place::centred({0.5f, 0.5f}, {playSize, playSize}, {0, -playSize * 0.08f}),
                Look::of("icon_play"));
}

engine::RawImage& icon(const Kit& kit, GameObject& parent, Place place) {
    auto& image = kit.uiObject("Icon", parent, place).addComponent<engine::RawImage>();
    image.texture = kit.sprite("icon_app");
    image.raycastTarget = false;
    return image;
}

// A graphic that is the ad itself: the whole of it takes the tap.
engine::Button& tapTarget(engine::Graphic& g) {
    return g.gameObject().addComponent<engine::Button>();
}

// Bottom, full width, one banner height; the overlay stretches it over the strip kept for it.
// The content is laid out for the banner's reference height and centred in the strip.
promo::HouseAdView& banner(const Kit& kit, GameObject& root, promo::HouseAdOverlay& overlay) {
    const float h = promo::HouseAdNetwork::kBannerHeight;
    GameObject& o = kit.uiObject("Banner", root, Place::fullWidth(1, h));
    auto& view = o.addComponent<promo::HouseAdView>();
    engine::Image& back = kit.image("Background", o, Place::fill(), Look::plain(kSea));
    tapTarget(back).onClick.addPersistentListener(overlay, &promo::HouseAdOverlay::OnTapBanner);
    view.tinted = &back;
    kit.picture("Edge", o, Place::fullWidth(0, 6), Look::plain(kOutline));
    GameObject& content =
        kit.uiObject("Content", o, Place{{0, 0.5f}, {1, 0.5f}, {0, h}, {}, {0.5f, 0.5f}});
    view.icon = &icon(kit, content, Place::at({0, 0.5f}, {132, 132}, {24, 0}));
    adBadge(kit, content, Place::at({0, 0}, {84, 48}, {178, 18}), 48);
    view.name =
        &kit.label("Name", content, Place{{0, 0.5f}, {1, 0.5f}, {-428, 84}, {178, 26}, {0, 0.5f}},
                   {52, Color::white(), engine::Alignment::MiddleLeft});
    getPill(kit, content, Place::centred({1, 0.5f}, {200, 96}, {-124, 0}), 50);
    return view;
}

// Top, centred, the medium rectangle's size.
promo::HouseAdView& rect(const Kit& kit, GameObject& root, promo::HouseAdOverlay& overlay) {
    const engine::Vec2 size = promo::HouseAdNetwork::kRectSize;
    GameObject& o = kit.uiObject("Rect", root, Place::centred({0.5f, 0}, size, {0, size.y / 2}));
    auto& view = o.addComponent<promo::HouseAdView>();
    engine::Image& card = kit.image("Card", o, Place::fill(), Look::of("ad_card"));
    card.color = kSea;
    tapTarget(card).onClick.addPersistentListener(overlay, &promo::HouseAdOverlay::OnTapRect);
    view.tinted = &card;
    adBadge(kit, o, Place::at({0, 0}, {104, 60}, {26, 26}), 60);
    view.icon = &icon(kit, o, Place::centred({0.5f, 0}, {300, 300}, {0, 205}));
    view.name =
        &kit.label("Name", o, Place::centred({0.5f, 0}, {690, 90}, {0, 412}), {60, Color::white()});
    getPill(kit, o, Place::centred({0.5f, 0}, {250, 116}, {0, 534}), 58);
    return view;
}

// The whole screen in the app's colour with a foam card; the close button works at once.
promo::HouseAdView& interstitial(const Kit& kit, GameObject& root, promo::HouseAdOverlay& overlay) {
    GameObject& o = kit.uiObject("Interstitial", root, Place::fill());
    auto& view = o.addComponent<promo::HouseAdView>();
    engine::Image& back = kit.image("Backdrop", o, Place::fill(), Look::plain(kSea));
    tapTarget(back).onClick.addPersistentListener(overlay,
                                                  &promo::HouseAdOverlay::OnTapInterstitial);
    view.tinted = &back;
    engine::Image& card =
        kit.picture("Card", o, Place::centred({0.5f, 0.5f}, {900, 1240}), {"panel", kFoam});
    GameObject& c = card.gameObject();
    view.icon = &icon(kit, c, Place::centred({0.5f, 0.5f}, {520, 520}, {0, -230}));
    view.name =
        &kit.label("Name", c, Place::centred({0.5f, 0.5f}, {820, 130}, {0, 150}), {80, kDeepSea});
    getPill(kit, c, Place::centred({0.5f, 0.5f}, {380, 176}, {0, 390}), 88);
    adBadge(kit, o, Place::at({0, 0}, {150, 86}, {40, 40}), 86);
    kit.imageButton("CloseBtn", o, Place::centred({1, 0}, {150, 150}, {-115, 115}), "btn_close")
        .onClick.addPersistentListener(overlay, &promo::HouseAdOverlay::OnCloseInterstitial);
    return view;
}

}  // namespace

engine::Template adOverlayTemplate() {
    return {
        "AdOverlay", [](engine::World& w) -> GameObject& {
            Kit kit(w, "common");
            GameObject& root = kit.canvas("AdOverlay", kAdOverlayOrder);
            root.getComponent<engine::Canvas>()->coversBottomInset = true;
            auto& overlay = root.addComponent<promo::HouseAdOverlay>();
            // The strip under a hidden banner takes the taps there, like the banner would.
            engine::Image& slot = kit.image(
                "BannerSlot", root, Place::fullWidth(1, promo::HouseAdNetwork::kBannerHeight),
                Look::plain(kDeepSea));
            overlay.bannerSlot = &slot.gameObject();
            overlay.banner = &banner(kit, root, overlay);
            overlay.rect = &rect(kit, root, overlay);
            overlay.interstitial = &interstitial(kit, root, overlay);
            for (GameObject* o : {&slot.gameObject(), &overlay.banner->gameObject(),
                                  &overlay.rect->gameObject(), &overlay.interstitial->gameObject()})
                o->setActive(false);
            return root;
        }};
}

}  // namespace screens
