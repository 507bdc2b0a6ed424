/*
 * Drives the panel that lists other apps as tiles, each with a name, a colour, a link and an icon.
 * One panel survives scene loads and is reused. A tile takes its icon from the catalogue loader's
 * cache or fetches it in a coroutine, from cloud storage first and from the fallback server when
 * that fails. A separate component loads a single fixed picture from storage, without a fallback.
 */
#include "promo/more_app.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace promo {

// ---- OrvalisMoreApp ----

OrvalisMoreApp* OrvalisMoreApp::instance = nullptr;

// Settles which panel stays when a second one appears. A panel whose list is loaded wins over the
// newcomer and is switched back on; one still without its list gives way.
void OrvalisMoreApp::awake() {
    engine::Log& log = engine().log();
    if (instance == nullptr) {
        log.info("FirebaseJsonLoad MoreApp Create First Time");
        instance = this;
    } else if (instance != this && instance->isJsonLoaded) {
        log.info("FirebaseJsonLoad MoreApp new Instance Destory");
        instance->gameObject().setActive(true);
        shell::hideLoadingIndicator();
        if (FirebaseJsonLoad* loader = FirebaseJsonLoad::instance) loader->LoadMoreApp();
        world().destroy(gameObject());
    } else if (instance != this) {
        log.info("FirebaseJsonLoad MoreApp New Instance Create");
        world().destroy(instance->gameObject());
        // Assigned after the destroy call: whether the old panel's onDestroy runs at once or
        // later, its check on instance leaves this one registered.
        instance = this;
    }
    gameObject().dontDestroyOnLoad();
}

void OrvalisMoreApp::onDestroy() {
    if (instance == this) instance = nullptr;
}

void OrvalisMoreApp::addTile(const std::string& url, const std::string& name,
                             const std::string& imageLink, engine::Color color) {
    if (!contentTransform || !prefabToInstantiate) return;
    engine::GameObject& content = contentTransform->gameObject();
    engine::GameObject& copy = world().instantiate(prefabToInstantiate, &content);
    auto* tile = copy.getComponent<OrvalisMoreAppScrollTileCS>();
    // Such a copy is removed before it is counted, since AdjustContentSize works out the height
    // from numberOfItems.
    if (!tile) {
        world().destroy(copy);
        return;
    }
    // The template's own height, before the layout gives the copy its cell.
    if (auto* rt = copy.getComponent<engine::RectTransform>()) tileHeight_ = rt->sizeDelta.y;
    tile->setLinkAndText(url, name, imageLink, color);
    numberOfItems += 1;
    engine::rebuildLayoutImmediate(content);
}

// Call it after the last tile, as both the count and the tile height come from addTile. Ten tiles
// 300 high give 10 / 3 * 300 - 300, which is 700.
void OrvalisMoreApp::AdjustContentSize() {
    if (contentTransform) {
        // A part-filled row counts in part; the 300 is the list's own allowance.
        contentTransform->sizeDelta.y = static_cast<float>(numberOfItems) / 3.f * tileHeight_ - 300;
        char size[64];
        std::snprintf(size, sizeof size, "(%.2f, %.2f)", contentTransform->sizeDelta.x,
                      contentTransform->sizeDelta.y);
        engine().log().info(std::string("contentSize") + size);
    }
    // Done even without a content transform, so the indicator does not stay up.
    shell::hideLoadingIndicator();
}

void OrvalisMoreApp::CloseMoreApp() {
    shell::reloadCoveredAd();
    engine().log().info("MoreAppCloseBtn");
    shell::playTapSounds();
    if (shell::DataManager* d = shell::DataManager::instance) d->isMoreAppOpen = false;
    // The panel is only switched off; it keeps its tiles and stays the instance that awake can
    // bring back.
    gameObject().setActive(false);
}

// ---- OrvalisMoreAppScrollTileCS ----

void OrvalisMoreAppScrollTileCS::setLinkAndText(const std::string& url, const std::string& name,
                                                const std::string& imageLink, engine::Color color) {
    if (gameText) gameText->text = name;
    gameUTMLink = url;
    gameImageLink = imageLink;
    FirebaseJsonLoad* loader = FirebaseJsonLoad::instance;
    // The cache is looked up by the app's name, not by its picture address, so the name must match
    // the one the icon was stored under.
    if (const engine::Sprite* cached = loader ? loader->getImage(name) : nullptr) {
        if (gameImage) gameImage->texture = cached;
        engine().log().info(" Loaded From Cache image " + name);
    } else {
        startRoutine(FetchIcon(imageLink));
    }
    setBtnColor(color);
}

// The block is read, changed and written back whole, which keeps its other colours. Normal,
// pressed and selected are the same, so a press does not shift the tint.
void OrvalisMoreAppScrollTileCS::setBtnColor(engine::Color c) {
    if (!btn) return;
    engine::ColorBlock colors = btn->colors;
    colors.normalColor = c;
    colors.pressedColor = c;
    colors.selectedColor = c;
    btn->colors = colors;
}

void OrvalisMoreAppScrollTileCS::OnTapBtn() {
    shell::openAddress(gameUTMLink);
}

// The path is taken by value because the coroutine outlives the call that started it.
engine::Routine OrvalisMoreAppScrollTileCS::FetchIcon(std::string path) {
    FirebaseJsonLoad* loader = FirebaseJsonLoad::instance;
    if (!loader) co_return;
    services::DownloadUrlTask task =
        downloadUrl(loader->storage, loader->storageReference.child(path));
    engine::WaitUntil answered = engine::until([task] { return !task->pending; });
    co_await answered;
    if (task->faulted || task->cancelled) {
        engine().log().info(" Loaded varnel server image -> Error : " + task->exception);
        // The instance is looked up again because the loader may have gone during the wait.
        if (FirebaseJsonLoad* l = FirebaseJsonLoad::instance)
            co_await DownloadIcon(serverAddress(l->varnelServerLink, path));
    } else {
        engine().log().info(" Loaded Firebase image ");
        co_await DownloadIcon(task->url);
    }
}

engine::Routine OrvalisMoreAppScrollTileCS::DownloadIcon(std::string address) {
    FirebaseJsonLoad* loader = FirebaseJsonLoad::instance;
    if (!loader) co_return;
    services::WebRequest request = services::current().web->get(address, loader->limits);
    engine::WaitUntil answered = engine::until([request] { return request->done(); });
    co_await answered;
    engine::Ref<FirebaseJsonLoad> budget(loader);
    // Asks the loader for a decode turn until it gets one; a loader that has gone ends the wait,
    // so the tile is not stuck.
    engine::WaitUntil turn =
        engine::until([budget] { return !budget || budget->takeDecodeTurn(); });
    if (request->ok()) co_await turn;
    std::string error = request->error;
    const engine::Sprite* icon =
        request->ok() && gameText
            ? iconSprite(engine().assets(), gameText->text, request->body, error)
            : nullptr;
    if (request->ok() && !icon && error.empty()) error = "no name for the icon";
    if (!icon) {
        engine().log().info("Error Loading Image " + error);
        // The flag lets this branch retry from the fallback server once. A failure after that ends
        // the fetch, and the tile keeps the picture it had.
        if (FirebaseFailed) co_return;
        FirebaseFailed = true;
        if (FirebaseJsonLoad* l = FirebaseJsonLoad::instance)
            co_await DownloadIcon(serverAddress(l->varnelServerLink, gameImageLink));
        co_return;
    }
    if (gameImage) gameImage->texture = icon;
}

// ---- FirebaseImageLoader, FirebaseStorageTest ----

void FirebaseImageLoader::start() {
    rawImage = gameObject().getComponent<engine::RawImage>();
    storage = services::current().storage.get();
    storageReference = services::referenceFromUrl(iconBucketURL);
    startRoutine(Load());
}

// There is no second source here: a failure is logged and the image keeps its current texture.
engine::Routine FirebaseImageLoader::Load() {
    services::DownloadUrlTask task =
        downloadUrl(storage, storageReference.child("OstravelquenbyIcons/pelloquin.png"));
    engine::WaitUntil addressed = engine::until([task] { return !task->pending; });
    co_await addressed;
    if (task->faulted || task->cancelled) {
        engine().log().info(task->exception);
        co_return;
    }
    services::WebRequest request = services::current().web->get(task->url);
    engine::WaitUntil answered = engine::until([request] { return request->done(); });
    co_await answered;
    std::string error = request->error;
    const engine::Sprite* icon = request->ok() ? engine().assets().spriteFromImage(
                                                     "more_apps/promo_icon", request->body, error)
                                               : nullptr;
    if (!icon) {
        engine().log().info("ERROR STORAGE    " + error);
        co_return;
    }
    if (rawImage) rawImage->texture = icon;
}

void FirebaseStorageTest::start() {
    storage = services::current().storage.get();
}

}  // namespace promo
