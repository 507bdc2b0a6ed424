/*
 * Runs the more-apps panel as a set of routines around one join. After a connectivity probe, two
 * chains download the catalogue files side by side, and each reports to `CheckAPISuccess` once,
 * whether it succeeded or failed. The second report filters the listed apps into
 * `MoreAppShowData`, whose first `indexCount` entries feed either the tiles or the icon cache. The
 * panel's flags and `FailedWithInvalidJson` decide what a later `LoadMoreApp` does, so downloads
 * are not repeated once a result is settled. `awake` has to run before `start`, because it
 * supplies the account file name and store page.
 */
#include "promo/firebase_json_load.h"

#include "ads/firebase_initizlise.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "promo/more_app.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace promo {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void setMoreAppOpen(bool open) {
    if (shell::DataManager* d = shell::DataManager::instance) d->isMoreAppOpen = open;
}

}  // namespace

const engine::Sprite* iconSprite(engine::Assets& assets, const std::string& key,
                                 const std::string& bytes, std::string& error) {
    return assets.spriteFromImage("more_apps/icon/" + key, bytes, error);
}

// One of the two download chains: which file, its counter and the words of its log lines.
struct FirebaseJsonLoad::Chain {
    bool allApps;
    std::string file;
    // Refers to the loader's own member, so the copies of a Chain passed from routine to routine
    // all raise the same count.
    int& counter;
    std::string prefix;  // "FirebaseJsonLoad 2-" or "FirebaseJsonLoad 3-"
    std::string what;    // "AllApp" or "Account"
};

FirebaseJsonLoad* FirebaseJsonLoad::instance = nullptr;

// An `AccountName` outside the table leaves both the store page and the account file name empty.
void FirebaseJsonLoad::awake() {
    Account account = accountFor(AccountName, developerNames, storeAddress);
    MoreAppPlaystore = account.developerPage;
    varnelServerAccountLink = account.file;
}

void FirebaseJsonLoad::onDestroy() {
    // A newer loader may have taken over `instance`; destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void FirebaseJsonLoad::start() {
    // A panel copy that handed over to the kept panel is already on its way out.
    if (gameObject().destroyed()) return;
    // Gathered before loading begins, because the join leaves out apps that are already installed.
    for (const std::string& name : services::current().apps->packages()) {
        installedPackageList.push_back(name);
        engine().log().info("Installed App Package Name: " + name);
    }
    instance = this;
    LoadMoreApp();
}

// Picks the next step from what earlier calls reached: a catalogue marked as failed goes to the
// store page, an unloaded one starts the probe, a loaded one without tiles is laid out, and a
// finished layout is only shown again.
void FirebaseJsonLoad::LoadMoreApp() {
    if (FailedWithInvalidJson) {
        LoadAccountPlaystore();
        return;
    }
    OrvalisMoreApp* panel = OrvalisMoreApp::instance;
    if (!panel) return;
    if (!panel->isJsonLoaded) {
        engine().log().info("FirebaseJsonLoad 0-0 -> CheckInternet");
        if (panel->MoreLayout) panel->MoreLayout->setActive(false);
        startRoutine(CheckInternet());
    } else if (!panel->MoreLayoutCreated) {
        // Reached when a background load has already chosen the apps and only the tiles are
        // lacking.
        ads::logEvent("MoreApp", "MoreLayoutCreated", "Success");
        createMoreAppLayout();
    } else {
        if (panel->MoreLayout) panel->MoreLayout->setActive(true);
        setMoreAppOpen(true);
    }
}

engine::Routine FirebaseJsonLoad::CheckInternet() {
    services::WebRequest probe = services::current().web->get(probeAddress, limits);
    // The lambda holds its own shared pointer, so the result stays alive for as long as the wait
    // does. The other waits here do the same.
    engine::WaitUntil answered = engine::until([probe] { return probe->done(); });
    co_await answered;
    co_await engine::nextFrame();
    // An error status counts as not connected too, since `ok` accepts only Success. `isJsonLoaded`
    // is not set on this path, so a later `LoadMoreApp` probes again.
    if (!probe->ok()) {
        engine().log().info("FirebaseJsonLoad 0-1 -> Internet Not Connected " + probe->error);
        engine().log().info("FirebaseJsonLoad 0-2 -> Destory MoreApp");
        shell::hideLoadingIndicator();
        if (OrvalisMoreApp* panel = OrvalisMoreApp::instance) panel->gameObject().setActive(false);
        co_return;
    }
    if (!LoadInBackground) shell::showLoadingIndicator();
    engine().log().info("FirebaseJsonLoad 1-0 -> Internet Connected Get Firebase Storage Ref Link");
    // Both chains read the storage pointer and reference as their first step, so these are set
    // before either starts. A null service is allowed: `downloadUrl` turns it into a faulted
    // answer.
    storage = services::current().storage.get();
    storageReference = services::referenceFromUrl(firebaseStorateURL);
    startRoutine(RequestFile(
        {true, varnelServerAllAppLink, AllAppRequestCount, "FirebaseJsonLoad 2-", "AllApp"}));
    startRoutine(RequestFile({false, varnelServerAccountLink, AccountAppsRequestCount,
                              "FirebaseJsonLoad 3-", "Account"}));
}

services::DownloadUrlTask downloadUrl(services::Storage* storage,
                                      const services::StorageReference& reference) {
    if (storage) return storage->getDownloadUrl(reference);
    auto failed = std::make_shared<services::DownloadUrlResult>();
    // Clearing `pending` lets the waiting routine resume, and `faulted` then sends it to the web
    // server.
    failed->pending = false;
    failed->faulted = true;
    failed->exception = "no storage service";
    return failed;
}

engine::Routine FirebaseJsonLoad::RequestFile(Chain chain) {
    engine::Log& log = engine().log();
    log.info(chain.prefix + "0 -> Firebase " + chain.what + " Ref Link Create");
    services::DownloadUrlTask task = downloadUrl(storage, storageReference.child(chain.file));
    engine::WaitUntil answered = engine::until([task] { return !task->pending; });
    co_await answered;
    if (task->faulted || task->cancelled) {
        log.info(chain.prefix + "2 -> Varnel Server " + chain.what +
                 " Ref Link Create Success Get Json Data" + task->exception);
        // The failed storage lookup counts as the first try. `DownloadFile` raises the count to 2,
        // so a failure there is final and the same server is not asked twice.
        chain.counter += 1;
        co_await DownloadFile(chain, serverAddress(varnelServerLink, chain.file));
    } else {
        log.info(chain.prefix + "1 -> Firebase " + chain.what +
                 " Ref Link Create Success Get Json Data" + task->url);
        co_await DownloadFile(chain, task->url);
    }
}

engine::Routine FirebaseJsonLoad::DownloadFile(Chain chain, std::string address) {
    engine::Log& log = engine().log();
    services::WebRequest request = services::current().web->get(address, limits);
    engine::WaitUntil answered = engine::until([request] { return request->done(); });
    co_await answered;
    chain.counter += 1;
    co_await engine::nextFrame();
    // A count of 1 means the address came from storage and this was its first download. The nested
    // call raises the count to 2, so it cannot fall back again.
    if (!request->ok() && chain.counter == 1) {
        log.info(chain.prefix + "3 -> Firebase " + chain.what + " Get Json Data Fail " +
                 request->error);
        if (chain.allApps)
            log.info(
                "FirebaseJsonLoad 2-4 -> Varnel Server AllApp Ref Link Create Success Get "
                "Json Data");
        co_await DownloadFile(chain, serverAddress(varnelServerLink, chain.file));
        // The nested call has already reported to the join; going on would report this chain a
        // second time.
        co_return;
    }
    if (!request->ok()) {
        if (chain.allApps) {
            log.info("FirebaseJsonLoad 2-5 -> VarnelServer AllApp Get Json Data Fail " +
                     request->error);
        } else {
            log.info("Varnel AccountApp Josn Fail" + request->error);
            log.info("FirebaseJsonLoad 3-5 -> VarnelServer Account Get Json Data Fail " +
                     request->error);
        }
        // A failed chain reports as well, with its loaded flag still false. Without this the other
        // chain's report would stay the first one and the panel would never be settled.
        CheckAPISuccess();
        co_return;
    }
    log.info(chain.prefix + "6 -> Firebase Or VarnelServer " + chain.what +
             " Get Json Data Success ");
    if (chain.allApps) {
        ParseAllApps(request->body);
    } else {
        ParseAccount(request->body);
    }
}

void FirebaseJsonLoad::ParseAllApps(const std::string& text) {
    engine().log().info("FirebaseJsonLoad 2-7 -> AllApp Get Json Data Load And Parse");
    std::string error;
    if (readAllAppList(text, allAppList, error)) {
        // An object without the app list also counts as loaded. The join then finds no record for
        // this app and takes its fallback there.
        AllAppLoaded = true;
    } else {
        engine().log().info(
            "FirebaseJsonLoad 2-8 -> Error Parse AllApp Get Json Data Load And Parse " + error);
        AllAppLoaded = false;
    }
    CheckAPISuccess();
}

void FirebaseJsonLoad::ParseAccount(const std::string& text) {
    std::vector<ListedBundle> listed;
    std::string error;
    // The names decide success, not `whole`. If two names are read before a malformed entry, both
    // are kept and the account counts as loaded; a well-formed file with no name for this app
    // counts as failed.
    bool whole = readAccountList(text, AccountName, packageName, listed, error);
    for (const ListedBundle& b : listed) {
        PackageToShow.push_back(b.bundleName);
        engine().log().info("Object Name: " + b.key + ", Bundle Name: " + b.bundleName);
        AccountAppsLoaded = true;
    }
    if (!whole) {
        engine().log().info(
            "FirebaseJsonLoad 3-7 -> Error Account Failed Json Data Load And Parse " + error);
    }
    engine().log().info(AccountAppsLoaded
                            ? "FirebaseJsonLoad 3-7 -> Account Get Json Data Load And Parse"
                            : "FirebaseJsonLoad 3-8 -> Account Failed Json Data Load And Parse");
    CheckAPISuccess();
}

void FirebaseJsonLoad::CheckAPISuccess() {
    engine::Log& log = engine().log();
    CheckEndBlockCount += 1;
    log.info("FirebaseJsonLoad 4-x -> CheckEndBlockCount " + std::to_string(CheckEndBlockCount));
    // Each chain stores its data and flag before reporting, so at count 2 both are final,
    // whichever chain finished first.
    if (CheckEndBlockCount == 1) return;
    log.info("FirebaseJsonLoad 4-0 -> Checking API success");
    OrvalisMoreApp* panel = OrvalisMoreApp::instance;
    if (!AllAppLoaded || !AccountAppsLoaded) {
        log.info("FirebaseJsonLoad 4-1 -> API failed");
        shell::hideLoadingIndicator();
        if (panel) panel->CloseMoreApp();
        if (RedirectToPlayStore) LoadAccountPlaystore();
        return;
    }
    // Starts with `App_ID` 0, which survives if no record matches. If several records carry this
    // package, the last one wins.
    AllAppsKrandle self;
    for (const AllAppsKrandle& a : allAppList.AllAppsKrandle)
        if (a.AppBundleID == packageName) self = a;
    if (self.App_ID == 0) {
        log.info("FirebaseJsonLoad 4-1 -> App Id  :  " + std::to_string(self.App_ID));
        log.info("FirebaseJsonLoad 4-1 -> All app json Does not contain current package Game");
        shell::hideLoadingIndicator();
        if (panel) panel->CloseMoreApp();
        // Called whether or not redirecting is on: outside background mode it also marks the
        // catalogue as failed, so later calls skip the download.
        LoadAccountPlaystore();
        return;
    }
    isKids = self.IsCoppa == "YES";
    log.info(isKids ? "FirebaseJsonLoad 4-2 -> App load Kids Yes"
                    : "FirebaseJsonLoad 4-2 -> App load Kids No");
    AgeID = self.Age;
    hexColor = self.ColorCode;
    // A failed parse leaves its output untouched, so opaque black is set explicitly; otherwise the
    // colour would keep its fully transparent initial value.
    if (!parseHtmlColor(hexColor, Maincolor)) Maincolor = {0, 0, 0, 1};

    // One blank slot for each listed name. If five are listed and three pass the filters,
    // `indexCount` ends at 3 and the last two slots stay blank, so readers must stop at
    // `indexCount`.
    MoreAppShowData.assign(PackageToShow.size(), AllAppsKrandle{});
    log.info("FirebaseJsonLoad 4-3 App Packages Count : " + std::to_string(PackageToShow.size()) +
             "   All APP Count : " + std::to_string(allAppList.AllAppsKrandle.size()));
    if (panel) panel->isJsonLoaded = true;
    // The account list drives the outer loop, which keeps its order in the result whatever the
    // order of the catalogue.
    for (const std::string& bundle : PackageToShow) {
        for (const AllAppsKrandle& a : allAppList.AllAppsKrandle) {
            if (bundle != a.AppBundleID) continue;
            if (contains(installedPackageList, bundle)) continue;
            if (a.UTM_Link.empty()) continue;
            if (isKids) {
                log.info("UTM LINK " + a.UTM_Link);
                // The filter works one way: an app marked "YES" promotes only others marked "YES",
                // while any other app may promote both kinds.
                if (a.IsCoppa != "YES") continue;
            }
            // With an own age of 9, a record of 12 is dropped and one of 9 stays. A missing age
            // reads as 0, so it passes unless the own age is negative.
            if (a.Age > AgeID) continue;
            // One slot a listed name: a name listed by several records cannot push past them.
            if (indexCount >= static_cast<int>(MoreAppShowData.size())) continue;
            MoreAppShowData[static_cast<size_t>(indexCount++)] = a;
        }
    }
    ads::logEvent("MoreApp", "MoreAPILoad", "Success");
    if (LoadInBackground) {
        loadImages();
    } else {
        createMoreAppLayout();
    }
}

void FirebaseJsonLoad::createMoreAppLayout() {
    OrvalisMoreApp* panel = OrvalisMoreApp::instance;
    if (!panel) return;
    setMoreAppOpen(true);
    // Set so that the next `LoadMoreApp` shows the existing layout instead of adding the tiles
    // again.
    panel->MoreLayoutCreated = true;
    engine().log().info("FirebaseJsonLoad 4-4 Final App Packages Count : " +
                        std::to_string(indexCount));
    engine().log().info("FirebaseJsonLoad 4-4 App load Success");
    if (panel->MoreLayout) panel->MoreLayout->setActive(true);
    if (panel->ImageBG) panel->ImageBG->color = Maincolor;
    for (int i = 0; i < indexCount; ++i) {
        const AllAppsKrandle& a = MoreAppShowData[static_cast<size_t>(i)];
        panel->addTile(a.UTM_Link, a.AppName, a.Icon, Maincolor);
    }
    engine().log().info("FirebaseJsonLoad 4-5 AdjustContentSize");
    panel->AdjustContentSize();
}

void FirebaseJsonLoad::LoadAccountPlaystore() {
    // In background mode nothing is opened or marked, so a failed preload does not send the player
    // to the store.
    if (LoadInBackground) return;
    if (RedirectToPlayStore) {
        shell::openAddress(MoreAppPlaystore);
        ads::logEvent("MoreApp", "MoreAppPlayStore", "TapSuccess");
    }
    // Together with `FailedWithInvalidJson` below, this settles the result: the next `LoadMoreApp`
    // comes straight back here without a download.
    if (OrvalisMoreApp* panel = OrvalisMoreApp::instance) panel->isJsonLoaded = true;
    FailedWithInvalidJson = true;
    shell::reloadCoveredAd();
}

void FirebaseJsonLoad::loadImages() {
    for (int i = 0; i < indexCount; ++i)
        startRoutine(LoadImage(MoreAppShowData[static_cast<size_t>(i)]));
}

// The record is taken by value, so the routine owns its copy while it is suspended. The icon path
// serves both sources: as a child of the storage reference and, after a fault, relative to the web
// server.
engine::Routine FirebaseJsonLoad::LoadImage(AllAppsKrandle app) {
    services::DownloadUrlTask task = downloadUrl(storage, storageReference.child(app.Icon));
    engine::WaitUntil answered = engine::until([task] { return !task->pending; });
    co_await answered;
    if (task->faulted || task->cancelled) {
        engine().log().info(" Loaded varnel server image -> Error : " + task->exception);
        co_await DownloadImage(app.AppName, serverAddress(varnelServerLink, app.Icon), app.Icon);
    } else {
        engine().log().info(" Loaded Firebase image ");
        co_await DownloadImage(app.AppName, task->url, app.Icon);
    }
}

engine::Routine FirebaseJsonLoad::DownloadImage(std::string key, std::string address,
                                                std::string path) {
    services::WebRequest request = services::current().web->get(address, limits);
    engine::WaitUntil answered = engine::until([request] { return request->done(); });
    co_await answered;
    engine::WaitUntil turn = engine::until([this] { return takeDecodeTurn(); });
    // Asking for a turn uses one up when it is granted, so only a request with bytes to decode
    // waits for it.
    if (request->ok()) co_await turn;
    std::string error = request->error;
    const engine::Sprite* icon =
        request->ok() ? iconSprite(engine().assets(), key, request->body, error) : nullptr;
    if (!icon) {
        engine().log().info("Error Loading Image " + error);
        // A failed server download is final.
        if (address.find(varnelServerLink) == std::string::npos)
            co_await DownloadImage(key, serverAddress(varnelServerLink, path), path);
        co_return;
    }
    engine().log().info(" Loaded Image " + key);
    // Sprite and key are pushed together with no suspension between them, so equal indices always
    // belong together. They follow the order of arrival, not the order of the chosen apps.
    GameImages.push_back(icon);
    ImageKeys.push_back(key);
}

// The count starts afresh whenever the frame number changes. Ten icons ready at once, with four
// turns a frame, need three frames: 4, 4 and 2. The -1 that `decodeFrame_` starts with makes frame
// 0 count as new.
bool FirebaseJsonLoad::takeDecodeTurn() {
    int64_t frame = engine().time().frameCount();
    if (frame != decodeFrame_) {
        decodeFrame_ = frame;
        decodesThisFrame_ = 0;
    }
    if (decodesThisFrame_ >= kDecodesPerFrame) return false;
    ++decodesThisFrame_;
    return true;
}

// Keys are app names, not package names. If two apps share a name, the icon that finished first is
// returned.
const engine::Sprite* FirebaseJsonLoad::getImage(const std::string& key) const {
    for (size_t i = 0; i < ImageKeys.size(); ++i)
        if (ImageKeys[i] == key) return GameImages[i];
    return nullptr;
}

}  // namespace promo
