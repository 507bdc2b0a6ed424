/*
 * Places box, circle and polygon shapes in the world and tells whether a point hits them. The base
 * class builds the matrix and checks that the collider is live, has area and is still attached;
 * each kind supplies its area, local bounds, point test and placement. Point tests bring the world
 * point back into local space, so a kind tests its plain, unscaled shape, while place() carries
 * the shape out into the world. Attaching and detaching register colliders and kinematic bodies
 * with the physics system.
 */
#include "platform/engine/collider.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"

namespace engine {

namespace {

// A shape squashed below this many square units (a zero scale, a card turned edge-on) has no
// area: nothing can be tapped or touched there.
constexpr float kMinArea = 1e-6f;

void placePath(const Path& local, const Affine& toWorld, Path& out) {
    // Reuses the storage of out, so placing a path again with the same number of points need not
    // allocate.
    out.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) out[i] = toWorld.apply(local[i]);
}

}  // namespace

// ---- Collider2D ----

Affine Collider2D::shapeMatrix() const {
    // The offset is applied first, in local space, so the object's scale and rotation act on it:
    // offset (1, 0) under a scale of 2 ends up 2 units from the object's origin.
    return transform().worldMatrix() * Affine::trs(offset, 0, {1, 1});
}

bool Collider2D::hasArea(const Affine& toWorld) const {
    // The determinant is the factor by which the matrix scales area: a 2 by 1 box at half scale
    // gives 0.25 * 2 = 0.5. A mirrored object has a negative one, hence the abs.
    return std::abs(toWorld.determinant()) * localArea() > kMinArea;
}

bool Collider2D::isLive() const {
    return enabled() && !gameObject().destroyed() && gameObject().activeInHierarchy();
}

bool Collider2D::isAttached() const {
    // A collider destroyed on its own stays in its object's list until the end of the frame,
    // but the object no longer hands it out.
    for (Collider2D* c : gameObject().getComponents<Collider2D>())
        if (c == this) return true;
    return false;
}

bool Collider2D::isQueryable() const {
    return isLive() && hasArea(shapeMatrix()) && isAttached();
}

Shape Collider2D::worldShape() const {
    Shape shape;
    place(shapeMatrix(), shape);
    return shape;
}

Rect Collider2D::bounds() const {
    return worldShape().bounds;
}

bool Collider2D::overlapPoint(Vec2 world) const {
    if (!isLive()) return false;
    Affine toWorld = shapeMatrix();
    // Must come before inverse(), since a flattened matrix has determinant 0 and no inverse.
    if (!hasArea(toWorld)) return false;
    // isAttached() walks the object's component list, so it is left for points that are already
    // inside.
    return containsLocal(toWorld.inverse().apply(world)) && isAttached();
}

void Collider2D::onAttach() {
    engine().physics().add(*this);
}
void Collider2D::onDetach() {
    engine().physics().remove(*this);
}

// ---- BoxCollider2D ----

float BoxCollider2D::localArea() const {
    return std::abs(size.x * size.y);
}

Rect BoxCollider2D::localBounds() const {
    float w = std::abs(size.x), h = std::abs(size.y);
    return {-w / 2, -h / 2, w, h};
}

bool BoxCollider2D::containsLocal(Vec2 local) const {
    return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

void BoxCollider2D::place(const Affine& toWorld, Shape& out) const {
    float hx = size.x / 2, hy = size.y / 2;
    out.kind = Shape::Kind::Polygon;
    out.paths.resize(1);
    // Size (2, 1) gives corners from (-1, -0.5) round to (-1, 0.5). A negative size yields the
    // same corners in another order.
    placePath({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, toWorld, out.paths[0]);
    out.bounds = pathBounds(out.paths);
}

// ---- CircleCollider2D ----

float CircleCollider2D::localArea() const {
    return std::numbers::pi_v<float> * radius * radius;
}

Rect CircleCollider2D::localBounds() const {
    float r = std::abs(radius);
    return {-r, -r, 2 * r, 2 * r};
}

bool CircleCollider2D::containsLocal(Vec2 local) const {
    return local.length() <= std::abs(radius);
}

void CircleCollider2D::place(const Affine& toWorld, Shape& out) const {
    out.kind = Shape::Kind::Ellipse;
    // The ellipse is described by disc alone, so paths from an earlier use of out are dropped.
    out.paths.clear();
    // Maps the unit circle into the world: radius 0.5 on an object scaled by (2, 1) gives
    // half-axes 1 and 0.5.
    out.disc = toWorld * Affine::trs({0, 0}, 0, {radius, radius});
    out.bounds = ellipseBounds(out.disc);
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::setPath(size_t index, Path points) {
    // On an empty collider, setPath(2, p) leaves three paths, the first two empty.
    if (index >= paths_.size()) paths_.resize(index + 1);
    paths_[index] = std::move(points);
    refresh();
}

void PolygonCollider2D::setPaths(std::vector<Path> paths) {
    paths_ = std::move(paths);
    refresh();
}

bool PolygonCollider2D::fitToSprite(const Sprite& sprite, const TraceOptions& options) {
    setPaths(traceSprite(sprite, options));
    return area_ > 0;
}

// Must follow every change to paths_, because localArea(), localBounds() and containsLocal() read
// the results cached here.
void PolygonCollider2D::refresh() {
    // Only for the "has area" test: nested paths would subtract, but any area at all will do.
    area_ = 0;
    // A 4 by 4 path with a 2 by 2 hole counts as 16 + 4 = 20, not 12. The abs makes the winding
    // direction irrelevant.
    for (const Path& p : paths_)
        if (p.size() >= 3) area_ += std::abs(doubleSignedArea(p)) / 2;
    localBounds_ = pathBounds(paths_);
}

bool PolygonCollider2D::containsLocal(Vec2 local) const {
    // The cheap box test spares distant points the walk along the paths.
    return localBounds_.contains(local) && insidePaths(local, paths_);
}

void PolygonCollider2D::place(const Affine& toWorld, Shape& out) const {
    out.kind = Shape::Kind::Polygon;
    size_t n = 0;
    for (const Path& p : paths_) {
        if (p.size() < 3) continue;
        // n counts placed paths, so skipped short ones leave no gap. Path vectors already in out
        // are refilled, and the resize below drops any surplus.
        if (out.paths.size() <= n) out.paths.emplace_back();
        placePath(p, toWorld, out.paths[n++]);
    }
    out.paths.resize(n);
    out.bounds = pathBounds(out.paths);
}

// ---- KinematicBody2D ----

void KinematicBody2D::onAttach() {
    engine().physics().add(*this);
}
void KinematicBody2D::onDetach() {
    engine().physics().remove(*this);
}

}  // namespace engine
