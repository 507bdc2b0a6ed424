#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace engine {

namespace {

// Callbacks may add, disable or destroy components, so the behaviours are taken first and each
// is looked up again before its call.
template <class F>
void sendToBehaviours(GameObject& obj, F&& call) {
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : obj.getComponents<Behaviour>()) targets.emplace_back(b);
    for (const Ref<Behaviour>& ref : targets)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) call(*b);
}

using ContactHook = void (Behaviour::*)(Collider2D&);
using PointerHook = void (Behaviour::*)();

void sendContact(const Ref<Collider2D>& self, const Ref<Collider2D>& other, ContactHook hook) {
    Collider2D* s = self.get();
    if (!s || !other) return;
    sendToBehaviours(s->gameObject(), [&](Behaviour& b) {
        if (Collider2D* o = other.get()) (b.*hook)(*o);
    });
}

void sendPair(const Ref<Collider2D>& a, const Ref<Collider2D>& b, ContactHook hook) {
    sendContact(a, b, hook);
    sendContact(b, a, hook);
}

void sendPointer(const Ref<Collider2D>& target, PointerHook hook) {
    if (Collider2D* c = target.get())
        sendToBehaviours(c->gameObject(), [&](Behaviour& b) { (b.*hook)(); });
}

bool drawsBelow(const Collider2D* a, const DrawKey& ka, const Collider2D* b, const DrawKey& kb) {
    if (ka < kb) return true;
    if (kb < ka) return false;
    return a->serial() < b->serial();
}

}  // namespace

// ---- Registration ----

void Physics2D::add(Collider2D& collider) {
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
}

void Physics2D::remove(Collider2D& collider) {
    size_t i = collider.index_;
    if (i < colliders_.size() && colliders_[i] == &collider) {
        colliders_[i] = colliders_.back();
        colliders_[i]->index_ = i;
        colliders_.pop_back();
    }
    // The collider is freed right after this, so its exits go out now, while both sides can
    // still be read; behaviours of objects that die with it are past their onDestroy and get none.
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        bool involved = c.a.get() == &collider || c.b.get() == &collider;
        if (involved) ended.push_back(c);
        return involved;
    });
    for (const Contact& c : ended) {
        for (auto [self, other] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            if (Collider2D* s = self.get(); s && !s->gameObject().destroyed())
                sendContact(self, other, &Behaviour::onContactExit);
        }
    }
}

void Physics2D::add(KinematicBody2D& body) {
    body.index_ = bodies_.size();
    bodies_.push_back(&body);
}

void Physics2D::remove(KinematicBody2D& body) {
    size_t i = body.index_;
    if (i < bodies_.size() && bodies_[i] == &body) {
        bodies_[i] = bodies_.back();
        bodies_[i]->index_ = i;
        bodies_.pop_back();
    }
}

// ---- Queries ----

Collider2D* Physics2D::overlapPoint(Vec2 world) const {
    Collider2D* best = nullptr;
    DrawKey bestKey;
    for (Collider2D* c : colliders_) {
        if (!c->overlapPoint(world)) continue;
        DrawKey key = drawKeyOf(c->gameObject());
        if (!best || drawsBelow(best, bestKey, c, key)) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 world) const {
    std::vector<std::pair<DrawKey, Collider2D*>> hits;
    for (Collider2D* c : colliders_)
        if (c->overlapPoint(world)) hits.emplace_back(drawKeyOf(c->gameObject()), c);
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
        return drawsBelow(y.second, y.first, x.second, x.first);
    });
    std::vector<Collider2D*> out;
    for (auto& [key, c] : hits) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::overlapCollider(const Collider2D& collider) const {
    std::vector<Collider2D*> out;
    if (!collider.isQueryable()) return out;
    Shape shape = collider.worldShape();
    Shape other;
    for (Collider2D* c : colliders_) {
        if (c == &collider || !c->isLive()) continue;
        Affine toWorld = c->shapeMatrix();
        if (!c->hasArea(toWorld)) continue;
        c->place(toWorld, other);
        if (shapesOverlap(shape, other) && c->isAttached()) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); });
    return out;
}

bool Physics2D::overlaps(const Collider2D& a, const Collider2D& b) {
    return a.isQueryable() && b.isQueryable() && shapesOverlap(a.worldShape(), b.worldShape());
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const {
    Contact key{std::min(a.serial(), b.serial()), std::max(a.serial(), b.serial()), {}, {}};
    return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

// ---- Contact pass ----

void Physics2D::markKinematic() {
    for (KinematicBody2D* body : bodies_) {
        GameObject& obj = body->gameObject();
        if (!body->isActiveAndEnabled() || obj.destroyed()) continue;
        // A marker destroyed on its own counts no more, though it is freed only at the frame's end.
        auto markers = obj.getComponents<KinematicBody2D>();
        if (std::find(markers.begin(), markers.end(), body) == markers.end()) continue;
        for (Collider2D* c : obj.getComponents<Collider2D>()) c->kinematicPass_ = pass_;
    }
}

void Physics2D::gatherProxies() {
    proxies_.clear();
    for (Collider2D* c : colliders_) {
        if (!c->isLive()) continue;
        Affine toWorld = c->shapeMatrix();
        if (!c->hasArea(toWorld)) continue;
        // The placed local box is loose for rotated shapes, but it costs four points, and most
        // colliders never reach the exact test.
        Rect lb = c->localBounds();
        Vec2 corners[4] = {toWorld.apply({lb.x, lb.y}), toWorld.apply({lb.x + lb.w, lb.y}),
                           toWorld.apply({lb.x, lb.y + lb.h}),
                           toWorld.apply({lb.x + lb.w, lb.y + lb.h})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (Vec2 p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // A transform gone to NaN would break the sort below; such a shape is nowhere.
        if (!std::isfinite(x0 + x1 + y0 + y1)) continue;
        proxies_.push_back({c, toWorld, {x0, y0, x1 - x0, y1 - y0}, c->kinematicPass_ == pass_});
    }
}

void Physics2D::findCandidates() {
    candidates_.clear();
    order_.resize(proxies_.size());
    float widest = 0;
    for (uint32_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
        widest = std::max(widest, proxies_[i].box.w);
    }
    std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
        const Proxy &p = proxies_[x], &q = proxies_[y];
        if (p.box.x != q.box.x) return p.box.x < q.box.x;
        return p.collider->serial() < q.collider->serial();
    });
    // Only pairs with a kinematic side count, and those are few: each kinematic box looks up the
    // boxes that start at most one widest box before it, by bisection on the sorted lefts.
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (!p.kinematic) continue;
        float from = p.box.x - widest, to = p.box.x + p.box.w;
        auto it = std::lower_bound(order_.begin(), order_.end(), from,
                                   [&](uint32_t j, float x) { return proxies_[j].box.x < x; });
        for (; it != order_.end() && proxies_[*it].box.x <= to; ++it) {
            uint32_t j = *it;
            const Proxy& q = proxies_[j];
            // A pair of two kinematic boxes is found from both sides; keep one.
            if (j == i || (q.kinematic && j < i)) continue;
            if (&p.collider->gameObject() == &q.collider->gameObject()) continue;
            if (q.box.x + q.box.w >= p.box.x && p.box.y <= q.box.y + q.box.h &&
                q.box.y <= p.box.y + p.box.h)
                candidates_.emplace_back(i, j);
        }
    }
}

const Shape& Physics2D::placedShape(const Proxy& proxy) {
    Collider2D& c = *proxy.collider;
    if (c.shapePass_ != pass_) {
        c.place(proxy.toWorld, c.cached_);
        c.shapePass_ = pass_;
    }
    return c.cached_;
}

void Physics2D::eraseContact(const Contact& key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key);
    if (it != contacts_.end() && !(key < *it)) contacts_.erase(it);
}

void Physics2D::contactPass() {
    ++pass_;
    markKinematic();
    gatherProxies();
    findCandidates();

    std::vector<Contact> now;
    for (auto [i, j] : candidates_) {
        const Proxy &p = proxies_[i], &q = proxies_[j];
        if (!shapesOverlap(placedShape(p), placedShape(q))) continue;
        if (!p.collider->isAttached() || !q.collider->isAttached()) continue;
        Collider2D *a = p.collider, *b = q.collider;
        if (b->serial() < a->serial()) std::swap(a, b);
        now.push_back({a->serial(), b->serial(), a, b});
    }
    std::sort(now.begin(), now.end());
    proxies_.clear();

    // Everything is worked out before the first callback: callbacks may destroy, disable and
    // create colliders, which changes the lists this pass walks.
    struct Touch {
        Contact contact;
        bool began;
    };
    std::vector<Contact> ended;
    std::vector<Touch> touches;
    auto was = contacts_.begin();
    for (const Contact& c : now) {
        for (; was != contacts_.end() && *was < c; ++was) ended.push_back(*was);
        bool staying = was != contacts_.end() && !(c < *was);
        if (staying) ++was;
        touches.push_back({c, !staying});
    }
    ended.insert(ended.end(), was, contacts_.end());
    contacts_ = std::move(now);

    for (const Contact& c : ended) sendPair(c.a, c.b, &Behaviour::onContactExit);
    // A collider destroyed on its own by an earlier callback still counts, as an object does
    // until the end of the frame; its exit comes when it is freed.
    auto stillInPlay = [](const Ref<Collider2D>& ref) { return ref && ref->isLive(); };
    for (const Touch& t : touches) {
        const Contact& c = t.contact;
        if (!stillInPlay(c.a) || !stillInPlay(c.b)) {
            // Out of play after an earlier callback: an unsent enter never began, and a skipped
            // stay leaves the contact to end in the next pass or when the collider is freed.
            if (t.began) eraseContact(c);
            continue;
        }
        sendPair(c.a, c.b, t.began ? &Behaviour::onContactEnter : &Behaviour::onContactStay);
    }
}

// ---- Pointer events ----

void Physics2D::pointerEvents() {
    const Input& input = engine_.input();
    Ref<Collider2D> under;
    if (Camera* cam = Camera::main(engine_.world()))
        under = overlapPoint(cam->screenToWorld(input.pointerPosition(), input.screenSize()).xy());
    if (input.pointerDown()) {
        pressed_ = under;
        sendPointer(under, &Behaviour::onPointerDown);
    } else if (input.pointerUp()) {
        Ref<Collider2D> released = pressed_;
        pressed_ = {};
        sendPointer(released, &Behaviour::onPointerUp);
    } else if (input.pointerHeld()) {
        sendPointer(pressed_, &Behaviour::onPointerDrag);
    }
    if (hovered_ != under) {
        Ref<Collider2D> left = hovered_;
        hovered_ = under;
        sendPointer(left, &Behaviour::onPointerExit);
        sendPointer(under, &Behaviour::onPointerEnter);
    }
}

}  // namespace engine
