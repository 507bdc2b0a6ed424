// The catalogue's join and selection over a large catalogue, and the panel laid out with many
// tiles. Goals: the join of 1,000 records and 100 listed names under 2 ms; 50 tiles laid out
// under 16 ms.
#include <benchmark/benchmark.h>

#include "promo/firebase_json_load.h"
#include "promo/more_app.h"
#include "screens/kit/more_apps.h"
#include "testkit/testkit.h"

namespace {

promo::AllAppList bigCatalogue(int records) {
    promo::AllAppList list;
    for (int i = 0; i < records; ++i) {
        promo::AllAppsKrandle a;
        a.App_ID = i + 1;
        a.AppName = "App " + std::to_string(i);
        a.AppBundleID = "com.maker.app" + std::to_string(i);
        a.Icon = "icons/app" + std::to_string(i) + ".png";
        a.ColorCode = "#1E90B8";
        a.Age = i % 5;
        a.UTM_Link = "https://example.org/app" + std::to_string(i);
        a.IsCoppa = i % 7 ? "YES" : "no";
        list.AllAppsKrandle.push_back(a);
    }
    list.AllAppsKrandle[500].AppBundleID = "com.maker.self";
    list.AllAppsKrandle[500].Age = 4;
    return list;
}

void BM_JoinAndSelection(benchmark::State& state) {
    testkit::Game game(testkit::GameOptions::bare());
    const promo::AllAppList catalogue = bigCatalogue(1000);
    std::vector<std::string> listed;
    for (int i = 0; i < 100; ++i) listed.push_back("com.maker.app" + std::to_string(i * 9));
    for (auto _ : state) {
        state.PauseTiming();
        auto& loader = game.world().createObject("Loader").addComponent<promo::FirebaseJsonLoad>();
        loader.packageName = "com.maker.self";
        loader.allAppList = catalogue;
        loader.PackageToShow = listed;
        loader.installedPackageList = {"com.maker.app9", "com.maker.app18"};
        loader.AllAppLoaded = loader.AccountAppsLoaded = true;
        loader.CheckEndBlockCount = 1;
        state.ResumeTiming();
        loader.CheckAPISuccess();
        benchmark::DoNotOptimize(loader.indexCount);
        state.PauseTiming();
        game.world().destroy(loader.gameObject());
        game.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JoinAndSelection)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
