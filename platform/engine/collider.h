// Colliders: box, circle and polygon shapes in their object's local space, placed in the world by
// the object's world matrix (scale, rotation and the squash of a turn about x or y included), and
// the kinematic body marker that makes an object take part in the contact pass.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/geometry.h"
#include "platform/engine/geometry_trace.h"

namespace engine {

struct Sprite;

/// Base of the collider kinds. A collider is found by queries and contacts while it is enabled,
/// its object is active and not queued for destruction, and its placed shape has area.
class Collider2D : public Component {
public:
    /// Moves the shape in the object's local space.
    Vec2 offset;

    /// Whether the point query, the contact pass and pointer events can find this collider now.
    bool isQueryable() const;
    /// Tight world bounds of the shape as placed now (also for a collider that is not queryable).
    Rect bounds() const;
    /// True when a queryable collider's shape holds the world point (edges may read either way).
    bool overlapPoint(Vec2 world) const;
    /// The shape as placed in the world now.
    Shape worldShape() const;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), offset(o.offset) {}

    /// Area in the object's local space; zero keeps the collider out of every query.
    virtual float localArea() const = 0;
    /// Bounds in the object's local space (offset already removed).
    virtual Rect localBounds() const = 0;
    /// Whether the local point (offset already removed) is inside.
    virtual bool containsLocal(Vec2 local) const = 0;
    /// Places the shape with `toWorld` (the world matrix with the offset applied).
    virtual void place(const Affine& toWorld, Shape& out) const = 0;

    void onAttach() override;
    void onDetach() override;

private:
    friend class Physics2D;
    /// Local to world with the offset applied.
    Affine shapeMatrix() const;
    bool hasArea(const Affine& toWorld) const;
    /// Enabled, on an active object, neither queued for destruction.
    bool isLive() const;
    /// Not destroyed on its own (its object may still list it until the end of the frame).
    bool isAttached() const;

    // Bookkeeping of the physics system; a copy gets its own when it joins the world.
    size_t index_ = 0;
    uint64_t kinematicPass_ = 0;
    uint64_t shapePass_ = 0;
    Shape cached_;
};

/// A rectangle of `size` centred on the offset.
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1, 1};

protected:
    float localArea() const override;
    Rect localBounds() const override;
    bool containsLocal(Vec2 local) const override;
    void place(const Affine& toWorld, Shape& out) const override;
};

/// A circle of `radius` around the offset; a squashed or unevenly scaled object makes it an
/// ellipse, exactly.
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

protected:
    float localArea() const override;
    Rect localBounds() const override;
    bool containsLocal(Vec2 local) const override;
    void place(const Affine& toWorld, Shape& out) const override;
};

/// One or more closed paths of local points, read with the even-odd rule: paths may be concave,
/// and a path inside another is a hole. Paths of fewer than three points are ignored.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    /// The paths in local units, as set (short paths included).
    const std::vector<Path>& paths() const { return paths_; }
    size_t pathCount() const { return paths_.size(); }
    /// Replaces path `index`, adding empty paths before it when needed.
    void setPath(size_t index, Path points);
    /// Replaces all paths.
    void setPaths(std::vector<Path> paths);
    /// Traces the outline of the sprite's alpha (see `traceSprite`); false when it found nothing
    /// solid, which leaves the collider without a shape.
    bool fitToSprite(const Sprite& sprite, const TraceOptions& options = {});

protected:
    float localArea() const override { return area_; }
    Rect localBounds() const override { return localBounds_; }
    bool containsLocal(Vec2 local) const override;
    void place(const Affine& toWorld, Shape& out) const override;

private:
    void refresh();
    std::vector<Path> paths_;
    Rect localBounds_;
    float area_ = 0;
};

/// Marks an object that moves by code or by the pointer: contacts are tested only for pairs of
/// which at least one object carries an enabled marker.
class KinematicBody2D : public ComponentOf<KinematicBody2D> {
protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class Physics2D;
    size_t index_ = 0;
};

}  // namespace engine
