// Widget events: the listener lists of buttons and sliders, and the pointer handler interface
// through which the UI system hands presses, drags and clicks to widgets.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

/// Listeners of one widget event (a click, a changed value). Persistent listeners belong to the
/// screen data and are copied by instantiate, pointing at the copy of their target when the
/// target lies inside the copied tree; runtime listeners belong to whoever added them and are
/// not copied. Persistent listeners run first, each list in the order added.
template <class... Args>
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent& o) : persistent_(o.persistent_) {}
    UIEvent& operator=(const UIEvent& o) {
        persistent_ = o.persistent_;
        runtime_.clear();
        return *this;
    }

    /// Adds a runtime listener; copies of the widget do not get it.
    void addListener(std::function<void(Args...)> fn) { runtime_.push_back(std::move(fn)); }
    /// Adds a persistent listener that runs `fn` on `target` (skipped once the target is gone).
    template <class T>
    void addPersistentListener(T& target, std::function<void(T&, Args...)> fn) {
        persistent_.push_back(
            {Ref<Component>(&target), [fn = std::move(fn)](Component& c, Args... args) {
                 fn(static_cast<T&>(c), args...);
             }});
    }
    /// Adds a persistent listener that calls `method` on `target`.
    template <class T>
    void addPersistentListener(T& target, void (T::*method)(Args...)) {
        addPersistentListener<T>(target, [method](T& t, Args... args) { (t.*method)(args...); });
    }
    /// Removes the runtime listeners; persistent ones stay, as they are part of the screen.
    void removeAllListeners() { runtime_.clear(); }
    size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

    /// Calls every listener. Listeners added or removed meanwhile take effect on the next call.
    void invoke(Args... args) const {
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto& p : persistent)
            if (Component* c = p.target.get()) p.call(*c, args...);
        for (auto& fn : runtime) fn(args...);
    }

private:
    struct Persistent {
        Ref<Component> target;
        std::function<void(Component&, Args...)> call;
    };
    std::vector<Persistent> persistent_;
    std::vector<std::function<void(Args...)>> runtime_;
};

/// A pointer event in canvas pixels (origin top left).
struct PointerEvent {
    Vec2 position;
    /// Where the pointer went down.
    Vec2 pressPosition;
    /// Movement since the previous frame.
    Vec2 delta;
};

/// What a widget that reacts to the pointer implements (buttons, sliders, scroll views). A press
/// goes to the nearest press handler at or above the topmost widget under the pointer, a drag
/// to the nearest drag handler there, as events bubble up the hierarchy. Handlers that are
/// disabled or on inactive objects are passed over; a non-interactable one still takes the
/// event and ignores it, so it does not fall through to its parents.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    /// False for handlers that drag from the first movement (a slider) instead of after the
    /// 10-pixel threshold.
    virtual bool usesDragThreshold() const { return true; }

    virtual void pointerDown(const PointerEvent& /*e*/) {}
    /// The press ended: released, or cancelled by a drag that an enclosing handler took.
    virtual void pointerUp(const PointerEvent& /*e*/) {}
    /// Released over the same handler that got the press, with no drag taken elsewhere.
    virtual void pointerClick(const PointerEvent& /*e*/) {}
    /// The pointer went down inside this drag handler (a moving scroll view stops here).
    virtual void initializeDrag(const PointerEvent& /*e*/) {}
    virtual void beginDrag(const PointerEvent& /*e*/) {}
    virtual void drag(const PointerEvent& /*e*/) {}
    virtual void endDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
