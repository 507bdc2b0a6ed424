// The 2D physics queries: which collider is under a point (the one drawn topmost), which shapes
// overlap, the contact pass once per frame and the pointer events on colliders.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/object.h"

namespace engine {

class Engine;
class Behaviour;

class Physics2D {
public:
    explicit Physics2D(Engine& engine) : engine_(engine) {}
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Queries. They read the transforms as they are at the call and see only queryable colliders
    // (enabled, on an active object not queued for destruction, with area).

    /// The collider under the world point that is drawn topmost (greatest `drawKeyOf` of its
    /// object; on one object the later collider), or null.
    Collider2D* overlapPoint(Vec2 world) const;
    /// Every collider under the world point, topmost first.
    std::vector<Collider2D*> overlapPointAll(Vec2 world) const;
    /// Every other collider whose shape overlaps `collider`'s, in creation order; empty when
    /// `collider` is not queryable. Kinematic markers play no part here.
    std::vector<Collider2D*> overlapCollider(const Collider2D& collider) const;
    /// Exact overlap of two queryable colliders as placed now.
    static bool overlaps(const Collider2D& a, const Collider2D& b);

    /// Whether the last contact pass left the two touching (an enter or a stay was due).
    bool touching(const Collider2D& a, const Collider2D& b) const;
    /// The collider that got the current press; null when none, after the release, or once gone.
    Collider2D* pressedCollider() const { return pressed_.get(); }
    /// The collider that last got a pointer enter, until its exit.
    Collider2D* hoveredCollider() const { return hovered_.get(); }
    size_t colliderCount() const { return colliders_.size(); }

    /// Frame step 2: for pairs of queryable colliders on different objects, at least one of which
    /// carries an enabled `KinematicBody2D`, sends exits first, then enter or stay, to every
    /// enabled behaviour on both objects. A pair that stops qualifying (a collider disabled or
    /// deactivated, a marker removed) gets its exit in the next pass; a collider destroyed while
    /// touching sends the exit from its removal at the end of the frame, to the objects that live
    /// on.
    void contactPass();
    /// Frame step 3 (after the UI): press to the topmost collider under the pointer when the
    /// pointer went down, else release to the pressed collider when it went up, else drag to
    /// the pressed collider while held; then exit and enter when the collider under it changed.
    void pointerEvents();

private:
    friend class Collider2D;
    friend class KinematicBody2D;

    struct Contact {
        uint64_t lo = 0, hi = 0;  // serials of the two colliders; `a` has `lo`
        Ref<Collider2D> a, b;
        bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Proxy {
        Collider2D* collider;
        Affine toWorld;
        Rect box;
        bool kinematic;
    };

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(KinematicBody2D& body);
    void remove(KinematicBody2D& body);

    void markKinematic();
    void gatherProxies();
    void findCandidates();
    const Shape& placedShape(const Proxy& proxy);
    void eraseContact(const Contact& key);

    Engine& engine_;
    std::vector<Collider2D*> colliders_;
    std::vector<KinematicBody2D*> bodies_;
    // Scratch of the contact pass, kept for its capacity.
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> order_;
    std::vector<std::pair<uint32_t, uint32_t>> candidates_;
    std::vector<Contact> contacts_;  // sorted
    uint64_t pass_ = 0;
    Ref<Collider2D> pressed_, hovered_;
};

}  // namespace engine
