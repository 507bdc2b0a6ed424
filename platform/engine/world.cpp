/*
 * Owns the game objects and drives the life of their components from creation through awake,
 * enable, start and update to destruction. New components pass through `adoptComponent`, which
 * awakens them at once or, inside a build, queues them for the outermost `endBuild`. Copying a
 * live object first reserves slots for its whole tree, then clones into them. Destruction takes
 * two steps: `destroy` marks or queues, and `flushDestroyed` later runs onDestroy, unlinks and
 * frees. Name and tag look-ups walk down from the active objects in `roots_`.
 */
#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

// Calls no onDestroy itself: components still alive at this point simply go with their objects.
World::~World() {
    // Free children before parents is not needed: objects own no other objects.
    behaviours_.clear();
    objects_.clear();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    adoptObject(ref, Object::kNoSlot);
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&ref);
        // A child of an object on its way out goes with it; it must not outlive its parent.
        if (parent->destroyed_) markDestroyed(ref);
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

// `slot` is kNoSlot for a fresh object and a slot taken by `reserveClone` for a copy.
void World::adoptObject(GameObject& obj, uint32_t slot) {
    obj.adopt(registry_, slot);
}

void World::adoptComponent(Component& c, uint32_t slot) {
    c.adopt(registry_, slot);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    c.onAttach();
    // Inside a build awake waits, so that it sees the finished tree. Outside one, a behaviour on
    // an inactive object gets neither call here; `activate` makes them later.
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (auto* b = dynamic_cast<Behaviour*>(&c); b && c.owner_->activeInHierarchy()) {
        awaken(*b);
        if (b->enabled()) b->onEnable();
    }
}

// Runs awake at most once per behaviour. The flag is set before the call, so an awake that leads
// back here does not run again.
void World::awaken(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || b->awakened_ || !c.owner_->activeInHierarchy()) return;
    b->awakened_ = true;
    b->awake();
}

void World::endBuild() {
    // Builds nest: with two open, the first `endBuild` takes the depth from 2 to 1 and returns,
    // and the second reaches 0 and flushes.
    if (--buildDepth_ > 0) return;
    buildDepth_ = 0;
    flushAwake();
}

void World::flushAwake() {
    // The list is moved out because an awake may open a build of its own, which fills and flushes
    // `pendingAwake_` while this loop runs.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : pending) {
        auto* b = dynamic_cast<Behaviour*>(c);
        // A behaviour already awakened, say by `activate` during the build, is passed over so that
        // it gets no second onEnable from here.
        if (!b || b->destroyed_ || b->awakened_ || !c->owner_->activeInHierarchy()) continue;
        awaken(*b);
        // Asked after awake, which may have switched the behaviour off.
        if (b->enabled()) b->onEnable();
    }
}

namespace {
template <class F>
void forActiveSubtree(GameObject& obj, F&& f) {
    // `obj` is visited without looking at its own flag. A child that is switched off is left out
    // with all below it, since a change further up does not alter its activity.
    f(obj);
    for (GameObject* c : obj.transform().children())
        if (c->activeSelf()) forActiveSubtree(*c, f);
}
}  // namespace

// Tells every live component of the subtree that its activity changed, then hands each
// behaviour to `f`. The nodes are taken first: the callbacks may add children.
template <class F>
void World::activityChanged(GameObject& obj, F&& f) {
    std::vector<GameObject*> nodes;
    forActiveSubtree(obj, [&](GameObject& o) { nodes.push_back(&o); });
    for (GameObject* o : nodes) {
        // Goes by index and reads the size again each time, as a callback may add components and
        // make the vector reallocate.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            c.onEnabledChanged();
            if (auto* b = dynamic_cast<Behaviour*>(&c)) f(*b);
        }
    }
}

// The active flags must be set before this call, because `awaken` passes over an owner that is not
// active in the hierarchy.
void World::activate(GameObject& obj) {
    activityChanged(obj, [this](Behaviour& b) {
        awaken(b);
        if (b.enabled()) b.onEnable();
    });
}

void World::deactivate(GameObject& obj) {
    activityChanged(obj, [this](Behaviour& b) {
        // Routines stop even for a disabled behaviour; onDisable goes only to one that is awakened
        // and enabled.
        engine_.routines().stopAll(b);
        if (b.awakened_ && b.enabled()) b.onDisable();
    });
}

GameObject& World::instantiate(const Template& tmpl, GameObject* parent) {
    // The build stays open until the parent is set, so awake finds the new tree in its final
    // place.
    beginBuild();
    GameObject* root = nullptr;
    if (tmpl.build) {
        root = &tmpl.build(*this);
    } else {
        engine_.log().error("instantiate: template " +
                            (tmpl.name.empty() ? "(unnamed)" : tmpl.name) + " is empty");
        // The caller is owed a reference, so an empty template yields a bare placeholder object.
        root = &createObject(tmpl.name.empty() ? "missing template" : tmpl.name);
    }
    if (parent) root->transform().setParent(parent, false);
    endBuild();
    return *root;
}

// Maps the slot of each source object and component to a new one before anything is copied, so a
// reference to a part copied later already has its target. Parts marked as destroyed get no entry.
void World::reserveClone(GameObject& src, CloneMap& map) {
    map.slots[src.slotIndex()] = registry_.reserve();
    for (auto& c : src.components_)
        if (!c->destroyed_) map.slots[c->slotIndex()] = registry_.reserve();
    for (GameObject* child : src.transform_.children_)
        if (!child->destroyed()) reserveClone(*child, map);
}

// Copies parents before children, depth first. Needs the map filled by `reserveClone` for the same
// tree, since `at` throws on a slot that is not there.
void World::cloneInto(GameObject& src, GameObject* parent, CloneMap& map, GameObject*& rootCopy) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(src));
    GameObject& copy = *obj;
    objects_.push_back(std::move(obj));
    adoptObject(copy, map.slots.at(src.slotIndex()));
    // Only the outermost call finds this null; the recursive calls share the same pointer.
    if (!rootCopy) rootCopy = &copy;
    if (parent) {
        copy.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&copy);
    } else {
        roots_.push_back(&copy);
    }
    for (size_t i = 0; i < src.components_.size(); ++i) {
        Component& c = *src.components_[i];
        if (c.destroyed_) continue;
        std::unique_ptr<Component> cc = c.clone();
        Component& ref = *cc;
        // Owner and list entry come before `adoptComponent`, so onAttach runs on a component that
        // is already in place.
        ref.owner_ = &copy;
        copy.components_.push_back(std::move(cc));
        copy.componentsChanged();
        adoptComponent(ref, map.slots.at(c.slotIndex()));
    }
    // Children are copied from a snapshot: the copy may be a child of the source itself.
    std::vector<GameObject*> children = src.transform_.children_;
    for (GameObject* child : children) {
        // When an object is copied under itself, the copy already stands among `children`. Its
        // slot is a value in the map and not a key, so it is skipped; otherwise the recursion
        // would copy its own output.
        if (!child->destroyed() && map.slots.count(child->slotIndex()))
            cloneInto(*child, &copy, map, rootCopy);
    }
}

GameObject& World::instantiate(GameObject& original, GameObject* parent) {
    CloneMap map;
    map.registry = &registry_;
    reserveClone(original, map);
    beginBuild();
    GameObject* rootCopy = nullptr;
    // The previous map is put back afterwards, so a copy started by a callback during another copy
    // leaves the outer one's map in force.
    CloneMap* outer = CloneMap::active();
    CloneMap::setActive(&map);
    cloneInto(original, parent, map, rootCopy);
    CloneMap::setActive(outer);
    if (!parent) {
        // A root copy stands where the original stands in the world.
        rootCopy->transform_.localPosition = original.transform().position();
        rootCopy->transform_.localEulerAngles.z = original.transform().worldRotationZ();
    }
    endBuild();
    return *rootCopy;
}

void World::destroy(GameObject& obj, float delaySeconds) {
    if (delaySeconds > 0) {
        // A delay of 2 asked for at time 10 gives a due time of 12. Zero or a negative delay marks
        // the object at once.
        delayedDestroy_.push_back({Ref<GameObject>(&obj), engine_.time().time() + delaySeconds});
        return;
    }
    markDestroyed(obj);
}

void World::destroy(Component& component) {
    // Queues a component once only: `flushDestroyed` would read a second entry after the first had
    // freed the component.
    if (component.destroyed_) return;
    component.destroyed_ = true;
    destroyedComponents_.push_back(&component);
}

void World::markDestroyed(GameObject& obj) {
    // Stopping here relies on the children of a marked object being marked too, which
    // `createObject` also sees to for a child added later.
    if (obj.destroyed_) return;
    obj.destroyed_ = true;
    anyDestroyed_ = true;
    for (GameObject* c : obj.transform_.children_) markDestroyed(*c);
}

void World::removeRoot(GameObject* obj) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
}

// Only marks; the objects stay in place until `flushDestroyed`. The kept flag counts on roots
// alone, so a kept child goes with its root.
void World::destroyUnkept() {
    for (GameObject* root : roots_)
        if (!root->kept_) markDestroyed(*root);
}

void World::startAndUpdate() {
    // New behaviours made during this pass start next frame; the list only grows here.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour that is not ready stays unstarted and is tried again on the next call.
        if (b->started_ || !b->awakened_ || b->destroyed_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
    // A second pass, so that every start due in this frame has run before the first update.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || b->destroyed_ || !b->isActiveAndEnabled()) continue;
        b->update();
    }
}

void World::flushDestroyed(double now) {
    if (!delayedDestroy_.empty()) {
        for (auto& d : delayedDestroy_)
            if (d.obj && d.due <= now + kTimeEpsilon) markDestroyed(*d.obj);
        std::erase_if(delayedDestroy_,
                      [&](const Delayed& d) { return !d.obj || d.obj->destroyed_; });
    }
    // onDestroy may destroy more; repeat until nothing new is queued.
    while (anyDestroyed_ || !destroyedComponents_.empty()) {
        anyDestroyed_ = false;
        auto comps = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        std::vector<GameObject*> dead;
        for (auto& o : objects_)
            if (o->destroyed_) dead.push_back(o.get());

        // Components removed on their own (their object lives on).
        for (Component* c : comps) {
            // Left to the loop over `dead`, or its onDestroy would run twice.
            if (c->owner_->destroyed_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->awakened_) b->onDestroy();
            }
        }
        for (GameObject* o : dead) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
                    b && b->awakened_) {
                    b->onDestroy();
                }
            }
        }
        // Cancels scheduled calls and routines before the memory goes, so that neither reaches a
        // freed behaviour.
        auto release = [this](Component& c) {
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                engine_.scheduler().cancel(*b);
                engine_.routines().stopAll(*b);
            }
            c.onDetach();
        };
        // Must come before any component is freed, as the test reads through the raw pointers.
        std::erase_if(behaviours_,
                      [](Behaviour* b) { return b->destroyed_ || b->owner_->destroyed_; });
        for (Component* c : comps) {
            if (c->owner_->destroyed_) continue;
            release(*c);
            // Read now, because the erase below deletes the component `c` points to.
            GameObject* owner = c->owner_;
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            owner->componentsChanged();
        }
        for (GameObject* o : dead) {
            for (auto& c : o->components_) release(*c);
            GameObject* parent = o->transform_.parent_;
            // Only the top of a dying subtree is unlinked, from its living parent or from the
            // roots; below it the parent goes as well.
            if (parent && !parent->destroyed_) {
                auto& siblings = parent->transform_.children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
            } else if (!parent) {
                removeRoot(o);
            }
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    }
}

namespace {
GameObject* findIn(GameObject& obj, std::string_view name) {
    if (obj.destroyed() || !obj.activeSelf()) return nullptr;
    if (obj.name == name) return &obj;
    for (GameObject* c : obj.transform().children())
        if (GameObject* hit = findIn(*c, name)) return hit;
    return nullptr;
}
template <class F>
void forEachActive(const std::vector<GameObject*>& roots, F&& f) {
    // Pushing in reverse makes the stack yield hierarchy order: roots A and B, with C and D under
    // A, are visited as A, C, D, B.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed() || !o->activeSelf()) continue;
        f(*o);
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}
}  // namespace

GameObject* World::findAmong(std::string_view nameOrPath, bool screenOnly) const {
    // "Canvas/Panel/Title" looks for a root "Canvas" and asks it for "Panel/Title". If that fails,
    // the next root of the same name is tried, with no fallback to a search by plain name.
    if (size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->destroyed() || !r->activeSelf() || r->name != rootName) continue;
            if (screenOnly && r->keptAcrossLoads()) continue;
            GameObject* hit = r->findChild(nameOrPath.substr(slash + 1));
            if (hit && hit->activeInHierarchy()) return hit;
        }
        return nullptr;
    }
    for (GameObject* r : roots_) {
        if (screenOnly && r->keptAcrossLoads()) continue;
        if (GameObject* hit = findIn(*r, nameOrPath)) return hit;
    }
    return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const {
    return findAmong(nameOrPath, false);
}

GameObject* World::findInScreen(std::string_view nameOrPath) const {
    return findAmong(nameOrPath, true);
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* hit = nullptr;
    forEachActive(roots_, [&](GameObject& o) {
        // The walk cannot stop early, so the test on `hit` keeps the first match.
        if (!hit && o.tag == tag) hit = &o;
    });
    return hit;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachActive(roots_, [&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

}  // namespace engine
