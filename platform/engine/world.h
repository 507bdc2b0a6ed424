// The world: every live game object, creation and queued destruction, instantiate of templates
// and of live objects, and look-ups by name, tag and type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {

/// A builder that makes a fresh object tree and returns its root. Screen data hands templates to
/// game components; the game copies them with `World::instantiate`.
struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }
    Registry& registry() { return registry_; }

    /// A new empty object, a root or a child of `parent`. Components added to it outside a build
    /// are awakened at once; inside a build (screen builder, template) when the build ends.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Runs the template's builder and awakens the new objects. Copies keep their source's name.
    GameObject& instantiate(const Template& tmpl, GameObject* parent = nullptr);
    /// Deep copy of a live object's tree. References inside the tree point into the copy;
    /// references outside it are kept.
    GameObject& instantiate(GameObject& original, GameObject* parent = nullptr);

    /// Queues `obj` and its children for destruction at the end of this frame (or after `delay`
    /// seconds). Until then it is readable and its callbacks of this frame still run.
    void destroy(GameObject& obj, float delaySeconds = 0);
    void destroy(Component& component);

    /// Groups creation so awake runs once for all new objects, in creation order, at the end.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    /// First active object with this name (or '/'-separated path from a root).
    GameObject* find(std::string_view nameOrPath) const;
    /// As `find`, among the objects of the loaded screen only: roots kept across loads (the
    /// shared services, a kept panel) are passed over, so their "Canvas" never stands in for the
    /// screen's own.
    GameObject* findInScreen(std::string_view nameOrPath) const;
    /// The component of `findInScreen(nameOrPath)`, or null.
    template <class T>
    T* findInScreen(std::string_view nameOrPath) const {
        GameObject* o = findInScreen(nameOrPath);
        return o ? o->getComponent<T>() : nullptr;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    /// Includes inactive objects when asked.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }

    /// Root objects in hierarchy order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Every live object, in creation order.
    size_t objectCount() const { return objects_.size(); }
    template <class F>
    void forEachObject(F&& f) const {
        for (const auto& o : objects_) f(*o);
    }
    /// Every behaviour, in creation order (the order of per-frame calls).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Frame steps, called by the engine.
    void startAndUpdate();
    /// Frees queued objects and components (onDestroy first); true when anything was freed.
    void flushDestroyed(double now);
    /// Destroys every object not kept across loads (the first half of a screen load).
    void destroyUnkept();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void adoptObject(GameObject& obj, uint32_t reservedSlot);
    void adoptComponent(Component& c, uint32_t reservedSlot);
    void awaken(Component& c);
    void flushAwake();
    void activate(GameObject& obj);
    void deactivate(GameObject& obj);
    template <class F>
    void activityChanged(GameObject& obj, F&& f);
    void markDestroyed(GameObject& obj);
    void removeRoot(GameObject* obj);
    void cloneInto(GameObject& src, GameObject* parent, CloneMap& map, GameObject*& rootCopy);
    void reserveClone(GameObject& src, CloneMap& map);
    void freeObject(GameObject* obj);
    GameObject* findAmong(std::string_view nameOrPath, bool screenOnly) const;

    Engine& engine_;
    Registry registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> pendingAwake_;
    struct Delayed {
        Ref<GameObject> obj;
        double due;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<Component*> destroyedComponents_;
    bool anyDestroyed_ = false;
    int buildDepth_ = 0;
};

}  // namespace engine
