/*
 * Turns the engine's live object tree into one JSON document holding the time, the active screen
 * and a flat array of object records. The walk starts at each world root and goes depth first, so
 * a parent's record comes before those of its children. Nesting shows only in each record's path.
 */
#include "platform/engine/hierarchy_dump.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

using nlohmann::json;

// Rounds to three decimals, which also hides float noise: 0.1f widens to 0.100000001 and comes out
// as 0.1.
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
json vec(Vec3 v) {
    return json::array({round3(v.x), round3(v.y), round3(v.z)});
}
json color(Color c) {
    return json::array({round3(c.r), round3(c.g), round3(c.b), round3(c.a)});
}

void dumpObject(const GameObject& o, json& out) {
    // Returning here also skips everything below a destroyed object. Inactive objects are still
    // written, with active set to false.
    if (o.destroyed()) return;
    json r;
    r["path"] = o.path();
    r["name"] = o.name;
    r["tag"] = o.tag;
    r["active"] = o.activeInHierarchy();
    r["position"] = vec(o.transform().position());
    r["rotation"] = vec(o.transform().localEulerAngles);
    r["scale"] = vec(o.transform().localScale);
    json comps = json::array();
    for (const auto& c : o.components()) comps.push_back(c->typeName());
    r["components"] = comps;
    // Preset to null so that every record has the same keys, whichever components the object has.
    r["sprite"] = nullptr;
    r["color"] = nullptr;
    r["sortingOrder"] = nullptr;
    r["text"] = nullptr;
    r["collider"] = nullptr;
    r["rect"] = nullptr;
    if (auto* sr = o.getComponent<SpriteRenderer>()) {
        r["sprite"] = sr->sprite ? json(sr->sprite->name) : json(nullptr);
        r["color"] = color(sr->color);
        r["sortingOrder"] = sr->sortingOrder;
    }
    if (auto* t = o.getComponent<WorldText>()) r["text"] = t->text;
    // A SpriteRenderer's color wins; the Graphic's is used only while the field is still null.
    if (auto* g = o.getComponent<Graphic>(); g && r["color"].is_null())
        r["color"] = color(g->color);
    // Replaces a WorldText's string if the object has both.
    if (auto* t = o.getComponent<Text>()) r["text"] = t->text;
    if (auto* col = o.getComponent<Collider2D>()) {
        Rect b = col->bounds();
        // Bounds are written as two corners, so x 2 with width 3 gives 2 and 5, whereas rect below
        // keeps width and height.
        r["collider"] = {{"enabled", col->enabled()},
                         {"bounds", json::array({round3(b.x), round3(b.y), round3(b.x + b.w),
                                                 round3(b.y + b.h)})}};
    }
    if (auto* rt = o.getComponent<RectTransform>()) {
        Rect q = rt->rect();
        r["rect"] = json::array({round3(q.x), round3(q.y), round3(q.w), round3(q.h)});
    }
    out.push_back(std::move(r));
    for (const GameObject* c : o.transform().children()) dumpObject(*c, out);
}

}  // namespace

json dumpHierarchy(Engine& engine) {
    json doc;
    doc["time"] = round3(engine.time().time());
    doc["scene"] = engine.activeScreen();
    json objects = json::array();
    for (const GameObject* root : engine.world().roots()) dumpObject(*root, objects);
    doc["objects"] = std::move(objects);
    return doc;
}

}  // namespace engine
