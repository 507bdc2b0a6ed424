// Game objects, their transform and the component bases. A game object is a named node of the
// scene tree; what it does comes from its components. Game components derive from `Behaviour`
// through `Script<Self>`, which gives them copying for instantiate.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Engine;
class World;
class GameObject;
class Collider2D;
class Routine;
class RoutineHandle;

/// Position, Euler angles (degrees) and scale relative to the parent, and the place in the tree.
/// A turn about x or y draws as a squash of that axis (a card edge-on at 90 degrees).
class Transform {
public:
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    /// Index among the parent's children (or among the roots).
    int siblingIndex() const;
    /// Moves the object to `index` among its siblings, the others keeping their order; an index
    /// past the end makes it the last.
    void setSiblingIndex(int index);
    /// Re-parents; with `worldPositionStays` the world position is kept (rotation and scale are
    /// kept as local values, which is what 2D game code expects).
    void setParent(GameObject* parent, bool worldPositionStays = true);

    /// Local to parent space, including the x/y squash.
    Affine localMatrix() const;
    /// Local to world space.
    Affine worldMatrix() const;
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// Sum of the z rotations up the tree.
    float worldRotationZ() const;
    /// Product of the scales up the tree (as drawn, with squash).
    Vec2 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

/// Base of all components. Owned by its game object; reach other objects through `Ref`.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;
    /// The class name without namespace, as the hierarchy dump lists it.
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy. An object queued for destruction still
    /// counts until the end of the frame.
    bool isActiveAndEnabled() const;

    /// Deep copy for instantiate; `Script<Self>` and `ComponentOf<Self>` implement it.
    virtual std::unique_ptr<Component> clone() const = 0;

protected:
    /// Called when the component joins a live world (systems register it here) and when it
    /// leaves it, just before it is freed.
    virtual void onAttach() {}
    virtual void onDetach() {}
    /// Called when the enabled flag or the object's activity changes the component's state.
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
};

template <class Self, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

/// Base of game components: the moments the engine calls, named calls and routines.
class Behaviour : public Component {
public:
    using Method = std::function<void(Behaviour&)>;

    Behaviour() = default;
    /// Copies keep the bound names; pending calls, routines and the started state are not copied.
    Behaviour(const Behaviour& o) : Component(o), methods_(o.methods_) {}

    // Moments. `awake` runs when the object is created (inside instantiate or after a screen's
    // builder); `start` before the first `update`; the rest as their names say.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onContactEnter(Collider2D& /*other*/) {}
    virtual void onContactStay(Collider2D& /*other*/) {}
    virtual void onContactExit(Collider2D& /*other*/) {}

    // Named calls. Bind a method once (in the constructor), then schedule it by name. An unknown
    // name writes one error line and schedules nothing. Pending calls survive deactivation and
    // die with the component.
    template <class Self>
    void bind(const std::string& name, void (Self::*method)()) {
        methods_[name] = [method](Behaviour& b) { (static_cast<Self&>(b).*method)(); };
    }
    void bind(const std::string& name, Method method) { methods_[name] = std::move(method); }
    bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    /// Calls a bound method now; false (and an error line) when the name is unknown.
    bool call(const std::string& name);
    void invoke(const std::string& name, float delaySeconds);
    void invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking() const;
    bool isInvoking(const std::string& name) const;

    // Routines. A started routine runs at once up to its first wait. It is destroyed, never to be
    // resumed, when this component is destroyed, its object deactivated, or on stopAllRoutines.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    bool started() const { return started_; }

private:
    friend class World;
    std::unordered_map<std::string, Method> methods_;
    bool awakened_ = false;
    bool started_ = false;
};

template <class Self>
using Script = ComponentOf<Self, Behaviour>;

/// A named node of the scene tree with a transform and components.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(const GameObject& o);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Engine& engine() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Activation runs awake (first time) and onEnable; deactivation runs onDisable and ends the
    /// object's routines.
    void setActive(bool active);

    /// Kept across screen loads (only root objects can be kept; a child is made a root).
    void dontDestroyOnLoad();
    bool keptAcrossLoads() const { return kept_; }
    /// Queued for destruction at the end of this frame; still readable until then.
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // The answer is remembered by type: the UI's walks ask every object for its rect,
        // canvas, scroll view and graphics each frame, and each cast costs name comparisons.
        const void* type = &kComponentType<T>;
        for (Lookup& l : lookups_.entries) {
            if (l.type != type) continue;
            if (!l.component || !isGone(*l.component)) return static_cast<T*>(l.found);
            l = {type, nullptr, nullptr};  // it went: looked up again below
            break;
        }
        T* found = nullptr;
        const Component* component = nullptr;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) {
                found = t;
                component = c.get();
                break;
            }
        }
        auto l = std::find_if(lookups_.entries.begin(), lookups_.entries.end(),
                              [&](const Lookup& e) { return e.type == type; });
        if (l == lookups_.entries.end()) l = lookups_.entries.insert(l, Lookup{type});
        *l = {type, found, component};
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        if (!getComponent<T>()) return out;  // the common answer, without a cast
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) out.push_back(t);
        return out;
    }
    /// Calls `visit(T&)` for each component of T in order, as getComponents would list them,
    /// without a list: the UI's walks do this for every object every frame. Components added
    /// meanwhile are not visited.
    template <class T, class F>
    void forEachComponent(F&& visit) const {
        if (!getComponent<T>()) return;
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i].get();
            if (auto* t = dynamic_cast<T*>(c); t && !isGone(*c)) visit(*t);
        }
    }
    /// Depth first, this object first; inactive children are searched too when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : transform_.children())
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// A child by name, or a path of names separated by '/'.
    GameObject* findChild(std::string_view path) const;
    /// Hierarchy path of names from the root, '/'-separated.
    std::string path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(World& world, std::string name);
    void attach(std::unique_ptr<Component> c);
    static bool isGone(const Component& c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* c : transform_.children()) c->collectInChildren<T>(out, includeInactive);
    }

    template <class T>
    static constexpr char kComponentType = 0;  // its address tells the type apart
    /// What getComponent<T> found (a component of T, or none) for each T asked for; it holds
    /// while the list of components does not change, and a found component that goes is looked
    /// up again. A copied object starts with none.
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;                 // as a T*
        const Component* component = nullptr;  // the same, as a component
    };
    struct Lookups {
        std::vector<Lookup> entries;
        Lookups() = default;
        Lookups(const Lookups&) {}
        Lookups& operator=(const Lookups&) {
            entries.clear();
            return *this;
        }
    };
    /// Called whenever components are added or removed.
    void componentsChanged() { lookups_.entries.clear(); }

    World* world_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable Lookups lookups_;
    bool active_ = true;
    bool kept_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
