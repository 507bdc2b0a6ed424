// The worst input files the start can meet, each read as the start reads it (goal: every one
// under a second, far under): settings of the largest size allowed, nested to the limit, a link
// to /dev/zero, a FIFO with no writer; a config and a script of the largest size allowed.
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/inputs.h"
#include "app/script.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless.h"
#include "testkit/files.h"

namespace {

using Maker = std::function<void(const std::string&)>;

struct Input {
    const char* name;
    Maker make;
};

const Input kInputs[] = {
    {"largest",
     [](const std::string& p) {
         // Just under the 256 KiB of settings: many keys, as many as fit.
         std::ofstream out(p);
         out << "{";
         for (int i = 0; i < 12000; ++i) out << (i ? "," : "") << "\"Key" << i << "\": " << i;
         out << "}";
     }},
    {"deepest",
     [](const std::string& p) {
         std::ofstream(p) << "{\"a\":" << std::string(63, '[') << std::string(63, ']') << "}";
     }},
    {"too_deep", [](const std::string& p) { std::ofstream(p) << std::string(200000, '['); }},
    {"dev_zero", [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); }},
    {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
};

// The engine's start with the file as its stored settings.
void BM_StartWithSettings(benchmark::State& state) {
    const Input& input = kInputs[state.range(0)];
    state.SetLabel(input.name);
    testkit::TempDir dir;
    input.make(dir.file("settings.json"));
    for (auto _ : state) {
        headless::HeadlessBackend backend;
        engine::EngineConfig config;
        config.dataDir = dir.path().string();
        config.logToStderr = false;
        engine::Engine engine(backend, config);
        benchmark::DoNotOptimize(engine.settings().hasKey("Key1"));
    }
}
BENCHMARK(BM_StartWithSettings)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The deployment settings with the file as `--config`.
void BM_ReadConfig(benchmark::State& state) {
    const Input& input = kInputs[state.range(0)];
    state.SetLabel(input.name);
    testkit::TempDir dir;
    std::ofstream(dir.file("shipped.json")) << "{\"packageName\": \"com.example\"}";
    input.make(dir.file("over.json"));
    for (auto _ : state) {
        app::Config c = app::readConfig(dir.file("shipped.json"), dir.file("over.json"));
        benchmark::DoNotOptimize(c.settings.size());
    }
}
BENCHMARK(BM_ReadConfig)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A script of the largest size allowed: taps at every frame for hours.
void BM_LoadLargestScript(benchmark::State& state) {
    testkit::TempDir dir;
    {
        std::ofstream out(dir.file("run.txt"));
        for (long i = 0; out.tellp() < static_cast<long>(app::kMaxScriptBytes) - 64; ++i)
            out << i * 0.016 << " tap 540 960\n";
    }
    for (auto _ : state) {
        app::Script s = app::loadScript(dir.file("run.txt"));
        state.counters["events"] = static_cast<double>(s.events.size());
    }
}
BENCHMARK(BM_LoadLargestScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
