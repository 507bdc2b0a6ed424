/*
 * Finds the root canvases and walks their object trees in draw order, computing each object's
 * frame and clip on the way. Layout, hit testing, widget updates and drawing are all visitors of
 * that one walk, which is why what is hit matches the order of what is drawn. Layouts are rebuilt
 * before pointer routing and again before drawing, since both rely on current frames. Between
 * frames the system keeps the current gesture, the selected handler and the last pointer position,
 * and it checks handlers again before sending them events.
 */
#include "platform/engine/ui.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// Looked up separately, so one touch can press a button while the scroll view around it becomes
// the drag candidate.
enum class Role { Press, Drag };

// A drag begins once the pointer is this far (canvas pixels) from where it went down, so that a
// finger that wobbles while tapping a button in a scroll view still taps it.
constexpr float kDragThreshold = 10;

// The nearest live handler for the role at or above `obj`, as a UI event bubbles up.
Component* handlerFor(GameObject* obj, Role role) {
    for (GameObject* o = obj; o; o = o->transform().parent()) {
        if (!o->getComponent<PointerHandler>()) continue;  // remembered: no cast for most
        for (Component* c : o->getComponents<Component>()) {
            auto* h = dynamic_cast<PointerHandler*>(c);
            // A disabled handler does not end the search; the climb goes on to its siblings and
            // parents.
            if (!h || !c->isActiveAndEnabled()) continue;
            if (role == Role::Press ? h->handlesPress() : h->handlesDrag()) return c;
        }
    }
    return nullptr;
}

// The handler behind a gesture's reference while it can still take events.
PointerHandler* live(const Ref<Component>& ref) {
    // Checked at each event, because a handler can be disabled or destroyed between the press and
    // the release.
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->gameObject().destroyed()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

bool inside(const Rect& clip, Vec2 p) {
    return clip.w > 0 && clip.h > 0 && clip.contains(p);
}

}  // namespace

template <class F>
void UISystem::walk(F&& visit) {
    // Only canvases that canvasOf names as their own become roots; a nested one is reached through
    // its parent's tree, and would be visited twice if it were listed here.
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && !c->gameObject().destroyed() &&
            canvasOf(c->gameObject()) == c)
            roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The serial settles equal sorting orders, so the result does not depend on the order in
        // which canvases registered.
        return a->serial() < b->serial();
    });
    Vec2 screen = engine_.screenSize();
    for (Canvas* c : roots) {
        Vec2 size = c->rootSize(screen);
        UIFrame root{{0, 0, size.x, size.y}, {}};
        std::vector<const ScrollRect*> scrolls;
        walkNode(c->gameObject(), root, std::nullopt, true, *c, scrolls, visit);
    }
}

template <class F>
void UISystem::walkNode(GameObject& obj, const UIFrame& parent, std::optional<Rect> clip,
                        bool isRoot, const Canvas& canvas, std::vector<const ScrollRect*>& scrolls,
                        F& visit) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    // Returning here drops the whole subtree of a disabled nested canvas. The root was already
    // checked by walk.
    if (Canvas* nested = obj.getComponent<Canvas>(); !isRoot && nested && !nested->enabled())
        return;
    UIFrame frame =
        isRoot ? parent : placeFrame(parent, obj.getComponent<RectTransform>(), obj.transform());
    // Clipping starts at a scroll view's content object, not at the scroll view itself, so its
    // other children stay unclipped. Nested scroll views intersect their clips.
    for (const ScrollRect* s : scrolls) {
        if (RectTransform* content = s->content.get(); content && &content->gameObject() == &obj) {
            Rect view = s->viewportRect();
            clip = clip ? intersect(*clip, view) : view;
        }
    }
    // Remembers the list's length so that a scroll view added below applies to its descendants and
    // is dropped before the next sibling.
    size_t scope = scrolls.size();
    if (auto* s = obj.getComponent<ScrollRect>()) scrolls.push_back(s);
    // The visit comes before the children's frames are computed. A layout group can therefore move
    // its children here and the same walk places them correctly.
    visit(Node{obj, frame, clip, canvas});
    // By index: a visit may not add children, but this stays safe if one ever does.
    const auto& children = obj.transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        walkNode(*children[i], frame, clip, false, canvas, scrolls, visit);
    scrolls.resize(scope);
}

void UISystem::addCanvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
}

void UISystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

Vec2 UISystem::canvasSize() const {
    return Canvas::sizeFor(engine_.screenSize());
}

Vec2 UISystem::screenToCanvas(Vec2 p) const {
    Vec2 screen = engine_.screenSize();
    float s = Canvas::scaleFactor(screen);
    // Flips y and scales. On a screen 960 high with s = 0.5, the point (100, 160) becomes (200,
    // 1600).
    return {p.x / s, (screen.y - p.y) / s};
}

std::vector<Graphic*> UISystem::hitsAt(Vec2 p) {
    std::vector<Graphic*> hits;
    walk([&](const Node& n) {
        if (n.clip && !inside(*n.clip, p)) return;
        n.object.forEachComponent<Graphic>([&](Graphic& g) {
            if (g.enabled() && g.raycastTarget && n.frame.contains(p)) hits.push_back(&g);
        });
    });
    // The walk runs from back to front, so reversing puts the topmost graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Graphic*> UISystem::raycastAll(Vec2 screenPixelsBottomLeft) {
    return hitsAt(screenToCanvas(screenPixelsBottomLeft));
}

bool UISystem::isPointerOverWidget() {
    return !raycastAll(engine_.input().pointerPosition()).empty();
}

GameObject* UISystem::topObjectAt(Vec2 p) {
    auto hits = hitsAt(p);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

void UISystem::rebuildLayouts() {
    walk([](const Node& n) {
        n.object.forEachComponent<LayoutGroup>([](LayoutGroup& g) {
            if (g.enabled()) g.rebuild();
        });
        n.object.forEachComponent<Slider>([](Slider& s) {
            if (s.enabled()) s.updateVisuals();
        });
    });
}

void UISystem::pointerEvents() {
    if (canvases_.empty()) {
        gesture_ = {};
        return;
    }
    // Has to precede the hit test, or the pointer would be matched against the frames of an older
    // layout.
    rebuildLayouts();
    const Input& in = engine_.input();
    Vec2 pos = screenToCanvas(in.pointerPosition());
    PointerEvent ev{pos, gesture_.pressPosition, pos - lastPointer_};
    GameObject* over = topObjectAt(pos);
    if (in.pointerDown()) {
        gesture_ = {};
        gesture_.press = handlerFor(over, Role::Press);
        gesture_.drag = handlerFor(over, Role::Drag);
        gesture_.pressPosition = ev.pressPosition = pos;
        // Pressing where there is no press handler clears the selection. It is kept outside the
        // gesture, so it outlasts the release.
        selected_ = gesture_.press;
        if (PointerHandler* h = live(gesture_.press)) h->pointerDown(ev);
        if (PointerHandler* h = live(gesture_.drag)) h->initializeDrag(ev);
    } else if (in.pointerHeld()) {
        PointerHandler* drag = live(gesture_.drag);
        bool began = false;
        if (drag && !gesture_.dragging) {
            // The comparison is strict: a threshold of 0 still needs some movement, and an offset
            // of (6, 8), exactly 10 long, does not yet start a drag.
            float threshold = drag->usesDragThreshold() ? kDragThreshold : 0;
            if ((pos - gesture_.pressPosition).length() > threshold) {
                gesture_.dragging = began = true;
                drag->beginDrag(ev);
                // The drag belongs to another widget (a scroll view around a button): the press
                // ends here and cannot click any more.
                if (gesture_.press.get() != gesture_.drag.get()) {
                    if (PointerHandler* p = live(gesture_.press)) p->pointerUp(ev);
                    gesture_.press = nullptr;
                }
            }
        }
        if (drag && gesture_.dragging && (began || ev.delta != Vec2{})) drag->drag(ev);
    } else if (in.pointerUp()) {
        // pointerUp goes first. The handler is then looked up again, so one that disabled itself
        // in pointerUp, or is no longer under the pointer, gets no click.
        if (PointerHandler* p = live(gesture_.press)) {
            p->pointerUp(ev);
            if (handlerFor(over, Role::Press) == gesture_.press.get()) p->pointerClick(ev);
        }
        if (PointerHandler* d = live(gesture_.drag); d && gesture_.dragging) d->endDrag(ev);
        gesture_ = {};
    }
    // Runs on frames without pointer activity too, so fades and scrolling keep advancing. After a
    // release the gesture is already empty, and no button counts as pressed.
    updateWidgets(engine_.time().deltaTime(), over);
    lastPointer_ = pos;
}

void UISystem::updateWidgets(float dt, GameObject* over) {
    // Uses the same climb as a press, so pointing at a label inside a button hovers the button.
    Component* hovered = handlerFor(over, Role::Press);
    Component* pressed = gesture_.press.get();
    Component* selected = selected_.get();
    walk([&](const Node& n) {
        n.object.forEachComponent<Button>([&](Button& b) {
            if (b.enabled()) b.updateState(dt, hovered == &b, pressed == &b, selected == &b);
        });
        n.object.forEachComponent<ScrollRect>([&](ScrollRect& s) {
            if (s.enabled()) s.step(dt);
        });
    });
}

void UISystem::appendDrawItems(DrawList& list) {
    if (canvases_.empty()) return;
    rebuildLayouts();
    // Counts across all canvases and rises only for items that are added, which keeps hierarchy
    // order within each canvas.
    uint64_t order = 0;
    walk([&](const Node& n) {
        if (n.clip && (n.clip->w <= 0 || n.clip->h <= 0)) return;
        n.object.forEachComponent<Graphic>([&](Graphic& g) {
            if (!g.enabled()) return;
            DrawItem item;
            if (!g.fillDrawItem(n.frame, item)) return;
            // Text is exempt because its block is aligned to the rectangle rather than stretched
            // over it, so a rectangle without area can still show a label.
            bool flat = item.rect.w <= 0 || item.rect.h <= 0;
            if (flat && item.kind != DrawItem::Kind::Text) return;
            item.color = g.drawnColor();
            // Skips drawing only. hitsAt does not look at colour, so a fully transparent raycast
            // target still catches the pointer.
            if (item.color.a <= 0) return;
            item.layer = DrawLayer::UI;
            item.key.group = n.canvas.sortingOrder;
            item.key.groupSerial = n.canvas.serial();
            item.key.serial = order++;
            item.transform = n.frame.toCanvas;
            item.clip = n.clip;
            item.object = &n.object;
            list.items.push_back(std::move(item));
        });
    });
}

}  // namespace engine
