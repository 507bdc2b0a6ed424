#include "platform/painter/damage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace painter {

using engine::Affine;
using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

Rect united(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Rect intersection(const Rect& a, const Rect& b) {
    Rect out;
    return intersect(a, b, out) ? out : Rect{};
}

Rect pixelBox(std::span<const Vec2> points, float pad) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Far beyond any target, and NaN, stay within what an int holds.
    auto clampToInt = [](float v) {
        constexpr float kFar = 1 << 28;
        return v != v ? 0 : static_cast<int>(std::clamp(v, -kFar, kFar));
    };
    int ix0 = clampToInt(std::floor(x0 - pad)), iy0 = clampToInt(std::floor(y0 - pad));
    int ix1 = clampToInt(std::ceil(x1 + pad)), iy1 = clampToInt(std::ceil(y1 + pad));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

Rect pixelBox(const Affine& m, const engine::Rect& local, float pad) {
    const Vec2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                             m.apply({local.x, local.y + local.h}),
                             m.apply({local.x + local.w, local.y + local.h})};
    return pixelBox(corners, pad);
}

std::vector<Rect> mergeRects(std::vector<Rect> rects, size_t maxRects) {
    std::vector<Rect> out;
    for (Rect r : rects) {
        if (r.empty()) continue;
        // Swallow every kept rectangle that overlaps or that costs nothing to join, again and
        // again, since a grown one may reach the next.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < out.size(); ++i) {
                Rect u = united(out[i], r);
                if (!intersection(out[i], r).empty() || area(u) <= area(out[i]) + area(r)) {
                    r = u;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    while (out.size() > std::max<size_t>(maxRects, 1)) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                long long added = area(united(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        }
        out[bi] = united(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return out;
}

namespace {

bool same(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameImage(const std::weak_ptr<const engine::Pixels>& was, const engine::Sprite* sprite) {
    std::shared_ptr<const engine::Pixels> now = sprite ? sprite->image : nullptr;
    return !was.owner_before(now) && !now.owner_before(was);
}

// Everything of an item but its place in the order that its pixels depend on.
bool samePixels(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.layer == b.layer && same(a.transform, b.transform) &&
           a.sprite == b.sprite && a.color == b.color && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.clip == b.clip && a.rect == b.rect && a.uv == b.uv && a.capVertices == b.capVertices &&
           a.fontSize == b.fontSize && a.align == b.align && a.verticalAlign == b.verticalAlign &&
           a.textAnchor == b.textAnchor && a.text == b.text && a.widths == b.widths &&
           a.colors == b.colors && a.points == b.points;
}

// Which item of the last frame an item is taken to be: the same renderer's n-th item of its
// kind. Any pairing would be correct, since paired items are compared whole; this one pairs
// the items that most often are the same.
struct Identity {
    uint64_t serial;
    int layer, kind, nth;
    bool operator==(const Identity&) const = default;
};

struct IdentityHash {
    size_t operator()(const Identity& i) const {
        size_t h = std::hash<uint64_t>()(i.serial);
        h ^= static_cast<size_t>(i.nth) * 0x9E3779B97F4A7C15ull + static_cast<size_t>(i.kind) * 31 +
             static_cast<size_t>(i.layer);
        return h;
    }
};

class Identities {
public:
    Identity of(const DrawItem& item) {
        Identity id{item.key.serial, static_cast<int>(item.layer), static_cast<int>(item.kind), 0};
        id.nth = seen_[id]++;
        return id;
    }

private:
    std::unordered_map<Identity, int, IdentityHash> seen_;
};

// The positions (into `values`) of a longest strictly increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<size_t>& values) {
    std::vector<size_t> tails;  // index into values of the smallest tail of each length
    std::vector<long> before(values.size(), -1);
    for (size_t i = 0; i < values.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](size_t t, size_t v) { return values[t] < v; });
        if (at != tails.begin()) before[i] = static_cast<long>(*(at - 1));
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (long i = tails.empty() ? -1 : static_cast<long>(tails.back()); i >= 0; i = before[i]) {
        kept[static_cast<size_t>(i)] = true;
    }
    return kept;
}

}  // namespace

bool drawsSame(const DrawnItem& was, const DrawItem& now) {
    return samePixels(was.item, now) && sameImage(was.image, now.sprite);
}

std::vector<Rect> DamageTracker::update(const DrawList& list, std::span<const Rect> boxes,
                                        Rect target) {
    bool whole = !valid_ || !(target == target_) || !(list.background == frame_.background) ||
                 !(list.view == frame_.view) || !(list.screen == frame_.screen) ||
                 !(list.reference == frame_.reference) || boxes.size() != list.items.size();
    std::vector<Rect> damaged;
    if (!whole) {
        Identities lastIds;
        std::unordered_map<Identity, size_t, IdentityHash> lastAt;
        for (size_t j = 0; j < last_.size(); ++j)
            lastAt.emplace(lastIds.of(last_[j].drawn.item), j);
        std::vector<bool> paired(last_.size(), false);
        // Unchanged items in the order of the new frame, with their place in the last one.
        std::vector<size_t> keptNew, keptLast;
        Identities ids;
        for (size_t i = 0; i < list.items.size(); ++i) {
            const DrawItem& item = list.items[i];
            auto found = lastAt.find(ids.of(item));
            if (found == lastAt.end()) {
                damaged.push_back(boxes[i]);
                continue;
            }
            const Drawn& was = last_[found->second];
            paired[found->second] = true;
            if (was.box == boxes[i] && drawsSame(was.drawn, item)) {
                keptNew.push_back(i);
                keptLast.push_back(found->second);
            } else {
                damaged.push_back(was.box);
                damaged.push_back(boxes[i]);
            }
        }
        for (size_t j = 0; j < last_.size(); ++j) {
            if (!paired[j]) damaged.push_back(last_[j].box);
        }
        // Unchanged items that keep their order against each other draw the same pixels; one
        // that moved in the order may now be above or below a neighbour.
        std::vector<bool> inOrder = longestIncreasing(keptLast);
        for (size_t k = 0; k < keptNew.size(); ++k) {
            if (!inOrder[k]) damaged.push_back(boxes[keptNew[k]]);
        }
        for (Rect& r : damaged) r = intersection(r, target);
        damaged = mergeRects(std::move(damaged), kMaxRects);
    } else if (!target.empty()) {
        damaged.push_back(target);
    }

    last_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        // Assigned in place, so an item's vectors keep their storage from frame to frame.
        last_[i].drawn.item = list.items[i];
        last_[i].drawn.image = list.items[i].sprite ? list.items[i].sprite->image : nullptr;
        last_[i].box = i < boxes.size() ? boxes[i] : target;
    }
    frame_.background = list.background;
    frame_.view = list.view;
    frame_.screen = list.screen;
    frame_.reference = list.reference;
    target_ = target;
    valid_ = true;
    return damaged;
}

}  // namespace painter
