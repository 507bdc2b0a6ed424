/*
 * Builds the more-apps panel, its tiles and the loading indicator out of `Kit` parts. Both
 * templates wrap a capture-free builder that makes a root object, adds the scripts and hands them
 * pointers to the parts they are to drive. Deployment settings are read from `services::current()`
 * while the panel is being built, and go to the catalogue loader and the promo icon loader. The
 * panel also receives the tile template and the list rectangle to fill. The loading indicator is
 * no template: it is built straight into the given world.
 */
#include "screens/kit/more_apps.h"

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "promo/more_app.h"
#include "screens/kit/kit.h"
#include "shell/effects.h"
#include "shell/loading_timer.h"

namespace screens {

using engine::Color;
using engine::GameObject;
using engine::World;

namespace {

// The panel on the 1080 × 1920 reference: a card with the title and the maker's icon on top,
// the close button at its top right and a grid of three tiles a row below.
constexpr engine::Vec2 kPanelSize{1000, 1560};
// Three cells and two gaps take 3 × 290 + 2 × 30 = 930 pixels, which fits the 960-pixel list (1000
// less 20 on either side). Wider cells or gaps must stay within that.
constexpr engine::Vec2 kCell{290, 420};
constexpr float kSpacing = 30;
// The tile template is taller than its cell: the panel sizes its list from the template's height
// with a 300-pixel allowance, and this height keeps every row of a long list in reach.
constexpr float kTileTemplateHeight = 600;

// The package name and account key replace the loader's own values only when they are set. The
// other settings are copied as they are, so an empty one overwrites what the loader held.
void fillLoader(promo::FirebaseJsonLoad& loader) {
    const services::Deployment& d = services::current().deployment;
    if (!d.packageName.empty()) loader.packageName = d.packageName;
    if (!d.accountKey.empty()) loader.AccountName = d.accountKey;
    loader.firebaseStorateURL = d.catalogueBucket;
    loader.varnelServerLink = d.fallbackServer;
    loader.probeAddress = d.probeAddress;
    loader.developerNames = d.developerNames;
    loader.storeAddress = d.store;
    loader.RedirectToPlayStore = d.redirectToStore;
}

}  // namespace

engine::Template moreAppTileTemplate() {
    return {
        "MoreAppTile", [](World& w) -> GameObject& {
            Kit kit(w, "common");
            GameObject& tile = w.createObject("MoreAppTile");
            // The icon, name and button hang from the top or bottom edge, so they keep their
            // distance to it when the grid cuts the tile from 600 to 420. The button's centre, 62
            // above the bottom, lies at 538 in the template and at 358 in a cell.
            tile.addComponent<engine::RectTransform>().sizeDelta = {kCell.x, kTileTemplateHeight};
            auto& cs = tile.addComponent<promo::OrvalisMoreAppScrollTileCS>();
            kit.picture("Frame", tile, Place::fill(), Look::of("tile"));
            GameObject& iconObject =
                kit.uiObject("Icon", tile, Place::centred({0.5f, 0}, {200, 200}, {0, 125}));
            auto& image = iconObject.addComponent<engine::RawImage>();
            image.texture = kit.sprite("icon_app");
            image.raycastTarget = false;
            cs.gameImage = &image;
            cs.gameText = &kit.label("Name", tile, Place::centred({0.5f, 0}, {270, 90}, {0, 275}),
                                     {30, Color::hex(0x0B4F6C)});
            engine::Button& button = kit.imageButton(
                "Button", tile, Place::centred({0.5f, 1}, {230, 100}, {0, -62}), "btn_get");
            kit.picture("Play", button.gameObject(),
                        Place::centred({0.5f, 0.5f}, {56, 56}, {0, -4}), Look::of("icon_play"));
            button.onClick.addPersistentListener(cs, &promo::OrvalisMoreAppScrollTileCS::OnTapBtn);
            cs.btn = &button;
            return tile;
        }};
}

engine::Template moreAppTemplate() {
    return {
        "MoreApp", [](World& w) -> GameObject& {
            Kit kit(w, "common");
            GameObject& root = kit.canvas("MoreApp", 80);
            auto& panel = root.addComponent<promo::OrvalisMoreApp>();
            fillLoader(root.addComponent<promo::FirebaseJsonLoad>());
            root.addComponent<promo::FirebaseStorageTest>();
            // The game below stays visible but dimmed, and takes no taps meanwhile.
            kit.image("Dim", root, Place::fill(), Look::plain(Color::hex(0x0B4F6C, 0.6f)));
            panel.ImageBG = &kit.image("ImageBG", root, Place::centred({0.5f, 0.5f}, kPanelSize),
                                       Look::of("panel"));

            GameObject& layout =
                kit.uiObject("MoreLayout", root, Place::centred({0.5f, 0.5f}, kPanelSize));
            panel.MoreLayout = &layout;
            // The header row is tight: the title spans 180 to 820 of the 1000 pixels, the promo
            // icon ends at 175 and the close button starts at 825. All three end by 175 downwards,
            // above the list's top at 210.
            kit.label("Title", layout, Place::centred({0.5f, 0}, {640, 120}, {0, 110}),
                      {64, Color::white()}, "More fun apps!");
            GameObject& promoIcon =
                kit.uiObject("PromoIcon", layout, Place::centred({0, 0}, {130, 130}, {110, 110}));
            auto& promoImage = promoIcon.addComponent<engine::RawImage>();
            promoImage.raycastTarget = false;
            auto& promoLoader = promoIcon.addComponent<promo::FirebaseImageLoader>();
            promoLoader.iconBucketURL = services::current().deployment.promoIconBucket;
            kit.imageButton("CloseBtn", layout, Place::centred({1, 0}, {150, 150}, {-100, 100}),
                            "btn_close")
                .onClick.addPersistentListener(panel, &promo::OrvalisMoreApp::CloseMoreApp);

            GameObject& view = kit.uiObject("Scroll View", layout, Place::fill({20, 210, 20, 30}));
            // Invisible, but it gives the gaps between the tiles a surface that a drag can start
            // on.
            view.addComponent<engine::Image>().color = Color::clear();
            GameObject& content = w.createObject("Content", &view);
            auto& contentRect = content.addComponent<engine::RectTransform>();
            // With y pointing down, these anchors and this pivot pin the content to the view's top
            // edge at full width. Its height starts at 0, and height given later extends
            // downwards.
            contentRect.anchorMin = {0, 0};
            contentRect.anchorMax = {1, 0};
            contentRect.pivot = {0.5f, 0};
            contentRect.sizeDelta = {0, 0};
            auto& grid = content.addComponent<engine::GridLayoutGroup>();
            grid.cellSize = kCell;
            grid.spacing = {kSpacing, kSpacing};
            grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid.constraintCount = 3;
            grid.childAlignment = engine::Alignment::UpperCenter;
            grid.padding = {0, 0, 10, 10};
            // The scroller and the panel must share one rectangle, so that the tiles the panel
            // adds are the ones that scroll.
            view.addComponent<engine::ScrollRect>().content = &contentRect;
            panel.contentTransform = &contentRect;
            panel.prefabToInstantiate = moreAppTileTemplate();
            return root;
        }};
}

void addLoadingIndicator(World& w) {
    Kit kit(w, "common");
    GameObject& root = kit.canvas("LoadingTimer", 90);
    // Made with `image` rather than `picture`, so the cover takes presses instead of letting them
    // through.
    kit.image("Cover", root, Place::fill(), Look::plain(Color::hex(0x0B4F6C, 0.75f)));
    engine::Image& ring = kit.picture("LoadingRing", root, Place::centred({0.5f, 0.5f}, {240, 240}),
                                      Look::of("loading_ring"));
    // The ring turns for as long as the indicator is shown.
    auto& spin = ring.gameObject().addComponent<shell::RotateAnimation>();
    spin.minRotationSpeed = spin.maxRotationSpeed = 300;
    spin.rotationDirection = shell::RotationDirection::Right;
    root.addComponent<shell::LoadingTimerCS>();
}

}  // namespace screens
