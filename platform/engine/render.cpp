/*
 * Maps between screen pixels and world units through the camera, and turns the active objects of a
 * world into a list of draw items. RenderModel::build picks the camera, derives the visible
 * rectangle from it, then walks the objects and appends an item per drawable component, each
 * stamped with a DrawKey. The items come out in walk order, so sortDrawList has to run before the
 * list is in draw order. The point query in physics ranks colliders with the same keys through
 * drawKeyOf, which ties what is picked to what is drawn.
 */
#include "platform/engine/render.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace engine {

Camera* Camera::main(World& world) {
    for (GameObject* root : world.roots()) {
        if (Camera* c = root->getComponentInChildren<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

// The height is fixed by orthographicSize and the width follows the screen's aspect: size 6.4 on
// 1080 by 1920 pixels gives 12.8 high and 7.2 wide. A screen without height gets a square view
// instead of a division by zero. The rectangle starts at its lower left corner, with the camera in
// the middle.
Rect Camera::viewRect(Vec2 screen) const {
    float h = orthographicSize * 2;
    float w = screen.y > 0 ? h * screen.x / screen.y : h;
    Vec3 p = transform().position();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::screenToWorld(Vec2 pixels, Vec2 screen) const {
    Rect v = viewRect(screen);
    // A screen side of zero maps to the left or bottom edge of the view. Pixels outside the screen
    // are not clamped and land outside the view.
    float sx = screen.x > 0 ? pixels.x / screen.x : 0, sy = screen.y > 0 ? pixels.y / screen.y : 0;
    return {v.x + sx * v.w, v.y + sy * v.h, transform().position().z};
}

Vec2 Camera::worldToScreen(Vec2 world, Vec2 screen) const {
    Rect v = viewRect(screen);
    return {(world.x - v.x) / v.w * screen.x, (world.y - v.y) / v.h * screen.y};
}

Rect SpriteRenderer::bounds() const {
    // Without a sprite the result is an empty rectangle at the object's position, so callers still
    // get a place.
    if (!sprite) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    Rect lb = sprite->localBounds();
    Affine m = transform().worldMatrix();
    // Under rotation any corner can be the extreme one, so all four are mapped before taking the
    // minimum and maximum.
    Vec2 corners[4] = {m.apply({lb.x, lb.y}), m.apply({lb.x + lb.w, lb.y}),
                       m.apply({lb.x, lb.y + lb.h}), m.apply({lb.x + lb.w, lb.y + lb.h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

DrawKey drawKey(const GameObject& obj, int sortingOrder, uint64_t serial) {
    DrawKey key;
    key.order = sortingOrder;
    key.z = obj.transform().position().z;
    key.serial = serial;
    // The nearest sorting group above puts the whole subtree into one block.
    for (const GameObject* o = &obj; o; o = o->transform().parent()) {
        // The walk starts at the object itself, so its own group counts, and a disabled group is
        // passed over in favour of one higher up. The group's serial keeps two groups of equal
        // order apart: with order 5 and serials 10 and 20, everything in the first draws below
        // everything in the second, whatever the members' own orders.
        if (auto* g = o->getComponent<SortingGroup>(); g && g->enabled()) {
            key.group = g->sortingOrder;
            key.groupSerial = g->serial();
            if (o != &obj) {
                // Inside a group, the group's members sort among themselves by their own order.
                key.z = obj.transform().position().z;
            }
            break;
        }
    }
    return key;
}

DrawKey drawKeyOf(const GameObject& obj) {
    // The renderer's order counts even while it is disabled. Line and text orders are not
    // consulted here.
    if (auto* r = obj.getComponent<SpriteRenderer>())
        return drawKey(obj, r->sortingOrder, r->serial());
    return drawKey(obj, 0, obj.serial());
}

void RenderModel::build(World& world, Vec2 screen, DrawList& out) const {
    out.items.clear();
    out.screen = screen;
    Camera* cam = Camera::main(world);
    if (cam) {
        out.background = cam->background;
        out.view = cam->viewRect(screen);
    } else {
        // With no camera the view is what a default camera at the origin shows on a 9:16 screen,
        // and the background keeps the value already in the list.
        out.view = {-3.6f, -6.4f, 7.2f, 12.8f};
    }
    world.forEachObject([&](GameObject& obj) {
        if (obj.destroyed() || !obj.activeInHierarchy()) return;
        // Most objects (the UI's) draw nothing here: the remembered lookups say so without a cast.
        if (!obj.getComponent<SpriteRenderer>() && !obj.getComponent<LineRenderer>() &&
            !obj.getComponent<WorldText>()) {
            return;
        }
        for (const auto& c : obj.components()) {
            if (!c->enabled()) continue;
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
                // Only the renderer's own colour decides the skip; materialColor is multiplied in
                // later.
                if (!sr->sprite || sr->color.a <= 0) continue;
                DrawItem item;
                item.kind = DrawItem::Kind::Sprite;
                item.key = drawKey(obj, sr->sortingOrder, sr->serial());
                item.transform = obj.transform().worldMatrix();
                item.sprite = sr->sprite;
                item.color = sr->color * sr->materialColor;
                item.flipX = sr->flipX;
                item.flipY = sr->flipY;
                item.clip = sr->clipRect;
                item.object = &obj;
                out.items.push_back(std::move(item));
            } else if (auto* lr = dynamic_cast<LineRenderer*>(c.get())) {
                if (lr->points.empty()) continue;
                DrawItem item;
                item.kind = DrawItem::Kind::Line;
                item.key = drawKey(obj, lr->sortingOrder, lr->serial());
                Affine m = obj.transform().worldMatrix();
                size_t n = lr->points.size();
                item.points.reserve(n);
                item.widths.reserve(n);
                item.colors.reserve(n);
                for (size_t i = 0; i < n; ++i) {
                    Vec2 p = lr->points[i].xy();
                    // Line points are stored already in world space, so the item's transform stays
                    // unset.
                    item.points.push_back(lr->useWorldSpace ? p : m.apply(p));
                    // Width and colour are spread by point index, not by distance: three points
                    // get t = 0, 0.5 and 1. A single point takes the start values, which avoids 0
                    // / 0.
                    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
                    item.widths.push_back(lerp(lr->startWidth, lr->endWidth, t));
                    item.colors.push_back(lerp(lr->startColor, lr->endColor, t));
                }
                item.capVertices = lr->capVertices;
                item.clip = lr->clipRect;
                item.object = &obj;
                out.items.push_back(std::move(item));
            } else if (auto* wt = dynamic_cast<WorldText*>(c.get())) {
                if (wt->text.empty()) continue;
                DrawItem item;
                item.kind = DrawItem::Kind::Text;
                item.key = drawKey(obj, wt->sortingOrder, wt->serial());
                item.transform = obj.transform().worldMatrix();
                item.text = wt->text;
                item.fontSize = wt->fontSize;
                item.color = wt->color;
                item.align = static_cast<int>(wt->align);
                item.textAnchor = obj.transform().position().xy();
                item.object = &obj;
                out.items.push_back(std::move(item));
            }
        }
    });
}

void sortDrawList(DrawList& list) {
    // Stable, so items with equal layer and key keep the order in which they were added.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.layer != b.layer) return a.layer < b.layer;
                         return a.key < b.key;
                     });
}

}  // namespace engine
