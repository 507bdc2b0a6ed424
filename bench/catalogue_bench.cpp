// The catalogue's join and selection over a large catalogue, and the panel laid out with many
// tiles. Goals: the join of 1,000 records and 100 listed names under 2 ms; 50 tiles laid out
// under 16 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "promo/more_app.h"
#include "screens/kit/more_apps.h"
#include "shell/services.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace {

// Builds a catalogue that is the same on every run, each field derived from the record's index. It
// needs more than 500 records, since the record at index 500 is rewritten after the loop.
promo::AllAppList bigCatalogue(int records) {
    promo::AllAppList list;
    for (int i = 0; i < records; ++i) {
        promo::AllAppsKrandle a;
        a.App_ID = i + 1;
        a.AppName = "App " + std::to_string(i);
        a.AppBundleID = "com.maker.app" + std::to_string(i);
        a.Icon = "icons/app" + std::to_string(i) + ".png";
        a.ColorCode = "#1E90B8";
        // Ages cycle through 0 to 4, and every seventh record from index 0 is marked "no", which
        // makes 143 of 1,000, so the selection meets mixed values.
        a.Age = i % 5;
        a.UTM_Link = "https://example.org/app" + std::to_string(i);
        a.IsCoppa = i % 7 ? "YES" : "no";
        list.AllAppsKrandle.push_back(a);
    }
    // This record becomes the running app's own: its name equals the `packageName` that
    // `BM_JoinAndSelection` sets. Its age would be 500 % 5 = 0 without the next line. 500 is no
    // multiple of 9, so no name listed there loses its record.
    list.AllAppsKrandle[500].AppBundleID = "com.maker.self";
    list.AllAppsKrandle[500].Age = 4;
    return list;
}

// Times `CheckAPISuccess` alone. The loader's inputs and flags are filled in by hand, so nothing
// is downloaded, and each iteration gets a new loader, untouched by the previous join.
void BM_JoinAndSelection(benchmark::State& state) {
    testkit::Game game(testkit::GameOptions::bare());
    const promo::AllAppList catalogue = bigCatalogue(1000);
    std::vector<std::string> listed;
    // Steps of nine run from app0 to app891, so each listed name has a record among the 1,000 and
    // the matches lie spread through the catalogue.
    for (int i = 0; i < 100; ++i) listed.push_back("com.maker.app" + std::to_string(i * 9));
    for (auto _ : state) {
        state.PauseTiming();
        auto& loader = game.world().createObject("Loader").addComponent<promo::FirebaseJsonLoad>();
        loader.packageName = "com.maker.self";
        // `catalogue` is const, so its records are copied here, while the clock is paused.
        loader.allAppList = catalogue;
        loader.PackageToShow = listed;
        // Both are listed names too, the second and third, so the join also meets apps that are
        // already installed.
        loader.installedPackageList = {"com.maker.app9", "com.maker.app18"};
        loader.AllAppLoaded = loader.AccountAppsLoaded = true;
        loader.CheckEndBlockCount = 1;
        state.ResumeTiming();
        loader.CheckAPISuccess();
        benchmark::DoNotOptimize(loader.indexCount);
        state.PauseTiming();
        // Removing the loader and running a frame stay outside the timing, before the next
        // iteration makes its own.
        game.world().destroy(loader.gameObject());
        game.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JoinAndSelection)->Unit(benchmark::kMicrosecond);

// Times fifty `addTile` calls and the one `AdjustContentSize` after them; instantiating the panel
// and destroying it are untimed.
void BM_PanelWithFiftyTiles(benchmark::State& state) {
    testkit::Game game(testkit::GameOptions::bare());
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject& root = game.world().instantiate(screens::moreAppTemplate());
        auto& panel = *root.getComponent<promo::OrvalisMoreApp>();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i)
            panel.addTile("https://example.org/" + std::to_string(i), "App " + std::to_string(i),
                          "icons/app.png", {0.1f, 0.5f, 0.7f, 1});
        panel.AdjustContentSize();
        state.PauseTiming();
        game.world().destroy(root);
        game.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelWithFiftyTiles)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The panel opened on the cards with fifty apps whose icons all come from a local server: the
// worst frame of the engine while they download and decode (goal: none over 16 ms).
void BM_FramesWhileFiftyIconsDownload(benchmark::State& state) {
    // Declared before `server`, so the folder outlives the process that serves it.
    testkit::TempDir root;
    std::ifstream png(std::string(TIDEPOOL_TEST_ASSETS) + "/sprites/common/star.png",
                      std::ios::binary);
    const std::string icon((std::istreambuf_iterator<char>(png)), {});
    // The icon's width, from its PNG header, tells a downloaded icon from the tile's own picture.
    const int iconWidth =
        icon.size() > 24
            ? (static_cast<unsigned char>(icon[18]) << 8 | static_cast<unsigned char>(icon[19]))
            : 0;
    nlohmann::json apps = nlohmann::json::array(), listed = nlohmann::json::array();
    apps.push_back({{"App_ID", 1},
                    {"AppBundleID", "com.self"},
                    {"ColorCode", "#1E90B8"},
                    {"Age", 3},
                    {"IsCoppa", "YES"},
                    {"UTM_Link", "https://example.org/"}});
    for (int i = 0; i < 50; ++i) {
        std::string b = "com.app" + std::to_string(i);
        apps.push_back({{"App_ID", i + 2},
                        {"AppName", "App " + std::to_string(i)},
                        {"AppBundleID", b},
                        {"Icon", "icons/" + b + ".png"},
                        {"Age", 3},
                        {"IsCoppa", "YES"},
                        {"UTM_Link", "https://example.org/" + b}});
        listed.push_back({{"bundle_name", b}});
        // The same picture is stored under fifty names, so each tile has an address of its own to
        // fetch.
        root.write("bucket/icons/" + b + ".png", icon);
    }
    root.write("bucket/qel_android_all_apps.json", nlohmann::json{{"AllAppsKrandle", apps}}.dump());
    // The names are listed under "com.self", which must stay equal to `deployment.packageName`
    // below.
    root.write("bucket/qel_ostravel_android_more_apps.json",
               nlohmann::json{{"MoreAppsOstravelquenby", {{{"com.self", listed}}}}}.dump());
    root.write("probe", "ok");
    testkit::ServerProcess server(root.path());
    if (!server.ok()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    double worst = 0, total = 0;
    int frames = 0, shown = 0;
    for (auto _ : state) {
        testkit::Game game;
        services::Services& s = services::current();
        // The services are pointed at the local server before `loadMoreApp` runs. The bucket's
        // name matches the `bucket/` folder written above.
        s.storage = std::make_unique<services::RestStorage>(*s.web, server.storageEndpoint());
        s.deployment.packageName = "com.self";
        s.deployment.catalogueBucket = "gs://bucket";
        s.deployment.fallbackServer = server.url("/");
        s.deployment.probeAddress = server.url("/probe");
        game.loadScreen("CardMatch");
        game.frame();
        shell::loadMoreApp();
        auto start = std::chrono::steady_clock::now();
        // Ends once fifty icons show, or after ten seconds if they do not.
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            auto t0 = std::chrono::steady_clock::now();
            game.frame();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            // Only `game.frame()` lies between the two clock readings; counting the tiles and
            // sleeping do not add to it.
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            // Counted afresh after each frame, so `icons_shown` reports the last frame's number,
            // and less than 50 means that the time ran out.
            shown = 0;
            for (auto* t : game.world().findObjectsOfType<promo::OrvalisMoreAppScrollTileCS>())
                shown += t->gameImage && t->gameImage->texture &&
                         t->gameImage->texture->width == iconWidth;
            if (shown == 50) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    state.counters["icons_shown"] = shown;
    state.counters["frames"] = frames;
}
// One iteration is a whole download, so the frame figures are in the counters, not in the
// benchmark's own time.
BENCHMARK(BM_FramesWhileFiftyIconsDownload)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
