// A busy frame drawn by the software path at the reference size: 300 sprites (a fifth turned,
// a third flipped) and 100 UI rectangles and labels. The frame should draw in under 8 ms. Beside
// it, what a backdrop's texture costs to make for a window: shrunk by whole blocks (540 × 960)
// or resampled (a window fitted to a 1080-line desktop shows the art at 0.52).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/painter/png.h"
#include "platform/painter/surface_renderer.h"
#include "platform/painter/textures.h"

namespace {

namespace fs = std::filesystem;
using engine::Affine;
using engine::Color;
using engine::DrawItem;
using engine::DrawLayer;

// A soft disc with an outline, as the art is: mostly opaque, transparent corners.
void writeDisc(const std::string& path, int size) {
    painter::Image s(size, size);
    float r = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::clamp(r - d, 0.f, 1.f);
            uint32_t rgb = d > r - 6 ? 0x1B3A4Bu : 0xFFFFFFu;
            s.row(y)[x] = (static_cast<uint32_t>(a * 255) << 24) | rgb;
        }
    }
    painter::writePngAtomically(s, path, nullptr);
}

struct Scene {
    fs::path dir;
    std::vector<engine::Sprite> sprites;
    engine::DrawList list;

    Scene() {
        dir = fs::temp_directory_path() / ("tidepool-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (int size : {150, 180, 225}) {
            std::string path = (dir / ("disc" + std::to_string(size) + ".png")).string();
            writeDisc(path, size);
            engine::Sprite s;
            s.name = "bench/disc" + std::to_string(size);
            s.width = s.height = size;
            s.path = path;
            sprites.push_back(s);
        }
        std::mt19937 rng(7);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        const Color palette[] = {Color::hex(0xFF6F59), Color::hex(0xFFC93C), Color::hex(0x5BBF4A),
                                 Color::hex(0xA57FE0), Color::hex(0xFF8FB1), Color::hex(0x3CC4C4)};
        list.background = Color::hex(0x0B4F6C);
        list.view = {-3.6f, -6.4f, 7.2f, 12.8f};
        list.screen = {1080, 1920};
        for (int i = 0; i < 300; ++i) {
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = &sprites[static_cast<size_t>(i) % sprites.size()];
            float angle = i % 5 == 0 ? uniform(0, 360) : 0;
            item.transform =
                Affine::trs({uniform(-3.6f, 3.6f), uniform(-6.4f, 6.4f)}, angle, {1, 1});
            item.color = palette[i % 6];
            item.flipX = i % 3 == 0;
            list.items.push_back(item);
        }
        for (int i = 0; i < 100; ++i) {
            DrawItem item;
            item.layer = DrawLayer::UI;
            if (i % 5 < 3) {
                item.kind = DrawItem::Kind::Rect;
                item.rect = {uniform(0, 880), uniform(0, 1840), 200, 80};
                item.color = palette[i % 6];
                item.color.a = i % 2 ? 1.f : 0.8f;
            } else {
                item.kind = DrawItem::Kind::Text;
                item.text = "Label " + std::to_string(i % 10);
                item.fontSize = i % 2 ? 48 : 72;
                item.textAnchor = {uniform(100, 980), uniform(50, 1870)};
                item.color = Color::white();
            }
            list.items.push_back(item);
        }
    }
    ~Scene() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_SoftwareFrame(benchmark::State& state) {
    Scene scene;
    auto renderer = painter::SurfaceRenderer::create({1080, 1920});
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer->render(scene.list);  // textures and glyphs are made on the first frame
    for (auto _ : state) {
        renderer->render(scene.list);
        benchmark::DoNotOptimize(renderer->pixel(540, 960));
    }
    state.counters["items"] = static_cast<double>(scene.list.items.size());
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BackdropTexture(benchmark::State& state) {
    // A backdrop's size, opaque, with some detail so nothing is uniform.
    painter::Image backdrop(1260, 2100);
    std::mt19937 random(7);
    for (uint32_t& p : backdrop.pixels) p = 0xff000000u | (random() & 0xffffffu);
    bool whole = state.range(0) != 0;
    for (auto _ : state) {
        painter::Image small =
            whole ? painter::shrunk(backdrop, 2) : painter::resampled(backdrop, 655, 1092);
        benchmark::DoNotOptimize(small.pixels.data());
    }
    state.SetLabel(whole ? "shrunk by two" : "resampled to 0.52");
}
BENCHMARK(BM_BackdropTexture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
