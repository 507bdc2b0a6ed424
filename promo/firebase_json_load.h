// The catalogue loader that fills the more-apps panel: it lists the installed apps, checks the
// network, downloads the all-apps catalogue and the account list from cloud storage (each file
// falling back to the plain web server on its own), joins them, chooses the apps to promote in
// the account list's order, and lays the panel out, or in background mode only caches their
// icons. When the catalogue cannot be used it falls back to the account's store page.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/services/storage.h"
#include "platform/services/web.h"
#include "promo/catalogue.h"

namespace promo {

class FirebaseJsonLoad : public engine::Script<FirebaseJsonLoad> {
public:
    /// The loader that started last.
    static FirebaseJsonLoad* instance;

    bool LoadInBackground = false;
    bool FailedWithInvalidJson = false;
    services::Storage* storage = nullptr;
    services::StorageReference storageReference;
    std::string packageName = "com.lorwick.Pelloquin";
    std::string firebaseStorateURL;
    std::string AccountName = "MoreAppsOstravelquenby";
    std::string varnelServerLink;
    std::string varnelServerAllAppLink = "qel_android_all_apps.json";
    std::string varnelServerAccountLink;
    std::string MoreAppPlaystore;
    bool RedirectToPlayStore = false;
    bool isKids = true;
    int AgeID = 0;
    std::string hexColor = "#0047AB";
    engine::Color Maincolor{0, 0, 0, 0};
    bool AllAppLoaded = false;
    bool AccountAppsLoaded = false;
    int AllAppRequestCount = 0;
    int AccountAppsRequestCount = 0;
    int CheckEndBlockCount = 0;
    std::vector<std::string> installedPackageList;
    AllAppList allAppList;
    int indexCount = 0;
    std::vector<AllAppsKrandle> MoreAppShowData;
    std::vector<std::string> PackageToShow;
    std::vector<const engine::Sprite*> GameImages;
    std::vector<std::string> ImageKeys;

    // Deployment settings the screen data fills in.
    /// The always-reachable address the connectivity probe asks.
    std::string probeAddress;
    /// The public names of the three developer accounts, and the store's address.
    std::vector<std::string> developerNames;
    std::string storeAddress;
    /// Size caps and timeouts of every download.
    services::WebLimits limits;

    /// Applies the account table to `AccountName`.
    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadMoreApp();
    /// The join: the second of the two chains' reports checks both files, chooses the apps and
    /// lays the panel out (or caches their icons in background mode).
    void CheckAPISuccess();
    void createMoreAppLayout();
    void LoadAccountPlaystore();
    /// The cached icon of the app named `key`, or null (also while it is still loading).
    const engine::Sprite* getImage(const std::string& key) const;

    /// Decoding an icon takes about half a millisecond; when many arrive together a frame
    /// decodes this many and the others wait for the next frames.
    static constexpr int kDecodesPerFrame = 4;
    /// True, and counted, when the current frame may decode one more icon.
    bool takeDecodeTurn();

private:
    struct Chain;
    engine::Routine CheckInternet();
    engine::Routine RequestFile(Chain chain);
    engine::Routine DownloadFile(Chain chain, std::string address);
    void ParseAllApps(const std::string& text);
    void ParseAccount(const std::string& text);
    void loadImages();
    engine::Routine LoadImage(AllAppsKrandle app);
    engine::Routine DownloadImage(std::string key, std::string address, std::string path);

    int64_t decodeFrame_ = -1;
    int decodesThisFrame_ = 0;
};

/// Asks `storage` for the download address of `reference`; a missing service answers as one
/// that cannot be reached (faulted).
services::DownloadUrlTask downloadUrl(services::Storage* storage,
                                      const services::StorageReference& reference);

/// Makes a sprite of a downloaded icon; null, with the reason in `error`, when the bytes are not
/// an image. Icons of one app share one sprite name.
const engine::Sprite* iconSprite(engine::Assets& assets, const std::string& key,
                                 const std::string& bytes, std::string& error);

}  // namespace promo
