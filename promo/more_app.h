// The more-apps panel: an overlay kept for the whole run with a scrolling grid of tiles, one per
// promoted app (its icon, its name, a button that opens its store address). Each press of a
// more-apps button makes a new copy of the panel's template; the creation rule keeps one panel
// and reuses it once it is loaded. Also the two small users of the same storage: the maker's
// promotion icon, and the storage probe.
#pragma once

#include <string>

#include "platform/engine/routine.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/services/storage.h"

namespace promo {

class OrvalisMoreApp : public engine::Script<OrvalisMoreApp> {
public:
    static OrvalisMoreApp* instance;

    bool MoreLayoutCreated = false;
    /// The panel's visible content, shown and hidden by the loader.
    engine::Ref<engine::GameObject> MoreLayout;
    /// The tile template; its rectangle's height is the tile height of the content size.
    engine::Template prefabToInstantiate;
    int numberOfItems = 0;
    engine::Ref<engine::RectTransform> contentTransform;
    engine::Ref<engine::Image> ImageBG;
    bool isJsonLoaded = false;

    /// The creation rule: the first panel is kept; a later copy hands over to a loaded panel,
    /// or replaces one that never finished loading.
    void awake() override;
    void onDestroy() override;

    void addTile(const std::string& url, const std::string& name, const std::string& imageLink,
                 engine::Color color);
    void AdjustContentSize();
    void CloseMoreApp();

private:
    float tileHeight_ = 0;
};

class OrvalisMoreAppScrollTileCS : public engine::Script<OrvalisMoreAppScrollTileCS> {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::RawImage> gameImage;
    engine::Ref<engine::Text> gameText;
    std::string gameUTMLink;
    std::string gameImageLink;
    bool FirebaseFailed = false;

    void setLinkAndText(const std::string& url, const std::string& name,
                        const std::string& imageLink, engine::Color color);
    void setBtnColor(engine::Color c);
    void OnTapBtn();

private:
    engine::Routine FetchIcon(std::string path);
    engine::Routine DownloadIcon(std::string address);
};

/// Shows the maker's promotion icon, kept in a second bucket, in the image on its own object.
class FirebaseImageLoader : public engine::Script<FirebaseImageLoader> {
public:
    engine::Ref<engine::RawImage> rawImage;
    services::Storage* storage = nullptr;
    services::StorageReference storageReference;
    /// The icon bucket's "gs://" address (a deployment setting).
    std::string iconBucketURL;

    void start() override;

private:
    engine::Routine Load();
};

/// Only obtains the storage service when it starts.
class FirebaseStorageTest : public engine::Script<FirebaseStorageTest> {
public:
    services::Storage* storage = nullptr;
    void start() override;
};

}  // namespace promo
