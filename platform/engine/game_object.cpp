/*
 * Keeps the scene tree consistent and gives components their owner, activity and named calls. Each
 * tree link is stored twice, as the child's parent_ and as an entry in the parent's children_ or,
 * without a parent, in the world's roots, so re-parenting changes both. World positions, rotations
 * and activity are worked out by walking up parent_ on each query; nothing is cached. Behaviours
 * hold only a table of names to methods; the engine's scheduler and routines do the timing. A
 * component needs attach to set its owner before it can reach the world or engine.
 */
#include "platform/engine/game_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/world.h"

namespace engine {

// ---- Transform ----

int Transform::siblingIndex() const {
    // A parentless object is looked up among the world's roots; -1 means it is in neither list.
    const auto& list = parent_ ? parent_->transform().children_ : owner_->world().roots();
    auto it = std::find(list.begin(), list.end(), owner_);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->transform().children_ : owner_->world().roots_;
    auto it = std::find(list.begin(), list.end(), owner_);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the object was taken out: in A B C D, moving A to 2 gives B C
    // A D. Negative values become 0, large ones the end.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), owner_);
}

// A 60 degree turn about y halves the x scale; 180 degrees makes it negative, so the object is
// mirrored.
Affine Transform::localMatrix() const {
    // Turns about x and y show as a squash of the other axis: edge-on at 90 degrees.
    float sx = localScale.x * std::cos(localEulerAngles.y * kDegToRad);
    float sy = localScale.y * std::cos(localEulerAngles.x * kDegToRad);
    return Affine::trs(localPosition.xy(), localEulerAngles.z, {sx, sy});
}

Affine Transform::worldMatrix() const {
    Affine m = localMatrix();
    // Each ancestor multiplies from the left, so a point passes through the object's own matrix
    // first and the root's last.
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Affine m = worldMatrix();
    float z = localPosition.z;
    // Depth is a plain sum up the tree, untouched by any parent's scale or rotation.
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        z += p->transform().localPosition.z;
    return {m.tx, m.ty, z};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Transform& pt = parent_->transform();
    Vec2 local = pt.worldMatrix().inverse().apply(world.xy());
    // Inverts what position() adds: under a parent at depth 5, world z 7 is stored as 2.
    localPosition = {local.x, local.y, world.z - pt.position().z};
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::worldRotationZ() const {
    float r = localEulerAngles.z;
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        r += p->transform().localEulerAngles.z;
    return r;
}

Vec2 Transform::lossyScale() const {
    Affine m = worldMatrix();
    // Square roots lose the sign, so a mirrored axis reports a positive scale.
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->transform().parent_)
        if (p == owner_) return;  // a parent cannot be its own descendant
    // Must be read before the links change, since position() walks the old parents.
    Vec3 world = position();
    World& w = owner_->world();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    } else {
        w.removeRoot(owner_);
    }
    parent_ = parent;
    if (parent_) {
        parent_->transform().children_.push_back(owner_);
        // Only roots are kept across screen loads, so gaining a parent drops the flag.
        owner_->kept_ = false;
        // Joining a parent already queued for destruction queues this object too.
        if (parent_->destroyed_) w.markDestroyed(*owner_);
    } else {
        w.roots_.push_back(owner_);
    }
    // Without this, the local position stays and the object shifts with its new parent.
    if (worldPositionStays) setPosition(world);
}

// ---- Component ----

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
Engine& Component::engine() const {
    return owner_->world().engine();
}

std::string Component::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The demangled buffer is malloc'ed,
    // hence the free below, which accepts null.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

// On an inactive object only the flag changes; no hook runs until the object becomes active.
void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    bool wasActive = isActiveAndEnabled();
    enabled_ = on;
    if (wasActive != isActiveAndEnabled()) onEnabledChanged();
    if (auto* b = dynamic_cast<Behaviour*>(this); b && owner_ && owner_->activeInHierarchy()) {
        if (on) {
            // Awakened before onEnable, because a behaviour that was disabled until now may not
            // have had its awake.
            owner_->world().awaken(*b);
            b->onEnable();
        } else {
            b->onDisable();
        }
    }
}

bool Component::isActiveAndEnabled() const {
    // A component not yet attached has no owner and counts as inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

// ---- Behaviour ----

bool Behaviour::call(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        engine().log().error("invoke: " + typeName() + " has no method named " + name);
        return false;
    }
    // Copy: the method may rebind or destroy its own component.
    Method m = it->second;
    m(*this);
    return true;
}

void Behaviour::invoke(const std::string& name, float delaySeconds) {
    if (!hasMethod(name)) {
        engine().log().error("invoke: " + typeName() + " has no method named " + name);
        return;
    }
    // The -1 stands for no repeat; invokeRepeating clamps its period to 0 or more, so the two
    // cannot be confused.
    engine().scheduler().add(*this, name, delaySeconds, -1);
}

void Behaviour::invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    if (!hasMethod(name)) {
        engine().log().error("invoke: " + typeName() + " has no method named " + name);
        return;
    }
    engine().scheduler().add(*this, name, delaySeconds, std::max(0.f, repeatSeconds));
}

void Behaviour::cancelInvoke() {
    engine().scheduler().cancel(*this);
}
void Behaviour::cancelInvoke(const std::string& name) {
    engine().scheduler().cancel(*this, name);
}
bool Behaviour::isInvoking() const {
    return engine().scheduler().pending(*this);
}
bool Behaviour::isInvoking(const std::string& name) const {
    return engine().scheduler().pending(*this, name);
}

// Only the object's activity is checked, so a disabled component can still start a routine. On
// refusal the routine is dropped unrun and the handle is empty.
RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        engine().log().error("routine: " + typeName() + " on inactive object " + gameObject().name +
                             " cannot start a routine");
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    engine().routines().stop(handle.id());
}
void Behaviour::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {
    transform_.owner_ = this;
}

// Copies the object's own values only. Parent, children, components and the kept flag start out
// empty, and the transform must point at the new object, not the source.
GameObject::GameObject(const GameObject& o)
    : Object(o), name(o.name), tag(o.tag), world_(o.world_), active_(o.active_) {
    transform_.owner_ = this;
    transform_.localPosition = o.transform_.localPosition;
    transform_.localEulerAngles = o.transform_.localEulerAngles;
    transform_.localScale = o.transform_.localScale;
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return world_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
        if (!o->active_) return false;
    return true;
}

// Under an inactive parent only the flag changes: the world is told just when the effective state
// flips, which is why it is read before and after.
void GameObject::setActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now) {
        world_->activate(*this);
    } else {
        world_->deactivate(*this);
    }
}

void GameObject::dontDestroyOnLoad() {
    // Detaching comes first, as only a root can be kept; the world position is preserved.
    if (transform_.parent_) transform_.setParent(nullptr, true);
    kept_ = true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    // Clears remembered lookups, or an earlier "none found" answer would hide the new component.
    componentsChanged();
    world_->adoptComponent(ref, Object::kNoSlot);
}

bool GameObject::isGone(const Component& c) {
    return c.destroyed_;
}

// Takes the first living child matching each name and never backtracks: with two children "a",
// "a/b" fails if only the second has "b". Inactive children match too; an empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->transform_.children_) {
            if (!c->destroyed() && c->name == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* o = transform_.parent_; o; o = o->transform_.parent_)
        p = o->name + "/" + p;
    return p;
}

}  // namespace engine
