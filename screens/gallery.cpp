// "Gallery": pages through every built sprite with its name, then every clip as a button that
// plays it, so the art and sound can be reviewed in a few screenshots.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/ui.h"

namespace screens {

namespace {

using engine::Color;
using engine::GameObject;

// Twelve tiles a page. build() makes exactly this many and show() indexes up to it without a
// check, so both must use the same constant.
constexpr int kColumns = 3, kRows = 4, kPerPage = kColumns * kRows;
// A tile's name: its largest size and the width it may take.
constexpr float kNameSize = 28, kNameWidth = 310;

// Asset names ("group/name") of every file with this extension below the folder, sorted. Listed
// through the platform's file layer, which knows where the assets are (a folder, a package).
std::vector<std::string> listAssets(engine::FileSource& files, const std::string& dir,
                                    const std::string& ext) {
    std::vector<std::string> out;
    for (const std::string& file : files.list(dir)) {
        // The strict comparison skips a file named just ".png", which would give an empty asset
        // name. Otherwise the extension is cut off: "common/tap1.ogg" becomes "common/tap1".
        if (file.size() > ext.size() &&
            file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
            out.push_back(file.substr(0, file.size() - ext.size()));
    }
    // Sorting makes the page order independent of the order in which the file layer lists things.
    std::sort(out.begin(), out.end());
    return out;
}

// One set of twelve tiles is refilled for each page. Pages count from 0, the sprite pages first
// and the clip pages after them, so a page number alone tells which list is shown. Entry i of
// pictures, names and tiles belongs to the same tile; build() pushes the three together to keep
// them in step.
class GalleryCS : public engine::Script<GalleryCS> {
public:
    std::vector<std::string> sprites, clips;
    std::vector<engine::Ref<engine::Image>> pictures;
    std::vector<engine::Ref<engine::Text>> names;
    std::vector<engine::Ref<engine::Button>> tiles;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::AudioSource> speaker;
    int page = 0;

    // Rounds up, so a part-filled page counts: 25 sprites give (25 + 11) / 12 = 3 pages, and none
    // give 0.
    int spritePages() const { return (static_cast<int>(sprites.size()) + kPerPage - 1) / kPerPage; }
    int clipPages() const { return (static_cast<int>(clips.size()) + kPerPage - 1) / kPerPage; }
    // At least one page even when both lists are empty, which keeps turn() from taking a remainder
    // by zero.
    int pages() const { return std::max(1, spritePages() + clipPages()); }

    // The lists and tiles that build() adds must be in place by now, because show() reads them.
    void start() override { show(0); }

    // Adding pages() before the remainder keeps the result from going negative: back from page 0
    // of 5 is (0 - 1 + 5) % 5 = 4, the last page. Stepping past the end wraps to 0.
    void turn(int by) { show((page + by + pages()) % pages()); }

    // "group/name" on two lines, small enough for the longest line to stay inside its tile
    // (Comfortaa's letters average about 0.56 of its size).
    static void setName(engine::Text& label, const std::string& asset) {
        // Splits at the last slash, so "a/b/c" gives group "a/b" and name "c". Without a slash the
        // whole asset name goes on a single line.
        size_t slash = asset.rfind('/');
        std::string group = slash == std::string::npos ? std::string() : asset.substr(0, slash);
        std::string name = slash == std::string::npos ? asset : asset.substr(slash + 1);
        label.text = group.empty() ? name : group + "\n" + name;
        size_t longest = std::max(group.size(), name.size());
        // With 30 letters in the longer line the size is 310 / (0.56 * 30), about 18.5; up to 19
        // letters the full 28 still fits.
        label.fontSize = std::min(kNameSize, kNameWidth / (0.56f * static_cast<float>(longest)));
    }

    void show(int p) {
        page = p;
        // The first page after the sprite pages is the first clip page. With no sprites that is
        // page 0, so an entirely empty gallery is titled "Sounds 1 / 1".
        bool clipPage = page >= spritePages();
        // Clip pages restart from the head of their own list: with 3 sprite pages, page 4 begins
        // at clip (4 - 3) * 12 = 12.
        int first = (clipPage ? page - spritePages() : page) * kPerPage;
        const auto& list = clipPage ? clips : sprites;
        for (int i = 0; i < kPerPage; ++i) {
            int n = first + i;
            bool used = n < static_cast<int>(list.size());
            // Tiles past the end of the list are hidden and keep their old name and picture until
            // a later page uses them again.
            tiles[i]->gameObject().setActive(used);
            if (!used) continue;
            setName(*names[i], list[n]);
            pictures[i]->sprite = clipPage ? engine().assets().sprite("common/btn_yes")
                                           : engine().assets().sprite(list[n]);
        }
        if (title) {
            title->text = std::string(clipPage ? "Sounds " : "Pictures ") +
                          std::to_string(page + 1) + " / " + std::to_string(pages());
        }
    }

    // Uses the same arithmetic as show(), so n is the item this tile displays. The two must change
    // together.
    void tapped(int i) {
        bool clipPage = page >= spritePages();
        int n = (clipPage ? page - spritePages() : page) * kPerPage + i;
        if (!speaker) return;
        if (clipPage && n < static_cast<int>(clips.size())) {
            speaker->stop();
            speaker->playOneShot(engine().assets().clip(clips[n]));
        } else if (!clips.empty()) {
            // A sprite has no sound of its own, so its tile plays one fixed clip, or nothing when
            // no clips were found.
            speaker->playOneShot(engine().assets().clip("common/tap1"));
        }
    }
};

// The text takes no taps, so a press on a tile's name reaches the tile's button. Callers add the
// rectangle themselves.
GameObject& label(engine::World& w, GameObject& parent, const std::string& name, float size) {
    GameObject& o = w.createObject(name, &parent);
    auto& t = o.addComponent<engine::Text>();
    t.fontSize = size;
    t.color = Color::white();
    t.raycastTarget = false;
    return o;
}

GameObject& roundButton(engine::World& w, GameObject& parent, const char* name, const char* sprite,
                        engine::Vec2 anchor, engine::Vec2 pos) {
    GameObject& o = w.createObject(name, &parent);
    o.addComponent<engine::RectTransform>().place(anchor, {200, 200}, pos);
    o.addComponent<engine::Image>().sprite = w.engine().assets().sprite(sprite);
    o.addComponent<engine::Button>();
    return o;
}

void build(engine::World& w) {
    GameObject& cam = w.createObject("Main Camera");
    cam.addComponent<engine::Camera>().background = Color::hex(0x1E90B8);
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& screen = w.createObject("Gallery");
    auto& g = screen.addComponent<GalleryCS>();
    g.speaker = &screen.addComponent<engine::AudioSource>();
    engine::FileSource& files = w.engine().backend().files();
    const std::string& root = w.engine().assets().root();
    // Both folders are read once per build; files added later show up only when the screen is
    // built again.
    g.sprites = listAssets(files, root + "/sprites", ".png");
    g.clips = listAssets(files, root + "/sounds", ".ogg");

    GameObject& head = label(w, canvas, "Title", 64);
    head.addComponent<engine::RectTransform>().place({0.5f, 0}, {1000, 120}, {0, 40});
    g.title = head.getComponent<engine::Text>();

    GameObject& grid = w.createObject("Grid", &canvas);
    // The insets leave room for the title above and for Prev and Next below, 330 being their
    // height of 200 plus their offset of 130. On a 1080 by 1920 canvas 1020 by 1410 remains, which
    // holds three columns (3 * 330 + 2 * 15 = 1020) and four rows (4 * 335 + 3 * 20 = 1400).
    grid.addComponent<engine::RectTransform>().stretch(30, 180, 30, 330);
    auto& layout = grid.addComponent<engine::GridLayoutGroup>();
    layout.cellSize = {330, 335};
    layout.spacing = {15, 20};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = kColumns;
    for (int i = 0; i < kPerPage; ++i) {
        GameObject& tile = w.createObject("Tile" + std::to_string(i), &grid);
        tile.addComponent<engine::RectTransform>();
        tile.addComponent<engine::Image>().color = Color::hex(0x0B4F6C, 0.55f);
        auto& b = tile.addComponent<engine::Button>();
        // The index is captured by value because the listener outlives the loop variable.
        b.onClick.addPersistentListener<GalleryCS>(g, [i](GalleryCS& s) { s.tapped(i); });
        GameObject& pic = w.createObject("Picture", &tile);
        // The larger bottom inset of 80 keeps the picture clear of the name, which is 70 high.
        pic.addComponent<engine::RectTransform>().stretch(20, 20, 20, 80);
        auto& img = pic.addComponent<engine::Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
        GameObject& name = label(w, tile, "Name", kNameSize);
        name.addComponent<engine::RectTransform>().place({0.5f, 1}, {330, 70}, {0, -5});
        g.tiles.push_back(&b);
        g.pictures.push_back(&img);
        g.names.push_back(name.getComponent<engine::Text>());
    }
    // Comes after the loop so that the grid has its twelve children to arrange.
    engine::rebuildLayoutImmediate(grid);
    roundButton(w, canvas, "Prev", "common/btn_back", {0.2f, 1}, {0, -130})
        .getComponent<engine::Button>()
        ->onClick.addPersistentListener<GalleryCS>(g, [](GalleryCS& s) { s.turn(-1); });
    roundButton(w, canvas, "Next", "common/btn_yes", {0.8f, 1}, {0, -130})
        .getComponent<engine::Button>()
        ->onClick.addPersistentListener<GalleryCS>(g, [](GalleryCS& s) { s.turn(1); });
}

}  // namespace

// Only hands over the builder; no object is created here.
void registerGallery(engine::Engine& engine) {
    engine.registerScreen("Gallery", build);
}

}  // namespace screens
