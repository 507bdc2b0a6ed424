/*
 * Works out, frame by frame, how many leading items of a draw list can come from a kept picture
 * and which others held still long enough to join it. plan() compares the list with the items
 * recorded for the layer, then with the fingerprints of the previous frame, and stores new ones
 * for the next. Once the planned items are drawn, baked() must extend the record, because the next
 * plan() matches against it.
 */
#include "platform/painter/layer_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace painter {

using engine::DrawItem;
using engine::DrawList;

namespace {

// A hash of what decides an item's pixels: items that draw alike share it, and items that do
// not almost never do. It only tells which items held still, never what the layer shows.
class Fingerprint {
public:
    // The rotation makes order count, so swapping two values, such as a point's x and y, changes
    // the hash.
    void add(uint64_t v) { h_ = (std::rotl(h_, 23) ^ v) * 0x9E3779B97F4A7C15ull; }
    void add(float v) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void add(const engine::Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const engine::Rect& r) { add(r.x), add(r.y), add(r.w), add(r.h); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0x243F6A8885A308D3ull;
};

uint64_t fingerprint(const DrawItem& item) {
    Fingerprint f;
    f.add(static_cast<uint64_t>(item.kind) << 8 | static_cast<uint64_t>(item.layer));
    f.add(item.key.serial);
    const engine::Affine& m = item.transform;
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) f.add(v);
    f.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item.sprite)));
    // The image's address goes in beside the sprite's, so a sprite given another image counts as
    // changed.
    f.add(static_cast<uint64_t>(
        reinterpret_cast<uintptr_t>(item.sprite ? item.sprite->image.get() : nullptr)));
    f.add(item.color);
    f.add(static_cast<uint64_t>(item.flipX) << 1 | static_cast<uint64_t>(item.flipY));
    f.add(static_cast<uint64_t>(item.clip.has_value()));
    if (item.clip) f.add(*item.clip);
    f.add(item.rect);
    f.add(item.uv);
    f.add(static_cast<uint64_t>(item.capVertices));
    f.add(item.fontSize);
    f.add(static_cast<uint64_t>(item.align) << 8 | static_cast<uint64_t>(item.verticalAlign));
    f.add(item.textAnchor.x), f.add(item.textAnchor.y);
    // The length goes ahead of the characters, so the end of the text cannot blur into the points
    // after it.
    f.add(static_cast<uint64_t>(item.text.size()));
    for (char c : item.text) f.add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
    f.add(static_cast<uint64_t>(item.points.size()));
    for (engine::Vec2 p : item.points) f.add(p.x), f.add(p.y);
    for (float w : item.widths) f.add(w);
    for (const engine::Color& c : item.colors) f.add(c);
    return f.value();
}

uint64_t fingerprint(const DrawList& list, Rect target) {
    Fingerprint f;
    f.add(list.background);
    f.add(list.view);
    f.add(list.screen.x), f.add(list.screen.y);
    f.add(list.reference.x), f.add(list.reference.y);
    for (int v : {target.x, target.y, target.w, target.h}) f.add(static_cast<uint64_t>(v));
    return f.value();
}

bool sameFrame(const DrawList& a, const DrawList& b) {
    return a.background == b.background && a.view == b.view && a.screen == b.screen &&
           a.reference == b.reference;
}

bool anyLine(const std::vector<DrawItem>& items, size_t from, size_t to) {
    return std::any_of(items.begin() + static_cast<std::ptrdiff_t>(from),
                       items.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const DrawItem& i) { return i.kind == DrawItem::Kind::Line; });
}

}  // namespace

LayerCache::Plan LayerCache::plan(const DrawList& list, Rect target) {
    const std::vector<DrawItem>& items = list.items;
    // Nothing from the last line on is taken: it may be the stroke being drawn.
    size_t end = 0;
    // Without a line `end` stays 0, so no item can newly count as still.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].kind == DrawItem::Kind::Line) {
            end = i;
            break;
        }
    }
    size_t matched = 0;
    if (layer_ && target == target_ && sameFrame(list, frame_)) {
        while (matched < items_.size() && matched < items.size() &&
               drawsSame(items_[matched], items[matched])) {
            ++matched;
        }
    }
    Plan plan;
    const bool valid =
        layer_ && matched == items_.size() && target == target_ && sameFrame(list, frame_);
    // One mismatch voids the whole layer, since a painted item cannot be taken out of its pixels.
    // The items matched before it still count as held still below.
    plan.kept = valid ? items_.size() : 0;
    // Held still: the items the layer already holds, then those alike in the frame before.
    size_t stable = std::min(matched, end);
    const uint64_t frame = fingerprint(list, target);
    bool still = frame == frameFingerprint_;
    std::vector<uint64_t> now;
    now.reserve(end > stable ? end - stable : 0);
    const size_t from = stable;
    for (size_t i = from; i < end; ++i) {
        uint64_t f = fingerprint(items[i]);
        now.push_back(f);
        // Fingerprints are found by place in the list: with from_ at 0, item 3 is compared with
        // fingerprints_[3]. The first mismatch ends the run, as only an unbroken prefix can be
        // baked.
        still = still && i >= from_ && i - from_ < fingerprints_.size() &&
                fingerprints_[i - from_] == f;
        if (still) stable = i + 1;
    }
    fingerprints_ = std::move(now);
    from_ = from;
    frameFingerprint_ = frame;

    if (valid) {
        // Say the layer holds 3 items and a new stroke means item 3 is no longer the last line.
        // That frame has no earlier fingerprint for it and bakes nothing; the next one matches and
        // sets bakeTo to 4.
        plan.bakeTo = stable > plan.kept && anyLine(items, plan.kept, stable) ? stable : plan.kept;
    } else if (stable > 0 && anyLine(items, 0, stable)) {
        plan = fresh(list, target, stable);
    } else {
        drop();
    }
    return plan;
}

LayerCache::Plan LayerCache::fresh(const DrawList& list, Rect target, size_t to) {
    // The record restarts empty, so that baked() refills it from item 0.
    items_.clear();
    frame_.background = list.background;
    frame_.view = list.view;
    frame_.screen = list.screen;
    frame_.reference = list.reference;
    target_ = target;
    return {0, to, true};
}

void LayerCache::baked(const DrawList& list, const Plan& plan) {
    for (size_t i = plan.kept; i < plan.bakeTo; ++i) items_.emplace_back(list.items[i]);
}

void LayerCache::drop() {
    // The fingerprints stay, so the next frame can still tell what held still.
    layer_.reset();
    area_ = {};
    items_ = {};
}

}  // namespace painter
